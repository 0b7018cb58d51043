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
// and moves a damaged profile aside.
namespace {

namespace fs = std::filesystem;
using reliability::PlayerProcess;

enum class Fault {
  Garbage, Truncated, ForeignDatabase, WrongSchema, Directory, Fifo, BrokenSymlink, ReadOnlyFile, ReadOnlyFolder, Oversized
};

const char* Name(Fault fault) {
  switch (fault) {
    case Fault::Garbage: return "Garbage";
    case Fault::Truncated: return "Truncated";
    case Fault::ForeignDatabase: return "ForeignDatabase";
    case Fault::WrongSchema: return "WrongSchema";
    case Fault::Directory: return "Directory";
    case Fault::Fifo: return "Fifo";
    case Fault::BrokenSymlink: return "BrokenSymlink";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::ReadOnlyFolder: return "ReadOnlyFolder";
    case Fault::Oversized: return "Oversized";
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

class DataFolderFaultTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    data_ = dir_.Path() / "data";
    testsupport::WriteTestServices(data_);
    Write(data_ / "remote_config.json", kRemote);
    ASSERT_EQ(PlayerProcess::Run({data_, dir_.Path() / "first.log", 60, {}}), 0);
    ASSERT_TRUE(fs::exists(data_ / "prefs.sqlite"));
    ASSERT_TRUE(fs::exists(data_ / "remote_config_active.json"));
  }

  void Damage(const fs::path& file, Fault fault) {
    const bool database = file.filename() == "prefs.sqlite";
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    switch (fault) {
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
        if (database) Sql(file, "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('SessionCount', x'01');");
        else Write(file, R"([{"ads_interval": "45"}, 12, null])");
        break;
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
      case Fault::ReadOnlyFile: fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); break;
      case Fault::ReadOnlyFolder: break;  // after the ownership change below
      case Fault::Oversized: {
        // Sparse: a gigabyte that costs nothing on disk, headed by garbage.
        Write(file, Garbage(4096));
        fs::resize_file(file, database ? (std::uintmax_t{1} << 30) : 5u * 1024u * 1024u);
        break;
      }
    }
  }

  // Read-only means nothing to root: such cases run the player as an ordinary user.
  std::optional<uid_t> PlayerUser(Fault fault) {
    const bool readOnly = fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder;
    if (!readOnly || !AsRoot()) return std::nullopt;
    std::error_code ec;
    ::chown(dir_.Path().c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path(), ec))
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    return kNobody;
  }

  testsupport::TempFolder dir_{"dc_rel_fault"};
  fs::path data_;
};

TEST_P(DataFolderFaultTest, StartsAndPlaysAndSaysOnceWhatIsWrong) {
  const Case c = GetParam();
  const fs::path file = data_ / c.file;
  const bool database = std::string(c.file) == "prefs.sqlite";
  Damage(file, c.fault);
  const std::optional<uid_t> user = PlayerUser(c.fault);
  if (c.fault == Fault::ReadOnlyFolder)
    fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  const fs::path log = dir_.Path() / "player.log";
  // A hang (a FIFO opened for reading) never ends; a sanitizer build on a loaded machine takes a while.
  ASSERT_EQ(PlayerProcess::Run({data_, log, 300, user}, std::chrono::seconds(240)), 0) << reliability::ReadText(log);
  fs::permissions(data_, fs::perms::owner_all, fs::perm_options::add);

  const std::string output = reliability::ReadText(log);
  // Files the game only reads stay usable when read-only, and the activated values are replaced
  // whole, so a read-only file of them is no fault either; every other case is named exactly once.
  const bool onlyRead = !database && std::string(c.file) != "remote_config_active.json";
  const bool usable = !database && (c.fault == Fault::ReadOnlyFile || (c.fault == Fault::ReadOnlyFolder && onlyRead));
  const auto named = reliability::LinesWith(output, c.file);
  EXPECT_EQ(named.size(), usable ? 0u : 1u) << output;

  const bool corrupt = database && (c.fault == Fault::Garbage || c.fault == Fault::Truncated ||
                                    c.fault == Fault::ForeignDatabase || c.fault == Fault::WrongSchema ||
                                    c.fault == Fault::Oversized);
  bool movedAside = false;
  for (const auto& entry : fs::directory_iterator(data_))
    movedAside |= entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
  EXPECT_EQ(movedAside, corrupt);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const char* file : {"prefs.sqlite", "services.json", "remote_config.json", "remote_config_active.json"})
    for (int f = 0; f <= static_cast<int>(Fault::Oversized); ++f) cases.push_back({file, static_cast<Fault>(f)});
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
