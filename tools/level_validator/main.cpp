// level_validator [--assets DIR] [KEY ...]: checks the level templates (every one by default) and
// prints each problem; the exit status is 1 when any template has one.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level_validator/LevelValidator.h"

int main(int argc, char** argv) {
  std::filesystem::path assets = DC_ASSETS_DIR;
  std::vector<std::string> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: level_validator [--assets DIR] [KEY ...]\n");
      return 0;
    } else {
      keys.push_back(arg);
    }
  }
  const auto reports =
      keys.empty() ? LevelValidator::ValidateCatalogue(assets) : LevelValidator::ValidateLevels(assets, keys);
  int failed = 0;
  for (const auto& report : reports) {
    std::printf("%s: %s\n", report.key.c_str(), report.Ok() ? "ok" : "REJECTED");
    for (const auto& problem : report.problems) std::printf("  - %s\n", problem.c_str());
    failed += report.Ok() ? 0 : 1;
  }
  if (reports.empty()) std::printf("no level template under %s\n", assets.string().c_str());
  return failed == 0 && !reports.empty() ? 0 : 1;
}
