/*
 * Parses command lines into AppOptions and checks the values read, the defaults and the rejected
 * input, then checks how the default data folder is picked from the environment. ParseArgs
 * supplies the program name, so the tests list just the arguments that matter.
 */
#include "engine/app/AppOptions.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Takes the list by value, so putting the program name in front leaves the caller's list alone.
// The count is read after that insertion and includes it.
bool ParseArgs(std::vector<const char*> args, AppOptions& out, std::string& error) {
  args.insert(args.begin(), "dragoncrawl");
  return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

using testsupport::ScopedEnv;
}  // namespace

TEST(AppOptionsTest, ReadsEveryOption) {
  AppOptions o;
  std::string error;
  // Mixes both spellings, a value as the next argument and a value after an equals sign.
  ASSERT_TRUE(ParseArgs(
      {"--headless", "--frames", "30", "--screenshot", "/tmp/a.png", "--start-scene=2", "--data-dir", "/tmp/d",
       "--seed", "42", "--width", "360", "--height=640", "--launched-by-run", "--assets-dir", "/a", "--verbose"},
      o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "/tmp/a.png");
  EXPECT_EQ(o.startScene, 2);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_TRUE(o.launchedByRun);
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_TRUE(o.verbose);
}

TEST(AppOptionsTest, DefaultsWithoutArguments) {
  AppOptions o;
  std::string error;
  ASSERT_TRUE(ParseArgs({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.startScene, 0);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_FALSE(o.seed);
  // Tells the default 720 x 1280 apart from the same size asked for on the command line.
  EXPECT_FALSE(o.sizeGiven);
  EXPECT_FALSE(o.verbose);
}

TEST(AppOptionsTest, RejectsBadInput) {
  // Covers missing and empty values, text that is not a number, trailing characters as in 12x,
  // values out of range, a value given to a plain flag, an unknown option and a stray word.
  const std::vector<std::vector<const char*>> bad = {
      {"--frames"},     {"--frames", "abc"}, {"--frames", "0"}, {"--frames", "-3"}, {"--start-scene", "-1"},
      {"--seed", "x1"}, {"--width", "0"},    {"--screenshot"},  {"--data-dir="},    {"--fullscreen"},
      {"extra"},        {"--frames=12x"},    {"--verbose=1"},
  };
  for (const auto& args : bad) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(ParseArgs(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(AppOptionsTest, TheDataFolderFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/x/data");
    ScopedEnv home("HOME", "/home/me");
    EXPECT_EQ(AppOptions::DefaultDataDir(), "/x/data/dragoncrawl");
  }
  {
    // An empty XDG_DATA_HOME counts as not set, so the folder falls back to HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/me");
    EXPECT_EQ(AppOptions::DefaultDataDir(), "/home/me/.local/share/dragoncrawl");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    // With neither variable to build on, the result is an empty path and not a relative one.
    EXPECT_EQ(AppOptions::DefaultDataDir(), "");
  }
}
