#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reliability/PlayerProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

// What the player says about a faulty data folder, against what it says over a healthy one in
// the same state: each fault adds exactly one clear line, and nothing else.
namespace {

namespace fs = std::filesystem;
using reliability::PlayerProcess;

constexpr uid_t kNobody = 65534;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// The warnings and errors of a run, its data folder's path made neutral. The outcome of the web
// lookups is left out: without a settings file (a folder that cannot be made has none) they go
// to the built-in addresses, which the test run refuses.
std::vector<std::string> Complaints(const std::string& output, const fs::path& root) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[warning]", 0) != 0 && line.rfind("[error]", 0) != 0) continue;
    if (line.find("web request failed:") != std::string::npos) continue;
    for (auto at = line.find(root.string()); at != std::string::npos; at = line.find(root.string()))
      line.replace(at, root.string().size(), "<root>");
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> Added(const std::vector<std::string>& faulty, const std::vector<std::string>& healthy) {
  std::vector<std::string> added;
  std::set_difference(faulty.begin(), faulty.end(), healthy.begin(), healthy.end(), std::back_inserter(added));
  return added;
}

struct Fault {
  const char* name;
  bool firstLaunch;     // the fault meets a first launch rather than an earlier profile
  bool asOrdinaryUser;  // permissions mean nothing to root
  // Damages the folder at `data` (under `root`); returns the folder the player is given.
  std::function<fs::path(const fs::path& root, const fs::path& data)> damage;
  const char* line;  // what the one added line says
};

std::string RunPlayer(const fs::path& root, const fs::path& data, bool asOrdinaryUser, const char* logName) {
  std::optional<uid_t> user;
  if (asOrdinaryUser && ::geteuid() == 0) {
    std::error_code ec;
    ::chown(root.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    user = kNobody;
  }
  const fs::path log = root.parent_path() / logName;
  const auto code = PlayerProcess::Run({data, log, 300, user}, std::chrono::seconds(240));
  const std::string output = reliability::ReadText(log);
  EXPECT_EQ(code, 0) << output;
  return output;
}

class DataFolderMessagesTest : public ::testing::TestWithParam<Fault> {};

TEST_P(DataFolderMessagesTest, EachFaultIsOneClearLine) {
  const Fault& f = GetParam();
  const testsupport::TempFolder dir("dc_rel_messages");
  // Same folder layout for both, so their lines compare once the root is made neutral.
  const fs::path healthyRoot = dir / "healthy" / "root", faultyRoot = dir / "faulty" / "root";
  for (const fs::path& root : {healthyRoot, faultyRoot}) {
    testsupport::WriteTestServices(root / "data");
    std::ofstream(root / "data" / "remote_config.json") << R"({"ads_interval": "45"})";
    if (!f.firstLaunch) {
      ASSERT_EQ(PlayerProcess::Run({root / "data", root.parent_path() / "first.log", 200, {}}), 0);
      ASSERT_TRUE(fs::exists(root / "data" / "remote_config_active.json"))
          << "the earlier launch ended its fetch cycle";
    } else {
      fs::remove_all(root / "data");
    }
  }
  const auto healthy =
      Complaints(RunPlayer(healthyRoot, healthyRoot / "data", f.asOrdinaryUser, "healthy.log"), healthyRoot);
  const fs::path given = f.damage(faultyRoot, faultyRoot / "data");
  const std::string output = RunPlayer(faultyRoot, given, f.asOrdinaryUser, "faulty.log");
  std::error_code ec;  // so the folder can be removed; one that was never made is no matter
  for (const fs::path& root : {faultyRoot, faultyRoot / "data"})
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);

  const auto added = Added(Complaints(output, faultyRoot), healthy);
  ASSERT_EQ(added.size(), 1u) << output;
  EXPECT_NE(added.front().find(f.line), std::string::npos) << added.front();
}

const Fault kFaults[] = {
    {"DamagedRemoteConfig", false, false,
     [](const fs::path&, const fs::path& data) {
       std::ofstream(data / "remote_config.json", std::ios::trunc) << "{broken";
       return data;
     },
     "remote configuration fetch failed: <root>/data/remote_config.json: "},
    {"ConsentAsDirectory", false, false,
     [](const fs::path&, const fs::path& data) {
       fs::remove(data / "consent.json");
       fs::create_directory(data / "consent.json");
       return data;
     },
     "consent answer unreadable (<root>/data/consent.json: a directory)"},
    {"ConsentUnreadable", false, true,
     [](const fs::path&, const fs::path& data) {
       fs::permissions(data / "consent.json", fs::perms::none);
       return data;
     },
     "consent answer unreadable (<root>/data/consent.json: Permission denied)"},
    {"ReadOnlyFolder", false, true,
     [](const fs::path&, const fs::path& data) {
       fs::permissions(data, kReadOnly);
       return data;
     },
     "data folder <root>/data is not writable"},
    {"FolderUnderAFile", true, false,
     [](const fs::path& root, const fs::path&) {
       std::ofstream(root / "file") << "x";
       return root / "file" / "data";
     },
     "data folder <root>/file/data cannot be created"},
    {"FolderInAReadOnlyParent", true, true,
     [](const fs::path& root, const fs::path& data) {
       fs::permissions(root, kReadOnly);
       return data;
     },
     "data folder <root>/data cannot be created"},
};

INSTANTIATE_TEST_SUITE_P(EveryFault, DataFolderMessagesTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

}  // namespace
