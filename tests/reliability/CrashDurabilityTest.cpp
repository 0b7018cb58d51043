#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "tests/reliability/PlayerProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

// The real player killed with SIGKILL at seeded random moments of start-up and play. After every
// kill the profile must pass SQLite's integrity check with each start counted whole, the next start
// must succeed, and the journals must hold only whole lines. That an action's writes are kept
// together is EconomyKillTest's to show, at each durable write rather than at random.
// DC_RELIABILITY_KILLS sets the number of kills (25 by default), DC_RELIABILITY_SEED the moments.
namespace {

namespace fs = std::filesystem;
using reliability::PlayerProcess;

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

struct Profile {
  std::string integrity;
  int sessionCount = -1;
};

// Read as the next start would: through SQLite, which replays the WAL.
Profile ReadProfile(const fs::path& file) {
  Profile profile;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW)
        profile.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      sqlite3_finalize(stmt);
    }
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'SessionCount'", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      profile.sessionCount = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
      sqlite3_finalize(stmt);
    }
  } else {
    profile.integrity = db ? sqlite3_errmsg(db) : "cannot open";
  }
  sqlite3_close(db);
  return profile;
}

// Empty when every line is a whole JSON object ended by a newline.
std::string CutLine(const fs::path& journal) {
  if (!fs::exists(journal)) return "";
  const std::string text = reliability::ReadText(journal);
  if (!text.empty() && text.back() != '\n') return "no newline at the end: " + text.substr(text.rfind('\n') + 1);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "not a whole object: " + line;
    at = end + 1;
  }
  return "";
}

TEST(CrashDurabilityTest, KillsAtRandomMomentsCorruptNothingAndCountEachStartWhole) {
  const int kills = EnvInt("DC_RELIABILITY_KILLS", 25);
  std::mt19937 random(static_cast<std::uint32_t>(EnvInt("DC_RELIABILITY_SEED", 22)));
  testsupport::TempFolder dir("dc_rel_kill");
  const fs::path data = dir.Path() / "data";
  testsupport::WriteTestServices(data);
  const fs::path log = dir.Path() / "player.log";
  const PlayerProcess::Options killed{data, log, 100000, {}};
  const PlayerProcess::Options completed{data, log, 30, {}};

  ASSERT_EQ(PlayerProcess::Run(completed), 0) << reliability::ReadText(log);
  int sessions = ReadProfile(data / "prefs.sqlite").sessionCount;
  ASSERT_EQ(sessions, 1);
  // Start-up, the first level's load and the first moments of play, even on a loaded machine.
  std::uniform_int_distribution<int> moment(0, 2500);
  int survived = 0;
  for (int i = 0; i < kills; ++i) {
    const int afterMs = moment(random);
    SCOPED_TRACE("kill " + std::to_string(i) + " after " + std::to_string(afterMs) + " ms");
    {
      PlayerProcess player(killed);
      ASSERT_TRUE(player.Started());
      std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
      player.Kill();
      player.Wait();
    }
    const Profile afterKill = ReadProfile(data / "prefs.sqlite");
    ASSERT_EQ(afterKill.integrity, "ok");
    ASSERT_TRUE(afterKill.sessionCount == sessions || afterKill.sessionCount == sessions + 1) << afterKill.sessionCount;
    for (const char* journal : {"analytics.jsonl", "attribution.jsonl"})
      ASSERT_EQ(CutLine(data / journal), "") << journal;

    ASSERT_EQ(PlayerProcess::Run(completed), 0) << reliability::ReadText(log);
    const Profile next = ReadProfile(data / "prefs.sqlite");
    ASSERT_EQ(next.integrity, "ok");
    ASSERT_EQ(next.sessionCount, afterKill.sessionCount + 1) << "one more session per completed start";
    sessions = next.sessionCount;
    ++survived;
  }
  EXPECT_EQ(survived, kills);
  std::printf("kills survived: %d of %d\n", survived, kills);
  EXPECT_TRUE(reliability::LinesWith(reliability::ReadText(log), "moved to").empty())
      << "no profile was ever moved aside";
}

}  // namespace
