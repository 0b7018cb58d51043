#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include "tests/reliability/PlayerProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

// Damaged and special files in the data folder, one at a time, under a profile from an earlier
// launch: the player still starts and plays 300 frames, says once what is wrong with the file,
// moves a damaged profile aside, and writes nothing outside the folder through a link.
namespace {

namespace fs = std::filesystem;
using reliability::PlayerProcess;

enum class Fault {
  Missing,
  Empty,
  Garbage,
  Truncated,
  ForeignDatabase,
  WrongSchema,
  Huge,
  Directory,
  Fifo,
  BrokenSymlink,
  SymlinkToDevZero,
  SymlinkOutside,
  Unreadable,
  ReadOnlyFile,
  ReadOnlyFolder
};

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::Missing: return "Missing";
    case Fault::Empty: return "Empty";
    case Fault::Garbage: return "Garbage";
    case Fault::Truncated: return "Truncated";
    case Fault::ForeignDatabase: return "ForeignDatabase";
    case Fault::WrongSchema: return "WrongSchema";
    case Fault::Huge: return "Huge";
    case Fault::Directory: return "Directory";
    case Fault::Fifo: return "Fifo";
    case Fault::BrokenSymlink: return "BrokenSymlink";
    case Fault::SymlinkToDevZero: return "SymlinkToDevZero";
    case Fault::SymlinkOutside: return "SymlinkOutside";
    case Fault::Unreadable: return "Unreadable";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::ReadOnlyFolder: return "ReadOnlyFolder";
  }
  return "?";
}

struct Case {
  const char* file;
  Fault fault;
};

constexpr uid_t kNobody = 65534;
bool AsRoot() { return ::geteuid() == 0; }

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string Garbage(std::size_t bytes) {
  std::mt19937 random(22);
  std::string text(bytes, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

// Remote values of the earlier launch and the server's current ones, so both files are in use.
constexpr const char* kRemote = R"({"ads_interval": "45", "duration_freeze": "12"})";
constexpr const char* kOutsideText = "a file of someone else's\n";

// The files the game reads or writes in its data folder. Written only: the journals, which are
// appended to, and the activated values' temporary, which replaces the file whole.
constexpr const char* kFiles[] = {"prefs.sqlite",
                                  "services.json",
                                  "remote_config.json",
                                  "remote_config_active.json",
                                  "remote_config_active.json.tmp",
                                  "consent.json",
                                  "analytics.jsonl",
                                  "attribution.jsonl"};
bool OnlyWritten(const std::string& file) {
  return file == "analytics.jsonl" || file == "attribution.jsonl" || file == "remote_config_active.json.tmp";
}
// Files the game only reads, or replaces whole by a rename: a read-only file of them is no fault.
bool ReadOrReplaced(const std::string& file) {
  return file == "services.json" || file == "remote_config.json" || file == "remote_config_active.json";
}

// How many lines name the file after the fault: the fault said once, or nothing when the file
// is still fine for its use.
int LinesNamingTheFile(const std::string& file, Fault fault) {
  const bool database = file == "prefs.sqlite";
  switch (fault) {
    case Fault::Missing:
    case Fault::ReadOnlyFolder: return 0;                             // the folder is named, not the file
    case Fault::Empty: return database || OnlyWritten(file) ? 0 : 1;  // an empty database is a new one
    case Fault::Garbage:
    case Fault::Huge: return OnlyWritten(file) ? 0 : 1;
    case Fault::ReadOnlyFile:
      // The consent answer of the earlier launch is kept, so it is never written again.
      return ReadOrReplaced(file) || file == "consent.json" ? 0 : 1;
    default: return 1;
  }
}

class DataFolderFaultTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    data_ = dir_.Path() / "data";
    testsupport::WriteTestServices(data_);
    Write(data_ / "remote_config.json", kRemote);
    // Long enough for the fetch cycle to activate on a loaded machine under a sanitizer.
    ASSERT_EQ(PlayerProcess::Run({data_, dir_.Path() / "first.log", 200, {}}), 0);
    ASSERT_TRUE(fs::exists(data_ / "prefs.sqlite"));
    ASSERT_TRUE(fs::exists(data_ / "remote_config_active.json"));
    ASSERT_TRUE(fs::exists(data_ / "consent.json"));
    fs::create_directories(outside_.parent_path());
    Write(outside_, kOutsideText);
  }

  void Damage(const fs::path& file, Fault fault) {
    const bool database = file.filename() == "prefs.sqlite";
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    // A leftover temporary is the name an intruder would take; it stands there for its faults.
    if (!fs::exists(file) && fault != Fault::Missing) Write(file, "{}");
    switch (fault) {
      case Fault::Missing: fs::remove(file); break;
      case Fault::Empty: Write(file, ""); break;
      case Fault::Garbage: Write(file, Garbage(4096)); break;
      case Fault::Truncated: {
        const std::string whole = reliability::ReadText(file);
        Write(file, whole.substr(0, whole.size() / 2 + 7));
        break;
      }
      case Fault::ForeignDatabase:
        fs::remove(file);
        Sql(file, "CREATE TABLE songs (title TEXT, artist TEXT); INSERT INTO songs VALUES ('a', 'b');");
        break;
      case Fault::WrongSchema:
        fs::remove(file);
        if (database)
          Sql(file,
              "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('SessionCount', "
              "x'01');");
        else Write(file, R"([{"ads_interval": "45"}, 12, null])");
        break;
      case Fault::Huge: {
        // Sparse: a gigabyte that costs nothing on disk, headed by garbage.
        Write(file, Garbage(4096));
        fs::resize_file(file, database ? (std::uintmax_t{1} << 30) : 5u * 1024u * 1024u);
        break;
      }
      case Fault::Directory:
        fs::remove(file);
        fs::create_directory(file);
        break;
      case Fault::Fifo:
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
      case Fault::BrokenSymlink:
        fs::remove(file);
        fs::create_symlink(dir_.Path() / "gone" / file.filename(), file);
        break;
      case Fault::SymlinkToDevZero:
        fs::remove(file);
        fs::create_symlink("/dev/zero", file);
        break;
      case Fault::SymlinkOutside:
        fs::remove(file);
        fs::create_symlink(outside_, file);
        break;
      case Fault::Unreadable: fs::permissions(file, fs::perms::none); break;
      case Fault::ReadOnlyFile:
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
      case Fault::ReadOnlyFolder: break;  // after the ownership change below
    }
  }

  // Permissions mean nothing to root: such cases run the player as an ordinary user.
  std::optional<uid_t> PlayerUser(Fault fault) {
    const bool permissions =
        fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder || fault == Fault::Unreadable;
    if (!permissions || !AsRoot()) return std::nullopt;
    std::error_code ec;
    ::chown(dir_.Path().c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path(), ec))
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    return kNobody;
  }

  testsupport::TempFolder dir_{"dc_rel_fault"};
  fs::path data_;
  const fs::path outside_ = dir_.Path() / "elsewhere" / "someone.txt";
};

TEST_P(DataFolderFaultTest, StartsAndPlaysAndSaysOnceWhatIsWrong) {
  const Case c = GetParam();
  const fs::path file = data_ / c.file;
  const bool database = std::string(c.file) == "prefs.sqlite";
  Damage(file, c.fault);
  const auto found = fs::symlink_status(file).type();
  const std::optional<uid_t> user = PlayerUser(c.fault);
  if (c.fault == Fault::ReadOnlyFolder)
    fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  const fs::path log = dir_.Path() / "player.log";
  // A hang (a FIFO opened for reading or writing) never ends; a sanitizer build on a loaded
  // machine takes a while.
  ASSERT_EQ(PlayerProcess::Run({data_, log, 300, user}, std::chrono::seconds(240)), 0) << reliability::ReadText(log);
  fs::permissions(data_, fs::perms::owner_all, fs::perm_options::add);

  const std::string output = reliability::ReadText(log);
  EXPECT_EQ(static_cast<int>(reliability::LinesWith(output, c.file).size()), LinesNamingTheFile(c.file, c.fault))
      << output;
  EXPECT_EQ(reliability::LinesWith(output, "is not writable").size(), c.fault == Fault::ReadOnlyFolder ? 1u : 0u)
      << output;

  const bool corrupt =
      database && (c.fault == Fault::Garbage || c.fault == Fault::Truncated || c.fault == Fault::ForeignDatabase ||
                   c.fault == Fault::WrongSchema || c.fault == Fault::Huge);
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(data_))
    movedAside |= entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
  EXPECT_EQ(movedAside, corrupt);

  EXPECT_EQ(reliability::ReadText(outside_), kOutsideText) << "written through a link";
  EXPECT_FALSE(fs::exists(dir_.Path() / "gone")) << "created through a dangling link";
  // What is not ours stays as found; the activated values alone are renamed over whatever stands there.
  const bool special = c.fault == Fault::Directory || c.fault == Fault::Fifo || c.fault == Fault::BrokenSymlink ||
                       c.fault == Fault::SymlinkToDevZero || c.fault == Fault::SymlinkOutside;
  if (special && std::string(c.file) != "remote_config_active.json") {
    EXPECT_EQ(fs::symlink_status(file).type(), found);
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const char* file : kFiles) {
    for (int f = 0; f <= static_cast<int>(Fault::ReadOnlyFolder); ++f) {
      const auto fault = static_cast<Fault>(f);
      // Damaged contents matter only where the game reads.
      const bool content = fault == Fault::Truncated || fault == Fault::ForeignDatabase || fault == Fault::WrongSchema;
      if (content && OnlyWritten(file)) continue;
      cases.push_back({file, fault});
    }
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string file = info.param.file;
  for (char& ch : file)
    if (ch == '.') ch = '_';
  return file + "_" + Name(info.param.fault);
}

INSTANTIATE_TEST_SUITE_P(EveryFileAndFault, DataFolderFaultTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
