/*
 * Checks that hostile or odd content files end in a prompt error instead of a crash or a hang. The
 * first test feeds text straight to the JSON parser around its nesting limit; the second writes
 * files into a temporary assets folder and loads them through Resources, expecting a null result
 * and a log line naming the cause. The fixture points the resource root at that folder and puts it
 * back afterwards.
 */
#include "tests/engine/content/TestComponents.h"

#include "engine/content/Instantiate.h"
#include "engine/content/JsonText.h"
#include "engine/content/Prefab.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/TestHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace content_test {
namespace {

namespace fs = std::filesystem;
using engine::JsonText;

// Wraps inner in depth arrays: Nested(2) gives "[[1]]", and depth 0 gives inner alone.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTextTest, DocumentsNestedPastTheLimitAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    const char* error;  // null: parses
  };
  // The limit itself parses and one level more does not. An enclosing array or object counts too:
  // Nested(kMaxDepth - 1) inside one array is exactly at the limit, and Nested(kMaxDepth) there is
  // one past it. The expected messages spell the number out, so they have to change together with
  // it.
  const Case cases[] = {
      {Nested(JsonText::kMaxDepth), nullptr},
      {Nested(JsonText::kMaxDepth + 1), "nested deeper than 256 levels"},
      {Nested(200000), "nested deeper than 256 levels"},
      {R"({"a": )" + Nested(300) + "}", "nested deeper than 256 levels"},
      // Brackets inside strings, escaped quotes included, are text.
      {R"({"a": ")" + std::string(1000, '[') + R"(\"[[[", "b": [1]})", nullptr},
      // An escaped quote does not end the string: the brackets after it are still text.
      {R"({"a": "\")" + std::string(300, '[') + R"("})", nullptr},
      // An escaped backslash does end its escape: the quote after it closes the string, and the
      // brackets that follow count, to the limit and past it.
      {R"(["\\", )" + Nested(JsonText::kMaxDepth - 1) + "]", nullptr},
      {R"(["\\", )" + Nested(JsonText::kMaxDepth) + "]", "nested deeper than 256 levels"},
      {R"({"a": "x\\", "b": )" + Nested(300) + "}", "nested deeper than 256 levels"},
      {"{\"a\": ", "parse error"},
      {"", "parse error"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto json = JsonText::Parse(c.text, &error);
    // The text is cut to 40 characters because some cases are hundreds of thousands long.
    EXPECT_EQ(json.has_value(), c.error == nullptr) << c.text.substr(0, 40);
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // The throwing variant applies the same limit but reports it as an exception.
  EXPECT_THROW(JsonText::ParseOrThrow(Nested(1000)), std::invalid_argument);
}

class OutsideContentTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    // Opening an ofstream does not create missing folders, so both must exist before Write is
    // used.
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "levels");
    engine::Resources::SetRoot(root_);
  }
  // Runs before the members are destroyed, so the root leaves the temporary folder while that
  // folder still exists.
  void TearDown() override { engine::Resources::SetRoot(FixtureRoot()); }
  void Write(const std::string& relative, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows.
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

  engine::TestHost host;
  testsupport::TempFolder rootFolder_{"dc_content_outside"};
  // Initialised from rootFolder_, so it must stay declared after it.
  const fs::path root_ = rootFolder_.Path();
};

struct Counted {
  int count = 0;
  // A missing "count" gives 0, so a successful load is told from a failed one by the returned
  // pointer, not by the number.
  static Counted FromJson(const engine::Json& json) { return {json.value("count", 0)}; }
};

// Whatever sits in the assets folder, a load ends at once with an error naming why.
TEST_F(OutsideContentTest, UnreadableOrTooDeepFilesFailTheirLoadWithTheReason) {
  Write("data/Deep.json", R"({"count": )" + Nested(200000) + "}");
  Write("data/Fine.json", R"({"count": 4})");
  // A plain blocking open of a FIFO with no writer would wait forever, so the load must notice the
  // file's kind first.
  ASSERT_EQ(::mkfifo((root_ / "data/Pipe.json").c_str(), 0600), 0);
  fs::create_directory(root_ / "data/Folder.json");
  // One byte over the size limit.
  Write("data/Huge.json", std::string(engine::OutsideFile::kMaxBytes + 1, ' '));
  // The excess depth sits inside a field of an otherwise well-formed prefab.
  Write("levels/Deep.json", R"({"components": [{"type": "TestProbe", "fields": {"_value": )" + Nested(200000) + "}}]}");
  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {"Deep", "nested deeper than 256 levels"},
      {"Pipe", "'data/Pipe.json' is unreadable: a FIFO"},
      {"Folder", "'data/Folder.json' is unreadable: a directory"},
      {"Huge", "'data/Huge.json' is unreadable: larger than"},
  };
  for (const Case& c : cases) {
    // Each case must find its own message, not one left by the case before.
    host.ClearLogs();
    EXPECT_FALSE(engine::Resources::LoadData<Counted>(c.path)) << c.path;
    EXPECT_TRUE(host.HasLog(c.error)) << c.path;
  }
  // A good file in the same folder still loads after the failures.
  ASSERT_TRUE(engine::Resources::LoadData<Counted>("Fine"));
  EXPECT_EQ(engine::Resources::LoadData<Counted>("Fine")->count, 4);

  host.ClearLogs();
  EXPECT_FALSE(engine::Resources::LoadPrefab("levels/Deep"));
  EXPECT_TRUE(host.HasLog("Prefab 'levels/Deep' is not valid JSON: nested deeper than 256 levels"));
}

}  // namespace
}  // namespace content_test
