/*
 * Checks the shipped remote-config key list as data, then the parser that reads it. The fixture
 * loads the real asset and indexes its entries by name, and the tests compare types, parse the
 * defaults strictly and look into the JSON documents that some string defaults hold. The last test
 * feeds the parser small hand-made documents to pin down how it treats incomplete entries and
 * foreign files.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <set>
#include <string>

#include "engine/content/Resources.h"
#include "sdk/VL_RemoteConfig.h"

namespace {

using VelmoraSDK::RemoteConfigData;
using VelmoraSDK::VL_RemoteConfig;
using Type = RemoteConfigData::DATA_TYPE;
using Json = nlohmann::json;

// The shipped list: every key the game reads, with the type its reader expects.
class ShippedKeyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    auto json = engine::Resources::LoadJson("RemoteConfig/RemoteConfigData");
    ASSERT_TRUE(json.has_value());
    auto list = VL_RemoteConfig::FromJson(*json);
    ASSERT_TRUE(list.has_value());
    for (const RemoteConfigData& entry : list->Data()) {
      // emplace reports false when the name is already there and keeps the first entry, so a
      // duplicate fails here instead of silently replacing it.
      EXPECT_TRUE(byName.emplace(entry.VariableName, entry).second) << "listed twice: " << entry.VariableName;
    }
  }
  Json ParsedDefault(const std::string& key) const {
    // Passing false turns off exceptions: malformed text gives a discarded value, which is not an
    // object and fails the check below with the key's name. A key that is not listed still throws
    // from at.
    const Json doc = Json::parse(byName.at(key).DefaultValue, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << key;
    return doc;
  }
  std::map<std::string, RemoteConfigData> byName;
};

TEST_F(ShippedKeyListTest, ListsEveryKeyWithItsReadersType) {
  // The comparison runs one way: these keys must be in the list with these types, but a further
  // key in the list does not fail the test.
  const std::map<std::string, Type> expected{
      {"ads_interval", Type::NUMBER},
      {"level_show_inter", Type::NUMBER},
      {"mediation_enable_ad", Type::NUMBER},
      {"resume_ads", Type::BOOLEAN},
      {"show_banner_max", Type::BOOLEAN},
      {"show_mrec_MAX", Type::BOOLEAN},
      {"show_open_ads", Type::BOOLEAN},
      {"show_open_ads_first_open", Type::BOOLEAN},
      {"hien_qc", Type::BOOLEAN},
      {"enable_inter_win", Type::BOOLEAN},
      {"enable_inter_lose", Type::BOOLEAN},
      {"enable_show_ads_backhome", Type::BOOLEAN},
      {"win_layout_lv1", Type::NUMBER},
      {"level_back_home", Type::NUMBER},
      {"rating_popup", Type::BOOLEAN},
      {"rating_location", Type::NUMBER},
      {"show_victory_anim_time", Type::NUMBER},
      {"enable_reward_alt_offer", Type::BOOLEAN},
      {"reward_alt_offer_interval", Type::NUMBER},
      {"duration_freeze", Type::NUMBER},
      {"global_level_config", Type::STRING},
      {"custom_level_config", Type::STRING},
      {"enable_testing_level", Type::STRING},
      {"enable_testing_level_addon", Type::STRING},
      {"DataBuffLevel", Type::STRING},
      {"user_property_check_level", Type::NUMBER},
  };
  for (const auto& [key, type] : expected) {
    auto it = byName.find(key);
    // Has to stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(it, byName.end()) << "missing " << key;
    EXPECT_EQ(it->second.Type, type) << key;
  }
}

TEST_F(ShippedKeyListTest, DefaultsParseAsTheirTypeReads) {
  for (const auto& [key, entry] : byName) {
    SCOPED_TRACE(key);
    const std::string& text = entry.DefaultValue;
    if (entry.Type == Type::NUMBER) {
      int value = 0;
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops at the first character it cannot use, so the pointer must have reached
      // the end: 30s or 1.5 would parse a number and still fail. A leading blank fails as well.
      EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size() && !text.empty());
      EXPECT_GE(value, 0);
    } else if (entry.Type == Type::BOOLEAN) {
      // Stricter than the copy from the service, which also takes spellings such as YES or Off.
      EXPECT_TRUE(text == "true" || text == "false");
    }
  }
  EXPECT_EQ(byName.at("hien_qc").DefaultValue, "true");
  EXPECT_EQ(byName.at("mediation_enable_ad").DefaultValue, "1");
}

TEST_F(ShippedKeyListTest, SectionTablesGiveEveryLevelSaneSections) {
  for (const char* key : {"global_level_config", "custom_level_config"}) {
    SCOPED_TRACE(key);
    const Json doc = ParsedDefault(key);
    // The order matters: on a const document, operator[] with a missing key is undefined, so
    // contains has to come first.
    ASSERT_TRUE(doc.contains("data") && doc["data"].is_array() && !doc["data"].empty());
    std::set<int> levels;
    for (const Json& entry : doc["data"]) {
      EXPECT_TRUE(levels.insert(entry.at("level").get<int>()).second) << "one entry per level";
      ASSERT_TRUE(entry.at("sections").is_array() && !entry["sections"].empty());
      for (const Json& s : entry["sections"]) {
        EXPECT_GT(s.at("sectionLength").get<int>(), 0);
        EXPECT_GT(s.at("maxSearchIndex").get<int>(), 0);
        EXPECT_GE(s.at("minSpacing").get<int>(), 0);
        // Equal bounds are allowed and give a fixed spacing; a maximum below the minimum would
        // leave an empty range.
        EXPECT_GE(s.at("maxSpacing").get<int>(), s.at("minSpacing").get<int>());
        EXPECT_GE(s.at("step").get<int>(), 0);
        EXPECT_GE(s.at("remainder").get<int>(), 0);
      }
    }
    // The set is sorted, so its first element is the lowest level. It must be 0, or difficulties
    // below the first entry would have no band.
    if (std::string(key) == "global_level_config") EXPECT_EQ(*levels.begin(), 0) << "every difficulty has a band";
    else EXPECT_TRUE(levels.count(1) && levels.count(2)) << "the tutorial levels have their own pace";
  }
}

TEST_F(ShippedKeyListTest, ItemTableUsesKnownItemsWithinTheFirstTwentyLevels) {
  const Json doc = ParsedDefault("DataBuffLevel");
  auto sprites = engine::Resources::ReadFile("data/SpriteSO.json");
  ASSERT_TRUE(sprites.has_value());
  // The item count comes from the sprite asset, so removing a sprite there can fail this test
  // without a change to the key list.
  const int items = static_cast<int>(Json::parse(*sprites).at("_buff").size());
  ASSERT_TRUE(doc.at("BuffDaragon").is_array() && !doc["BuffDaragon"].empty());
  std::set<int> levels;
  for (const Json& entry : doc["BuffDaragon"]) {
    const int level = entry.at("Level").get<int>();
    EXPECT_TRUE(levels.insert(level).second) << "only the first entry of a level counts";
    EXPECT_TRUE(level >= 1 && level <= 20);
    for (const Json& buff : entry.at("DataBuff")) {
      // Ids are zero-based indexes: with n sprites the valid ids run from 0 to n - 1.
      EXPECT_TRUE(buff.at("IdBuff").get<int>() >= 0 && buff["IdBuff"].get<int>() < items);
      EXPECT_GE(buff.at("Point").get<int>(), 1);
    }
  }
}

TEST_F(ShippedKeyListTest, TestLevelListsAreEmptyDocuments) {
  for (const char* key : {"enable_testing_level", "enable_testing_level_addon"}) {
    const Json doc = ParsedDefault(key);
    // Same outer shape as the section tables, an object with a data array, but here the array may
    // be empty.
    EXPECT_TRUE(doc.contains("data") && doc["data"].is_array()) << key;
  }
}

TEST(RemoteConfigListTest, ReadsTypesByNameOrNumberAndDropsNamelessEntries) {
  // Five entries go in and four come out, because the one without a name is dropped and d moves up
  // to index 3. The number 2 reads as STRING, and a missing default becomes an empty string. The
  // unknown number 7 is kept as it is, and a missing type falls back to NUMBER.
  const Json doc = Json::parse(R"({"type": "VL_RemoteConfig", "_data": [
      {"VariableName": "a", "Type": "BOOLEAN", "DefaultValue": "true"},
      {"VariableName": "b", "Type": 2},
      {"VariableName": "c", "Type": 7, "DefaultValue": "x"},
      {"Type": "NUMBER", "DefaultValue": "1"},
      {"VariableName": "d"}]})");
  auto list = VL_RemoteConfig::FromJson(doc);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->Data().size(), 4u);
  EXPECT_EQ(list->Data()[0].Type, Type::BOOLEAN);
  EXPECT_EQ(list->Data()[1].Type, Type::STRING);
  EXPECT_EQ(list->Data()[1].DefaultValue, "");
  EXPECT_EQ(static_cast<int>(list->Data()[2].Type), 7);
  EXPECT_EQ(list->Data()[3].Type, Type::NUMBER);

  // A document is refused as a whole if its type is another one, if it is not an object, or if it
  // has no _data.
  EXPECT_FALSE(VL_RemoteConfig::FromJson(Json::parse(R"({"type": "Other", "_data": []})")).has_value());
  EXPECT_FALSE(VL_RemoteConfig::FromJson(Json::parse(R"([1, 2])")).has_value());
  EXPECT_FALSE(VL_RemoteConfig::FromJson(Json::parse(R"({"type": "VL_RemoteConfig"})")).has_value());
}

}  // namespace
