/*
 * Boots the game from its real assets on a test host, steps it until HOME is active and the remote
 * config is done, then checks that the SDK objects sit in the persistent scene. Settings travel
 * from a JSON file in a temporary folder, through the local services, into the preferences.
 * Services, components and scenes have to be set up before scene 0 is loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioComponents.h"
#include "engine/content/PrefabScene.h"
#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "engine/ui/UIComponents.h"
#include "game/app/GameComponents.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/UIManager.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

namespace {

using VelmoraSDK::FirebaseManager;
using VelmoraSDK::MediationManager;
using VelmoraSDK::SDKManager;
using VelmoraSDK::VL_Singleton;

class StartUpSceneTest : public testsupport::FreshRunTest {};

// The shipped start-up scene carries the run-long SDK objects; they outlive the move to HOME.
TEST_F(StartUpSceneTest, SdkObjectsStartWithTheRunAndSurviveTheFirstSceneLoad) {
  const testsupport::TempFolder dataDir("dc_sdk_scene");
  testsupport::WriteTestServices(dataDir.Path(),
                                 {{"country_url", "http://127.0.0.1:1/"}, {"time_url", "http://127.0.0.1:1/"}});
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // services are installed on the folder.
  std::ofstream(dataDir / "remote_config.json") << R"({"ads_interval": "45"})";
  {
    // The inner block destroys the host before the temporary folder that its services were given.
    engine::TestHost host;
    engine::Services::InstallLocal(dataDir.Path());
    if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
    RegisterAllComponents();
    engine::RegisterPrefabScene(0, "LOAD", "scenes/LOAD");
    engine::RegisterPrefabScene(1, "HOME", "scenes/HOME");
    engine::RegisterPrefabScene(2, "GAMEPLAY", "scenes/GAMEPLAY");
    engine::SceneManager::LoadScene(0);

    // Both conditions have to hold, since the scene change and the fetch may finish in either
    // order. The 400 rounds bound the wait, and the sleep lets at least 2 ms of real time pass per
    // frame. Running out of rounds is reported by the expectations below.
    for (int i = 0; i < 400 && !(engine::SceneManager::GetActiveScene()->Name() == "HOME" &&
                                 host.HasLog("==========> Get Remote Config Done"));
         ++i) {
      host.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "HOME");
    EXPECT_TRUE(FirebaseManager::IsReady());
    // The default of -1 tells a key that was never stored from the configured 45, which the file
    // gives as text.
    EXPECT_EQ(engine::PreferencesStore::Current().GetInt("ads_interval", -1), 45);

    engine::Scene* persistent = host.World().PersistentScene();
    FirebaseManager* firebase = engine::FindFirstObjectOfType<FirebaseManager>();
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->gameObject()->GetScene(), persistent);
    EXPECT_EQ(firebase->gameObject()->GetComponent<SDKManager>(), VL_Singleton<SDKManager>::Instance());
    ASSERT_NE(LevelAnalyticsHandler::Instance(), nullptr);
    EXPECT_EQ(LevelAnalyticsHandler::Instance()->gameObject(), firebase->gameObject());
    ASSERT_NE(engine::FindFirstObjectOfType<MediationManager>(), nullptr);
    EXPECT_EQ(engine::FindFirstObjectOfType<MediationManager>()->gameObject()->GetScene(), persistent);
    EXPECT_EQ(EventManager::OnWinLose.Count(), 1u) << "attached once, at launch";
    EXPECT_EQ(EventManager::OnLevelStart.Count(), 1u);

    // Tear-down runs while the host is still alive: web requests are shut down first, then the
    // objects are destroyed.
    host.Step();
    engine::WebRequest::Shutdown();
    host.World().DestroyAll();
  }
}

}  // namespace
