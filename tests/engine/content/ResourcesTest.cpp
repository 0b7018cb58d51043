/*
 * Checks the resource layer: inactive templates that Instantiate clones, prefabs, JSON, text and
 * typed data records, all found by a path relative to one root. Results are cached, so a repeated
 * load gives the same pointer, and a failed load gives null, usually with a log line. The last
 * test switches the root to a temporary folder and parses prefabs ahead on worker threads, where
 * the order of writing, waiting and clearing the cache matters.
 */
#include "tests/engine/content/TestComponents.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/TestHost.h"
#include "engine/core/WorkerPool.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace content_test {
namespace {

using engine::GameObject;
using engine::Resources;

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }
  engine::TestHost host;
};

TEST_F(ResourcesTest, LoadGivesAnInactiveTemplateThatInstantiateClones) {
  // Returns the component on the shared template, not on an object in the scene. Its fields are
  // read already but Awake has not run.
  TestPopup* popup = Resources::Load<TestPopup>("Popups/WinPopup");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->title, "You win");
  EXPECT_EQ(popup->awakeCount, 0);
  EXPECT_FALSE(popup->gameObject()->ActiveInHierarchy());
  // The second load must give the same template.
  EXPECT_EQ(Resources::Load<TestPopup>("Popups/WinPopup"), popup);
  // Searches of the scene must not find templates.
  EXPECT_EQ(engine::FindFirstObjectOfType<TestPopup>(), nullptr);

  GameObject* canvas = GameObject::Create("Canvas");
  TestPopup* shown = engine::Instantiate(popup, canvas->transform());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown, popup);
  EXPECT_EQ(shown->title, "You win");
  EXPECT_EQ(shown->awakeCount, 1);
  EXPECT_EQ(shown->transform()->Parent(), canvas->transform());
  EXPECT_EQ(engine::FindFirstObjectOfType<TestPopup>(), shown);
  // Cloning wakes the copy and leaves the template asleep for the next one.
  EXPECT_EQ(popup->awakeCount, 0);
}

TEST_F(ResourcesTest, LoadOfAnotherTypeOrAMissingPathIsNull) {
  EXPECT_EQ(Resources::Load<TestProbe>("Popups/WinPopup"), nullptr);
  EXPECT_TRUE(host.HasLog("'Popups/WinPopup' has no component of the requested type"));
  EXPECT_EQ(Resources::Load<TestPopup>("Popups/LosePopup"), nullptr);
  // Asking for GameObject gives the template's root itself, so no component has to match.
  EXPECT_TRUE(Resources::Load<GameObject>("Popups/WinPopup"));
}

TEST_F(ResourcesTest, CloningSomethingNotBuiltFromAPrefabIsNull) {
  GameObject* plain = GameObject::Create("Plain");
  auto* probe = plain->AddComponent<TestProbe>();
  // Cloning depends on the prefab an object came from, so one assembled in code cannot be cloned,
  // whether passed as an object or through its component.
  EXPECT_EQ(engine::Instantiate(plain), nullptr);
  EXPECT_EQ(engine::Instantiate(probe), nullptr);
  EXPECT_TRUE(host.HasLog("'Plain' was not built from a prefab"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  // Each of these would name an existing fixture file if it were followed.
  EXPECT_EQ(Resources::Load<GameObject>("../prefabs/AmmoBox"), nullptr);
  EXPECT_FALSE(Resources::LoadPrefab("prefabs/../prefabs/AmmoBox"));
  EXPECT_FALSE(Resources::LoadPrefab("./prefabs/AmmoBox"));
  EXPECT_FALSE(Resources::LoadPrefab(std::filesystem::absolute(FixtureRoot() / "prefabs/AmmoBox").string()));
  EXPECT_FALSE(Resources::LoadJson("RemoteConfig/../RemoteConfig/RemoteConfigData"));
  EXPECT_FALSE(Resources::LoadText("RemoteConfig\\Notes"));
  EXPECT_FALSE(Resources::ReadFile("prefabs//AmmoBox.json"));
  EXPECT_FALSE(Resources::ReadFile(""));
  // One from Load, three from LoadPrefab, one from LoadJson, two from LoadText and two from
  // ReadFile make nine.
  EXPECT_EQ(host.CountLog("refused path"), 9);  // LoadText tries two extensions
  // The plain spelling of the same prefab still loads, so the refusals were about the form of the
  // path.
  EXPECT_TRUE(Resources::LoadPrefab("prefabs/AmmoBox"));
}

// A record type can be read in two ways: through a static FromJson, as here, or through a free
// from_json, as Plain does.
struct SpeedTable {
  std::vector<float> speeds;
  static SpeedTable FromJson(const Json& json) { return {json.value("speeds", std::vector<float>{})}; }
};
struct Plain {
  int count = 0;
  std::string title;
};
// Read-only: the macro's to_json would go unused. A missing field keeps its default.
void from_json(const Json& json, Plain& plain) {
  // Takes the fallback values from the member initialisers, so they are stated in one place.
  const Plain defaults;
  plain.count = json.value("count", defaults.count);
  plain.title = json.value("title", defaults.title);
}

TEST_F(ResourcesTest, JsonTextAndDataRecords) {
  auto config = Resources::LoadJson("RemoteConfig/RemoteConfigData");
  ASSERT_TRUE(config);
  EXPECT_EQ((*config)["keys"][0], "level_order");
  // Text comes back unchanged, with its final newline.
  EXPECT_EQ(Resources::LoadText("RemoteConfig/Notes"), "hello text\n");
  EXPECT_FALSE(Resources::LoadJson("RemoteConfig/Nothing"));

  auto speeds = Resources::LoadData<SpeedTable>("Speeds");
  ASSERT_TRUE(speeds);
  EXPECT_THAT(speeds->speeds, testing::ElementsAre(1.5f, 2.5f, 4.f));
  // Compares pointers: the record is parsed once and then shared.
  EXPECT_EQ(Resources::LoadData<SpeedTable>("Speeds"), speeds);
  auto plain = Resources::LoadData<Plain>("Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->count, 3);
  EXPECT_EQ(plain->title, "plain");
  EXPECT_FALSE(Resources::LoadData<Plain>("NotPlain"));
  EXPECT_TRUE(host.HasLog("data 'NotPlain' could not be read"));
}

TEST_F(ResourcesTest, AListRecordReadsEachElementAndRefusesAnythingButAnArray) {
  auto plains = Resources::LoadData<std::vector<Plain>>("Plains");
  // Each element goes through Plain's own from_json, so the defaults apply per element.
  ASSERT_TRUE(plains);
  ASSERT_EQ(plains->size(), 2u);
  EXPECT_EQ((*plains)[0].title, "first");
  EXPECT_EQ((*plains)[1].count, 2);
  // The second entry gives no title and gets the empty default.
  EXPECT_EQ((*plains)[1].title, "");

  EXPECT_FALSE(Resources::LoadData<std::vector<Plain>>("Plain"));
  EXPECT_TRUE(host.HasLog("data 'Plain' could not be read"));
  // The JSON library's own explanation is passed on in the log.
  EXPECT_TRUE(host.HasLog("type must be array, but is object"));
}

// A prefab parsed ahead on another thread loads as it would have, and a bad one fails as it would
// have, with the same one line.
TEST(ResourcesPreparseTest, PrefabsParsedAheadLoadAsParsedOnDemand) {
  RegisterTestComponents();
  engine::TestHost host;
  const testsupport::TempFolder folder("dc_preparse");
  const std::filesystem::path root = folder.Path();
  std::filesystem::create_directories(root / "prefabs" / "UI");
  // Replaces any earlier content, and the file is closed when the statement ends.
  auto write = [&](const std::string& relative, const std::string& text) {
    std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << text;
  };
  write("prefabs/Box.json", R"({"name": "Box"})");
  write("prefabs/UI/Panel.json", R"({"name": "Panel", "children": [{"name": "Title"}]})");
  write("prefabs/Broken.json", R"({"name": )");
  Resources::SetRoot(root);
  // The broken and the missing prefab are included to show that their errors still surface when
  // the prefab is asked for.
  for (const char* path : {"prefabs/Box", "prefabs/UI/Panel", "prefabs/Broken", "prefabs/Missing"})
    Resources::PreparsePrefab(path);
  // The parse must be over before Box.json is rewritten below; otherwise the worker could read the
  // new text.
  engine::WorkerPool::Startup().WaitIdle();
  // Parsed already: what the file says now is not read again.
  write("prefabs/Box.json", R"({"name": "Changed"})");
  auto box = Resources::LoadPrefab("prefabs/Box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Name(), "Box");
  EXPECT_EQ(box->Path(), "prefabs/Box");
  EXPECT_EQ(Resources::LoadPrefab("prefabs/Box"), box);
  auto panel = Resources::LoadPrefab("prefabs/UI/Panel");
  ASSERT_TRUE(panel);
  // Root() holds the whole parsed document, children included.
  EXPECT_EQ(panel->Root(), Json::parse(R"({"name": "Panel", "children": [{"name": "Title"}]})"));
  EXPECT_FALSE(Resources::LoadPrefab("prefabs/Broken"));
  // Exactly one line: the failure ahead of time and the later load must not both report it.
  EXPECT_EQ(host.CountLog("Prefab 'prefabs/Broken' is not valid JSON"), 1);
  EXPECT_FALSE(Resources::LoadPrefab("prefabs/Missing"));
  EXPECT_TRUE(host.HasLog("prefab 'prefabs/Missing' not found"));
  // Dropped while perhaps still queued: the load reads the file again.
  Resources::ClearCache();
  Resources::PreparsePrefab("prefabs/Box");
  Resources::ClearCache();
  ASSERT_TRUE(Resources::LoadPrefab("prefabs/Box"));
  // The new name shows that the prefab parsed at the start is no longer used.
  EXPECT_EQ(Resources::LoadPrefab("prefabs/Box")->Name(), "Changed");
  // The root outlasts this test, so it is set back for the tests that read the fixtures.
  Resources::SetRoot(FixtureRoot());
}

}  // namespace
}  // namespace content_test
