/*
 * Runs the real loading and home scenes on a test host and checks counters, hearts, the Play
 * button, the princess and the debug level field. Launch builds a fresh world for a given profile
 * and steps it until home is active; a test then presses buttons, moves game time on and reads the
 * result back from scene objects found by name. The singletons are static and outlive a world, so
 * Launch resets them and EndWorld clears the shared services, handlers and profile. Reaching the
 * level means that its scene became active, as the registered one is empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "GameBootstrap.h"
#include "Manager/EventManager.h"
#include "Manager/GameManager.h"
#include "Manager/HomeUI.h"
#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "UI/UIElement/PrincessAnim.h"
#include "UI/UIElement/SwitchScene.h"
#include "Utils/UserData.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Singleton.h"
#include "support/TempFolder.h"

namespace {

using Scene = Configs::SCENE_INDEX;
// Points back at this machine, at a port where no server is expected, so the country and time
// requests fail without using the network.
constexpr const char* kUnreachable = "http://127.0.0.1:1/";

std::string ActiveScene() {
  auto* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->Name() : "";
}

// Returns the first object with that name, or null. Tests search again after a scene load, since
// the objects of the earlier scene are replaced.
engine::GameObject* FindObject(std::string_view name) {
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->Name() == name) return t->gameObject();
  return nullptr;
}

// The marker text tells a missing object, label or component from a label that is there but empty
// or wrong.
std::string LevelText(std::string_view node) {
  engine::GameObject* object = FindObject(node);
  engine::Transform* label = object ? object->transform()->Find("Level") : nullptr;
  auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "<missing>";
}

std::string CounterText(std::string_view counter) {
  engine::GameObject* object = FindObject(counter);
  engine::Transform* count = object ? object->transform()->Find("Count") : nullptr;
  auto* text = count ? count->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "<missing>";
}

std::string PrincessAnimation() {
  engine::GameObject* princess = FindObject("Princess");
  auto* skeleton = princess ? princess->GetComponent<engine::SkeletonComponent>() : nullptr;
  return skeleton ? skeleton->AnimationName() : "<missing>";
}

// A fill amount lies between 0 and 1, so -1 cannot be mistaken for a real one.
float LineFill() {
  engine::GameObject* line = FindObject("LineGreen");
  auto* image = line ? line->GetComponent<engine::UIImage>() : nullptr;
  return image ? image->FillAmount() : -1.f;
}

// The search includes inactive objects because the transition sleeps between uses. Its own active
// flag then says whether it is showing.
bool TransitionShowing() {
  UIManager* ui = Singleton<UIManager>::Instance();
  SwitchScene* transition = ui ? ui->gameObject()->GetComponentInChildren<SwitchScene>(true) : nullptr;
  return transition && transition->gameObject()->ActiveSelf();
}

// The shipped LOAD and HOME scenes over an in-memory profile; the level scene is an empty stand-in.
class HomeUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = testsupport::UniqueTempPath("dc-home");
    std::filesystem::create_directories(dataDir_);
    // Must be on disk before Launch passes this folder to InstallGame, so that the game starts
    // with the unreachable addresses.
    std::ofstream(dataDir_ / "services.json") << engine::Json{{"country_url", kUnreachable}, {"time_url", kUnreachable}}.dump();
  }
  void TearDown() override {
    // The world ends before its folder is deleted, so nothing still running can use files that are
    // gone.
    EndWorld();
    std::filesystem::remove_all(dataDir_);
  }

  // Starts the game with `profile` written first and steps until the home screen has had its first frame.
  void Launch(const std::function<void()>& profile) {
    // Ending the previous world first lets a test launch several times, as the table-driven tests
    // do once per case.
    EndWorld();
    host_ = std::make_unique<engine::TestHost>();
    // The in-memory store must be current before the profile function runs, because that function
    // writes through UserData. The game starts later and finds the values in place.
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
    profile();
    Singleton<GameManager>::ResetStaticsForTests();
    Singleton<SFXManager>::ResetStaticsForTests();
    Singleton<UIManager>::ResetStaticsForTests();
    Singleton<HomeUI>::ResetStaticsForTests();
    VelmoraSDK::FirebaseManager::ResetStaticsForTests();
    VelmoraSDK::VL_Singleton<VelmoraSDK::SDKManager>::ResetStaticsForTests();
    VelmoraSDK::VL_Singleton<VelmoraSDK::MediationManager>::ResetStaticsForTests();
    if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
    InstallGame(dataDir_.string(), false);
    // Registered after InstallGame, so that this empty scene takes the place of the game's own
    // under the same index.
    engine::SceneManager::RegisterScene(static_cast<int>(Scene::GAMEPLAY), "GAMEPLAY", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(static_cast<int>(Scene::LOAD));
    // Stops on the frame where home becomes active, so a test sees the screen as it first appears.
    // After 30 frames without it the check below fails.
    for (int i = 0; i < 30 && ActiveScene() != "HOME"; ++i) host_->Step();
    ASSERT_EQ(ActiveScene(), "HOME");
    ASSERT_NE(Home(), nullptr);
  }
  // The level is written first, so the extra function can build on it or overwrite it.
  void LaunchAtLevel(int level, const std::function<void()>& more = [] {}) {
    Launch([&] {
      UserData::SetCurrentLevel(level);
      more();
    });
  }

  void EndWorld() {
    // Without a world there is nothing to end, which makes it fine for both Launch and TearDown to
    // call this at any time.
    if (!host_) return;
    host_->Step();
    engine::WebRequest::Shutdown();
    // The host goes before the handlers, services and profile are cleared, so objects that are
    // torn down with it still find them.
    host_.reset();
    EventManager::ClearAllHandlers();
    engine::Services::Reset();
    engine::PreferencesStore::ResetCurrent();
  }

  // Frames until the active scene is `name`, at most `seconds` of game time.
  bool ReachScene(const std::string& name, float seconds) {
    // Game time is counted at 60 frames a second: 2 seconds are at most 120 steps. The comparison
    // after the loop also accepts a scene reached on the last of them.
    for (int i = 0; i < static_cast<int>(seconds * 60.f) && ActiveScene() != name; ++i) host_->Step();
    return ActiveScene() == name;
  }

  HomeUI* Home() { return Singleton<HomeUI>::Instance(); }
  // Presses the button component directly and not through a pointer, so the press arrives even
  // while the transition covers the screen. The tests of repeated presses depend on that.
  void PressPlay() {
    engine::GameObject* object = FindObject("PlayButton");
    ASSERT_NE(object, nullptr);
    object->GetComponent<engine::Button>()->Press();
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::TestHost> host_;
};

TEST_F(HomeUITest, LevelNumbersShowTheLevelBehindThePlayerTheirOwnAndTheNext) {
  LaunchAtLevel(2);
  EXPECT_EQ(LevelText("CurrentLevel"), "1");
  EXPECT_EQ(LevelText("NextLevel"), "2");
  EXPECT_EQ(LevelText("MoreLevel"), "3");

  const struct {
    int level;
    const char* current;
    const char* next;
    const char* more;
  } cases[] = {{7, "6", "7", "8"}, {10000, "9999", "10000", "10001"}};
  // 10000 checks that level numbers are written out in full, unlike the coin counter, which
  // shortens 12345 to 12.3K.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    UserData::SetCurrentLevel(c.level);
    // The profile changed after home was filled in, so the labels are refreshed by hand.
    Home()->UpdateText();
    EXPECT_EQ(LevelText("CurrentLevel"), c.current);
    EXPECT_EQ(LevelText("NextLevel"), c.next);
    EXPECT_EQ(LevelText("MoreLevel"), c.more);
  }
}

TEST_F(HomeUITest, FirstFrameFillsTheCountersRestsTheLineAndIdlesThePrincess) {
  LaunchAtLevel(4, [] {
    UserData::SetCoin(12345);
    UserData::SetHeart(3);
  });
  EXPECT_EQ(CounterText("CoinCounter"), "12.3K");
  EXPECT_EQ(CounterText("HeartCounter"), "3");
  EXPECT_FLOAT_EQ(LineFill(), HomeUI::LINE_REST_FILL);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  EXPECT_FALSE(Home()->IsClickPlay());
  // Two seconds is the time in which a player on level 1 must have reached the level, so staying
  // home this long shows that no automatic start is under way.
  host_->Advance(2.f);
  EXPECT_EQ(ActiveScene(), "HOME") << "a player past level 1 stays home until Play";
}

TEST_F(HomeUITest, PlayerOnLevelOneGoesStraightToTheLevelWithoutSpendingAHeart) {
  Launch([] {});
  ASSERT_EQ(UserData::CurrentLevel(), 1);
  EXPECT_TRUE(TransitionShowing());
  PressPlay();  // while the transition closes
  ASSERT_TRUE(ReachScene("GAMEPLAY", 2.f));
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX);
}

TEST_F(HomeUITest, PlaySpendsOneHeartAndOpensTheLevelBehindTheTransition) {
  LaunchAtLevel(3);
  PressPlay();
  // No frame has run since the press: the heart, its counter, the transition and the manager's
  // target scene all change within the press itself. The active scene follows later, once the
  // cover has closed.
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
  EXPECT_EQ(CounterText("HeartCounter"), std::to_string(Configs::HEART_MAX - 1));
  EXPECT_TRUE(Home()->IsClickPlay());
  EXPECT_TRUE(TransitionShowing());
  EXPECT_EQ(Singleton<GameManager>::Instance()->SceneIndex(), Scene::GAMEPLAY);

  host_->Advance(0.3f);
  PressPlay();  // a second press during the transition
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
  host_->Advance(0.1f);
  EXPECT_EQ(ActiveScene(), "HOME") << "the load waits for the cover";
  ASSERT_TRUE(ReachScene("GAMEPLAY", 1.f));
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
}

TEST_F(HomeUITest, HeartsDecideWhetherPlayOpensTheLevel) {
  const struct {
    const char* name;
    bool infinite;
    int hearts;
    int heartsAfter;
    bool loads;
  } cases[] = {
      {"one heart left", false, 1, 0, true},
      {"infinite hearts", true, 3, 3, true},
      {"infinite hearts with none stored", true, 0, 0, true},
      {"no heart left", false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, because a press that was accepted blocks later ones and the log
    // check must not see lines of an earlier case.
    LaunchAtLevel(5, [&] {
      UserData::SetHeart(c.hearts);
      UserData::SetIsInfinityHeart(c.infinite);
    });
    PressPlay();
    EXPECT_EQ(UserData::Heart(), c.heartsAfter);
    EXPECT_EQ(Home()->IsClickPlay(), c.loads);
    EXPECT_EQ(host_->HasLog("HomeUI: no heart left to play"), !c.loads);
    // For the refused case this waits the full two seconds, which also rules out a late load.
    EXPECT_EQ(ReachScene("GAMEPLAY", 2.f), c.loads);
  }
}

TEST_F(HomeUITest, PlayWithNoHeartLeftWorksAgainOnceAHeartIsBack) {
  LaunchAtLevel(5, [] { UserData::SetHeart(0); });
  PressPlay();
  PressPlay();
  // Two lines for two presses: a refusal does not lock the button, whereas an accepted press does.
  EXPECT_EQ(host_->CountLog("HomeUI: no heart left to play"), 2);
  EXPECT_FALSE(TransitionShowing());

  UserData::SetHeart(1);
  PressPlay();
  EXPECT_EQ(UserData::Heart(), 0);
  EXPECT_TRUE(ReachScene("GAMEPLAY", 2.f));
}

TEST_F(HomeUITest, VictoryDanceComesBackEveryIntervalAndPlayStopsIt) {
  LaunchAtLevel(3, [] { UserData::SetHeart(0); });
  const float interval = static_cast<float>(VelmoraSDK::VL_Data::GetIntData("show_victory_anim_time"));
  ASSERT_GE(interval, 1.f);

  // The steps add up to moments around multiples of the interval. With an interval of 10 the
  // checks fall at 9.9 (idle), 10.1 (dancing), 10.1 plus the dance (idle), 20.1 (dancing), 29.8
  // (idle) and 30.2, where the third dance would be running had Play not stopped it.
  host_->Advance(interval - 0.1f);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  host_->Advance(0.2f);
  EXPECT_EQ(PrincessAnimation(), "Victory");
  host_->Advance(PrincessAnim::VICTORY_TIME);
  EXPECT_EQ(PrincessAnimation(), "Idle");

  PressPlay();  // no heart: the dance goes on
  host_->Advance(interval - PrincessAnim::VICTORY_TIME);
  EXPECT_EQ(PrincessAnimation(), "Victory");

  host_->Advance(interval - 0.3f);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  UserData::SetHeart(1);
  PressPlay();  // just before the next dance
  host_->Advance(0.4f);
  // The transition must still be closing at this point. Once the level scene was active there
  // would be no princess left to read.
  ASSERT_EQ(ActiveScene(), "HOME");
  EXPECT_EQ(PrincessAnimation(), "Idle");
}

TEST_F(HomeUITest, ReturningHomeAfterAWinWalksThePrincessOnce) {
  LaunchAtLevel(6);
  GameManager* manager = Singleton<GameManager>::Instance();
  engine::GameObject* walkEnd = FindObject("WalkEnd");
  ASSERT_NE(walkEnd, nullptr);
  // Positions are copied as values, because the scene is loaded again below and its objects are
  // replaced.
  const engine::Vector3 end = walkEnd->transform()->Position();
  const engine::Vector3 rest = FindObject("PrincessHolder")->transform()->Position();
  host_->Advance(HomeUI::WALK_DELAY + HomeUI::WALK_TIME + 0.5f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest) << "no win, no walk";

  // Stands in for a level just won. Loading home again then has to pick the flag up.
  manager->SetIsCompletedLevel(true);
  manager->LoadScene(Scene::HOME, false);
  host_->Step(3);
  ASSERT_EQ(ActiveScene(), "HOME");
  host_->Advance(HomeUI::WALK_DELAY - 0.1f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest);
  EXPECT_TRUE(manager->IsCompletedLevel());
  // The time since the reload is now the delay plus 0.1 plus half the walk, so the princess is on
  // her way. The second half, added below, ends about 0.1 after her arrival.
  host_->Advance(0.2f + HomeUI::WALK_TIME / 2.f);
  // The flag is used up when the walk starts, and this is what keeps the next visit home, at the
  // end of the test, from walking her again.
  EXPECT_FALSE(manager->IsCompletedLevel());
  EXPECT_EQ(PrincessAnimation(), "Run_Smile");
  EXPECT_GT(LineFill(), HomeUI::LINE_REST_FILL);
  EXPECT_LT(LineFill(), 1.f);
  host_->Advance(HomeUI::WALK_TIME / 2.f);
  EXPECT_FLOAT_EQ(LineFill(), 1.f);
  EXPECT_LT((FindObject("PrincessHolder")->transform()->Position() - end).Magnitude(), 1e-3f);
  EXPECT_EQ(PrincessAnimation(), "Idle");

  manager->LoadScene(Scene::HOME, false);
  host_->Step(3);
  host_->Advance(HomeUI::WALK_DELAY + HomeUI::WALK_TIME + 0.5f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest);
  EXPECT_FLOAT_EQ(LineFill(), HomeUI::LINE_REST_FILL);
}

TEST_F(HomeUITest, DebugLevelFieldJumpsToATypedLevelWithoutSpendingAHeart) {
  // Empty text, zero and a negative number leave the player on level 3 at home. A valid number
  // changes the level and starts it, with the hearts still full.
  const struct {
    const char* typed;
    int level;
    bool loads;
  } cases[] = {{"12", 12, true}, {"", 3, false}, {"0", 3, false}, {"-4", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    LaunchAtLevel(3);
    auto* field = FindObject("Field")->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    field->SetText(c.typed);
    FindObject("Go")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(UserData::CurrentLevel(), c.level);
    EXPECT_EQ(ReachScene("GAMEPLAY", 2.f), c.loads);
    EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX);
  }
}

TEST_F(HomeUITest, PrincessPlaysTheAnimationOfEachState) {
  using State = Configs::PRINCESS_ANIM_STATE;
  // The last two entries lie outside the listed states, one above and one below, and must fall
  // back to Idle.
  const struct {
    State state;
    const char* animation;
  } cases[] = {
      {State::IDLE, "Idle"},           {State::RUN, "Run"},         {State::FALL, "Fall"},
      {State::DIE, "Die"},             {State::LAUGH, "Laugh"},     {State::SCARY_IDLE, "Scary_Idle"},
      {State::VICTORY, "Victory"},     {State::RUN_SMILE, "Run_Smile"}, {static_cast<State>(8), "Idle"},
      {static_cast<State>(-1), "Idle"},
  };
  LaunchAtLevel(3);
  engine::GameObject* princess = FindObject("Princess");
  ASSERT_NE(princess, nullptr);
  auto* anim = princess->GetComponent<PrincessAnim>();
  auto& state = princess->GetComponent<engine::SkeletonComponent>()->GetAnimationState();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    for (bool loop : {false, true}) {
      // Starts from another state with the opposite loop setting, so the change under test has to
      // take effect. For SCARY_IDLE itself the loop setting is the sole difference.
      anim->ChangeAnim(State::SCARY_IDLE, !loop);
      anim->ChangeAnim(c.state, loop);
      ASSERT_NE(state.GetCurrent(0), nullptr);
      EXPECT_EQ(state.GetCurrent(0)->AnimationName(), c.animation);
      EXPECT_EQ(state.GetCurrent(0)->Loop(), loop);
    }
  }
  EXPECT_FALSE(host_->HasLog("Animation not found")) << "every state's animation is in the home skeleton";
}

}  // namespace
