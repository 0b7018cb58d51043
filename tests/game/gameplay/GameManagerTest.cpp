/*
 * Starts the game inside a test host and checks what its start-up and its scene changes leave
 * behind. A Launch stands for one run of the player: it opens the preference store from a data
 * folder, resets the statics, registers the prefab scenes and loads LOAD, after which a test steps
 * frames until HOME is active. State passes from one run to the next through that folder, so tests
 * either seed it with a store of their own or run two launches over it. The country and time
 * lookups go to loopback servers, whose replies and request counts the tests control.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/PrefabScene.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/GetNetTime.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebFrames.h"

namespace {

using Scene = Configs::SCENE_INDEX;
using Music = Configs::MUSIC_INDEX;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirstRun = 1798280100;  // 12/26/2026 10:15:00
// Port 1 on the local machine, where no listener is expected, so a lookup sent here fails without
// leaving the computer.
constexpr const char* kUnreachable = "http://127.0.0.1:1/";

testsupport::HttpReply Reply(int status, std::string body) {
  testsupport::HttpReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

// The lookups' servers come from the platform settings file in the data folder, as in the player.
void PointEndpointsAt(const std::filesystem::path& dataDir, const std::string& countryUrl, const std::string& timeUrl) {
  // An output stream does not create folders, and the country test deletes this one before each
  // case.
  std::filesystem::create_directories(dataDir);
  // The stream is a temporary that closes at the end of this statement, so the settings are
  // complete on disk before InstallLocal gets the folder.
  std::ofstream(dataDir / "services.json") << engine::Json{{"country_url", countryUrl}, {"time_url", timeUrl}}.dump();
  engine::Services::InstallLocal(dataDir);
}

// Binds the scene indices to the prefabs the game ships, so the tests run the real start-up
// objects. The components are registered before any scene that may be built from them.
void RegisterShippedScenes() {
  // Setting the root again would drop every cached asset, synthesised sounds included.
  if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
  RegisterAllComponents();
  engine::RegisterPrefabScene(static_cast<int>(Scene::LOAD), "LOAD", "scenes/LOAD");
  engine::RegisterPrefabScene(static_cast<int>(Scene::HOME), "HOME", "scenes/HOME");
  engine::RegisterPrefabScene(static_cast<int>(Scene::GAMEPLAY), "GAMEPLAY", "scenes/GAMEPLAY");
}

std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }

// One launch of the game over a data folder: a fresh world, the store reopened from disk.
struct Launch {
  // The order matters. The host sets the clock first, as a member; the store becomes current
  // before the statics are reset; and LOAD comes last, because the start-up work that reads all of
  // this runs inside that call. Tests therefore check its results before stepping a single frame.
  Launch(const std::filesystem::path& dataDir, std::int64_t now) : host(now) {
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir.string()));
    engine::StaticResets::RunAll();
    GetNetTime::Reset();
    RegisterShippedScenes();
    engine::SceneManager::LoadScene(static_cast<int>(Scene::LOAD));
  }
  ~Launch() {
    // Teardown runs while the store is still current: finish the pending load, stop web requests,
    // then destroy the objects. The host itself goes only after this body, being a member.
    host.Step();  // a load still pending must not spill into the next world
    engine::WebRequest::Shutdown();
    host.World().DestroyAll();
    // The services stay: a test's launches share the fixture's loopback endpoints.
    engine::PreferencesStore::ResetCurrent();
  }
  engine::TestHost host;
};

using testsupport::StepUntil;

// Gives up with false when HOME does not become active within the default frame limit, so callers
// wrap it in ASSERT_TRUE.
bool ReachHome(Launch& launch) {
  return StepUntil(launch.host, [] { return ActiveScene() == "HOME"; });
}

// Dereferences the instance unchecked, so call it only while a launch is alive.
Music CurrentMusic() { return Singleton<SFXManager>::Instance()->CurrentMusicIndex(); }

class GameManagerTest : public testsupport::FreshRunTest {
 protected:
  // The path is unique to each test, which keeps the saved preferences of one from reaching
  // another. The endpoints must be in place before the test body builds its first launch.
  void SetUp() override {
    FreshRunTest::SetUp();
    ASSERT_TRUE(server.Running());
    dataDir = testsupport::UniqueTempPath("dc-gm");
    PointEndpointsAt(dataDir, server.Url("/country"), server.Url("/time"));
  }
  void TearDown() override {
    FreshRunTest::TearDown();
    std::filesystem::remove_all(dataDir);
  }

  testsupport::LoopbackHttpServer server;
  std::filesystem::path dataDir;
};

// The inner blocks matter: the first launch must be destroyed, and its store released, before the
// second one opens the same folder.
TEST_F(GameManagerTest, FirstAndSecondLaunchKeepTheFirstLoginDay) {
  {
    Launch first(dataDir, kFirstRun);
    EXPECT_EQ(ActiveScene(), "LOAD");
    ASSERT_TRUE(ReachHome(first));
    EXPECT_EQ(UserData::SessionCount(), 1);
    EXPECT_EQ(engine::PreferencesStore::Current().GetInt("IsFirstLogin"), 1);
    // The login day is stored as midnight, not as the 10:15:00 at which the launch happened.
    EXPECT_EQ(UserData::TimeFirstLogin(), "12/26/2026 00:00:00");
    EXPECT_TRUE(first.host.HasLog("!!!!===> Devices Info VRam:"));
  }
  {
    // On 12/29 the session count goes up, while the stored day must stay 12/26.
    Launch second(dataDir, kFirstRun + 3 * kDay);
    ASSERT_TRUE(ReachHome(second));
    EXPECT_EQ(UserData::SessionCount(), 2);
    EXPECT_EQ(engine::PreferencesStore::Current().GetInt("IsFirstLogin"), 1);
    EXPECT_EQ(UserData::TimeFirstLogin(), "12/26/2026 00:00:00");
  }
}

TEST_F(GameManagerTest, StartUpPreparesTheRunAndSurvivesTheLoad) {
  Launch launch(dataDir, kFirstRun);
  engine::Ref<GameManager> manager(Singleton<GameManager>::Instance());
  ASSERT_TRUE(manager);
  // IsValid is expected to be false although Instance has just returned a manager, so it cannot
  // stand in for a null check here.
  EXPECT_FALSE(Singleton<GameManager>::IsValid());
  // SceneIndex names the scene the manager is heading for: it is HOME already while LOAD is still
  // the active scene.
  EXPECT_EQ(manager->SceneIndex(), Scene::HOME);
  EXPECT_FALSE(manager->IsCompletedLevel());
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);

  ASSERT_TRUE(ReachHome(launch));
  ASSERT_TRUE(manager);
  // Living in the persistent scene is what keeps the manager alive when LOAD is replaced by HOME.
  EXPECT_EQ(manager->gameObject()->GetScene(), engine::SceneManager::PersistentScene());
  EXPECT_EQ(CurrentMusic(), Music::HOME);
  EXPECT_NE(Singleton<UIManager>::Instance(), nullptr);
}

// Compares the whole label text, and skips labels hidden by an inactive parent, so a toast that
// exists but is not displayed does not count.
bool TextShown(const std::string& text) {
  for (engine::Text* label : engine::FindObjectsOfType<engine::Text>())
    if (label->GetText() == text && label->gameObject()->ActiveInHierarchy()) return true;
  return false;
}

// The game died after a win and before its claim: the next start pays the reward, once.
TEST_F(GameManagerTest, AWinRewardStillOwedIsPaidOnceAtTheNextStartWithAToast) {
  {
    // The launch opens its own store over this folder, so the values have to be on disk by the end
    // of this block.
    auto store = engine::PreferencesStore::Open(dataDir.string());
    // The level has already moved on to 8 while the reward for level 7 is still owed, which is the
    // state between a win and its claim.
    store->SetInt("CurrentLevel", 8);
    store->SetInt("OwedWinRewardLevel", 7);
    store->SetInt("Coin", 100);
    store->SetInt("DragonOrb", 2);
  }
  const std::string toast = "Level 7 reward collected: +40 coins, +1 Dragon Orb";
  {
    Launch launch(dataDir, kFirstRun);
    // Paid during the start-up itself, before any frame: 100 + 40 coins and 2 + 1 orbs.
    EXPECT_EQ(UserData::Coin(), 140);
    EXPECT_EQ(UserData::DragonOrb(), 3);
    // Zero means nothing is owed. This reset is what stops the next launch from paying level 7 a
    // second time.
    EXPECT_EQ(UserData::OwedWinRewardLevel(), 0);
    ASSERT_TRUE(ReachHome(launch));
    EXPECT_TRUE(StepUntil(launch.host, [&] { return TextShown(toast); })) << "the player is told";
  }
  {
    Launch again(dataDir, kFirstRun + kDay);
    ASSERT_TRUE(ReachHome(again));
    EXPECT_EQ(UserData::Coin(), 140);
    EXPECT_EQ(UserData::DragonOrb(), 3);
    EXPECT_FALSE(TextShown(toast));
  }
}

TEST_F(GameManagerTest, StartUpAsksTheTimeOnlyForAStoredInfinitePeriod) {
  server.Serve("/time", {200, "", {{"Date", "Sat, 26 Dec 2026 12:00:00 GMT"}}, {}, false});
  {
    Launch launch(dataDir, kFirstRun);
    EXPECT_EQ(server.RequestCount("/time"), 0u);
  }
  {
    auto store = engine::PreferencesStore::Open(dataDir.string());
    store->SetInt("infinityHeart", 1);
    // Device 10:15, stored end 11:00, server 12:00: only the server's answer can end this period.
    store->SetString("heartTimePlay", "12/26/2026 11:00:00");  // ahead of the device, past by the server
  }
  Launch launch(dataDir, kFirstRun);
  EXPECT_TRUE(UserData::IsInfinityHeart()) << "the first frame does not wait for the answer";
  ASSERT_TRUE(StepUntil(launch.host, [] { return !UserData::IsInfinityHeart(); }));
  EXPECT_EQ(server.RequestCount("/time"), 1u);
  EXPECT_EQ(UserData::HeartTime(), "");
}

// A slow time server must not hold the start-up: its answer can only arrive on a later frame, so
// a period that its answer ends is still running when the start-up returns.
TEST_F(GameManagerTest, StartUpWithInfiniteHeartsDoesNotWaitForTheNetworkTime) {
  // The fourth value holds the reply back for half a second, the fifth would drop the connection.
  server.Serve("/time", {200, "", {{"Date", "Sat, 26 Dec 2026 12:00:00 GMT"}}, std::chrono::milliseconds(500), false});
  {
    auto store = engine::PreferencesStore::Open(dataDir.string());
    store->SetInt("infinityHeart", 1);
    store->SetString("heartTimePlay", "12/26/2026 11:00:00");  // past by the server's clock
  }
  Launch launch(dataDir, kFirstRun);
  EXPECT_TRUE(UserData::IsInfinityHeart());
  ASSERT_TRUE(ReachHome(launch));
  // The delay runs in real time while frames may pass much faster, hence a larger frame limit than
  // the default.
  EXPECT_TRUE(StepUntil(
      launch.host, [] { return !UserData::IsInfinityHeart(); }, 1000));
  EXPECT_EQ(UserData::HeartTime(), "");
}

// From 09:05 to 10:15 is 70 minutes, or two whole intervals of 30. Hearts go from 1 to 3 and the
// countdown start moves on by 60 minutes to 10:05, so the 10 minutes left over are not lost.
TEST_F(GameManagerTest, StartUpRegeneratesHearts) {
  {
    auto store = engine::PreferencesStore::Open(dataDir.string());
    store->SetInt("Heart", 1);
    store->SetString("CountdownHeartStartTime", "12/26/2026 09:05:00");
  }
  Launch launch(dataDir, kFirstRun);
  EXPECT_EQ(UserData::Heart(), 3);
  EXPECT_EQ(UserData::TimHeartCountdown(), "12/26/2026 10:05:00");
}

TEST_F(GameManagerTest, LoadSceneWithoutTheTransitionLoadsAtOnce) {
  Launch launch(dataDir, kFirstRun);
  ASSERT_TRUE(ReachHome(launch));
  GameManager* manager = Singleton<GameManager>::Instance();

  manager->LoadScene(Scene::GAMEPLAY, false);
  // The index changes inside the call, whereas the scene itself is swapped during the next frames.
  EXPECT_EQ(manager->SceneIndex(), Scene::GAMEPLAY);
  launch.host.Step(2);
  EXPECT_EQ(ActiveScene(), "GAMEPLAY");
  EXPECT_EQ(CurrentMusic(), Music::GAME_PLAY);
}

struct TransitionCase {
  Scene from;
  Scene to;
  Music music;
  // Whether the old window, when last seen, was fully closed with a tween still running on it.
  bool reopens;
};

TEST_F(GameManagerTest, LoadSceneWithTheTransitionWaitsForTheCover) {
  // The rows form a chain: the second starts in the scene where the first ended, so they cannot be
  // reordered.
  const TransitionCase cases[] = {
      {Scene::HOME, Scene::GAMEPLAY, Music::GAME_PLAY, false},
      {Scene::GAMEPLAY, Scene::HOME, Music::HOME, true},
  };
  Launch launch(dataDir, kFirstRun);
  ASSERT_TRUE(ReachHome(launch));
  GameManager* manager = Singleton<GameManager>::Instance();
  engine::Time::SetTimeScale(0.f);  // a paused game still changes scene
  for (const auto& c : cases) {
    const std::string from = c.from == Scene::HOME ? "HOME" : "GAMEPLAY";
    const std::string to = c.to == Scene::HOME ? "HOME" : "GAMEPLAY";
    SCOPED_TRACE(from + " -> " + to);
    ASSERT_EQ(ActiveScene(), from);
    // Fetched again for each row, as a scene change can destroy the window. The Ref then tests
    // false instead of dangling.
    engine::Ref<engine::RectTransform> window(
        Singleton<UIManager>::Instance()->gameObject()->GetComponentInChildren<SwitchScene>(true)->Effect());
    ASSERT_TRUE(window);

    manager->LoadScene(c.to, true);
    EXPECT_EQ(manager->SceneIndex(), c.to);
    // Just short of the full cover, so the old scene must still be active; the switch then has to
    // follow within ten frames.
    launch.host.Advance(0.45f);
    EXPECT_EQ(ActiveScene(), from);

    bool revealPending = false;
    ASSERT_TRUE(StepUntil(
        launch.host,
        [&] {
          // Sampled on every frame while the window lives. Once it is gone, the last sample
          // stands, which is the state right before the switch.
          if (window) revealPending = window->SizeDelta().x == 0.f && engine::Tweens::IsTweening(window);
          return ActiveScene() == to;
        },
        10));
    EXPECT_EQ(revealPending, c.reopens);
    EXPECT_EQ(CurrentMusic(), c.music);
  }
}

TEST_F(GameManagerTest, LoadingTheStartUpSceneStartsNoMusic) {
  Launch launch(dataDir, kFirstRun);
  ASSERT_TRUE(ReachHome(launch));
  // An empty builder takes the place of the shipped LOAD prefab. Start-up objects are not built a
  // second time, so any change of music could come only from LoadScene.
  engine::SceneManager::RegisterScene(static_cast<int>(Scene::LOAD), "LOAD", [](engine::Scene&) {});
  Singleton<GameManager>::Instance()->LoadScene(Scene::LOAD, false);
  ASSERT_TRUE(StepUntil(
      launch.host, [] { return ActiveScene() == "LOAD"; }, 5));
  // Two more frames give a late music change the chance to show itself.
  launch.host.Step(2);
  EXPECT_EQ(CurrentMusic(), Music::HOME);
}

struct CountryCase {
  const char* name;
  std::optional<testsupport::HttpReply> reply;  // none: nobody answers
  // None means the code ends up without a value, which is a different outcome from the text
  // "Unknown".
  std::optional<std::string> expected;
  bool logged;
};

// There are three outcomes. A string member is taken; a failed request, a bad status or a body
// that is not a JSON object leaves "Unknown"; an object without a usable country clears the code
// and still logs. The 404 row carries a valid country to show that the status decides first.
TEST_F(GameManagerTest, CountryLookupTakesTheAnswerOrFallsBack) {
  const CountryCase cases[] = {
      {"a country", Reply(200, R"({"country":"DE","city":"Berlin"})"), "DE", true},
      {"not found", Reply(404, R"({"country":"DE"})"), "Unknown", false},
      {"nobody listening", std::nullopt, "Unknown", false},
      {"not JSON", Reply(200, "<html>busy</html>"), "Unknown", false},
      {"a JSON array", Reply(200, R"(["DE"])"), "Unknown", false},
      {"no country member", Reply(200, R"({"city":"Berlin"})"), std::nullopt, true},
      {"a number for the country", Reply(200, R"({"country":49})"), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir);
    // A new server per row starts its request count at zero, and being declared before the launch
    // it outlives it.
    testsupport::LoopbackHttpServer country;
    if (c.reply) country.Serve("/", *c.reply);
    PointEndpointsAt(dataDir, c.reply ? country.Url("/") : kUnreachable, server.Url("/time"));
    Launch launch(dataDir, kFirstRun);
    engine::Ref<GameManager> manager(Singleton<GameManager>::Instance());
    ASSERT_TRUE(manager);
    // "Unknown" is set before any answer, so the fallback rows would pass at once. Waiting for the
    // request below makes sure that the lookup really went out.
    EXPECT_EQ(manager->CountryCode(), std::optional<std::string>("Unknown"));

    if (c.reply) {
      ASSERT_TRUE(StepUntil(launch.host, [&] { return country.RequestCount("/") == 1; }));
    }
    // The result is ignored on purpose. Rows that expect no log run through all 60 frames, which
    // leaves time for an unwanted one to appear.
    StepUntil(
        launch.host, [&] { return launch.host.HasLog("Country Code"); }, c.logged ? 400 : 60);

    EXPECT_EQ(manager->CountryCode(), c.expected);
    EXPECT_EQ(launch.host.HasLog("🌍 Country Code: " + c.expected.value_or("")), c.logged);
  }
}

// Counts whole days from the stored moment to today's midnight and never goes below zero. From
// 12/25 10:15 to 12/26 00:00 is 13 h 45 min, hence 0; the last row spans the leap days of 2020 and
// 2024. Only the host's clock is needed, so no launch is made.
TEST_F(GameManagerTest, DaysSinceAStoredDate) {
  engine::TestHost host(kFirstRun);
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"not a date", 0},
      {"12/25/2026 00:00:00", 1},
      {"12/25/2026 10:15:00", 0},  // less than a whole day before today's midnight
      {"12/16/2026 00:00:00", 10},
      {"12/26/2026 00:00:00", 0},
      {"12/27/2026 00:00:00", 0},
      {"01/01/2020 00:00:00", 2551},
  };
  for (const auto& [stored, days] : cases) EXPECT_EQ(GameManager::GetDaysSinceNotify(stored), days) << stored;
}

}  // namespace
