/*
 * Tests how level tables, buff tables and testing lists are read from JSON text that may come from
 * outside the game. The readers differ in strictness: a bad number in a section is replaced by a
 * default with a warning, while a bad number in the other tables makes the whole read throw.
 * Callers such as ImportData and DataRemoteUser turn such failures into a kept or an empty table.
 * Log checks depend on a TestHost created inside the test, and its lifetime marks one run for
 * messages reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestHost.h"
#include "game/core/DataBuffLevel.h"
#include "game/core/GlobalLevelConfig.h"
#include "game/core/SectionData.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/TestingLevelAddOn.h"
#include "game/gameplay/TestingLevelData.h"
#include "tests/support/GameplayFixture.h"

namespace {

using engine::Json;

// Goes through the type's own JSON conversion, so the range checks run just as they do for a
// section inside a full table.
SectionData Parse(const std::string& text) { return Json::parse(text).get<SectionData>(); }

TEST(SectionDataTest, AbsentMembersKeepTheDefaultSection) {
  // Two members are given and the other four must come from the default section; a member the type
  // does not know is ignored.
  const SectionData data = Parse(R"({"sectionLength": 12, "remainder": 2, "unknown": 5})");
  EXPECT_EQ(data.sectionLength, 12);
  EXPECT_EQ(data.maxSearchIndex, 3);
  EXPECT_EQ(data.minSpacing, 3);
  EXPECT_EQ(data.maxSpacing, 5);
  EXPECT_EQ(data.step, 0);
  EXPECT_EQ(data.remainder, 2);
}

// Remote values that would hang the generation or break the shuffle fall back to the default
// section's value with a warning; zero stays where it has a meaning.
TEST(SectionDataTest, OutOfRangeRemoteValuesAreReplaced) {
  struct Case {
    const char* json;
    // A pointer to member lets one table cover all six fields, with each case reading back only
    // the field it sets.
    int SectionData::*member;
    int expected;
    // Needed beside the value, because a replaced number can look like an accepted one: the text
    // "30" also ends up as 30, but with a warning.
    bool warns;
  };
  // The large numbers are picked to catch silent narrowing. 4294967299 is 2^32 + 3 and would wrap
  // to a harmless 3 in 32 bits, and 18446744073709551615 would wrap to -1. The pair 10000 and
  // 10001 pins the upper limit of maxSpacing, and sectionLength 1 is its smallest accepted value.
  const Case cases[] = {
      {R"({"sectionLength": 0})", &SectionData::sectionLength, 30, true},
      {R"({"sectionLength": -4})", &SectionData::sectionLength, 30, true},
      {R"({"sectionLength": 1})", &SectionData::sectionLength, 1, false},
      {R"({"maxSearchIndex": -1})", &SectionData::maxSearchIndex, 3, true},
      {R"({"maxSearchIndex": 0})", &SectionData::maxSearchIndex, 0, false},
      {R"({"minSpacing": -2})", &SectionData::minSpacing, 3, true},
      {R"({"minSpacing": 0})", &SectionData::minSpacing, 0, false},
      {R"({"maxSpacing": -7})", &SectionData::maxSpacing, 5, true},
      {R"({"step": -1})", &SectionData::step, 0, true},
      {R"({"step": 4})", &SectionData::step, 4, false},
      {R"({"maxSpacing": 2147483647})", &SectionData::maxSpacing, 5, true},
      {R"({"maxSpacing": 10000})", &SectionData::maxSpacing, 10000, false},
      {R"({"maxSpacing": 10001})", &SectionData::maxSpacing, 5, true},
      {R"({"minSpacing": 1000000000})", &SectionData::minSpacing, 3, true},
      {R"({"sectionLength": 18446744073709551615})", &SectionData::sectionLength, 30, true},
      {R"({"maxSearchIndex": 4294967299})", &SectionData::maxSearchIndex, 3, true},
      {R"({"step": 1e12})", &SectionData::step, 0, true},
      {R"({"remainder": -1})", &SectionData::remainder, 0, true},
      {R"({"remainder": 2147483647})", &SectionData::remainder, 0, true},
      {R"({"remainder": 2})", &SectionData::remainder, 2, false},
      {R"({"sectionLength": "30"})", &SectionData::sectionLength, 30, true},
  };
  for (const Case& c : cases) {
    // A new host for each case gives an empty log and a new run. With a shared one, an earlier
    // warning would satisfy HasLog for every later case.
    engine::TestHost host;
    const SectionData data = Parse(c.json);
    EXPECT_EQ(data.*c.member, c.expected) << c.json;
    EXPECT_EQ(host.HasLog("SectionData: "), c.warns) << c.json;
  }
}

// Every level load reads the whole table again, and a bad value usually stands in every entry.
TEST(SectionDataTest, ABadTableIsReportedOncePerRun) {
  Json entries = Json::array();
  // Two bad sections in each of 120 levels make 240 bad values per load, and 720 over the three
  // loads below, all with the same text.
  for (int level = 1; level <= 120; ++level)
    entries.push_back({{"level", level}, {"sections", {{{"sectionLength", 777777}}, {{"sectionLength", 777777}}}}});
  const std::string table = Json{{"data", entries}}.dump();
  // Lives across all the loads, so they count as one run; creating it inside the loop would allow
  // a warning per load.
  engine::TestHost host;
  for (int load = 0; load < 3; ++load) {
    const auto config = Json::parse(table).get<GlobalLevelConfig>();
    ASSERT_EQ(config.data.size(), 120u);
    EXPECT_EQ(config.data.back().sections.back().sectionLength, 30);
  }
  // Exactly one message for the 720 values, while each of them was still replaced by 30.
  EXPECT_EQ(host.CountLog("SectionData: sectionLength 777777 is out of range, using 30"), 1);
}

TEST(SectionDataTest, LogDataWritesTheSixValuesInOrder) {
  engine::TestHost host;
  // The values follow the member order of the struct, so reordering its members would change both
  // this initialisation and the log line.
  SectionData{7, 2, 1, 4, 3, 1}.LogData();
  EXPECT_TRUE(host.HasLog("sectionLength: 7, maxSearchIndex: 2, minSpacing: 1, maxSpacing: 4, step: 3, remainder: 1"));
}

TEST(GlobalLevelConfigTest, TablesRoundTripThroughTheirJson) {
  const std::string text =
      R"({"data": [{"level": 4, "sections": [{"sectionLength": 20, "maxSearchIndex": 2, "minSpacing": 0,
          "maxSpacing": 0, "step": 0, "remainder": 1}]}, {"level": 9, "sections": []}]})";
  const GlobalLevelConfig config = Json::parse(text).get<GlobalLevelConfig>();
  ASSERT_EQ(config.data.size(), 2u);
  EXPECT_EQ(config.data[0].level, 4);
  ASSERT_EQ(config.data[0].sections.size(), 1u);
  EXPECT_EQ(config.data[0].sections[0].sectionLength, 20);
  EXPECT_EQ(config.data[0].sections[0].remainder, 1);
  EXPECT_TRUE(config.data[1].sections.empty());
  // Compares parsed documents, so spacing and member order do not matter. The input has to spell
  // out all six section members, because the written form would otherwise contain more than the
  // text.
  EXPECT_EQ(Json(config), Json::parse(text));
}

TEST(GlobalLevelConfigTest, ImportReplacesTheEntriesAndKeepsThemOnBadText) {
  engine::TestHost host;
  GlobalLevelConfig config;
  config.ImportData(R"({"data": [{"level": 1}, {"level": 2}]})");
  ASSERT_EQ(config.data.size(), 2u);
  // One entry after two shows that an import replaces the table instead of appending to it.
  config.ImportData(R"({"data": [{"level": 5}]})");
  ASSERT_EQ(config.data.size(), 1u);
  EXPECT_EQ(config.data[0].level, 5);
  // The failed import must leave the entry for level 5 untouched, so the text has to be read
  // completely before the old table is given up.
  config.ImportData("{not json");
  ASSERT_EQ(config.data.size(), 1u);
  EXPECT_TRUE(host.HasLog("GlobalLevelConfig: cannot import"));
}

// Remote texts nest no deeper than any other outside document: copying a deeper one would
// overflow the stack.
TEST(GlobalLevelConfigTest, ATableNestedTooDeepIsRejectedWithTheReason) {
  engine::TestHost host;
  GlobalLevelConfig config;
  config.ImportData(R"({"data": [{"level": 5}]})");
  // The brackets are balanced, so the text is well-formed JSON and depth is the only reason to
  // refuse it. As the level 1 entry must not get in, the earlier table with level 5 stays.
  config.ImportData(R"({"data": [{"level": 1, "sections": )" + std::string(200000, '[') + std::string(200000, ']') +
                    "}]}");
  ASSERT_EQ(config.data.size(), 1u);
  EXPECT_EQ(config.data[0].level, 5);
  EXPECT_TRUE(host.HasLog("GlobalLevelConfig: cannot import the table: nested deeper than 256 levels"));
}

TEST(DataBuffLevelTest, ItemTablesRoundTripUnderTheStoredNames) {
  // The member names are part of the stored format, spelling and capitals included; changing one
  // would make existing tables unreadable.
  const std::string text = R"({"BuffDaragon": [{"Level": 7, "DataBuff": [{"IdBuff": 2, "Point": 8}]}]})";
  const DataBuffLevel table = Json::parse(text).get<DataBuffLevel>();
  ASSERT_EQ(table.BuffDaragon.size(), 1u);
  EXPECT_EQ(table.BuffDaragon[0].Level, 7);
  ASSERT_EQ(table.BuffDaragon[0].DataBuff.size(), 1u);
  EXPECT_EQ(table.BuffDaragon[0].DataBuff[0].IdBuff, 2);
  EXPECT_EQ(table.BuffDaragon[0].DataBuff[0].Point, 8);
  EXPECT_EQ(Json(table), Json::parse(text));
}

// Whole numbers within int are read; anything else is refused (a float beyond int converted as
// is would be undefined), so the reader keeps its defaults.
TEST(RemoteTableNumbersTest, WholeNumbersWithinIntAreReadAndTheRestRefused) {
  struct Case {
    const char* number;
    bool accepted;
  };
  // 2147483647 is the largest int and is accepted, while 2147483648 and -2147483649 lie one step
  // outside on either side. 7.0 is a float in JSON but whole, so it passes; 7.5 does not.
  const Case cases[] = {{"7", true},
                        {"-3", true},
                        {"7.0", true},
                        {"2147483647", true},
                        {"7.5", false},
                        {"1e300", false},
                        {"7.77e115", false},
                        {"2147483648", false},
                        {"-2147483649", false},
                        {"18446744073709551615", false}};
  // The result is thrown away, since only whether the conversion throws matters here.
  const auto read = [](const std::string& text) {
    const Json json = Json::parse(text);
    (void)json.get<DataBuffLevel>();
  };
  const auto levelTable = [](const std::string& text) { (void)Json::parse(text).get<GlobalLevelConfig>(); };
  const auto addOn = [](const std::string& text) { (void)Json::parse(text).get<TestingLevelAddOn>(); };
  for (const Case& c : cases) {
    const std::string n = c.number;
    // The number is spliced in as raw text, so the parser decides whether it is an integer or a
    // float, just as with a real table. Each text puts it into a different field and keeps the
    // others valid, so a refusal can come from that field only.
    const std::string tables[] = {
        R"({"BuffDaragon": [{"Level": )" + n + R"(, "DataBuff": []}]})",
        R"({"BuffDaragon": [{"Level": 1, "DataBuff": [{"IdBuff": )" + n + R"(, "Point": 1}]}]})",
        R"({"BuffDaragon": [{"Level": 1, "DataBuff": [{"IdBuff": 1, "Point": )" + n + R"(}]}]})",
    };
    for (const std::string& text : tables) {
      if (c.accepted) {
        EXPECT_NO_THROW(read(text)) << text;
      } else {
        EXPECT_ANY_THROW(read(text)) << text;
      }
    }
    // The level and testing tables follow the same rule for their level numbers, unlike the
    // section values, which are replaced instead of refused.
    const std::string level = R"({"data": [{"level": )" + n + R"(, "sections": []}]})";
    const std::string testing = R"({"data": [{"levelId": )" + n + R"(}]})";
    if (c.accepted) {
      EXPECT_NO_THROW(levelTable(level)) << level;
      EXPECT_NO_THROW(addOn(testing)) << testing;
    } else {
      EXPECT_ANY_THROW(levelTable(level)) << level;
      EXPECT_ANY_THROW(addOn(testing)) << testing;
    }
  }
}

TEST(TestingLevelDataTest, ListsNeedTheirDataMember) {
  EXPECT_EQ(Json::parse(R"({"data": [3, 9]})").get<TestingLevelData>().data, (std::vector<int>{3, 9}));
  // A list under another name is an error, not an empty list, so a misspelt table cannot pass for
  // one without levels.
  EXPECT_ANY_THROW(Json::parse(R"({"levels": [3]})").get<TestingLevelData>());
  EXPECT_ANY_THROW(Json::parse("null").get<TestingLevelAddOn>());
  const auto addOn =
      Json::parse(R"({"data": [{"levelId": 15, "suffix": "b"}, {"levelId": 4}]})").get<TestingLevelAddOn>();
  ASSERT_EQ(addOn.data.size(), 2u);
  EXPECT_EQ(addOn.data[0].levelId, 15);
  EXPECT_EQ(addOn.data[0].suffix, "b");
  // The suffix is optional: an entry with only a levelId is accepted and gets an empty one.
  EXPECT_EQ(addOn.data[1].suffix, "");
}

class DataRemoteUserTest : public gameplay_test::GameplayTest {};

TEST_F(DataRemoteUserTest, ReadsTheStoredTableAndDegradesToAnEmptyOne) {
  BuildWorld();
  auto* remote = engine::GameObject::Create("Remote")->AddComponent<DataRemoteUser>();
  ASSERT_TRUE(remote->DataBuffLevel().has_value());  // the packaged default, read when created
  EXPECT_FALSE(remote->DataBuffLevel()->BuffDaragon.empty());

  // Writing to the store changes nothing in the component by itself; the table is read again when
  // GetDataTime is called.
  Store().SetString("DataBuffLevel", R"({"BuffDaragon": [{"Level": 3, "DataBuff": [{"IdBuff": 1, "Point": 5}]}]})");
  remote->GetDataTime();
  ASSERT_EQ(remote->DataBuffLevel()->BuffDaragon.size(), 1u);
  EXPECT_EQ(remote->DataBuffLevel()->BuffDaragon[0].Level, 3);
  // The raw text is kept beside the parsed table and must match the store exactly.
  EXPECT_EQ(remote->JsonDataBuffDragon(), Store().GetString("DataBuffLevel", ""));

  // Covers text that is valid JSON but has the wrong shape, at the top as with null and a list,
  // and inside as with a number in place of the BuffDaragon list. Each must yield an empty table
  // that is still present, so callers can read it without a check, and the level 3 entry must not
  // survive.
  for (const char* bad : {"", "null", "[1, 2]", "{\"BuffDaragon\": 4}"}) {
    Store().SetString("DataBuffLevel", bad);
    remote->GetDataTime();
    ASSERT_TRUE(remote->DataBuffLevel().has_value()) << bad;
    EXPECT_TRUE(remote->DataBuffLevel()->BuffDaragon.empty()) << bad;
    // The raw text follows the store even when it could not be read as a table.
    EXPECT_EQ(remote->JsonDataBuffDragon(), bad);
  }
}

}  // namespace
