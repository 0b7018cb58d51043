/*
 * Loads a small generated level through the game controller and drives ammo boxes through it:
 * tapping, claiming a cannon slot, bumping a blocked neighbour, following the lane and turning to
 * face the way. Load writes the level file, creates the controller and steps until the level
 * exists; Box and Slot then find objects inside it, so they need Load first. StepUntil moves time
 * and samples state once per frame, which is how the tests observe motion that is over by the time
 * a later check runs.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/UserData.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/GameController.h"
#include "tests/game/gameplay/fixtures/CannonLevelFixture.h"

namespace {

using engine::Json;
using engine::Vector3;
using Direction = Configs::DIRECTION;
using cannon_test::AssetRoot;

// One frame of 0.025 s; several step counts and the timing tolerance below are built on it.
constexpr float DT = 1.f / 40.f;
constexpr float LANE_Y = 6.f;
const Vector3 CHAIN_START{-8.f, LANE_Y, 0.f};
const Vector3 CHAIN_END{-8.f, -6.f, 0.f};

// A horizontal lane across the top of the board with one chain down its left side to below the
// cannon row.
Json Lane() {
  // The waypoints are children of the lane, so their positions are local: W1 is written as y = -6
  // - 6 = -12 and lands at -6 in the world. The collider is 1 high around y = 6, so its lower
  // face, where a rising box first touches the lane, is at 5.5.
  return {
      {"name", "Lane"},
      {"layer", "Path"},
      {"transform", {{"position", {0, LANE_Y, 0}}}},
      {"components",
       {{{"type", "BoxCollider2D"}, {"fields", {{"size", {20, 1}}}}},
        {{"type", "PathFinder"}, {"fields", {{"_scaleVector", {1, 0}}, {"_waypoints", {{{"Pos", {"@w0", "@w1"}}}}}}}}}},
      {"children",
       {{{"name", "W0"}, {"id", "w0"}, {"transform", {{"position", {CHAIN_START.x, 0, 0}}}}},
        {{"name", "W1"}, {"id", "w1"}, {"transform", {{"position", {CHAIN_END.x, CHAIN_END.y - LANE_Y, 0}}}}}}}};
}

// The gameplay scene's level controller loading Level_01, which the test writes first.
class AmmoBoxTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    assets_ = cannon_test::PlaceAssetsManager();
    // Counts how often the event is raised, so tests can tell one claim from none or two.
    EventManager::OnCheckBox.Add({this, 1}, [this] { ++checkBoxes_; });
  }
  void TearDown() override {
    // The pointer state is static, so resetting it keeps a press or a position from reaching the
    // next test.
    engine::Input::Reset();
    FreshRunTest::TearDown();
  }

  struct BoxSpec {
    std::string id;
    Vector3 position;
    Json overrides = Json::object();
    Json childOverrides = Json::object();
  };

  // Loads a level of `slots` cannon slots, the lane and the boxes through the game controller.
  void Load(const std::vector<BoxSpec>& boxes, int slots = 2, const std::vector<int>& lockedSlots = {},
            const Json& extraChildren = Json::array()) {
    // The level file must be complete before the controller is created, since that is the level it
    // loads.
    Json level = cannon_test::CannonLevel(slots, lockedSlots);
    level["children"].push_back(Lane());
    for (const Json& child : extraChildren) level["children"].push_back(child);
    for (const BoxSpec& wanted : boxes) {
      Json placement = cannon_test::BoxPlacement(wanted.id, wanted.position, wanted.overrides);
      if (!wanted.childOverrides.empty()) placement["childOverrides"] = wanted.childOverrides;
      cannon_test::AddToBoxes(level, placement);
    }
    root_.WriteLevel("Level_01", level);
    game_ = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // Loading takes frames to finish, so the level is polled for up to one second.
    ASSERT_TRUE(StepUntil([&] { return game_->Level() != nullptr; }, 1.f)) << "Level_01 did not load";
    level_ = game_->Level()->gameObject();
  }

  AmmoBox* Box(const std::string& id) const {
    return level_->transform()->Find("Boxes/" + id)->gameObject()->GetComponent<AmmoBox>();
  }
  CannonSlot* Slot(int index) const { return cannon_test::SlotOf(level_, index); }
  // During a bump this child moves and scales while the box's own transform stays put, so reach
  // and shake are measured here.
  static engine::Transform* Model(AmmoBox* box) { return box->transform()->Find("Model"); }
  static Vector3 Facing(AmmoBox* box) { return box->transform()->Find("Arrow")->Up(); }

  // A press through the engine's input and collider path, released on the next frame.
  void Press(engine::Vector2 at) {
    // Press and release take a frame each, so a tap costs two frames and the box may already be
    // moving when the call returns.
    engine::Input::SetPointer(at, true);
    host_.Step(1, DT);
    engine::Input::SetPointer(at, false);
    host_.Step(1, DT);
  }
  void Tap(AmmoBox* box) {
    const Vector3 at = box->transform()->Position();
    Press({at.x, at.y});
  }

  template <typename Pred>
  bool StepUntil(Pred done, float seconds) {
    // The predicate runs before each step and once more after the last, so a condition met by the
    // final frame still counts. One second is about 40 frames. Callers may also record samples in
    // the predicate, since it sees the frames one by one.
    for (float t = 0.f; t <= seconds; t += DT) {
      if (done()) return true;
      host_.Step(1, DT);
    }
    return done();
  }

  // A box switches its object off at the end of its drive; the pointer stays usable, and tests
  // still read its position afterwards.
  static bool Arrived(AmmoBox* box) { return !box->gameObject()->ActiveSelf(); }

  // Declared before host_, so it is created first and destroyed after it.
  AssetRoot root_;
  engine::TestHost host_;
  AssetsManager* assets_ = nullptr;
  GameController* game_ = nullptr;
  engine::GameObject* level_ = nullptr;
  int checkBoxes_ = 0;
};

// Slot 0 is locked, so the tap has to claim slot 1 and leave slot 2 as the next empty one. The
// claim, the event and the loss of interactability show right after the tap, long before the box
// arrives; the drive that follows is sampled frame by frame.
TEST_F(AmmoBoxTest, ATapClaimsTheFirstFreeSlotAndDrivesTheRouteIntoTheCannon) {
  Load({{"a", {3.f, 1.f, 0.f}}}, 3, {0});
  AmmoBox* box = Box("a");
  ASSERT_TRUE(game_->EnableInteractBox());
  Tap(box);
  EXPECT_EQ(Slot(1)->AmmoBox(), box) << "slot 0 is locked";
  EXPECT_FALSE(box->Interactable());
  EXPECT_EQ(checkBoxes_, 1);
  EXPECT_EQ(game_->GetEmptySlot(), Slot(2));

  // Starts far above any distance on the board, so the first sample replaces it.
  float nearestChainStart = 1e9f;
  bool facedDownOnTheChain = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const Vector3 at = box->transform()->Position();
        nearestChainStart = std::min(nearestChainStart, Vector3::Distance(at, CHAIN_START));
        // Samples the lower half of the chain, between y = 0 and -6, by which point the turn at
        // the top should be over. The flag is overwritten each time, so the last sample in that
        // stretch decides.
        if (at.x == CHAIN_START.x && at.y < 0.f && at.y > CHAIN_END.y) facedDownOnTheChain = Facing(box).y < -0.99f;
        return Arrived(box);
      },
      10.f));
  EXPECT_LT(nearestChainStart, 1e-3f);
  EXPECT_TRUE(facedDownOnTheChain);
  EXPECT_LT(Vector3::Distance(box->transform()->Position(), Slot(1)->transform()->Position()), 1e-3f);
  // Still 1: arriving raises no second event.
  EXPECT_EQ(checkBoxes_, 1);
  EXPECT_TRUE(StepUntil([&] { return Slot(1)->IsActive(); }, 1.f))
      << "the cannon transformed and joined the firing order";
}

// One reason for a tap to be ignored. prepare runs after the level is loaded and before the click;
// a plain function pointer is enough because the lambdas below capture nothing.
struct IgnoredTap {
  const char* name;
  void (*prepare)(GameController*, AmmoBox*);
};

class IgnoredTapTest : public AmmoBoxTest, public ::testing::WithParamInterface<IgnoredTap> {};

// Puts one panel over the whole screen. Anchors from (0, 0) to (1, 1) with no size delta stretch
// it to the canvas edges, so the pointer is over it wherever a test places it.
void ShowFullScreenHud() {
  engine::EventSystem::Get();
  auto hud = engine::Prefab::FromJson(
      {{"name", "Hud"},
       {"components",
        {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"fields", {{"renderMode", "ScreenSpaceOverlay"}}}}}},
       {"children",
        {{{"name", "Panel"},
          {"components",
           {{{"type", "RectTransform"},
             {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
            {{"type", "Image"}}}}}}}});
  engine::Instantiate(*hud);
}

TEST_P(IgnoredTapTest, LeavesTheBoxAndTheSlotsAsTheyWere) {
  Load({{"a", {3.f, 1.f, 0.f}}});
  AmmoBox* box = Box("a");
  GetParam().prepare(game_, box);
  // Read after prepare, because one case turns interactability off itself and the click must leave
  // that as it is.
  const bool wasInteractable = box->Interactable();
  const Vector3 at = box->transform()->Position();
  // Places the pointer over the box without pressing. OnClick is then called directly, so the HUD
  // case depends on where the pointer is and not on a press.
  engine::Input::SetPointer({at.x, at.y}, false);
  box->OnClick();
  // Twenty frames, enough for a drive or a bump to show as movement if the click had started one.
  host_.Advance(0.5f, DT);
  EXPECT_EQ(Slot(0)->AmmoBox(), nullptr);
  EXPECT_EQ(box->Interactable(), wasInteractable);
  EXPECT_EQ(checkBoxes_, 0);
  EXPECT_LT(Vector3::Distance(box->transform()->Position(), at), 1e-5f);
}

// The names become suffixes of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredTapTest,
    ::testing::Values(
        IgnoredTap{"TapsGatedOff", [](GameController* game, AmmoBox*) { game->ToggleInteractBox(false); }},
        IgnoredTap{"BoxNotInteractable", [](GameController*, AmmoBox* box) { box->SetInteractable(false); }},
        IgnoredTap{"PointerOverTheHud", [](GameController*, AmmoBox*) { ShowFullScreenHud(); }}),
    [](const ::testing::TestParamInfo<IgnoredTap>& paramInfo) { return std::string(paramInfo.param.name); });

// Covers a press on a separate world button, a press on the box's own collider, and a press under
// a HUD panel, which must be dropped. Slots fill in order, 0 for "a" and 1 for "b", so slot 2
// staying empty shows that "c" was not sent.
TEST_F(AmmoBoxTest, PressRelaysCallTheirAuthoredEventUnlessTheHudIsUnderThePointer) {
  // A world button elsewhere on the board that sends box "a".
  const Json button = {{"name", "SendA"},
                       {"transform", {{"position", {6, -8, 0}}}},
                       {"components",
                        {{{"type", "BoxCollider2D"}},
                         {{"type", "WorldSpaceButton"},
                          {"fields", {{"_onClick", {{{"target", "@a"}, {"call", "AmmoBox.OnClick"}}}}}}}}}};
  // The button's "@a" refers to the id of the first box here, so the button has to be part of the
  // same level.
  Load({{"a", {3.f, 1.f, 0.f}}, {"b", {-3.f, 1.f, 0.f}}, {"c", {0.f, 1.f, 0.f}}}, 3, {}, Json::array({button}));
  auto* listener = Box("b")->transform()->Find("Collider")->gameObject()->GetComponent<ColliderListener>();
  EXPECT_EQ(listener->Root(), Box("b")->gameObject()) << "the slip booster finds the box through it";

  Press({6.f, -8.f});
  EXPECT_EQ(Slot(0)->AmmoBox(), Box("a"));

  Tap(Box("b"));
  EXPECT_EQ(Slot(1)->AmmoBox(), Box("b"));

  // Shown after the first two presses, since it would block those as well.
  ShowFullScreenHud();
  Tap(Box("c"));
  EXPECT_EQ(Slot(2)->AmmoBox(), nullptr);
  EXPECT_TRUE(Box("c")->Interactable());
}

TEST_F(AmmoBoxTest, WithoutAFreeSlotTheBoxStaysAndTheToastShows) {
  std::vector<std::string> toasts;
  BoosterHud::Handlers hud;
  // The handler writes into the local vector by reference, so the earlier handlers must be put
  // back before the test returns.
  hud.showToast = [&](const std::string& text) { toasts.push_back(text); };
  const BoosterHud::Handlers previous = BoosterHud::SetHandlers(hud);
  // One slot for two boxes: the first click uses it up and the click on "b" finds none.
  Load({{"a", {3.f, 1.f, 0.f}}, {"b", {-3.f, 1.f, 0.f}}}, 1);
  AmmoBox* first = Box("a");
  AmmoBox* second = Box("b");
  first->OnClick();
  first->OnClick();  // the second tap finds it no longer interactable
  EXPECT_EQ(Slot(0)->AmmoBox(), first);
  EXPECT_EQ(checkBoxes_, 1);
  EXPECT_TRUE(toasts.empty());

  second->OnClick();
  BoosterHud::SetHandlers(previous);
  EXPECT_EQ(toasts, std::vector<std::string>{"There is no empty slot!"});
  EXPECT_TRUE(second->Interactable());
  // The collider must stay enabled, or the box could not be tapped again once a slot is free.
  EXPECT_TRUE(second->transform()->Find("Collider")->gameObject()->GetComponent<engine::BoxCollider2D>()->Enabled());
  EXPECT_EQ(checkBoxes_, 1);
}

// The parameter is whether the neighbour is interactable when struck: an idle one shakes, a busy
// one does not.
class BumpTest : public AmmoBoxTest, public ::testing::WithParamInterface<bool> {};

// Box "b" stands straight above "a", in its way out, so the tap claims nothing and the model alone
// leaves its place.
TEST_P(BumpTest, ABlockedBoxBumpsTheNeighbourAndRollsBackWithoutClaimingASlot) {
  const bool neighbourIdle = GetParam();
  Load({{"a", {0.f, 1.f, 0.f}}, {"b", {0.f, 3.f, 0.f}}});
  AmmoBox* box = Box("a");
  AmmoBox* neighbour = Box("b");
  neighbour->SetInteractable(neighbourIdle);
  Tap(box);
  EXPECT_EQ(Slot(0)->AmmoBox(), nullptr);
  EXPECT_EQ(checkBoxes_, 0);

  float reach = 0.f;
  bool shook = false;
  bool tappableAway = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // home is also true before the model sets off, which is why the loop ends only once some
        // reach has been seen.
        const bool home = Model(box)->LocalPosition() == Vector3::Zero();
        reach = std::max(reach, Model(box)->Position().y - 1.f);
        // These boxes rest at a scale of 1, so a difference above 0.001 means a shake. The flag is
        // latched because the scale returns to 1 later.
        shook = shook || std::abs(Model(neighbour)->LocalScale().x - 1.f) > 1e-3f;
        // Catches a frame in which the box could be tapped while its model was still away.
        tappableAway = tappableAway || (box->Interactable() && !home);
        return home && reach > 0.f;
      },
      2.f));
  EXPECT_FALSE(tappableAway) << "tappable again only once it has rolled back";
  // Boxes 2 apart, 1 wide: the faces meet after 1; the corner formula may stop a little short.
  EXPECT_GT(reach, 0.85f);
  // With the contact at mid-face the formula gives sqrt(1.5 * 1.5 - 0.5 * 0.5) - 0.5 = 0.914,
  // which the lower bound of 0.85 leaves room for.
  EXPECT_LE(reach, 1.f + 1e-4f);
  EXPECT_EQ(shook, neighbourIdle);
  // The loop can end on the frame in which the model gets home; one more frame lets
  // interactability follow.
  host_.Step(1, DT);
  EXPECT_TRUE(box->Interactable());
  EXPECT_EQ(box->transform()->Position(), (Vector3{0.f, 1.f, 0.f}));
  EXPECT_EQ(Slot(0)->AmmoBox(), nullptr);
  EXPECT_EQ(checkBoxes_, 0);
}

INSTANTIATE_TEST_SUITE_P(Neighbour, BumpTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& paramInfo) {
                           return paramInfo.param ? "Idle" : "Busy";
                         });

TEST_F(AmmoBoxTest, AWideBoxMeetingAFaceNearerThanHalfItsWidthStopsWhereTheCastTouched) {
  // A 2-wide, 0.5-deep box 0.4 short of a narrow neighbour: the contact is nearer than half the
  // width, where the corner formula has no root.
  Load({{"wide", {0.f, 1.f, 0.f}, Json::object(), {{"Model/Collider", {{"overrides", {{"size", {2, 0.5}}}}}}}},
        {"narrow", {0.f, 1.9f, 0.f}, Json::object(), {{"Model/Collider", {{"overrides", {{"size", {0.5, 0.5}}}}}}}}});
  // The moving box's top face is at 1.25 and the neighbour's lower face at 1.65, hence a travel of
  // 0.4. The contact is about 0.65 from the centre, less than the half width of 1.
  AmmoBox* box = Box("wide");
  box->OnClick();
  float reach = 0.f;
  ASSERT_TRUE(StepUntil(
      [&] {
        reach = std::max(reach, Model(box)->Position().y - 1.f);
        // OnClick clears interactability at once, so this ends when the box has rolled back and
        // not on the first sample.
        return box->Interactable();
      },
      2.f));
  EXPECT_LE(reach, 0.4f + 1e-4f);
  EXPECT_GT(reach, 0.38f);
}

// SlipOut takes its slot from the caller: slot 1 is claimed although slot 0 is free. The neighbour
// does not hold the box back either, so it drives past "b", which a click could not do.
TEST_F(AmmoBoxTest, ASlippedBoxLeavesThroughABlockingNeighbour) {
  Load({{"a", {0.f, 1.f, 0.f}}, {"b", {0.f, 3.f, 0.f}}});
  AmmoBox* box = Box("a");
  box->SlipOut(Slot(1));
  EXPECT_EQ(Slot(1)->AmmoBox(), box);
  EXPECT_EQ(checkBoxes_, 1);
  EXPECT_TRUE(StepUntil([&] { return Arrived(box); }, 10.f));
}

// A princess level and the drive speed it should give; levels 6 and 7 lie on either side of the
// change.
struct DriveSpeed {
  int princessLevel;
  float speed;
};

class DriveSpeedTest : public AmmoBoxTest, public ::testing::WithParamInterface<DriveSpeed> {};

TEST_P(DriveSpeedTest, TheRouteTakesItsLengthOverTheSpeed) {
  UserData::SetPrincessLevel(GetParam().princessLevel);
  // Starting at x = -8, right under the chain's first waypoint, leaves no sideways leg along the
  // lane.
  Load({{"a", {-8.f, 1.f, 0.f}}}, 1);
  AmmoBox* box = Box("a");
  // Contact (-8, 5.5), staging (-8, 6), the chain down to (-8, -6), across below the slot, up.
  const Vector3 slot = Slot(0)->transform()->Position();
  // The fixed legs add up to 17, so the drive lasts at least 2.125 s at speed 8 and 1.79 s at 9.5.
  // That gap of 0.33 s is wider than both tolerances of 0.15 s together, so the wrong speed cannot
  // pass.
  const float length = 4.5f + 0.5f + 12.f + std::abs(slot.x - CHAIN_END.x) + (slot.y - CHAIN_END.y);
  const float start = engine::Time::GetTime();
  box->OnClick();
  ASSERT_TRUE(StepUntil([&] { return Arrived(box); }, 10.f));
  // Each of the five legs starts on the frame after the previous one ends.
  EXPECT_NEAR(engine::Time::GetTime() - start, length / GetParam().speed, 6 * DT);
}

INSTANTIATE_TEST_SUITE_P(PrincessLevel, DriveSpeedTest, ::testing::Values(DriveSpeed{6, 8.f}, DriveSpeed{7, 9.5f}),
                         [](const ::testing::TestParamInfo<DriveSpeed>& paramInfo) {
                           return "Level" + std::to_string(paramInfo.param.princessLevel);
                         });

// CheckDirection gets a point to head for and snaps the arrow to a named direction when the way
// lies within five degrees of it; otherwise the facing stays. One box goes through the cases in
// order, so each begins with the facing the previous one left.
TEST_F(AmmoBoxTest, TheFacingFollowsTheFirstDirectionWithinFiveDegrees) {
  Load({{"a", {0.f, 1.f, 0.f}, {{"_direction", "RIGHT"}}}});
  AmmoBox* box = Box("a");
  struct Case {
    const char* name;
    Vector3 way;
    Direction expected;
  };
  const float deg = engine::Mathf::Deg2Rad;
  // The first case has to run while the box still faces RIGHT as placed, since keeping the facing
  // is its expected result. Later ways lie close to a direction: {0.05, -1} is 2.9 degrees off
  // straight down and {-1, 0.08} is 4.6 degrees off left.
  const Case cases[] = {
      {"20 degrees from every direction keeps the facing",
       {std::cos(20 * deg), std::sin(20 * deg), 0},
       Direction::RIGHT},
      {"4 degrees off the diagonal", {std::cos(42 * deg), std::sin(42 * deg), 0}, Direction::TOP_RIGHT},
      {"almost straight down", {0.05f, -1, 0}, Direction::DOWN},
      {"bottom left", {-0.78801084f, -0.6156614f, 0}, Direction::BOT_LEFT},
      {"no length turns up", {0, 0, 0}, Direction::UP},
      {"still within 5 degrees of left", {-1, 0.08f, 0}, Direction::LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The factor 3 only lengthens the way; its angle is unchanged.
    box->CheckDirection(box->transform()->Position() + c.way * 3.f);
    const Vector3 facing = Facing(box);
    // Compared with the direction's own vector and not with the way, so the arrow has to snap and
    // not merely point along.
    const Vector3 expected = AmmoBox::GetDirection(c.expected);
    EXPECT_NEAR(facing.x, expected.x, 1e-4f);
    EXPECT_NEAR(facing.y, expected.y, 1e-4f);
  }
}

TEST_F(AmmoBoxTest, EachFacingShowsItsBodyArrowAndMirror) {
  Load({{"a", {0.f, 1.f, 0.f}}});
  AmmoBox* box = Box("a");
  // The facings below must show a valid body sprite, so the box gets a colour first.
  box->SetColor(static_cast<int>(Configs::COLOR::BLUE));
  struct Case {
    Direction direction;
    const char* body;
    const char* arrow;
    bool mirrored;
  };
  // One diagonal picture serves four facings: TOP_LEFT and BOT_RIGHT lie on the same line and use
  // it as drawn, while TOP_RIGHT and BOT_LEFT lie on the other line and use it mirrored.
  const Case cases[] = {
      {Direction::UP, "Vertical", "Straight", false},       {Direction::DOWN, "Vertical", "Straight", false},
      {Direction::LEFT, "Horizontal", "Straight", false},   {Direction::RIGHT, "Horizontal", "Straight", false},
      {Direction::TOP_LEFT, "Diagonal", "Diagonal", false}, {Direction::TOP_RIGHT, "Diagonal", "Diagonal", true},
      {Direction::BOT_LEFT, "Diagonal", "Diagonal", true},  {Direction::BOT_RIGHT, "Diagonal", "Diagonal", false},
  };
  engine::Transform* model = Model(box);
  engine::Transform* arrows = box->transform()->Find("Arrow");
  auto* shadow = model->Find("Shadow")->gameObject()->GetComponent<engine::SpriteRenderer>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    box->SetDirection(c.direction);
    // Bodies are switched by activating their objects and arrows by enabling their renderers, so
    // the two loops test different flags.
    for (const char* name : {"Diagonal", "Horizontal", "Vertical"})
      EXPECT_EQ(model->Find(name)->gameObject()->ActiveSelf(), std::string(name) == c.body) << name;
    for (const char* name : {"Straight", "Diagonal"})
      EXPECT_EQ(arrows->Find(name)->gameObject()->GetComponent<engine::SpriteRenderer>()->Enabled(),
                std::string(name) == c.arrow)
          << name;
    auto* body = model->Find(c.body)->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(body->GetSprite().IsValid());
    EXPECT_EQ(shadow->GetSprite(), body->GetSprite());
    EXPECT_EQ(body->FlipX(), c.mirrored);
    EXPECT_EQ(shadow->FlipX(), c.mirrored);
    EXPECT_EQ(arrows->Find(c.arrow)->gameObject()->GetComponent<engine::SpriteRenderer>()->FlipX(), c.mirrored);
  }
}

// CrashDistance turns the distance to the contact point into forward travel. The expected values
// follow sqrt(contact * contact - halfWidth * halfWidth) - halfLength, kept between 0 and the cast
// distance.
TEST(AmmoBoxCrashDistance, NeverPastWhereTheCastTouched) {
  struct Case {
    const char* name;
    float contactDistance;
    engine::Vector2 size;
    float castDistance;
    float expected;
  };
  // For the front corner, sqrt(2.5 - 0.25) - 0.5 = 1. For the rounding case, sqrt(2.56 - 0.25) -
  // 0.5 = 1.02, cut to the cast's 1. With width 2 and contact 0.82 the root would be of 0.67 - 1,
  // which is negative, so the cast distance 0.4 is used.
  const Case cases[] = {
      {"contact at a front corner: exact", std::sqrt(1.5f * 1.5f + 0.25f), {1, 1}, 1.f, 1.f},
      {"contact mid-face: a little short", 1.5f, {1, 1}, 1.f, std::sqrt(2.f) - 0.5f},
      {"nearer than half the width: the cast's own travel", 0.82f, {2, 0.5f}, 0.4f, 0.4f},
      {"already touching", 0.f, {1, 1}, 0.f, 0.f},
      {"contact inside the front half: no step back", 1.f, {1, 3}, 0.f, 0.f},
      {"rounding past the cast is cut", 1.6f, {1, 1}, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(AmmoBox::CrashDistance(c.contactDistance, c.size, c.castDistance), c.expected, 1e-5f);
  }
}

TEST_F(AmmoBoxTest, TheCannonSkinNamesTheSizeTwiceAndTheColour) {
  // Box "s" gets no size override, so its row also checks the size a box has without one.
  Load({{"s", {-3.f, 1.f, 0.f}},
        {"m", {0.f, 1.f, 0.f}, {{"_boxSize", "MEDIUM_6"}}},
        {"l", {3.f, 1.f, 0.f}, {{"_boxSize", "LARGE_10"}}}});
  const struct {
    const char* id;
    int color;
    const char* skin;
    int capacity;
  } cases[] = {{"s", 0, "S/S_0", 4}, {"m", 3, "M/M_3", 6}, {"l", 5, "L/L_5", 10}};
  for (const auto& c : cases) {
    Box(c.id)->SetColor(c.color);
    EXPECT_EQ(Box(c.id)->GetSkinName(), c.skin);
    EXPECT_EQ(Box(c.id)->AmmoCapacity(), c.capacity);
  }
  // A value with no direction behind it gives a zero vector.
  EXPECT_EQ(AmmoBox::GetDirection(static_cast<Direction>(8)), Vector3::Zero());
}

}  // namespace

namespace {

// A shipped box prefab and the x and y scale its model is authored with.
struct ShippedBoxCase {
  const char* prefab;
  float authoredScale;
};

// The box kinds differ only by their model's authored scale: a bump or a shake that ends at 1
// leaves a box larger than its kind, over its neighbours.
TEST_F(AmmoBoxTest, BumpAndImpactShakeReturnTheShippedModelsToTheirAuthoredScale) {
  const ShippedBoxCase cases[] = {
      {"prefabs/AmmoBox_S", 0.85f}, {"prefabs/AmmoBox_M", 0.75f}, {"prefabs/AmmoBox_L", 0.58f}};
  // Built here and not through Load, because these placements need another prefab and no
  // overrides; the order is the same, level file first and controller second.
  Json level = cannon_test::CannonLevel(2);
  level["children"].push_back(Lane());
  for (int i = 0; i < 3; ++i) {
    // Three columns at x = -6, -2 and 2, each with box "a" at y = 1 and its blocking neighbour "b"
    // at y = 3.
    const float x = -6.f + 4.f * static_cast<float>(i);
    for (const char* row : {"a", "b"}) {
      Json placement =
          cannon_test::BoxPlacement(std::string(row) + std::to_string(i), {x, row[0] == 'a' ? 1.f : 3.f, 0.f});
      placement["prefab"] = cases[i].prefab;
      // Without overrides the shipped prefab's own values apply, including the model scale under
      // test.
      placement.erase("overrides");
      cannon_test::AddToBoxes(level, placement);
    }
  }
  root_.WriteLevel("Level_01", level);
  game_ = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  ASSERT_TRUE(StepUntil([&] { return game_->Level() != nullptr; }, 1.f));
  level_ = game_->Level()->gameObject();

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].prefab);
    AmmoBox* box = Box("a" + std::to_string(i));
    AmmoBox* neighbour = Box("b" + std::to_string(i));
    const Vector3 authored{cases[i].authoredScale, cases[i].authoredScale, 1.f};
    ASSERT_EQ(Model(box)->LocalScale(), authored);
    bool shook = false;
    box->OnClick();
    ASSERT_TRUE(StepUntil(
        [&] {
          // An exact comparison works because the neighbour rests at the authored scale until it
          // is struck; the flag stays set after the scale returns.
          shook = shook || Model(neighbour)->LocalScale() != authored;
          return box->Interactable() && Model(box)->LocalPosition() == Vector3::Zero();
        },
        3.f));
    // 40 frames are one second, so the scales are read at rest.
    host_.Step(40, DT);  // the half-second shake ends

    EXPECT_TRUE(shook) << "the neighbour was struck";
    EXPECT_EQ(Slot(0)->AmmoBox(), nullptr) << "blocked: no slot claimed";
    EXPECT_EQ(Model(box)->LocalScale(), authored);
    EXPECT_EQ(Model(neighbour)->LocalScale(), authored);
  }
}

}  // namespace
