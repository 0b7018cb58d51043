/*
 * Checks solver reports against the expected rise in difficulty and returns one sentence per
 * departure. Faults first keeps one report per plain level, sorted by number, then groups these
 * into bands for the averages and the rank agreement, and last compares hard levels with their
 * direct neighbours, across band borders too. RankCorrelation turns both series into ranks and
 * takes the linear correlation of those.
 */
#include "tools/level_solver/DifficultyCurve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

// Ranks count from 0 and a run of equal values shares the mean of its positions: {3, 1, 3} sorts
// as 1, 3, 3 and gives {1.5, 0, 1.5}.
std::vector<float> Ranks(const std::vector<float>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<float> ranks(values.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    const float mean = static_cast<float>(i + j) / 2.f;
    for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
    i = j + 1;
  }
  return ranks;
}

}  // namespace

float DifficultyCurve::RankCorrelation(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.size() < 2) return 0.f;
  const std::vector<float> ra = Ranks(a), rb = Ranks(b);
  const float n = static_cast<float>(a.size());
  const float ma = std::accumulate(ra.begin(), ra.end(), 0.f) / n;
  const float mb = std::accumulate(rb.begin(), rb.end(), 0.f) / n;
  float cov = 0.f, va = 0.f, vb = 0.f;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    cov += (ra[i] - ma) * (rb[i] - mb);
    va += (ra[i] - ma) * (ra[i] - ma);
    vb += (rb[i] - mb) * (rb[i] - mb);
  }
  // A series of equal values has zero variance, which would divide by zero.
  return va > 0.f && vb > 0.f ? cov / std::sqrt(va * vb) : 0.f;
}

std::vector<std::string> DifficultyCurve::Faults(const std::vector<LevelSolver::Report>& reports) {
  std::map<int, const LevelSolver::Report*> plain;
  for (const auto& r : reports) {
    std::string suffix;
    const int level = LevelSolver::LevelNumber(r.key, &suffix);
    // LevelNumber gives 0 for a key that names no level, so the kFirst test drops it.
    if (level >= kFirst && suffix.empty()) plain[level] = &r;
  }
  std::vector<std::string> faults;
  std::map<int, std::vector<const LevelSolver::Report*>> bands;
  // Levels 1 to 20 fall into band 0, level 21 into band 1. A band without reports gets no entry,
  // so the next one is compared with the nearest earlier band present.
  for (const auto& [level, r] : plain) bands[(level - kFirst) / kBand].push_back(r);
  float previous = -1.f;
  for (const auto& [band, members] : bands) {
    const int first = kFirst + band * kBand, last = first + kBand - 1;
    std::vector<float> designed, measured;
    for (const auto* r : members) {
      designed.push_back(static_cast<float>(r->designedDifficulty));
      measured.push_back(r->measuredDifficulty);
    }
    const float mean = std::accumulate(measured.begin(), measured.end(), 0.f) / static_cast<float>(measured.size());
    if (previous >= 0.f && mean <= previous)
      faults.push_back(fmt::format("levels {}-{} measure {:.3f} on average, not above the band before ({:.3f})", first,
                                   last, mean, previous));
    // Taken over even after a fault: averages of 0.30, 0.25 and 0.28 report only the second band.
    previous = mean;
    // A band whose design does not rank its levels has nothing to agree with.
    const bool ranked = std::adjacent_find(designed.begin(), designed.end(), std::not_equal_to<>()) != designed.end();
    if (ranked) {
      const float rho = RankCorrelation(designed, measured);
      // Measurements that are all equal correlate as 0 and are therefore reported.
      if (rho < kLeastRankAgreement)
        faults.push_back(
            fmt::format("levels {}-{}: designed and measured difficulty agree in rank by {:.2f} only (at least {:.2f})",
                        first, last, rho, kLeastRankAgreement));
    }
  }
  for (const auto& [level, r] : plain) {
    if (!r->warning) continue;
    for (int neighbour : {level - 1, level + 1}) {
      auto it = plain.find(neighbour);
      if (it == plain.end() || it->second->warning) continue;
      // Beside a neighbour at 0.40, a hard level at 0.43 is reported, since it needs about 0.45.
      if (r->measuredDifficulty < it->second->measuredDifficulty + kHardMargin)
        faults.push_back(fmt::format("hard level {} measures {:.3f}, not clearly above level {} ({:.3f})", level,
                                     r->measuredDifficulty, neighbour, it->second->measuredDifficulty));
    }
  }
  return faults;
}
