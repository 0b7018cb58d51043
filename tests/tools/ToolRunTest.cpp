/*
 * Starts the level design and level validator programs as child processes and checks exit status
 * and printed text when their input is unreadable or malformed. A test prepares files in the
 * fixture's temporary folder, calls Run with the command line, then reads the text back through
 * Output. Both share one log file that each Run overwrites, so Output describes the latest run
 * only.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The tools as a designer runs them, on inputs they cannot use: a clear line and a failing exit
// status, never a hang (the time-out turns one into status 124) or an abort.
class ToolRunTest : public testing::Test {
 protected:
  // Both output streams go to the log; 2>&1 has to follow the redirection, or errors would bypass
  // the file. The arguments pass through a shell, so callers put quotes around their paths.
  int Run(const std::string& arguments) {
    const std::string command = "timeout 60 " + arguments + " > '" + Log().string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux a tool that exits with 1
    // yields 256, which WEXITSTATUS turns back into 1. A command that did not exit normally gives
    // -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Log() const { return dir_ / "out.log"; }
  std::string Output() const {
    std::ifstream in(Log());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Declared before dir_, which is initialised from it.
  testsupport::TempFolder folder_{"dc_tool_run"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(ToolRunTest, LevelDesignFailsOnInputItCannotRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* message;
  };
  // The first row creates nothing on purpose. The pipe has no writer, so simply opening it for
  // reading would block until the time-out; the tool has to recognise it beforehand.
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "cannot read"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "cannot read"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
      {"deep", [](const fs::path& p) { std::ofstream(p) << std::string(200000, '[') << std::string(200000, ']'); },
       "nested deeper than 256 levels"},
      {"broken", [](const fs::path& p) { std::ofstream(p) << "{\"data\": "; }, "does not parse"},
  };
  for (const Case& c : cases) {
    const fs::path input = dir_ / c.name;
    c.make(input);
    const int status = Run(std::string(DC_LEVEL_DESIGN_PATH) + " --no-open --data-dir '" + (dir_ / "out").string() +
                           "' --global '" + input.string() + "'");
    EXPECT_EQ(status, 1) << c.name << ": " << Output();
    EXPECT_NE(Output().find(c.message), std::string::npos) << c.name << ": " << Output();
  }
}

TEST_F(ToolRunTest, LevelValidatorRejectsHostileTemplatesWithTheReason) {
  fs::create_directories(dir_ / "assets" / "levels");
  for (const char* folder : {"prefabs", "data", "anim", "sprites", "Resources"})
    fs::create_directory_symlink(fs::path(DC_ASSETS_DIR) / folder, dir_ / "assets" / folder);
  std::ifstream shipped(fs::path(DC_ASSETS_DIR) / "levels" / "Level_01.json");
  std::stringstream text;
  text << shipped.rdbuf();
  const std::string level = text.str();
  // Edits the text and not a parsed tree, so the search string must match the shipped file's
  // spacing. ASSERT_NE cannot be used in a lambda that returns a value, hence the second check:
  // replace() at npos would throw.
  auto edited = [&level](const std::string& from, const std::string& to) {
    std::string copy = level;
    const auto at = copy.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) copy.replace(at, from.size(), to);
    return copy;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"wrong type", edited(R"("_tutorialPhase": 0)", R"("_tutorialPhase": "zero")"),
       "field '_tutorialPhase' has the wrong type"},
      {"deep",
       edited(R"("_tutorialPhase": 0)", R"("_tutorialPhase": )" + std::string(200000, '[') + std::string(200000, ']')),
       "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    // The same file is rewritten for each case, and the unnamed stream closes it before the tool
    // starts.
    std::ofstream(dir_ / "assets" / "levels" / "Level_90.json", std::ios::trunc) << c.text;
    const int status =
        Run(std::string(DC_LEVEL_VALIDATOR_PATH) + " --assets '" + (dir_ / "assets").string() + "' Level_90");
    EXPECT_EQ(status, 1) << c.name << ": " << Output();
    EXPECT_NE(Output().find("Level_90: REJECTED"), std::string::npos) << c.name << ": " << Output();
    EXPECT_NE(Output().find(c.message), std::string::npos) << c.name << ": " << Output();
  }
}

}  // namespace
