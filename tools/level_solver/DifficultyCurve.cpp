#include "tools/level_solver/DifficultyCurve.h"

#include <fmt/format.h>

#include <map>

std::vector<std::string> DifficultyCurve::Faults(const std::vector<LevelSolver::Report>& reports) {
  std::map<int, const LevelSolver::Report*> plain;
  for (const auto& r : reports) {
    std::string suffix;
    const int level = LevelSolver::LevelNumber(r.key, &suffix);
    if (level >= kFirst && suffix.empty()) plain[level] = &r;
  }
  std::vector<std::string> faults;
  std::map<int, std::pair<float, int>> bands;
  for (const auto& [level, r] : plain) {
    auto& [sum, count] = bands[(level - kFirst) / kBand];
    sum += r->measuredDifficulty;
    ++count;
  }
  float previous = -1.f;
  for (const auto& [band, total] : bands) {
    const float mean = total.first / static_cast<float>(total.second);
    if (previous >= 0.f && mean <= previous)
      faults.push_back(fmt::format("levels {}-{} measure {:.3f} on average, not above the band before ({:.3f})",
                                   kFirst + band * kBand, kFirst + band * kBand + kBand - 1, mean, previous));
    previous = mean;
  }
  for (const auto& [level, r] : plain) {
    if (!r->warning) continue;
    for (int neighbour : {level - 1, level + 1}) {
      auto it = plain.find(neighbour);
      if (it == plain.end() || it->second->warning) continue;
      if (r->measuredDifficulty <= it->second->measuredDifficulty)
        faults.push_back(fmt::format("hard level {} measures {:.3f}, not above level {} ({:.3f})", level,
                                     r->measuredDifficulty, neighbour, it->second->measuredDifficulty));
    }
  }
  return faults;
}
