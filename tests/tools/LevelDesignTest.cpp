/*
 * Checks how LevelDesign moves its global and custom level tables between JSON text and two files
 * on disk. Each test gets its own temporary data path and a recording folder opener, then imports
 * from assets, exports to Global.json and Custom.json, or does both in turn. The failure cases
 * check what stays untouched as well as the returned flag.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "game/app/GameComponents.h"
#include "game/core/LevelDesign.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// minSpacing is left out on purpose: the round-trip test looks for its default.
constexpr const char* GLOBAL_TEXT =
    R"({"data": [{"level": 0, "sections": [{"sectionLength": 20, "maxSearchIndex": 2}]},
                 {"level": 5, "sections": []}]})";
constexpr const char* CUSTOM_TEXT = R"({"data": [{"level": 7, "sections": [{"remainder": 2}]}]})";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::UniqueTempPath("level_design_test");
    design_ = engine::GameObject::Create("LevelDesign")->AddComponent<LevelDesign>();
    design_->SetDataPath(root_.string());
    // Records the folder instead of opening it, so that tests can check both that it was asked for
    // and that it was not.
    design_->SetFolderOpener([this](const std::string& folder) { opened_.push_back(folder); });
  }
  void TearDown() override {
    // The error_code overload does not throw, and a path that was never created is no error, so
    // tests that write nothing clean up the same way.
    std::error_code error;
    fs::remove_all(root_, error);
  }

  fs::path Folder() const { return root_ / "_GameAssets/Data/LocalTestingData"; }

  engine::TestHost host_;
  fs::path root_;
  LevelDesign* design_ = nullptr;
  std::vector<std::string> opened_;
};

TEST_F(LevelDesignTest, ExportOfEmptyTablesWritesTwoCompactFilesAndOpensTheFolder) {
  ASSERT_TRUE(design_->ExportData());

  EXPECT_EQ(ReadFile(Folder() / "Global.json"), R"({"data":[]})");
  EXPECT_EQ(ReadFile(Folder() / "Custom.json"), R"({"data":[]})");
  // The log line and the opener get the folder with a closing slash, which Folder() lacks, so the
  // expected text is built by hand.
  const std::string folder = root_.string() + "/_GameAssets/Data/LocalTestingData/";
  EXPECT_TRUE(host_.HasLog("Exported Level Design Data to " + folder));
  EXPECT_EQ(opened_, std::vector<std::string>{folder});
}

TEST_F(LevelDesignTest, ImportedTablesRoundTripThroughTheExport) {
  design_->SetTestGlobalAsset(GLOBAL_TEXT);
  design_->SetTestCustomAsset(CUSTOM_TEXT);
  ASSERT_TRUE(design_->ImportData());
  ASSERT_TRUE(design_->ExportData());

  GlobalLevelConfig global;
  global.ImportData(ReadFile(Folder() / "Global.json"));
  ASSERT_EQ(global.data.size(), 2u);
  EXPECT_EQ(global.data[1].level, 5);
  ASSERT_EQ(global.data[0].sections.size(), 1u);
  EXPECT_EQ(global.data[0].sections[0].sectionLength, 20);
  EXPECT_EQ(global.data[0].sections[0].maxSearchIndex, 2);
  // Not in GLOBAL_TEXT, so this 3 is the default, and it must survive the trip.
  EXPECT_EQ(global.data[0].sections[0].minSpacing, 3);

  const std::string custom = ReadFile(Folder() / "Custom.json");
  // No line break anywhere: the export stays compact for filled tables too.
  EXPECT_EQ(custom.find('\n'), std::string::npos);
  EXPECT_EQ(engine::Json::parse(custom)["data"][0]["sections"][0]["remainder"], 2);
}

TEST_F(LevelDesignTest, ImportTouchesOnlyTheTablesWhoseAssetIsSet) {
  // No global asset is set, so this row must still be there after the import.
  design_->GlobalConfig().data.push_back(LevelConfig{3, {}});
  design_->SetTestCustomAsset(CUSTOM_TEXT);
  ASSERT_TRUE(design_->ImportData());

  ASSERT_EQ(design_->GlobalConfig().data.size(), 1u);
  EXPECT_EQ(design_->GlobalConfig().data[0].level, 3);
  ASSERT_EQ(design_->CustomConfig().data.size(), 1u);
  EXPECT_EQ(design_->CustomConfig().data[0].level, 7);
}

// The tables are imported independently: the broken custom asset makes the result false and keeps
// level 9, yet the two global rows are still taken over.
TEST_F(LevelDesignTest, AnAssetThatDoesNotParseFailsAndKeepsItsTable) {
  design_->CustomConfig().data.push_back(LevelConfig{9, {}});
  design_->SetTestGlobalAsset(GLOBAL_TEXT);
  design_->SetTestCustomAsset("{\"data\": [");

  EXPECT_FALSE(design_->ImportData());
  EXPECT_EQ(design_->GlobalConfig().data.size(), 2u);
  ASSERT_EQ(design_->CustomConfig().data.size(), 1u);
  EXPECT_EQ(design_->CustomConfig().data[0].level, 9);
}

TEST_F(LevelDesignTest, ExportOverwritesAnEarlierFile) {
  fs::create_directories(Folder());
  // The 200 characters are longer than the 11 of the empty table, so a write that did not truncate
  // would leave some behind. The temporary stream closes at the end of the statement, before the
  // export starts.
  std::ofstream(Folder() / "Global.json") << std::string(200, 'x');

  ASSERT_TRUE(design_->ExportData());
  EXPECT_EQ(ReadFile(Folder() / "Global.json"), R"({"data":[]})");
}

TEST_F(LevelDesignTest, AFolderThatCannotBeCreatedFailsWithoutOpeningAnything) {
  // A plain file at the root makes creating any folder below it fail.
  std::ofstream(root_) << "a file where the data folder should be";

  EXPECT_FALSE(design_->ExportData());
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(host_.HasLog("Exported Level Design Data"));
}

TEST_F(LevelDesignTest, AuthoredAssetsAreReadAsTextOrAsTheDocument) {
  // The prefab names its component by type, so the types must be registered before it is built.
  RegisterAllComponents();
  // One asset is given as a string holding JSON and the other as nested JSON; ImportData must
  // accept both.
  const engine::Json prefab = {
      {"name", "Design"},
      {"components",
       {{{"type", "LevelDesign"},
         {"fields", {{"_testGlobalAsset", GLOBAL_TEXT}, {"_testCustomAsset", engine::Json::parse(CUSTOM_TEXT)}}}}}}};
  auto parsed = engine::Prefab::FromJson(prefab);
  ASSERT_NE(parsed, nullptr);
  auto* design = engine::Instantiate(*parsed)->GetComponent<LevelDesign>();
  ASSERT_NE(design, nullptr);

  ASSERT_TRUE(design->ImportData());
  EXPECT_EQ(design->GlobalConfig().data.size(), 2u);
  ASSERT_EQ(design->CustomConfig().data.size(), 1u);
  EXPECT_EQ(design->CustomConfig().data[0].level, 7);
}

}  // namespace
