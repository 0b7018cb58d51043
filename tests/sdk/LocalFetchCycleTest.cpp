/*
 * Runs the manager's fetch cycle with the local file-backed services and a real preferences store
 * in a temporary data folder. Launch installs services and store, subscribes to the result signal,
 * adds the manager and steps until the log reports the copy done. The tests then read the store
 * and the analytics journal to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

namespace {

using VelmoraSDK::FirebaseManager;
using Json = nlohmann::json;

// The fetch cycle against the local stand-ins over a data folder D, as the player runs it.
class LocalFetchCycleTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
  }
  void TearDown() override {
    // The manager goes first, while the services and store it was started with are still
    // installed.
    host.World().DestroyAll();
    FreshRunTest::TearDown();
  }

  void Launch() {
    // An existing services.json is kept, so a test can put its own in the folder before launching.
    if (!std::filesystem::exists(dataDir / "services.json")) testsupport::WriteTestServices(dataDir.Path());
    engine::Services::InstallLocal(dataDir.Path());
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir.Path().string()));
    FirebaseManager::OnRemoteConfigFetched.Add({this, 1}, [this](bool ok) { signals.push_back(ok); });
    engine::GameObject::Create("SDK")->AddComponent<FirebaseManager>();
    // The limit of 300 frames turns a stalled cycle into a failure below instead of an endless
    // loop.
    for (int i = 0; i < 300 && !host.HasLog("==========> Get Remote Config Done"); ++i) host.Step();
    ASSERT_TRUE(host.HasLog("==========> Get Remote Config Done"));
  }
  std::vector<Json> JournalLines(const std::string& name) const {
    std::ifstream in(dataDir / name);
    std::vector<Json> lines;
    // The journal holds one JSON document per line. A missing file gives an empty list, while a
    // malformed line throws.
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  // Declared before the host, so it is destroyed after it and the folder outlasts the host.
  testsupport::TempFolder dataDir{"dc_sdk_local"};
  engine::TestHost host;
  std::vector<bool> signals;
};

TEST_F(LocalFetchCycleTest, RemoteValuesFromTheDataFolderLandInItsStore) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // launch reads it.
  std::ofstream(dataDir / "remote_config.json") << R"({"ads_interval": "45", "hien_qc": "true"})";
  Launch();
  // A successful first fetch raises no signal of its own; the single true comes with the copy.
  EXPECT_EQ(signals, std::vector<bool>{true});

  engine::PreferencesStore::ResetCurrent();  // read back what reached prefs.sqlite
  auto store = engine::PreferencesStore::Open(dataDir.Path().string());
  EXPECT_EQ(store->GetInt("ads_interval", -1), 45);
  EXPECT_EQ(store->GetInt("hien_qc", -1), 1);

  int timeouts = 0, defaults = 0;
  for (const Json& line : JournalLines("analytics.jsonl")) {
    if (line["kind"] == "session_timeout" && line["params"]["seconds"] == 1800) ++timeouts;
    if (line["kind"] == "defaults" && line["params"]["draw_theme"] == 1) ++defaults;
  }
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(defaults, 1);
}

TEST_F(LocalFetchCycleTest, WithoutTheFileTheCycleStillCompletes) {
  Launch();
  EXPECT_TRUE(host.HasLog("Fetch failed for unknown reason"));
  EXPECT_EQ(signals, (std::vector<bool>{false, true}));
  EXPECT_FALSE(engine::PreferencesStore::Current().HasKey("ads_interval"));
  // The shipped default for this key is true, but the service does not know it here, so the copy
  // stores 0.
  EXPECT_EQ(engine::PreferencesStore::Current().GetInt("hien_qc", -1), 0);
}

}  // namespace
