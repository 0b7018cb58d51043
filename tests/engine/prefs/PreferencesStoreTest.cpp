/*
 * Tests a store of typed preferences kept in a SQLite file, mostly by looking at that file from
 * outside. A second store, a RawDb connection or a plain byte copy shows what has really been
 * committed, and forked children that end without closing the store play the part of a crash. When
 * the file cannot be used, the store must still work: a damaged file is moved aside for a fresh
 * one, while other obstacles leave the session in memory, recognizable by an empty Path(). Log
 * counts matter throughout, since a failure is to be reported once. The last tests cover
 * Transaction scopes, which group writes into one commit.
 */
#include "engine/prefs/PreferencesStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SyncFault.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

using engine::LogLevel;
using engine::PreferencesStore;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged, as whole files are compared. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Names of files in `dir` matching prefs.sqlite.corrupt-<stamp>[.n][suffix].
std::vector<std::string> AsideFiles(const fs::path& dir, const std::string& suffix = "") {
  // The suffix becomes part of the pattern, so its dashes are escaped; other characters with a
  // meaning in a regex are passed on as they are.
  const std::regex pattern(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(\.\d+)?)" +
                           std::regex_replace(suffix, std::regex("-"), "\\-"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The whole name has to match, so with an empty suffix a copy's "-wal" companion is not
    // counted as a second copy.
    if (std::regex_match(name, pattern)) names.push_back(name);
  }
  // A directory is listed in no particular order, so the names are sorted to give a stable result.
  std::sort(names.begin(), names.end());
  return names;
}

// A second, independent connection on the store's file.
class RawDb {
 public:
  // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Returns the first column of the first row as text. A statement that fails or yields no row
  // gives "<error>", and a NULL gives an empty string, so the two can be told apart.
  std::string Text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      // SQLite owns this text and frees it with the statement, so it is copied into out before the
      // finalize below.
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(s);
    return out;
  }
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

TEST(PreferencesStore, ValuesSurviveCloseAndReopen) {
  const testsupport::TempFolder dir("dc_prefs");
  {
    auto store = PreferencesStore::Open(dir.Path().string());
    store->SetInt("Coin", 1250);
    store->SetInt("Negative", -7);
    store->SetFloat("Revenue", 0.0123f);
    store->SetString("TimeFirstLogin", "12/26/2026 00:00:00");
    // Written a second time so that the reopened store shows whether the later value replaced the
    // first.
    store->SetInt("Coin", 1300);
  }
  auto reopened = PreferencesStore::Open(dir.Path().string());
  EXPECT_EQ(reopened->Path(), (dir.Path() / "prefs.sqlite").string());
  EXPECT_EQ(reopened->GetInt("Coin"), 1300);
  EXPECT_EQ(reopened->GetInt("Negative"), -7);
  // Exact equality is fair here: a float widened to SQLite's 8-byte real and narrowed again is
  // unchanged.
  EXPECT_EQ(reopened->GetFloat("Revenue"), 0.0123f);
  EXPECT_EQ(reopened->GetString("TimeFirstLogin"), "12/26/2026 00:00:00");
}

TEST(PreferencesStore, EachSetIsCommittedBeforeItReturns) {
  const testsupport::TempFolder dir("dc_prefs");
  auto writer = PreferencesStore::Open(dir.Path().string());
  auto reader = PreferencesStore::Open(dir.Path().string());
  writer->SetInt("Heart", 4);
  // reader was opened before this write, so it can see the value only if the set has already
  // reached the shared file.
  EXPECT_EQ(reader->GetInt("Heart", -1), 4);
  writer->SetString("Heart", "full");
  EXPECT_EQ(reader->GetString("Heart"), "full");
}

TEST(PreferencesStore, AProcessKilledAfterASetLosesNothing) {
  const testsupport::TempFolder dir("dc_prefs");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which runs no destructors, so its store is not closed and no
  // final checkpoint takes place.
  if (child == 0) {
    auto store = PreferencesStore::Open(dir.Path().string());
    store->SetInt("SessionCount", 3);
    store->SetString("TimeFirstLogin", "12/26/2026 00:00:00");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // SQLite removes the WAL when the last connection closes in good order. Its presence shows that
  // the values below really are recovered from an unclosed session.
  EXPECT_TRUE(fs::exists(dir.Path() / "prefs.sqlite-wal"));

  testsupport::LogCapture log;
  auto store = PreferencesStore::Open(dir.Path().string());
  EXPECT_EQ(store->GetInt("SessionCount"), 3);
  EXPECT_EQ(store->GetString("TimeFirstLogin"), "12/26/2026 00:00:00");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // A leftover WAL is normal after a crash and must not be mistaken for damage.
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

TEST(PreferencesStore, CreatesMissingDataFolders) {
  const testsupport::TempFolder dir("dc_prefs");
  const fs::path nested = dir.Path() / "a" / "b";
  auto store = PreferencesStore::Open(nested.string());
  store->SetInt("x", 1);
  EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
}

TEST(PreferencesStore, MissingKeysAndOtherKindsReadTheDefault) {
  auto store = PreferencesStore::OpenInMemory();
  EXPECT_EQ(store->Path(), "");
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("k", 5), 5);
  EXPECT_EQ(store->GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("k", "none"), "none");

  store->SetInt("i", 3);
  store->SetFloat("f", 1.5f);
  // A string of digits, to show that a value is not converted when it is read as a number.
  store->SetString("s", "7");
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
  // A key counts as present whatever its kind, even where the getters above returned their
  // defaults.
  EXPECT_TRUE(store->HasKey("i"));
  EXPECT_TRUE(store->HasKey("f"));
  EXPECT_TRUE(store->HasKey("s"));
}

TEST(PreferencesStore, SettingAnotherKindReplacesTheKey) {
  auto store = PreferencesStore::OpenInMemory();
  store->SetInt("k", 5);
  store->SetString("k", "five");
  // A key holds one value of one kind, so the old integer must be gone and not just hidden behind
  // the string.
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "five");
  store->SetFloat("k", 5.5f);
  EXPECT_EQ(store->GetString("k", "d"), "d");
  EXPECT_EQ(store->GetFloat("k"), 5.5f);
  store->SetInt("k", 6);
  EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store->GetInt("k"), 6);
}

TEST(PreferencesStore, ValuesKeepTheirExactContent) {
  auto store = PreferencesStore::OpenInMemory();
  // The explicit length of 3 keeps the NUL and the b; built from the literal alone, the string
  // would end after a.
  const std::string withNul("a\0b", 3);
  // The quote in this key would end a literal if keys were pasted raw into SQL text.
  const std::string hostileKey = "x'); DROP TABLE preferences; --";
  const struct {
    std::string key;
    std::string value;
  } strings[] = {{"empty", ""}, {"nul", withNul}, {"utf8", "Công chúa 🐉"}, {hostileKey, "it's \"quoted\""}};
  // The strings are stored in full before the first is read back, so a key that harmed its
  // neighbours would show up.
  for (const auto& c : strings) store->SetString(c.key, c.value);
  for (const auto& c : strings) {
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(store->GetString(c.key, "default"), c.value) << c.key;
  }
  const float floats[] = {0.1f, -3.25e-20f, 3.0e38f, std::numeric_limits<float>::infinity()};
  for (float f : floats) {
    store->SetFloat("f", f);
    EXPECT_EQ(store->GetFloat("f"), f);
  }
  const int ints[] = {0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int i : ints) {
    store->SetInt("i", i);
    // The default of 42 is not among the values, so a failed read cannot pass for a stored one.
    EXPECT_EQ(store->GetInt("i", 42), i);
  }
}

TEST(PreferencesStore, FileUsesWalAndConstrainsKinds) {
  const testsupport::TempFolder dir("dc_prefs");
  auto store = PreferencesStore::Open(dir.Path().string());
  store->SetInt("k", 1);
  RawDb raw(dir.Path() / "prefs.sqlite");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  // sqlite_master keeps the CREATE statement as it was written. The two searches below thus depend
  // on its spelling and spacing, not just on its meaning.
  const std::string sql = raw.Text("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
  EXPECT_NE(sql.find("key TEXT PRIMARY KEY"), std::string::npos) << sql;
  EXPECT_NE(sql.find("CHECK (kind IN ('int','float','string'))"), std::string::npos) << sql;
  // The mask reduces an extended result code to its primary one: a failed CHECK may come as 275,
  // and 275 & 0xff is 19, SQLITE_CONSTRAINT.
  EXPECT_EQ(raw.Exec("INSERT INTO preferences(key, kind, value) VALUES('b', 'bool', 1)") & 0xff, SQLITE_CONSTRAINT);
  EXPECT_EQ(raw.Exec("INSERT INTO preferences(key, kind, value) VALUES('k', 'int', 2)") & 0xff, SQLITE_CONSTRAINT);
  // The refused insert must leave the existing row at 1.
  EXPECT_EQ(raw.Text("SELECT kind || ':' || value FROM preferences WHERE key = 'k'"), "int:1");
}

// One way to spoil the store's file. damage gets the path of prefs.sqlite in a folder that already
// exists, and name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct CorruptCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

void WriteGarbage(const fs::path& file) {
  WriteAll(file, "this is not a database, just a few bytes of noise\x01\x02\x03");
  // A side file is planted as well, so the test can check that it moves along with the main file.
  WriteAll(file.string() + "-wal", "stale wal");
}

// A sound database whose preferences table has other columns: SQLite opens it without complaint,
// so the damage shows up only when the schema is checked.
void WriteForeignSchema(const fs::path& file) {
  RawDb raw(file);
  raw.Exec("CREATE TABLE preferences(name TEXT, data BLOB)");
}

// Also a sound database, but without a preferences table. The store must leave it alone and not
// add its own table to it.
void WriteOtherTables(const fs::path& file) {
  RawDb raw(file);
  raw.Exec("CREATE TABLE scores(player TEXT, points INTEGER)");
}

// Despite its name this keeps the file's length and overwrites part of the header. The store is
// closed first, so that its rows are in the main file and no open connection sees the bytes
// change.
void TruncateHeaderPage(const fs::path& file) {
  {
    auto store = PreferencesStore::Open(file.parent_path().string());
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  std::string bytes = ReadAll(file);
  // The SQLite header is 100 bytes long. Bytes 0 to 15, the format's signature, stay, so the file
  // still passes for a database at first sight while the fields after them are ruined.
  for (std::size_t i = 16; i < 100 && i < bytes.size(); ++i) bytes[i] = '\xff';
  WriteAll(file, bytes);
}

class CorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsMovedAsideAndAFreshStoreStarts) {
  const testsupport::TempFolder dir("dc_prefs");
  fs::create_directories(dir.Path());
  const fs::path file = dir.Path() / "prefs.sqlite";
  GetParam().damage(file);
  // The damaged bytes are taken down before the open, to be compared with the copy that was moved
  // aside.
  const std::string damaged = ReadAll(file);
  const bool hadWal = fs::exists(file.string() + "-wal");
  const std::string damagedWal = hadWal ? ReadAll(file.string() + "-wal") : "";

  testsupport::LogCapture log;
  auto store = PreferencesStore::Open(dir.Path().string());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.sqlite.corrupt-"));

  EXPECT_EQ(store->Path(), file.string());
  // TruncateHeaderPage stored this key, so finding it would mean that the fresh store was built on
  // the damaged one.
  EXPECT_FALSE(store->HasKey("key1"));
  store->SetInt("Level", 3);
  // Read through another store, which shows that the replacement lives on disk and not in memory.
  EXPECT_EQ(PreferencesStore::Open(dir.Path().string())->GetInt("Level"), 3);

  const std::vector<std::string> aside = AsideFiles(dir.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(dir.Path() / aside[0]), damaged);
  if (hadWal) {
    // The suffix has to follow the copy's new name, because SQLite finds a WAL by adding "-wal" to
    // the database's name.
    EXPECT_EQ(ReadAll(dir.Path() / (aside[0] + "-wal")), damagedWal);
  }
}

// The last argument names the test instances after the cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Damage, CorruptFile,
                         ::testing::Values(CorruptCase{"Garbage", WriteGarbage},
                                           CorruptCase{"ForeignSchema", WriteForeignSchema},
                                           CorruptCase{"OtherTables", WriteOtherTables},
                                           CorruptCase{"BrokenHeader", TruncateHeaderPage}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PreferencesStore, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
  const testsupport::TempFolder dir("dc_prefs");
  fs::create_directories(dir.Path());
  const fs::path file = dir.Path() / "prefs.sqlite";
  testsupport::LogCapture log;
  // Both rounds can fall within the same second, when the stamp alone would give two copies the
  // same name. The optional number after the stamp keeps them apart.
  for (const char* garbage : {"first garbage file....", "second garbage file..."}) {
    { auto store = PreferencesStore::Open(dir.Path().string()); }
    WriteAll(file, garbage);
    // Side files left from the good store would belong to other contents. Removing one that is not
    // there is no error.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    PreferencesStore::Open(dir.Path().string());
  }
  std::vector<std::string> contents;
  for (const std::string& name : AsideFiles(dir.Path())) contents.push_back(ReadAll(dir.Path() / name));
  // Sorted by content, so the check does not depend on how the copies were named.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage file....", "second garbage file..."}));
}

TEST(PreferencesStore, AWriteThatCannotCommitLogsAndLeavesTheOldValue) {
  const testsupport::TempFolder dir("dc_prefs");
  auto store = PreferencesStore::Open(dir.Path().string());
  store->SetInt("Coin", 10);
  RawDb locker(dir.Path() / "prefs.sqlite");
  // BEGIN IMMEDIATE takes the write lock without writing a thing. In WAL mode readers carry on, so
  // the store can still read Coin while its write is turned away.
  ASSERT_EQ(locker.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

  testsupport::LogCapture log;
  store->SetInt("Coin", 20);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coin"));
  EXPECT_EQ(store->GetInt("Coin"), 10);

  ASSERT_EQ(locker.Exec("COMMIT"), SQLITE_OK);
  store->SetInt("Coin", 30);
  EXPECT_EQ(store->GetInt("Coin"), 30);
  // Still one error: once the lock is gone the same store writes again without a complaint.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(PreferencesStore, CurrentFallsBackToMemoryWithOneWarning) {
  // The current store is shared by the whole process, so one left behind by another test is
  // dropped first.
  PreferencesStore::ResetCurrent();
  {
    testsupport::LogCapture log;
    PreferencesStore::Current().SetInt("k", 1);
    EXPECT_EQ(PreferencesStore::Current().GetInt("k"), 1);
    // Current() was called twice, but just the call that created the fallback may warn.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  auto installed = PreferencesStore::OpenInMemory();
  installed->SetInt("k", 2);
  // Taken before the move, after which installed is empty and could not be compared.
  PreferencesStore* raw = installed.get();
  PreferencesStore::SetCurrent(std::move(installed));
  EXPECT_EQ(&PreferencesStore::Current(), raw);
  EXPECT_EQ(PreferencesStore::Current().GetInt("k"), 2);

  PreferencesStore::ResetCurrent();
  testsupport::LogCapture log;
  // The key set earlier must be gone, as a reset drops the store and the next use starts with an
  // empty one. It also warns anew.
  EXPECT_FALSE(PreferencesStore::Current().HasKey("k"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  PreferencesStore::ResetCurrent();
}

}  // namespace

namespace {

// A FIFO nobody writes to would block SQLite's open for ever; the player must still start.
TEST(PreferencesStore, SomethingOtherThanAFileInItsPlaceFallsBackToMemory) {
  struct Case {
    const char* name;
    const char* kind;
  };
  // The third case leaves the main file's place free and blocks the WAL's name instead, which must
  // be noticed as well.
  for (const Case& c : {Case{"prefs.sqlite", "fifo"}, Case{"prefs.sqlite", "dir"}, Case{"prefs.sqlite-wal", "fifo"}}) {
    const testsupport::TempFolder dir("dc_prefs");
    fs::create_directories(dir.Path());
    const fs::path path = dir.Path() / c.name;
    if (std::string(c.kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    testsupport::LogCapture log;
    auto store = PreferencesStore::Open(dir.Path().string());
    // An empty path is the mark of a store without a file.
    EXPECT_EQ(store->Path(), "") << c.name << " " << c.kind;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name << " " << c.kind;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.kind) == "fifo" ? "(a FIFO)" : "(a directory)")) << c.name;
    store->SetInt("Coin", 4);
    EXPECT_EQ(store->GetInt("Coin"), 4);
    // Writes to the fallback succeed and must not repeat the report made at opening.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// Root writes through any permission, so the check runs as an unprivileged user where it can. A
// folder we may not write leaves no room for the journal, so its file is no more ours to write.
TEST(PreferencesStore, AReadOnlyFileOrFolderIsReportedOnceAndTheSessionKeepsTheProfileInMemory) {
  for (const bool folder : {false, true}) {
    const testsupport::TempFolder temp("dc_prefs");
    // The child may run as another user: it makes the data folder itself, so it owns it.
    fs::permissions(temp.Path(), fs::perms::all);
    const fs::path data = temp / "data";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group is changed first, because a process that has given up root may no longer change
      // its group.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
      {
        // The first store is closed before the permissions change, so the next one meets them at
        // its own open and not through a connection made earlier.
        auto store = PreferencesStore::Open(data.string());
        store->SetInt("Coin", 5);
      }
      const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
      // A folder has to keep its exec bits, or the file in it could not be reached even for
      // reading.
      const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
      fs::permissions(folder ? data : data / "prefs.sqlite", folder ? readOnly | exec : readOnly);
      // A failed EXPECT in the child would not reach the parent's test result, so the checks set
      // bits that travel in the exit status. A status of 6, for example, is 2 + 4: the saved value
      // was not read, and the new ones did not read back.
      int failed = 0;
      {
        testsupport::LogCapture log;
        auto store = PreferencesStore::Open(data.string());
        // A read-only folder is said as such, the profile's own line would only repeat it.
        if (log.Count(LogLevel::Error) != 1 ||
            !log.Contains(LogLevel::Error, folder ? "is not writable" : "are read-only"))
          failed |= 1;
        if (store->GetInt("Coin") != 5) failed |= 2;
        // These writes have to succeed in memory, so that the session reads back 7 although the
        // file keeps 5.
        store->SetInt("Coin", 7);
        store->SetString("Name", "x");
        if (store->GetInt("Coin") != 7 || store->GetString("Name") != "x") failed |= 4;
        if (log.Count(LogLevel::Error) != 1) failed |= 8;
      }
      // A new store starts from the file again. Reading 5 shows that the 7 stayed in memory.
      if (PreferencesStore::Open(data.string())->GetInt("Coin") != 5) failed |= 16;
      // Files cannot be deleted from a folder without write permission, so the owner's rights are
      // restored before the folder is cleaned up.
      fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
      ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked first, since WEXITSTATUS has a meaning only for a process that ended by exiting.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << (folder ? "folder" : "file")
                                      << ": failed checks (bits): " << WEXITSTATUS(status);
  }
}

TEST(PreferencesStore, StoredIntegersBeyondTheIntRangeReadTheDefaultWithOneWarning) {
  const testsupport::TempFolder dir("dc_prefs");
  auto store = PreferencesStore::Open(dir.Path().string());
  // The rows are created through the store, so they carry the right kind; the raw updates below
  // change just the values.
  store->SetInt("CurrentLevel", 1);
  store->SetInt("Below", 1);
  store->SetInt("Edge", 1);
  {
    RawDb raw(dir.Path() / "prefs.sqlite");
    // This is 2 to the power of 40, whose low 32 bits are zero. A plain cut to int would give 0
    // and not the default.
    ASSERT_EQ(raw.Exec("UPDATE preferences SET value = 1099511627776 WHERE key = 'CurrentLevel'"), SQLITE_OK);
    // One below the smallest int, where the cut would wrap round to 2147483647. The largest int on
    // the next line is still in range and must be read as it is.
    ASSERT_EQ(raw.Exec("UPDATE preferences SET value = -2147483649 WHERE key = 'Below'"), SQLITE_OK);
    ASSERT_EQ(raw.Exec("UPDATE preferences SET value = 2147483647 WHERE key = 'Edge'"), SQLITE_OK);
  }
  testsupport::LogCapture log;
  EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store->GetInt("Below", -5), -5);
  EXPECT_EQ(store->GetInt("Edge"), std::numeric_limits<int>::max());
  // CurrentLevel was read twice but warned once; the other warning is for Below, and Edge gives
  // none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"CurrentLevel\" holds 1099511627776, beyond the int range; using 1"));
}

}  // namespace

namespace {

// A type of its own, so the catch blocks in the tests below cannot swallow an unrelated exception.
struct Thrown {};

}  // namespace

TEST(PreferencesStoreTransaction, WritesReadBackAtOnceAndReachTheFileTogetherWhenTheOutermostScopeEnds) {
  const testsupport::TempFolder dir("dc_prefs");
  auto store = PreferencesStore::Open(dir.Path().string());
  // A separate connection sees committed data only, which makes it the witness for when the writes
  // reach the file.
  auto other = PreferencesStore::Open(dir.Path().string());
  store->SetInt("Coin", 200);
  {
    PreferencesStore::Transaction outer(*store);
    store->SetInt("Coin", 150);
    {
      PreferencesStore::Transaction inner(*store);
      store->SetString("DailyCountReward", "01/04/2027 00:00:00");
      store->SetFloat("totalrevenuetime", 0.5f);
    }
    // The store itself already sees its uncommitted writes, while other, two lines on, still reads
    // 200.
    EXPECT_EQ(store->GetInt("Coin"), 150);
    EXPECT_EQ(store->GetString("DailyCountReward"), "01/04/2027 00:00:00");
    EXPECT_EQ(other->GetInt("Coin"), 200) << "an inner scope's end commits nothing";
    EXPECT_FALSE(other->HasKey("DailyCountReward"));
  }
  EXPECT_EQ(other->GetInt("Coin"), 150);
  EXPECT_EQ(other->GetString("DailyCountReward"), "01/04/2027 00:00:00");
  EXPECT_FLOAT_EQ(other->GetFloat("totalrevenuetime"), 0.5f);
}

TEST(PreferencesStoreTransaction, AScopeLeftByAnExceptionTakesBackItsOwnWrites) {
  const testsupport::TempFolder dir("dc_prefs");
  auto store = PreferencesStore::Open(dir.Path().string());
  store->SetInt("Coin", 200);
  try {
    // Unwinding destroys action before the catch block is entered, so the writes are already taken
    // back when the test goes on.
    PreferencesStore::Transaction action(*store);
    store->SetInt("Coin", 100);
    store->SetInt("PrincessVipPass", 1);
    throw Thrown{};
  } catch (const Thrown&) {
  }
  EXPECT_EQ(store->GetInt("Coin"), 200);
  EXPECT_FALSE(store->HasKey("PrincessVipPass"));

  {
    PreferencesStore::Transaction outer(*store);
    store->SetInt("Coin", 160);
    try {
      PreferencesStore::Transaction inner(*store);
      // This write alone is undone. Coin, set in the outer scope before it, and sortTool, set
      // after it, are committed when outer ends.
      store->SetInt("slipTool", 3);
      throw Thrown{};
    } catch (const Thrown&) {
    }
    EXPECT_FALSE(store->HasKey("slipTool"));
    store->SetInt("sortTool", 1);
  }
  auto reopened = PreferencesStore::Open(dir.Path().string());
  EXPECT_EQ(reopened->GetInt("Coin"), 160);
  EXPECT_EQ(reopened->GetInt("sortTool"), 1);
  EXPECT_FALSE(reopened->HasKey("slipTool"));
}

TEST(PreferencesStoreTransaction, AProcessKilledInsideAScopeLeavesNoneOfItsWrites) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "killed after the scope" : "killed inside the scope");
    const testsupport::TempFolder dir("dc_prefs");
    // The temporary store is closed at the end of this statement, before the fork, as an open
    // SQLite connection must not be carried into a child process.
    PreferencesStore::Open(dir.Path().string())->SetInt("Coin", 5200);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = PreferencesStore::Open(dir.Path().string());
      {
        PreferencesStore::Transaction action(*store);
        store->SetInt("Coin", 200);
        store->SetInt("PrincessVipPass", 1);
        // SIGKILL cannot be caught, so neither the scope's destructor nor a rollback runs. The
        // next open has to disregard the unfinished transaction by itself.
        if (!finish) std::raise(SIGKILL);
      }
      // Reached once the scope has committed, with the store still open, so the writes must
      // survive without a proper close.
      std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = PreferencesStore::Open(dir.Path().string());
    EXPECT_EQ(store->GetInt("Coin"), finish ? 200 : 5200);
    // PrincessVipPass did not exist before the scope, so 0 here is the default for an absent key.
    EXPECT_EQ(store->GetInt("PrincessVipPass"), finish ? 1 : 0);
  }
}

TEST(PreferencesStoreTransaction, ARefusedCommitIsOneErrorAndTheSessionKeepsItsValuesInMemory) {
  const testsupport::TempFolder dir("dc_prefs");
  bool refuse = false;
  // The callback reads refuse by reference, so the test can make syncs fail and work again while
  // the store stays open. fault is declared before store and thus outlives it.
  reliability::SyncFault fault([&refuse](int) { return refuse ? SQLITE_IOERR_FSYNC : SQLITE_OK; });
  auto store = PreferencesStore::Open(dir.Path().string());
  store->SetInt("Coin", 5200);
  {
    testsupport::LogCapture log;
    refuse = true;
    {
      // The commit is tried when this scope ends, so refuse has to stay true until after the
      // closing brace.
      PreferencesStore::Transaction action(*store);
      store->SetInt("Coin", 200);
      store->SetString("PrincessPassTime", "01/25/2027 00:00:00");
    }
    refuse = false;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not commit preferences"));
    // Unlike a scope left by an exception, a refused commit does not take its values back: the
    // session keeps 200, not 5200.
    EXPECT_EQ(store->GetInt("Coin"), 200);
    EXPECT_EQ(store->GetString("PrincessPassTime"), "01/25/2027 00:00:00");
    store->SetInt("Heart", 3);
    EXPECT_EQ(store->GetInt("Heart"), 3);
    // The empty path shows that the store has let go of its file, so Heart above was a write to
    // memory, though syncs work again by then.
    EXPECT_EQ(store->Path(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  // A failed sync leaves it open whether the disk got the commit; it got all of it or none.
  auto reopened = PreferencesStore::Open(dir.Path().string());
  // Compares two yes-or-no answers. 200 with the key, or 5200 without it, passes; 200 without the
  // key would be half a commit and fails.
  EXPECT_EQ(reopened->GetInt("Coin") == 200, reopened->HasKey("PrincessPassTime")) << reopened->GetInt("Coin");
  EXPECT_FALSE(reopened->HasKey("Heart")) << "later writes stay in memory too";
}
