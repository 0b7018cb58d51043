/*
 * Gives SDK tests a stepped game world whose analytics, attribution and second analytics services
 * are fakes, and whose assets come from a temporary folder. SetUp installs the fakes and points
 * Resources at that folder; a test then typically writes a key list, adds a FirebaseManager and
 * steps the host until a condition holds. Progress is judged by the manager's ready state or by
 * lines in the host's log. TearDown puts back the process-wide hook and asset root.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/fakes/FakeAnalyticsService.h"
#include "tests/support/fakes/FakeAttributionService.h"
#include "tests/support/fakes/FakeSecondAnalytics.h"

namespace sdk_test {

struct Key {
  std::string name;
  std::string type;  // "NUMBER", "BOOLEAN", "STRING"
  // Kept as text whatever the type, so a NUMBER key with default 5 is written as "DefaultValue":
  // "5".
  std::string def;
};

// A world with the service fakes installed, an in-memory store and a key list of the test's own
// (a fresh assets folder per test) and all SDK statics as at launch. No after-copy hook: a test that
// runs the game with the SDK installs the game's.
class SdkTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    VelmoraSDK::FirebaseManager::SetAfterCopyHook({});
    // Install takes ownership; the raw pointers kept here only let a test script and inspect the
    // fakes.
    analytics = &engine::Services::Install(std::make_unique<engine::FakeAnalyticsService>());
    attribution = &engine::Services::Install(std::make_unique<engine::FakeAttributionService>());
    second = &engine::Services::Install(std::make_unique<engine::FakeSecondAnalytics>());
    std::filesystem::create_directories(root / "Resources" / "RemoteConfig");
    engine::Resources::SetRoot(root);
  }

  void TearDown() override {
    // Objects are destroyed while the asset root still points at this test's folder.
    host.World().DestroyAll();
    FreshRunTest::TearDown();
    VelmoraSDK::FirebaseManager::SetAfterCopyHook({});
    engine::Resources::SetRoot(DC_ASSETS_DIR);
  }

  void WriteKeyList(const std::vector<Key>& keys) const {
    // Starting from an explicit array keeps "_data" a list, [] rather than null, when there are no
    // keys.
    engine::Json data = engine::Json::array();
    for (const Key& k : keys) data.push_back({{"VariableName", k.name}, {"Type", k.type}, {"DefaultValue", k.def}});
    WriteKeyListDocument(engine::Json{{"type", "VL_RemoteConfig"}, {"_data", data}}.dump());
  }
  void WriteKeyListDocument(const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cache is cleared.
    std::ofstream(root / "Resources" / "RemoteConfig" / "RemoteConfigData.json", std::ios::trunc) << text;
    engine::Resources::ClearCache();
  }

  VelmoraSDK::FirebaseManager* AddFirebaseManager() {
    return engine::GameObject::Create("SDK")->AddComponent<VelmoraSDK::FirebaseManager>();
  }
  // Adds the manager and steps until the service has answered its dependency check.
  VelmoraSDK::FirebaseManager* StartReadyManager() {
    auto* manager = AddFirebaseManager();
    // The result is dropped: after 200 frames without readiness the manager is returned all the
    // same.
    StepUntil([] { return VelmoraSDK::FirebaseManager::IsReady(); });
    return manager;
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
    // The condition is tested before each step, so one that already holds costs no frame, and it
    // is asked once more after the last step.
    for (int i = 0; i < maxFrames && !done(); ++i) host.Step();
    return done();
  }
  bool StepUntilCopied(int copies = 1) {
    // The count covers the whole log, so waiting for a second copy takes copies = 2, not another
    // call with 1.
    return StepUntil([this, copies] { return host.CountLog("==========> Get Remote Config Done") >= copies; });
  }
  int CountExactLog(const std::string& line) const {
    int n = 0;
    for (const auto& l : host.Logs()) n += l.text == line ? 1 : 0;
    return n;
  }
  bool HasLogAt(engine::LogLevel level, const std::string& line) const {
    for (const auto& l : host.Logs())
      if (l.level == level && l.text == line) return true;
    return false;
  }
  static engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

  engine::TestHost host;
  engine::FakeAnalyticsService* analytics = nullptr;
  engine::FakeAttributionService* attribution = nullptr;
  engine::FakeSecondAnalytics* second = nullptr;
  testsupport::TempFolder rootFolder_{"dc_sdk"};
  // Initialised from rootFolder_, which therefore has to be declared before it.
  const std::filesystem::path root = rootFolder_.Path();
};

}  // namespace sdk_test
