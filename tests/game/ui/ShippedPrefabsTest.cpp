#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Prefab.h"
#include "engine/content/PrefabBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Sprites.h"
#include "game/app/GameComponents.h"

namespace {

namespace fs = std::filesystem;

// Parts placed only inside a host that gives the id they name (the popup, the pass row); they are
// read through their hosts.
bool IsNestedPart(const std::string& path) {
  return path == "prefabs/UI/PopupFrame" || path == "prefabs/UI/ContentPrincensPass";
}

// Every prefab, popup, scene and level the game ships is read in full (fields and references) and
// dropped before it wakes: a reference, call or override that does not resolve shows up as a log line.
TEST(ShippedPrefabsTest, EveryShippedPrefabIsReadWithoutAWarning) {
  engine::TestHost host;
  RegisterAllComponents();
  engine::Resources::SetRoot(DC_ASSETS_DIR);
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
  ASSERT_TRUE(engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites"));
  const fs::path root = DC_ASSETS_DIR;
  int read = 0;
  for (const char* folder : {"prefabs", "Resources/Popups", "scenes", "levels"}) {
    for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
      if (!file.is_regular_file() || file.path().extension() != ".json") continue;
      const std::string path = fs::relative(file.path(), root).replace_extension().generic_string();
      if (IsNestedPart(path)) continue;
      SCOPED_TRACE(path);
      host.ClearLogs();
      auto prefab = engine::Resources::LoadPrefab(path);
      ASSERT_NE(prefab, nullptr);
      engine::BuildOptions refuseEveryRoot;
      refuseEveryRoot.accept = [](const engine::GameObject&) { return false; };
      EXPECT_TRUE(engine::PrefabBuilder::Build(*prefab, refuseEveryRoot).empty());
      for (const auto& line : host.Logs()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
      ++read;
    }
  }
  EXPECT_GT(read, 200);
}

}  // namespace
