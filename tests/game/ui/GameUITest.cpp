/*
 * Checks the in-level HUD: booster counts, countdown frames, the speed switch, the level label,
 * and how cameras, fog and canvas fit the screen. SpawnHud builds the HUD from an inline template,
 * and tests then act on it directly, through the BoosterHud functions or through EventManager
 * events. Most results are read from labels and from the HUD's list of countdown frames. Only the
 * speed test needs a running level, so it alone builds the world and a controller.
 */
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/ui/UIElement/BooterBtn.h"
#include "game/ui/UIElement/FrameBooster.h"
#include "game/ui/UIElement/UIScaler.h"
#include "tests/support/GameplayFixture.h"

namespace {

using Frame = Configs::TIME_BOOSTER_DISPAY_TIME;
using Tool = Configs::TYPE_TOOL;

constexpr float DT = 1.f / 60.f;

// A HUD as the level scene authors it: the shipped frame template, four booster buttons with
// their count labels, a speed label, both cameras and the fog.
class GameUITest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // A fixed starting size, so a test that changes the screen does not decide the layout of the
    // next one.
    engine::Input::SetScreenSize({720, 1280});
  }

  GameUI* SpawnHud() {
    Spawn(R"({"name": "UI Camera", "components": [{"type": "Camera"}], "id": "uiCam"})");
    // Names with "@" point at the ids further down in the same text. Each button's _type ties it
    // to one stock and its _numberText to a label of its own, so mixing up two ids would show one
    // booster's count on another's button.
    engine::GameObject* go = Spawn(R"({"name": "HUD", "id": "hud",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GameUI", "fields": {
        "_levelText": "@level", "_speedText": "@speed", "_uIObj": ["@panel"],
        "_booterBtnArray": ["@slip", "@sort", "@sniper", "@freeze"],
        "_frameBoosterHolder": "@holder", "_frameBooster_Pref": "prefab:prefabs/UI/FrameBooster",
        "_fog": "@fog", "_mainCamera": "@cam", "_uiCamera": "@cam2"}}],
      "children": [
        {"name": "Cam", "id": "cam", "components": [{"type": "Camera"}]},
        {"name": "Cam2", "id": "cam2", "components": [{"type": "Camera"}]},
        {"name": "Fog", "id": "fog", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"name": "Holder", "id": "holder", "components": [{"type": "RectTransform"}]},
        {"name": "Panel", "id": "panel", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Level", "id": "level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Speed", "id": "speed", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Speed X1"}}]},
          {"name": "Slip", "id": "slip", "components": [{"type": "RectTransform"}, {"type": "BooterBtn", "fields": {"_type": "SLIP", "_numberText": "@slipCount"}}],
           "children": [{"name": "Count", "id": "slipCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "Sort", "id": "sort", "components": [{"type": "RectTransform"}, {"type": "BooterBtn", "fields": {"_type": "SORT", "_numberText": "@sortCount"}}],
           "children": [{"name": "Count", "id": "sortCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "Sniper", "id": "sniper", "components": [{"type": "RectTransform"}, {"type": "BooterBtn", "fields": {"_type": "SNIPER", "_numberText": "@sniperCount"}}],
           "children": [{"name": "Count", "id": "sniperCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "Freeze", "id": "freeze", "components": [{"type": "RectTransform"}, {"type": "BooterBtn", "fields": {"_type": "FREEZE", "_numberText": "@freezeCount"}}],
           "children": [{"name": "Count", "id": "freezeCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
        ]}]})");
    host.Step();
    return go->GetComponent<GameUI>();
  }

  // Takes the first HUD it finds, so a test should spawn just one. The path starts below the HUD's
  // root.
  std::string Label(const std::string& path) const {
    engine::GameObject* hud = engine::FindFirstObjectOfType<GameUI>()->gameObject();
    return hud->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  static std::string FrameTime(const FrameBooster* frame) {
    return frame->transform()->Find("Pos/Time")->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  // Copies the list as it is now, in raw pointers. Frames remove themselves after sliding out, so
  // the copy has to be taken again after any step that can end one.
  static std::vector<FrameBooster*> Frames(const GameUI& ui) {
    std::vector<FrameBooster*> frames;
    for (const auto& ref : ui.FrameBoosterList()) frames.push_back(ref.Get());
    return frames;
  }
};

TEST_F(GameUITest, BoosterButtonsShowTheOwnedCountAndFollowTheStock) {
  UserData::SetSlipTool(3);
  UserData::SetSortTool(0);
  UserData::SetSniperTool(12);
  // A count below zero must look like an empty stock and show "+", not "-2".
  UserData::SetFreezeTool(-2);
  SpawnHud();
  EXPECT_EQ(Label("Panel/Slip/Count"), "3");
  EXPECT_EQ(Label("Panel/Sort/Count"), "+");
  EXPECT_EQ(Label("Panel/Sniper/Count"), "12");
  EXPECT_EQ(Label("Panel/Freeze/Count"), "+");

  // A booster that consumed its stock refreshes the buttons through the HUD seam.
  UserData::SetSlipTool(0);
  UserData::SetFreezeTool(1);
  BoosterHud::UpdateBooster();
  EXPECT_EQ(Label("Panel/Slip/Count"), "+");
  EXPECT_EQ(Label("Panel/Freeze/Count"), "1");
}

TEST_F(GameUITest, OneCountdownFramePerEffectExtendedWhileItCounts) {
  GameUI* ui = SpawnHud();
  BoosterHud::ShowBoosterTimeFrame(Frame::FREEZE, 5);
  BoosterHud::ShowBoosterTimeFrame(Frame::SNIPER, 30);
  host.Advance(2.f, DT);
  // Two of the first five seconds are gone, so 3 + 5 = 8 remain. The first call came through
  // BoosterHud and this one goes to the HUD itself; both must reach the same frame.
  ui->ShowBoosterTimeFrame(Frame::FREEZE, 5);
  auto frames = Frames(*ui);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->Type(), Frame::FREEZE);
  EXPECT_EQ(frames[1]->Type(), Frame::SNIPER);
  EXPECT_EQ(frames[0]->TimeLeft(), 8);
  EXPECT_EQ(FrameTime(frames[0]), "00:08");
  EXPECT_EQ(frames[0]->transform()->Parent()->gameObject()->Name(), "Holder");
  // Frames sit in the holder in the order they were opened, and extending one does not move it.
  EXPECT_LT(frames[0]->transform()->GetSiblingIndex(), frames[1]->transform()->GetSiblingIndex());

  // A booster that takes over the screen hides the HUD; the frames keep counting meanwhile.
  ui->HideAllUI(true);
  host.Advance(1.f, DT);
  ui->HideAllUI(false);
  EXPECT_EQ(frames[0]->TimeLeft(), 7);

  // Once it slides out it can no longer be extended: a new freeze gets a frame of its own.
  host.Advance(7.1f, DT);
  ASSERT_FALSE(frames[0]->IsValid());
  ui->ShowBoosterTimeFrame(Frame::FREEZE, 3);
  frames = Frames(*ui);
  ASSERT_EQ(frames.size(), 3u);
  // Three entries, because the old freeze frame stays in the list while it slides out: old freeze,
  // sniper, new freeze.
  EXPECT_EQ(frames[2]->Type(), Frame::FREEZE);
  EXPECT_EQ(frames[2]->TimeLeft(), 3);

  // The slide-out removes the old frame; the others stay.
  host.Advance(0.7f, DT);
  frames = Frames(*ui);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->Type(), Frame::SNIPER);
}

TEST_F(GameUITest, FrameTimeShowsMinutesAndSecondsWithoutHours) {
  GameUI* ui = SpawnHud();
  struct Case {
    int seconds;
    const char* text;
  };
  // Whole hours are dropped, not folded into the minutes: 3725 seconds are 1 h 2 min 5 s and show
  // 02:05, and 3600 show 00:00.
  const Case cases[] = {{75, "01:15"}, {3725, "02:05"}, {9, "00:09"}, {3600, "00:00"}};
  for (const Case& c : cases) {
    // Without the reset the running SLOW frame would be extended, and the second case would show
    // 75 + 3725 seconds. It also makes the new frame the front one.
    ui->ResetBoosterTimeFrame();
    ui->ShowBoosterTimeFrame(Frame::SLOW, c.seconds);
    EXPECT_EQ(FrameTime(Frames(*ui).front()), c.text) << c.seconds;
  }
}

TEST_F(GameUITest, ResetRemovesEveryFrameAtOnceAndALateSlideOutChangesNothing) {
  GameUI* ui = SpawnHud();
  ui->ShowBoosterTimeFrame(Frame::FIRE_RATE, 1);
  ui->ShowBoosterTimeFrame(Frame::FREEZE, 30);
  host.Advance(1.1f, DT);  // the fire-rate frame is sliding out
  // A Ref and not a raw pointer, because it turns false once its object is destroyed, which is
  // checked below.
  const engine::Ref<FrameBooster> sliding(Frames(*ui).front());
  ASSERT_FALSE(sliding->IsValid());
  EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
  EXPECT_TRUE(ui->FrameBoosterList().empty());
  // The list is empty at once, but the frame objects leave the holder only after this step.
  host.Step();
  EXPECT_EQ(ui->gameObject()->transform()->Find("Holder")->ChildCount(), 0);
  EXPECT_FALSE(sliding);
  // Runs past the time the interrupted slide-out would have ended, so a leftover callback would
  // show up here.
  host.Advance(1.f, DT);
  EXPECT_TRUE(ui->FrameBoosterList().empty());
}

TEST_F(GameUITest, SpeedTogglesBetweenOneAndTwoAndAWinAtTwoReturnsToOne) {
  BuildWorld();
  // Level and tutorial step are set before the controller is spawned, so they are in place when it
  // brings up the level.
  UserData::SetCurrentLevel(2);
  UserData::SetTutorialStep(2);
  GameUI* ui = SpawnHud();
  controller = SpawnController();
  // The level takes some frames to appear, and the time scale checked below belongs to it, so the
  // switch is not pressed earlier.
  ASSERT_TRUE(StepUntil([this] { return controller->Level() != nullptr; }));
  ui->OnClickSpeed();
  EXPECT_EQ(Label("Panel/Speed"), "Speed X2");
  EXPECT_EQ(controller->LevelTimeScale(), 2.f);
  ui->OnClickSpeed();
  EXPECT_EQ(Label("Panel/Speed"), "Speed X1");
  EXPECT_EQ(controller->LevelTimeScale(), 1.f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);

  ui->OnClickSpeed();
  // The payload marks a win. The event arrives at double speed, and counter, label and level time
  // all have to fall back together.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
  EXPECT_EQ(ui->Speed(), 1);
  EXPECT_EQ(Label("Panel/Speed"), "Speed X1");
  EXPECT_EQ(controller->LevelTimeScale(), 1.f);
}

TEST_F(GameUITest, LevelTextFollowsLevelStart) {
  UserData::SetCurrentLevel(7);
  SpawnHud();
  EXPECT_EQ(Label("Panel/Level"), "LEVEL 7");
  UserData::SetCurrentLevel(8);
  // The label took level 7 when the HUD was spawned; this event is what makes it read the saved
  // level again.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);
  EXPECT_EQ(Label("Panel/Level"), "LEVEL 8");
}

TEST_F(GameUITest, CamerasAndFogFitTheScreenAspect) {
  struct Case {
    float width, height, size, y, fog;
  };
  // Fog and camera height run evenly between aspects 1.5 and 2. 1920 / 1080 = 1.7778 lies 0.5556
  // of the way, so fog is 0.5 + 0.5 x 0.5556 = 0.7778 and y is -0.75 + 1.25 x 0.5556 = -0.0556.
  // The last two rows lie outside that range, at 2.41 and 1.11, and keep the values of its ends.
  const Case cases[] = {
      {1080, 1620, 6.f, -0.75f, 0.5f}, {1080, 1920, 6.7407f, -0.0556f, 0.7778f}, {1080, 2160, 7.25f, 0.5f, 1.f},
      {1080, 2600, 7.25f, 0.5f, 1.f},  {1080, 1200, 6.f, -0.75f, 0.5f},
  };
  GameUI* ui = SpawnHud();
  for (const Case& c : cases) {
    engine::Input::SetScreenSize({c.width, c.height});
    // Called by hand after each size change, so the new fit can be checked without running a
    // frame.
    ui->CalculateCameraSize();
    for (const char* name : {"Cam", "Cam2"}) {
      const engine::Camera* camera = ui->transform()->Find(name)->gameObject()->GetComponent<engine::Camera>();
      EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-3f) << c.height;
      EXPECT_NEAR(camera->transform()->Position().y, c.y, 1e-3f) << c.height;
      // The fit shifts the camera in height only and has to leave its depth alone.
      EXPECT_FLOAT_EQ(camera->transform()->Position().z, -10.f);
    }
    EXPECT_NEAR(ui->transform()->Find("Fog")->gameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), c.fog, 1e-3f)
        << c.height;
  }
}

TEST_F(GameUITest, CanvasMatchesHeightUpToAspectOnePointSevenAndWidthAbove) {
  struct Case {
    float height;
    float match;
  };
  // 1836 / 1080 is exactly 1.7 and still matches the height; 1840 / 1080 = 1.704 already switches
  // to the width.
  for (const Case c : {Case{1836, 1.f}, Case{1840, 0.f}, Case{1620, 1.f}, Case{2400, 0.f}}) {
    engine::Input::SetScreenSize({1080, c.height});
    // The template starts at 0.5, a value no case expects, so a 0 or 1 can only have been written
    // by UIScaler. A new canvas per height is needed because the value is read right after
    // spawning.
    engine::GameObject* canvas =
        Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                          {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 0.5}}, {"type": "UIScaler"}]})");
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), c.match) << c.height;
  }
}

TEST_F(GameUITest, IntroducedButtonsPopInFromNothingExceptTheFirst) {
  GameUI* ui = SpawnHud();
  ui->IntruduceBooster();
  const auto scale = [ui](const char* name) {
    return ui->transform()->Find(std::string("Panel/") + name)->LocalScale().x;
  };
  // Read before any frame has run: the first button is left alone, while the last is already
  // shrunk to nothing, so it cannot flash at full size first.
  EXPECT_FLOAT_EQ(scale("Slip"), 1.f);
  EXPECT_FLOAT_EQ(scale("Freeze"), 0.f);
  // After 0.8 seconds in all, the three buttons must be back at exactly full size, with no
  // overshoot left.
  host.Advance(0.25f + 0.5f + 0.05f, DT);
  for (const char* name : {"Sort", "Sniper", "Freeze"}) EXPECT_FLOAT_EQ(scale(name), 1.f) << name;
}

}  // namespace
