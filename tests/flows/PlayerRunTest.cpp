/*
 * Runs the player as a separate process and judges it by its exit status, its log and the
 * prefs.sqlite it leaves behind. RunPlayer returns only when the process has ended, so a test can
 * fill the store before a run and read it afterwards. All runs within one test share a data
 * folder.
 */
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The real player binary, headless, over a fresh data folder: start-up must reach HOME and leave a
// profile that a second launch continues.
namespace {

namespace fs = std::filesystem;

class PlayerRunTest : public ::testing::Test {
 protected:
  // Services are written only if none are there, so later runs keep the first run's file. The
  // shell redirection overwrites the log, so Log() returns the latest run only.
  int RunPlayer(int frames, const std::string& extra = "") const {
    if (!fs::exists(dir_ / "services.json")) testsupport::WriteTestServices(dir_);
    const std::string command = std::string(DC_PLAYER_PATH) + " --headless --frames " + std::to_string(frames) +
                                " --data-dir '" + dir_.string() + "' --seed 7 " + extra + " > '" + LogPath() + "' 2>&1";
    return std::system(command.c_str());
  }
  std::string LogPath() const { return dir_.string() + ".log"; }
  std::string Log() const {
    std::ifstream in(LogPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Has to be declared before dir_, because members are initialised in declaration order and dir_
  // takes its path from this one.
  testsupport::TempFolder folder_{"dc_player"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(PlayerRunTest, HeadlessRunsKeepTheProfileAcrossLaunches) {
  ASSERT_EQ(RunPlayer(300), 0);
  ASSERT_TRUE(fs::exists(dir_ / "prefs.sqlite"));
  std::string firstLoginDate;
  {
    // The inner scope lets go of this store before the second launch opens the same file.
    auto store = engine::PreferencesStore::Open(dir_.string());
    EXPECT_EQ(store->GetInt("SessionCount", -1), 1);
    EXPECT_EQ(store->GetInt("IsFirstLogin", -1), 1);
    firstLoginDate = store->GetString("TimeFirstLogin", "");
    // Ten characters of date and nine of " 00:00:00" make 19: the day is stored with its time at
    // midnight.
    EXPECT_EQ(firstLoginDate.size(), 19u);
    EXPECT_EQ(firstLoginDate.substr(10), " 00:00:00");
  }
  ASSERT_EQ(RunPlayer(60), 0);
  auto store = engine::PreferencesStore::Open(dir_.string());
  EXPECT_EQ(store->GetInt("SessionCount", -1), 2);
  EXPECT_EQ(store->GetInt("IsFirstLogin", -1), 1);
  EXPECT_EQ(store->GetString("TimeFirstLogin", ""), firstLoginDate);
}

TEST_F(PlayerRunTest, StoreHasTheDocumentedSchema) {
  ASSERT_EQ(RunPlayer(60), 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'preferences'", -1, &stmt, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // Copied into a string at once, because SQLite's text pointer is no longer valid after the
  // statement is finalized.
  const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_NE(sql.find("key TEXT PRIMARY KEY"), std::string::npos) << sql;
  EXPECT_NE(sql.find("CHECK (kind IN ('int','float','string'))"), std::string::npos) << sql;
}

// A start straight into the level scene reads the copied settings before the key list has loaded.
TEST_F(PlayerRunTest, AStartStraightIntoALevelReadsTheStoredTestLevels) {
  {
    // Fills the store before the player's first start, again in a scope of its own so that it is
    // released by then.
    auto store = engine::PreferencesStore::Open(dir_.string());
    store->SetInt("CurrentLevel", 25);
    store->SetString("enable_testing_level", R"({"data":[25]})");
  }
  ASSERT_EQ(RunPlayer(20, "--start-scene 2 --verbose"), 0);
  const std::string log = Log();
  // Level 25 is in the stored list, so its variant with the suffix "a" must load and not the plain
  // Level_25.
  EXPECT_NE(log.find("Level Load Success Level_25a"), std::string::npos) << log.substr(0, 4000);
  EXPECT_EQ(log.find("Error reading testing data"), std::string::npos);
}

}  // namespace
