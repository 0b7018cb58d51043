/*
 * Plays the four boosters through the gameplay scene's controller and checks what they change:
 * dragons, detection range, time scale, tool stock and HUD. SetUp swaps in HUD handlers that
 * record their calls and stocks three of each tool. Load then builds the world and spawns HUD and
 * controller, so a test must call it before Use, Level or a helper that reads the level. Time
 * moves when the host is stepped, and a timed effect is checked shortly before and shortly after
 * its expected end.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/gameplay/Booster/BoosterFreeze.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/Booster/BoosterSlip.h"
#include "game/gameplay/Booster/BoosterSniper.h"
#include "game/gameplay/Booster/BoosterSort.h"
#include "game/gameplay/BuffDragon/FireFasterBuff.h"
#include "game/gameplay/BuffDragon/PushBackBuff.h"
#include "game/gameplay/BuffDragon/SlowBuff.h"
#include "tests/support/GameplayFixture.h"

namespace {

using Frame = Configs::TIME_BOOSTER_DISPAY_TIME;
using Tool = Configs::TYPE_TOOL;

// The timed checks leave at least 0.1 s, about six of these frames, on either side of an expected
// end, so frame rounding can't decide them.
constexpr float DT = 1.f / 60.f;

// The gameplay scene's controller with the four shipped booster objects, a HUD with one object to
// show and hide, and what the boosters ask of the HUD recorded.
class BoosterTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The lambdas capture this, so they must not outlive the fixture: the handlers they replace
    // are kept and put back in TearDown.
    previousHud_ = BoosterHud::SetHandlers({
        .updateBooster = [this] { ++buttonRefreshes_; },
        .showBoosterTimeFrame =
            [this](Frame kind, int seconds) {
              frames_.push_back({kind, seconds});
            },
        .showToast = [this](const std::string& text) { toasts_.push_back(text); },
    });
    EventManager::OnUpdateItemFiredFaster.Add({this, 1}, [this](bool on) { fireFaster_.push_back(on); });
    // The tutorial test sets step 1 again before its Load.
    UserData::SetTutorialStep(2);
    // With three of each, a use that consumes shows as 2 and one that consumes nothing stays at 3.
    UserData::SetFreezeTool(3);
    UserData::SetSniperTool(3);
    UserData::SetSlipTool(3);
    UserData::SetSortTool(3);
  }
  void TearDown() override {
    // The slip and sort tests stop the game clock. A failed ASSERT may leave a test while it
    // stands at 0, and the next one would start paused.
    engine::Time::SetTimeScale(1.f);
    BoosterHud::SetHandlers(std::move(previousHud_));
    GameplayTest::TearDown();
  }

  // Loads the level through the scene's controller and waits for its set-up.
  void Load(int level, bool withTutorial = false) {
    // ASSERT macros return from the function they stand in, which is why Load returns void.
    BuildWorld();
    // Stored before the controller is spawned, since nothing later in Load passes the level number
    // on.
    UserData::SetCurrentLevel(level);
    // The HUD refers to the panel by its id, while HudShown finds it by its name, so both have to
    // stay.
    Spawn(R"({"name": "HUD", "components": [{"type": "GameUI", "fields": {"_uIObj": ["@hudPanel"]}}],
              "children": [{"name": "Panel", "id": "hudPanel"}]})");
    // Spawned ahead of the controller, so that it is already there when the level loads.
    if (withTutorial) Spawn(R"({"name": "Tutorial", "components": [{"type": "Tutorial"}]})");
    Spawn(R"({"name": "Gameplay",
              "components": [{"type": "GameController", "fields": {
                "_boosters": ["@boosterSlip", "@boosterSort", "@boosterSniper", "@boosterFreeze"]}}],
              "children": [{"prefab": "prefabs/Boosters/BoosterSlip", "id": "boosterSlip"},
                           {"prefab": "prefabs/Boosters/BoosterSort", "id": "boosterSort"},
                           {"prefab": "prefabs/Boosters/BoosterSniper", "id": "boosterSniper"},
                           {"prefab": "prefabs/Boosters/BoosterFreeze", "id": "boosterFreeze"}]})");
    controller_ = GameController::Instance();
    ASSERT_NE(controller_, nullptr);
    // Level() can still be null right after the spawn, and the helpers below use it without a
    // check.
    ASSERT_TRUE(StepUntil([this] { return controller_->Level() != nullptr; }));
    host.Step(2, DT);
  }

  // A duration of 0 leaves the length to the booster: the freeze test gets its stored 5 s this
  // way.
  void Use(Tool tool, float duration = 0.f) { controller_->UseTool(tool, 0, duration); }
  // These are host seconds, not scaled ones: at time scale 0 the frames still pass while the
  // dragons stand still.
  void Run(float seconds) { host.Advance(seconds, DT); }
  static void Reset() { EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET); }

  LevelController* Level() const { return controller_->Level(); }
  std::vector<Dragon*> Dragons() const { return Level()->gameObject()->GetComponentsInChildren<Dragon>(); }
  // A level without dragons counts as not frozen, so a check can't pass on an empty scene.
  bool AllFrozen() const {
    for (Dragon* dragon : Dragons())
      if (!dragon->IsFreeze()) return false;
    return !Dragons().empty();
  }
  // Not the opposite of AllFrozen: with one of two dragons frozen both are false, and without
  // dragons this one is true.
  bool NoneFrozen() const {
    for (Dragon* dragon : Dragons())
      if (dragon->IsFreeze()) return false;
    return true;
  }
  // Reads the box collider beside the TargetDetection, so the tests see the size that is really
  // set there and not a flag of the booster.
  engine::Vector2 Range() const {
    auto* detection = Level()->gameObject()->GetComponentInChildren<TargetDetection>();
    return detection->gameObject()->GetComponent<engine::BoxCollider2D>()->Size();
  }
  bool HudShown() const {
    return engine::FindFirstObjectOfType<GameUI>()->transform()->Find("Panel")->gameObject()->ActiveSelf();
  }
  // Adds up the seconds of one kind: two freezes of 5 s give 10, whatever other frames were
  // recorded between them.
  int TotalFrame(Frame kind) const {
    int total = 0;
    for (const auto& [k, seconds] : frames_)
      if (k == kind) total += seconds;
    return total;
  }
  // A snapshot of the boxes that can be sent now; it does not follow boxes that leave later.
  std::vector<AmmoBox*> Boxes() const {
    std::vector<AmmoBox*> boxes;
    for (AmmoBox* box : Level()->gameObject()->GetComponentsInChildren<AmmoBox>())
      if (box->gameObject()->ActiveInHierarchy() && box->Interactable()) boxes.push_back(box);
    return boxes;
  }
  // A press of the primary pointer on the box, through the camera, as a finger would.
  void Press(const AmmoBox* box) {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(box->transform()->Position());
    engine::Input::SetPointer({screen.x, screen.y}, true);
    // Down and up get a frame each. Without a step between them the release would overwrite the
    // press before a frame had seen it.
    host.Step(1, DT);
    engine::Input::SetPointer({screen.x, screen.y}, false);
    host.Step(1, DT);
  }
  // Null means that no slot holds the box, which the tests read as "not sent".
  static CannonSlot* SlotOf(const AmmoBox* box) {
    for (CannonSlot* slot : engine::FindObjectsOfType<CannonSlot>())
      if (slot->AmmoBox() == box) return slot;
    return nullptr;
  }

  // Null until Load has spawned the scene.
  GameController* controller_ = nullptr;
  BoosterHud::Handlers previousHud_;
  int buttonRefreshes_ = 0;
  std::vector<std::pair<Frame, int>> frames_;
  std::vector<std::string> toasts_;
  std::vector<bool> fireFaster_;
};

// Start at 0 s, RESET at 1 s, second start at 2 s. The countdown runs on through the RESET, so the
// end falls at 2 + 3 + 5 = 10 s, and the last checks stand at 9.8 s and 10.2 s.
TEST_F(BoosterTest, FreezeTimesAddUpAcrossAReset) {
  Store().SetInt("duration_freeze", 5);
  Load(1);
  auto* overlay = engine::FindFirstObjectOfType<BoosterFreeze>()->transform()->Find("FrostCanvas/Frost");
  ASSERT_NE(overlay, nullptr);
  const float start = engine::Time::GetTime();

  Use(Tool::FREEZE);
  EXPECT_TRUE(AllFrozen());
  EXPECT_EQ(UserData::FreezeTool(), 2);
  EXPECT_EQ(buttonRefreshes_, 1);
  // The overlay is given 0.6 s to reach full alpha, and the same again after the RESET to switch
  // itself off.
  Run(0.6f);
  EXPECT_FLOAT_EQ(overlay->gameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 1.f);

  Run(0.4f);
  Reset();
  EXPECT_TRUE(NoneFrozen()) << "a RESET ends the effect";
  Run(0.6f);
  EXPECT_FALSE(overlay->gameObject()->ActiveSelf());

  Run(0.4f);
  Use(Tool::FREEZE);  // 2 s after the first: 3 s left plus 5
  EXPECT_TRUE(AllFrozen());
  Run(7.8f);
  EXPECT_TRUE(AllFrozen()) << "still frozen " << engine::Time::GetTime() - start << " s after the first start";
  Run(0.4f);
  EXPECT_TRUE(NoneFrozen());
  EXPECT_EQ(TotalFrame(Frame::FREEZE), 10) << "the frame gains 5 s at each start";
  EXPECT_EQ(UserData::FreezeTool(), 1);
}

// Start at 0 s, RESET at 2 s, second start at 4 s: the end is due at 4 + 6 + 10 = 20 s, checked at
// 19.8 s and 20.2 s.
TEST_F(BoosterTest, SniperWidensTheRangeForTenSecondsPerStart) {
  Load(1);
  const engine::Vector2 normal = Range();
  ASSERT_EQ(normal, TargetDetection::NORMAL_SIZE);

  Use(Tool::SNIPER);
  EXPECT_EQ(Range(), TargetDetection::EXTEND_SIZE);
  EXPECT_EQ(UserData::SniperTool(), 2);
  Run(2.f);
  Reset();
  EXPECT_EQ(Range(), normal) << "a RESET ends the effect but not the countdown";
  Run(2.f);
  Use(Tool::SNIPER);  // 4 s after the first: 6 s left plus 10
  EXPECT_EQ(Range(), TargetDetection::EXTEND_SIZE);
  Run(15.8f);
  EXPECT_EQ(Range(), TargetDetection::EXTEND_SIZE);
  Run(0.4f);
  EXPECT_EQ(Range(), normal);
  EXPECT_EQ(TotalFrame(Frame::SNIPER), 20);
}

// The slip has two stages. Starting it stops the clock, blocks box interaction and hides the HUD;
// pressing a box sends that box, undoes all three and takes one from the stock.
TEST_F(BoosterTest, SlipWaitsAtTimeScaleZeroAndSendsThePressedBox) {
  Load(1);
  std::vector<AmmoBox*> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());

  Use(Tool::SLIP);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  EXPECT_FALSE(controller_->EnableInteractBox());
  EXPECT_FALSE(HudShown());
  EXPECT_EQ(UserData::SlipTool(), 3) << "nothing is consumed until a box is sent";
  const float dragonProgress = Dragons().front()->Progress();
  Run(1.f);
  EXPECT_EQ(Dragons().front()->Progress(), dragonProgress) << "the game waits";

  AmmoBox* box = boxes.back();
  // The press has to work at time scale 0 and with box interaction switched off, as this is the
  // state in which the slip waits.
  Press(box);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_TRUE(controller_->EnableInteractBox());
  EXPECT_TRUE(HudShown());
  EXPECT_EQ(UserData::SlipTool(), 2);
  EXPECT_NE(SlotOf(box), nullptr) << "the box claimed the reserved slot";
  EXPECT_TRUE(fireFaster_.empty()) << "no item below princess level 8";
}

TEST_F(BoosterTest, SlipWithoutABoxLeftRefusesAndConsumesNothing) {
  Load(1);
  // Boxes() is evaluated once, before the first click, so boxes that stop being interactable don't
  // disturb the loop.
  for (AmmoBox* box : Boxes()) box->OnClick();
  host.Step(1, DT);
  ASSERT_EQ(Level()->BoxLeft(), 0);

  Use(Tool::SLIP);
  EXPECT_EQ(toasts_, std::vector<std::string>{"There is no box left!"});
  // The refusal comes without a pause; a clock left at 0 would have no box whose press could start
  // it again.
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(UserData::SlipTool(), 3);
}

TEST_F(BoosterTest, SlipDuringItsTutorialTakesOnlyTheHighlightedBox) {
  // Replaces the 2 from SetUp and has to be in place before the level loads.
  UserData::SetTutorialStep(1);
  Load(2, true);
  Tutorial* tutorial = Tutorial::Instance();
  ASSERT_TRUE(tutorial && tutorial->IsShowing());
  AmmoBox* highlighted = tutorial->HighlightBox();
  ASSERT_NE(highlighted, nullptr);

  Use(Tool::SLIP);
  auto* slip = engine::FindFirstObjectOfType<BoosterSlip>();
  EXPECT_FALSE(slip->transform()->Find("SlipCanvas/SlipUI/Close")->gameObject()->ActiveSelf())
      << "no way out while the tutorial shows";
  for (AmmoBox* box : Boxes()) {
    if (box == highlighted) continue;
    Press(box);
    EXPECT_EQ(SlotOf(box), nullptr) << box->gameObject()->Name();
  }
  // The wrong presses neither sent a box nor ended the slip: it still waits for the highlighted
  // one.
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  Press(highlighted);
  EXPECT_NE(SlotOf(highlighted), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(BoosterTest, SlipEndGrantsAFireFasterItemFromPrincessLevelEight) {
  UserData::SetPrincessLevel(8);
  Load(1);
  // No slip has been started yet, so this first item comes from the RESET alone.
  Reset();
  ASSERT_EQ(fireFaster_, std::vector<bool>{true}) << "every RESET runs the slip's end";

  Use(Tool::SLIP);
  Press(Boxes().front());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(fireFaster_, (std::vector<bool>{true, true}));
  // Two items of 3 s each: one from the RESET, one from the slip that sent a box.
  EXPECT_EQ(TotalFrame(Frame::FIRE_RATE), 6);
}

TEST_F(BoosterTest, SortHoldsTwoDragonsThreeRealSecondsThenSortsThem) {
  Load(3);
  ASSERT_EQ(Dragons().size(), 2u);
  Run(1.f);

  Use(Tool::SORT);
  EXPECT_EQ(UserData::SortTool(), 2);
  EXPECT_FALSE(controller_->EnableInteractBox());
  EXPECT_FALSE(HudShown());
  for (Dragon* dragon : Dragons()) EXPECT_FALSE(dragon->IsMoving());
  engine::Time::SetTimeScale(0.f);  // a paused game does not stop the hold
  // The hold is due to end at 3 s, so it is checked at 2.8 s and again at 3.2 s.
  Run(2.8f);
  EXPECT_FALSE(controller_->EnableInteractBox());
  Run(0.4f);
  EXPECT_TRUE(controller_->EnableInteractBox());
  EXPECT_TRUE(HudShown());
  for (Dragon* dragon : Dragons()) {
    EXPECT_TRUE(dragon->IsMoving());
    std::vector<int> colors;
    for (DragonNode* node : dragon->gameObject()->GetComponentsInChildren<DragonNode>())
      if (node->gameObject()->ActiveInHierarchy()) colors.push_back(node->ColorId());
    // Equal neighbours are allowed: ids 1, 1, 3 pass, 1, 3, 1 do not. Inactive nodes were left out
    // above, as their colours would break the order.
    EXPECT_TRUE(std::is_sorted(colors.begin(), colors.end())) << dragon->gameObject()->Name();
  }
}

TEST_F(BoosterTest, PrincessFreezeSkillFreezesThreeSecondsAndKeepsTheStock) {
  // Far from the skill's 3 s on purpose: a freeze that took this value would still hold at the
  // last check, 3.1 s after its start.
  Store().SetInt("duration_freeze", 10);
  UserData::SetPrincessLevel(9);
  Load(1);
  Run(1.5f);
  auto* perks = engine::FindFirstObjectOfType<PrincessBuff>();
  ASSERT_TRUE(perks && perks->IsFreezeReady());
  // Two contacts come before the freeze. They are ASSERTs because the third stands for the skill
  // only if both went through.
  ASSERT_TRUE(perks->TriggerBuffOnContact());
  ASSERT_TRUE(perks->TriggerBuffOnContact());

  EXPECT_TRUE(perks->TriggerBuffOnContact()) << "the skill";
  EXPECT_TRUE(AllFrozen());
  EXPECT_EQ(UserData::FreezeTool(), 3);
  Run(2.9f);
  EXPECT_TRUE(AllFrozen());
  Run(0.2f);
  EXPECT_TRUE(NoneFrozen()) << "3 s whatever \"duration_freeze\" says";
}

TEST_F(BoosterTest, BoostersWithoutALevelConsumeNothing) {
  BuildWorld();  // no controller, so no level
  Spawn(R"({"name": "Boosters", "children": [
              {"prefab": "prefabs/Boosters/BoosterFreeze"}, {"prefab": "prefabs/Boosters/BoosterSniper"},
              {"prefab": "prefabs/Boosters/BoosterSort"}, {"prefab": "prefabs/Boosters/BoosterSlip"}]})");
  // Called directly, since Use goes through the controller and there is none here.
  engine::FindFirstObjectOfType<BoosterFreeze>()->StartBooster(0.f);
  engine::FindFirstObjectOfType<BoosterSniper>()->StartBooster(0.f);
  engine::FindFirstObjectOfType<BoosterSort>()->StartBooster(0.f);
  engine::FindFirstObjectOfType<BoosterSlip>()->StartBooster(0.f);

  EXPECT_EQ(UserData::FreezeTool(), 3);
  EXPECT_EQ(UserData::SniperTool(), 3);
  EXPECT_EQ(UserData::SortTool(), 3);
  EXPECT_EQ(UserData::SlipTool(), 3);
  // The slip must notice the missing level before it stops the clock.
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_TRUE(frames_.empty());
}

}  // namespace
