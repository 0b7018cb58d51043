/*
 * Runs the home screen inside a whole game started in a test host and checks what a player would
 * see and what is saved. Launch() builds a new world for each profile: host first, then an empty
 * preferences store, the profile's values, the static resets, the game itself, and frames until
 * HOME is active. Tests then press buttons, step time and read objects by name, or reach the
 * managers through their singletons. Those singletons and the preferences are global, so
 * EndWorld() has to take one world down before the next begins. Several tests launch more than
 * once and rely on nothing carrying over.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonComponent.h"
#include "engine/content/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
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
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/UIElement/PrincessAnim.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Singleton.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

namespace {

using Scene = Configs::SCENE_INDEX;
// Points at the local machine on a port where no server is expected, so the country and time
// requests fail without leaving it.
constexpr const char* kUnreachable = "http://127.0.0.1:1/";

std::string ActiveScene() {
  auto* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->Name() : "";
}

// Scans the transforms and returns the first object with this name, or null. With duplicate names
// the order of the search decides, so nodes the tests look up need names of their own.
engine::GameObject* FindObject(std::string_view name) {
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->Name() == name) return t->gameObject();
  return nullptr;
}

// Each step down to the label may find nothing; the marker text then fails the comparison with a
// readable message instead of crashing on a null pointer.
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

float LineFill() {
  engine::GameObject* line = FindObject("LineGreen");
  auto* image = line ? line->GetComponent<engine::UIImage>() : nullptr;
  // A fill lies between 0 and 1, so -1 cannot be mistaken for a real one.
  return image ? image->FillAmount() : -1.f;
}

bool TransitionShowing() {
  UIManager* ui = Singleton<UIManager>::Instance();
  // The true argument also searches inactive children. The transition is inactive while it is not
  // showing, and ActiveSelf() below then tells the two states apart.
  SwitchScene* transition = ui ? ui->gameObject()->GetComponentInChildren<SwitchScene>(true) : nullptr;
  return transition && transition->gameObject()->ActiveSelf();
}

// The shipped LOAD and HOME scenes over an in-memory profile; the level scene is an empty stand-in.
class HomeUITest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    // Written before a launch, because InstallGame() is given this folder.
    testsupport::WriteTestServices(dataDir_.Path(), {{"country_url", kUnreachable}, {"time_url", kUnreachable}});
  }
  void TearDown() override {
    EndWorld();
    FreshRunTest::TearDown();
  }

  // Starts the game with `profile` written first and steps until the home screen has had its first frame.
  void Launch(const std::function<void()>& profile) {
    // Lets one test launch repeatedly; before the first launch there is no host and this does
    // nothing.
    EndWorld();
    host_ = std::make_unique<engine::TestHost>();
    // Each launch gets an empty store, so hearts, levels and one-time keys from an earlier launch
    // in the same test are gone. It has to be current before profile() runs, or the values written
    // there would land in the old one.
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
    profile();
    engine::StaticResets::RunAll();
    if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
    InstallGame(dataDir_.Path().string(), false);
    engine::SceneManager::RegisterScene(static_cast<int>(Scene::GAMEPLAY), "GAMEPLAY", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(static_cast<int>(Scene::LOAD));
    // The limit of 30 frames turns a start that never reaches HOME into a failed assertion instead
    // of an endless loop. A failed ASSERT_ leaves only this function, not the test that called it.
    for (int i = 0; i < 30 && ActiveScene() != "HOME"; ++i) host_->Step();
    ASSERT_EQ(ActiveScene(), "HOME");
    ASSERT_NE(Home(), nullptr);
  }
  // The daily popup has already opened by itself today, unless `more` says otherwise.
  void LaunchAtLevel(
      int level, const std::function<void()>& more = [] {}) {
    Launch([&] {
      UserData::SetCurrentLevel(level);
      // Marks the daily popup as already opened, which keeps it out of tests about other things.
      // Today() is called inside the callback so that it reads the clock of the host Launch() has
      // just made. Since more() runs last, it can replace both values.
      UserData::SetTimeNotifyDaily(Today().Format());
      more();
    });
  }

  void EndWorld() {
    if (!host_) return;
    // One last frame runs while the world is still whole. Web requests are shut down next, then
    // the host goes, and the shared run state is reset once nothing of the old world is left to
    // use it.
    host_->Step();
    engine::WebRequest::Shutdown();
    host_.reset();
    testsupport::ResetRunState();
  }

  // Frames until the active scene is `name`, at most `seconds` of game time.
  bool ReachScene(const std::string& name, float seconds) {
    // At 60 frames a second, 2.f allows 120 steps. A scene that is already active costs none, and
    // the return compares the names again because the loop may also have ended on its limit.
    for (int i = 0; i < static_cast<int>(seconds * 60.f) && ActiveScene() != name; ++i) host_->Step();
    return ActiveScene() == name;
  }

  HomeUI* Home() { return Singleton<HomeUI>::Instance(); }
  static engine::DateTime Today() { return engine::Clock::UtcNow().Date(); }
  template <typename T>
  static bool IsShown() {
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy();
  }
  static RefillPopup* Refill() { return engine::FindFirstObjectOfType<RefillPopup>(); }
  static bool RefillShown() { return IsShown<RefillPopup>(); }
  static bool PopupShown(std::string_view name) {
    engine::GameObject* popup = FindObject(name);
    return popup && popup->ActiveInHierarchy();
  }
  // Presses the component itself and sends no pointer input, so a test can press Play even while
  // the transition is up.
  void PressPlay() {
    engine::GameObject* object = FindObject("PlayButton");
    ASSERT_NE(object, nullptr);
    object->GetComponent<engine::Button>()->Press();
  }

  // Declared before host_, so that the folder is destroyed after it.
  testsupport::TempFolder dataDir_{"dc-home"};
  std::unique_ptr<engine::TestHost> host_;
};

// The node names run one behind: CurrentLevel shows the level before the player's, NextLevel the
// player's own and MoreLevel the one after. At level 7 they read 6, 7 and 8. Level 10000 is
// written out in full, unlike the coin counter, which shortens 12345 to 12.3K.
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    UserData::SetCurrentLevel(c.level);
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
  EXPECT_EQ(CounterText("CoinBar"), "12.3K");
  EXPECT_EQ(CounterText("HeartBar"), "3");
  EXPECT_FLOAT_EQ(LineFill(), HomeUI::LINE_REST_FILL);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  EXPECT_FALSE(Home()->IsClickPlay());
  // The same two seconds are enough for the level-1 player below to reach the level, so an
  // unwanted automatic start would show here.
  host_->Advance(2.f);
  EXPECT_EQ(ActiveScene(), "HOME") << "a player past level 1 stays home until Play";
}

TEST_F(HomeUITest, PlayerOnLevelOneGoesStraightToTheLevelWithoutSpendingAHeart) {
  Launch([] {});
  ASSERT_EQ(UserData::CurrentLevel(), 1);
  EXPECT_TRUE(TransitionShowing());
  // The automatic start has already begun, so this press must be ignored; if it counted, the heart
  // check at the end would find one heart less.
  PressPlay();  // while the transition closes
  ASSERT_TRUE(ReachScene("GAMEPLAY", 2.f));
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX);
}

// The heart is spent in the press itself, before the load, and the counter follows without a frame
// in between. The manager already names GAMEPLAY as its scene while HOME is still the active one,
// so the two must not be taken for the same thing.
TEST_F(HomeUITest, PlaySpendsOneHeartAndOpensTheLevelBehindTheTransition) {
  LaunchAtLevel(3);
  PressPlay();
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
  EXPECT_EQ(CounterText("HeartBar"), std::to_string(Configs::HEART_MAX - 1));
  EXPECT_TRUE(Home()->IsClickPlay());
  EXPECT_TRUE(TransitionShowing());
  EXPECT_EQ(Singleton<GameManager>::Instance()->SceneIndex(), Scene::GAMEPLAY);

  // 0.3 and 0.1 seconds make 0.4, at which the cover is not yet complete and HOME must still be
  // active. The second press falls inside that time and must not cost another heart.
  host_->Advance(0.3f);
  PressPlay();  // a second press during the transition
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
  host_->Advance(0.1f);
  EXPECT_EQ(ActiveScene(), "HOME") << "the load waits for the cover";
  ASSERT_TRUE(ReachScene("GAMEPLAY", 1.f));
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
}

// Infinite hearts are tested with the flag alone, without an end time: Play then spends nothing
// and works even with 0 stored. In the last row ReachScene() runs through all its frames and has
// to come back false.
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
    LaunchAtLevel(5, [&] {
      UserData::SetHeart(c.hearts);
      UserData::SetIsInfinityHeart(c.infinite);
    });
    PressPlay();
    EXPECT_EQ(UserData::Heart(), c.heartsAfter);
    EXPECT_EQ(Home()->IsClickPlay(), c.loads);
    EXPECT_EQ(RefillShown(), !c.loads) << "no heart left opens the refill popup instead";
    EXPECT_EQ(ReachScene("GAMEPLAY", 2.f), c.loads);
  }
}

// A refused press must leave IsClickPlay() false. If it stayed set, the presses after closing the
// popup would be taken for repeats and Play would remain dead even with a heart back.
TEST_F(HomeUITest, PlayWithNoHeartLeftWorksAgainOnceAHeartIsBack) {
  LaunchAtLevel(5, [] { UserData::SetHeart(0); });
  PressPlay();
  EXPECT_TRUE(RefillShown());
  host_->Advance(0.4f);  // its opening
  Refill()->OnClickClose();
  host_->Advance(0.5f);
  EXPECT_FALSE(RefillShown());
  PressPlay();
  EXPECT_TRUE(RefillShown()) << "the guard was not taken: Play opens the offer again";
  EXPECT_FALSE(Home()->IsClickPlay());
  EXPECT_FALSE(TransitionShowing());

  UserData::SetHeart(1);
  PressPlay();
  EXPECT_EQ(UserData::Heart(), 0);
  EXPECT_TRUE(ReachScene("GAMEPLAY", 2.f));
}

// Dances begin one interval apart, counted from start to start. The first check falls 0.1 s before
// the first dance and the next 0.1 s after it; once the dance is over, waiting the interval less
// VICTORY_TIME leads into the second one. The 0.4 s under the popup do not count, since the game
// is stopped then.
TEST_F(HomeUITest, VictoryDanceComesBackEveryIntervalAndPlayStopsIt) {
  LaunchAtLevel(3, [] { UserData::SetHeart(0); });
  const float interval = static_cast<float>(VelmoraSDK::VL_Data::GetIntData("show_victory_anim_time"));
  // The steps below subtract 0.1 and 0.3 from the interval, so a very short one would make the
  // timing meaningless.
  ASSERT_GE(interval, 1.f);

  host_->Advance(interval - 0.1f);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  host_->Advance(0.2f);
  EXPECT_EQ(PrincessAnimation(), "Victory");
  host_->Advance(PrincessAnim::VICTORY_TIME);
  EXPECT_EQ(PrincessAnimation(), "Idle");

  PressPlay();  // no heart: the refill popup opens and the dance goes on once it is closed
  ASSERT_TRUE(RefillShown());
  host_->Advance(0.4f);  // its opening, while the game is stopped
  Refill()->OnClickClose();
  host_->Advance(interval - PrincessAnim::VICTORY_TIME);
  EXPECT_EQ(PrincessAnimation(), "Victory");

  // This stops about 0.2 s before the third dance. The 0.4 s after Play go past that moment, so an
  // Idle princess shows that the loop was stopped, while the scene has not changed yet.
  host_->Advance(interval - 0.3f);
  EXPECT_EQ(PrincessAnimation(), "Idle");
  UserData::SetHeart(1);
  PressPlay();  // just before the next dance
  host_->Advance(0.4f);
  ASSERT_EQ(ActiveScene(), "HOME");
  EXPECT_EQ(PrincessAnimation(), "Idle");
}

TEST_F(HomeUITest, ReturningHomeAfterAWinWalksThePrincessOnce) {
  LaunchAtLevel(6);
  GameManager* manager = Singleton<GameManager>::Instance();
  engine::GameObject* walkEnd = FindObject("WalkEnd");
  ASSERT_NE(walkEnd, nullptr);
  // Both positions are copied now because the reload further down replaces the scene's objects.
  // The later checks look the holder up again by name, while the manager pointer stays in use
  // across the loads.
  const engine::Vector3 end = walkEnd->transform()->Position();
  const engine::Vector3 rest = FindObject("PrincessHolder")->transform()->Position();
  host_->Advance(HomeUI::WALK_DELAY + HomeUI::WALK_TIME + 0.5f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest) << "no win, no walk";

  manager->SetIsCompletedLevel(true);
  manager->LoadScene(Scene::HOME, false);
  host_->Step(3);
  ASSERT_EQ(ActiveScene(), "HOME");
  // The win flag survives the delay and is cleared once the walk begins. The checks fall 0.1 s
  // before the start, then 0.1 s past the middle of the walk, then 0.1 s past its end.
  host_->Advance(HomeUI::WALK_DELAY - 0.1f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest);
  EXPECT_TRUE(manager->IsCompletedLevel());
  host_->Advance(0.2f + HomeUI::WALK_TIME / 2.f);
  EXPECT_FALSE(manager->IsCompletedLevel());
  EXPECT_EQ(PrincessAnimation(), "Run_Smile");
  EXPECT_GT(LineFill(), HomeUI::LINE_REST_FILL);
  EXPECT_LT(LineFill(), 1.f);
  host_->Advance(HomeUI::WALK_TIME / 2.f);
  EXPECT_FLOAT_EQ(LineFill(), 1.f);
  EXPECT_LT((FindObject("PrincessHolder")->transform()->Position() - end).Magnitude(), 1e-3f);
  EXPECT_EQ(PrincessAnimation(), "Idle");

  // The flag is not set again, so this return has to look like an ordinary visit, with the
  // princess and the line back at rest.
  manager->LoadScene(Scene::HOME, false);
  host_->Step(3);
  host_->Advance(HomeUI::WALK_DELAY + HomeUI::WALK_TIME + 0.5f);
  EXPECT_EQ(FindObject("PrincessHolder")->transform()->Position(), rest);
  EXPECT_FLOAT_EQ(LineFill(), HomeUI::LINE_REST_FILL);
}

// An accepted number replaces the player's level and opens the scene at no cost. Empty text, zero
// and a negative number leave level 3 in place and the home screen open.
TEST_F(HomeUITest, DebugLevelFieldJumpsToATypedLevelWithoutSpendingAHeart) {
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
  // The last two rows are values outside the named states; they must fall back to Idle.
  const struct {
    State state;
    const char* animation;
  } cases[] = {
      {State::IDLE, "Idle"},           {State::RUN, "Run"},
      {State::FALL, "Fall"},           {State::DIE, "Die"},
      {State::LAUGH, "Laugh"},         {State::SCARY_IDLE, "Scary_Idle"},
      {State::VICTORY, "Victory"},     {State::RUN_SMILE, "Run_Smile"},
      {static_cast<State>(8), "Idle"}, {static_cast<State>(-1), "Idle"},
  };
  LaunchAtLevel(3);
  engine::GameObject* princess = FindObject("Princess");
  ASSERT_NE(princess, nullptr);
  auto* anim = princess->GetComponent<PrincessAnim>();
  auto& state = princess->GetComponent<engine::SkeletonComponent>()->GetAnimationState();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    for (bool loop : {false, true}) {
      // Starts from another animation with the opposite loop setting, so a call that changed
      // nothing would be noticed. In the SCARY_IDLE row the animation is the same, and the loop
      // setting alone has to change.
      anim->ChangeAnim(State::SCARY_IDLE, !loop);
      anim->ChangeAnim(c.state, loop);
      ASSERT_NE(state.GetCurrent(0), nullptr);
      EXPECT_EQ(state.GetCurrent(0)->AnimationName(), c.animation);
      EXPECT_EQ(state.GetCurrent(0)->Loop(), loop);
    }
  }
  EXPECT_FALSE(host_->HasLog("Animation not found")) << "every state's animation is in the home skeleton";
}

TEST_F(HomeUITest, FirstLaunchStoresYesterdayShowsTheBadgeAndOpensNoDailyPopup) {
  Launch([] {});
  ASSERT_EQ(UserData::CurrentLevel(), 1);
  const std::string yesterday = Today().AddDays(-1).Format();
  EXPECT_EQ(UserData::TimeDailyReward(), yesterday);
  EXPECT_EQ(UserData::TimeNotifyDaily(), yesterday);
  EXPECT_TRUE(PopupShown("Badge"));
  EXPECT_FALSE(PopupShown("DailyRewardPopup")) << "a level-1 player goes straight into the level";
  EXPECT_TRUE(ReachScene("GAMEPLAY", 2.f));
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX);
}

// Uses Launch() because LaunchAtLevel() would mark the popup as already opened today. The popup
// needs both level 3 and a due reward, while badge and button depend on the reward alone. With all
// seven claimed, even the button disappears.
TEST_F(HomeUITest, DailyPopupOpensByItselfOncePerDayFromLevelThreeWhileARewardIsDue) {
  const struct {
    const char* name;
    int level;
    int claimed;
    bool button;
    bool badge;
    bool popup;
  } cases[] = {
      {"level 3, reward due", 3, 2, true, true, true},
      {"level 2, reward due", 2, 2, true, true, false},
      {"all seven claimed", 5, 7, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch([&] {
      UserData::SetCurrentLevel(c.level);
      UserData::SetDailyRewardCount(c.claimed);
    });
    EXPECT_EQ(PopupShown("DailyRewardButton"), c.button);
    EXPECT_EQ(PopupShown("Badge"), c.badge);
    EXPECT_EQ(PopupShown("DailyRewardPopup"), c.popup);
    // Opening by itself stores today's date, which blocks a second opening that day; otherwise the
    // date of yesterday from the first launch stays.
    EXPECT_EQ(UserData::TimeNotifyDaily(), (c.popup ? Today() : Today().AddDays(-1)).Format());
  }

  Launch([] {
    UserData::SetCurrentLevel(4);
    UserData::SetTimeNotifyDaily(Today().Format());
  });
  EXPECT_FALSE(PopupShown("DailyRewardPopup")) << "already opened by itself today";
  EXPECT_TRUE(PopupShown("Badge")) << "the badge stays until the reward is claimed";

  Launch([] {
    UserData::SetCurrentLevel(4);
    UserData::SetTimeDailyReward(Today().Format());
  });
  EXPECT_FALSE(PopupShown("Badge")) << "today's reward already claimed";
  EXPECT_FALSE(PopupShown("DailyRewardPopup"));
}

// The pass is still locked at PRINCESS_PASS_START and runs from the level after it. While it is
// locked the one-time key must stay unset, or the introduction would be used up before the player
// could see it.
TEST_F(HomeUITest, PassIntroductionOpensOnceWhileThePassRuns) {
  LaunchAtLevel(Configs::PRINCESS_PASS_START);
  EXPECT_FALSE(PopupShown("PrincessPassIntroPopup")) << "locked pass";
  EXPECT_FALSE(UserData::CheckUniqueKey("PrincessPassIntro"));

  LaunchAtLevel(Configs::PRINCESS_PASS_START + 1);
  EXPECT_TRUE(PopupShown("PrincessPassIntroPopup"));
  EXPECT_TRUE(UserData::CheckUniqueKey("PrincessPassIntro"));

  // Reloads the scene within the same launch, so the key stored a moment ago is still in the
  // profile.
  Singleton<GameManager>::Instance()->LoadScene(Scene::HOME, false);
  host_->Step(3);
  ASSERT_EQ(ActiveScene(), "HOME");
  EXPECT_FALSE(PopupShown("PrincessPassIntroPopup")) << "once in the profile's lifetime";
}

TEST_F(HomeUITest, RatingIsOfferedOnceFromItsLevelAndOnlyWhileTheSwitchIsOn) {
  // The switch and the level come from the remote copy in the preferences; the home screen is
  // entered again once the start-up fetch has written its copy.
  auto revisit = [this](int rating, int level) {
    engine::PreferencesStore::Current().SetInt("rating_popup", rating);
    engine::PreferencesStore::Current().SetInt("rating_location", 8);
    UserData::SetCurrentLevel(level);
    Singleton<GameManager>::Instance()->LoadScene(Scene::HOME, false);
    host_->Step(3);
    ASSERT_EQ(ActiveScene(), "HOME");
  };
  // The order of the visits matters, as all share one profile: switch off, level too low, then
  // level 8, which shows the offer and stores the key, and last level 9, where that key holds it
  // back.
  LaunchAtLevel(3);
  host_->Advance(1.f);
  revisit(0, 9);
  EXPECT_FALSE(IsShown<RatingPopup>());
  EXPECT_FALSE(UserData::CheckUniqueKey("IsRated")) << "the offer can still come once the switch turns on";
  revisit(1, 7);
  EXPECT_FALSE(IsShown<RatingPopup>()) << "below its level";
  revisit(1, 8);
  EXPECT_TRUE(IsShown<RatingPopup>());
  EXPECT_TRUE(UserData::CheckUniqueKey("IsRated"));
  revisit(1, 9);
  EXPECT_FALSE(IsShown<RatingPopup>());
}

TEST_F(HomeUITest, RoundButtonsOpenTheirPopupsAndStopTheDance) {
  const struct {
    const char* button;
    const char* popup;
  } cases[] = {
      {"ShopButton", "ShopPopup"}, {"UpgradeButton", "UpgradePopup"}, {"DailyRewardButton", "DailyRewardPopup"}};
  const float interval = static_cast<float>(VelmoraSDK::VL_Data::GetIntData("show_victory_anim_time"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    LaunchAtLevel(3);
    FindObject(c.button)->GetComponentInChildren<engine::Button>()->Press();
    host_->Advance(0.5f);
    EXPECT_TRUE(PopupShown(c.popup));
    // Waits longer than one interval, so a loop still running would have come to its next dance.
    host_->Advance(interval + 0.5f);
    EXPECT_EQ(PrincessAnimation(), "Idle") << "the victory loop was stopped";
  }
  LaunchAtLevel(3);
  FindObject("ChallengeButton")->GetComponentInChildren<engine::Button>()->Press();
  // Searches for Popup itself and not one kind, so whichever popup opened would fail the check.
  EXPECT_FALSE(engine::FindFirstObjectOfType<Popup>()) << "the challenge button only clicks";
}

}  // namespace
