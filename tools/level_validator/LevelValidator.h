#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Rejects level templates that would break play: no dragon, no target box, no box or no usable
// slot, a box whose arrow meets no path collider, boxes that block each other for good, colours
// out of range, a single-dragon level whose princess has no stops, board actors off the portrait
// screen, and anything the template's build itself complains about.
class LevelValidator {
 public:
  struct Report {
    std::string key;
    std::vector<std::string> problems;
    bool Ok() const { return problems.empty(); }
  };

  // Every template of the catalogue (levels/*.json) under `assetsDir`, in key order. Runs its own
  // headless world; the assets root is restored afterwards.
  static std::vector<Report> ValidateCatalogue(const std::filesystem::path& assetsDir);
  // The templates named by `keys` under `assetsDir`; an unknown key is reported as a problem.
  static std::vector<Report> ValidateLevels(const std::filesystem::path& assetsDir,
                                            const std::vector<std::string>& keys);
};
