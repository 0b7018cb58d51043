// The remote-configuration copy with the five remote texts: the input is the texts of the two
// section tables, the item table and the two A/B lists, separated by 0x1E. They are fetched and
// copied into the store as the game does, then every reader of them runs.
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "fuzz/FuzzWorld.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "sdk/FirebaseManager.h"
#include "sdk/VL_Data.h"
#include "tests/support/fakes/FakeAnalyticsService.h"

namespace {

constexpr std::array<const char*, 5> kKeys{"global_level_config", "custom_level_config", "DataBuffLevel",
                                           "enable_testing_level", "enable_testing_level_addon"};

void Copy(const std::vector<std::string>& texts) {
  engine::TestHost& host = fuzzworld::Host();
  VelmoraSDK::FirebaseManager::ResetStaticsForTests();
  auto& analytics = engine::Services::Install(std::make_unique<engine::FakeAnalyticsService>());
  std::map<std::string, std::string> remote;
  for (std::size_t i = 0; i < kKeys.size(); ++i) remote[kKeys[i]] = texts[i];
  analytics.SetRemoteValues(std::move(remote));
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
  engine::GameObject::Create("SDK")->AddComponent<VelmoraSDK::FirebaseManager>();
  for (int i = 0; i < 30 && !host.HasLog("==========> Get Remote Config Done"); ++i) host.Step();
}

// What a level's generation does with its sections, over a section's worth of colour ids.
void GenerateSections() {
  const auto custom = VelmoraSDK::VL_Data::GetStringData("custom_level_config");
  const auto global = VelmoraSDK::VL_Data::GetStringData("global_level_config");
  for (int level : {1, 2, 10, 1000}) {
    for (int difficulty : {0, 5}) {
      const std::vector<SectionData> sections =
          LevelController::ChooseSections(custom, global, level, difficulty, false);
      for (int k = 0; k < 3; ++k) {
        const SectionData section = LevelController::SectionFor(sections, k);
        std::vector<int> ids(static_cast<std::size_t>(std::min(section.sectionLength, 120)));
        std::iota(ids.begin(), ids.end(), 0);
        for (int& id : ids) id %= 6;
        LevelController::ShuffleData(ids, section.minSpacing, section.maxSpacing, section.step);
      }
    }
  }
}

void ReadTables() {
  engine::GameObject::Create("DataRemoteUser")->AddComponent<DataRemoteUser>()->GetDataTime();
  // Awake would load the first level; the A/B lists are read on their own.
  engine::GameObject* holder = engine::GameObject::Create("GameController");
  holder->SetActive(false);
  holder->AddComponent<GameController>()->InitTestLevelData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Copy(fuzzworld::SplitTexts(data, size, kKeys.size()));
  GenerateSections();
  ReadTables();
  fuzzworld::EndInput();
  return 0;
}
