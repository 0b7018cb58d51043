#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// What the player prints on its terminal: warnings and errors by default, every line with
// --verbose, each line as the game wrote it.
namespace {

namespace fs = std::filesystem;

class PlayerLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No lookup leaves the machine; the wrong-typed member makes one known warning.
    std::ofstream(dir_ / "services.json") << R"({"country_url": "", "time_url": "", "ad_fill_rate": "lots"})";
  }
  void TearDown() override { fs::remove(Output()); }

  fs::path Output() const { return dir_.string() + ".log"; }

  // The terminal output of one headless run.
  std::string RunPlayer(const std::string& extra) const {
    const std::string command = std::string(DC_PLAYER_PATH) + " --headless --frames 60 --data-dir '" + dir_.string() +
                                "' --seed 7 " + extra + " > '" + Output().string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(Output());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
  }

  testsupport::TempFolder folder_{"dc_player_log"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(PlayerLogTest, ANormalStartPrintsOnlyWarningsAndErrors) {
  const std::string quiet = RunPlayer("");
  EXPECT_EQ(Count(quiet, "[info]"), 0) << quiet;
  EXPECT_GE(Count(quiet, "[warning]"), 1) << quiet;
  EXPECT_NE(quiet.find("ad_fill_rate"), std::string::npos) << quiet;

  const std::string verbose = RunPlayer("--verbose");
  EXPECT_GT(Count(verbose, "[info]"), 0) << verbose;
  EXPECT_NE(verbose.find("[info] !!!!===> Devices Info VRam:0 - RAM 0\n"), std::string::npos) << verbose;
  EXPECT_GE(Count(verbose, "[warning]"), Count(quiet, "[warning]"));
}

}  // namespace
