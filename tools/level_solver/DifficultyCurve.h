#pragma once
#include <string>
#include <vector>

#include "tools/level_solver/LevelSolver.h"

// What the measured difficulty of the shipped templates must show, band by band of 20 levels from
// level 1: each band harder on average than the one before, the designed difficulty and the
// measured one in the same order within a band, and every level announced as hard measuring
// clearly above the levels around it (so the level after it measures below it).
struct DifficultyCurve {
  static constexpr int kFirst = 1;
  static constexpr int kBand = 20;
  // How far a hard level must measure above each neighbour.
  static constexpr float kHardMargin = 0.05f;
  // Least rank correlation of designed and measured difficulty within a band.
  static constexpr float kLeastRankAgreement = 0.5f;
  // Faults found among the plain templates of `reports` (A/B variants are ignored); empty when the
  // curve holds. Levels missing from the reports are skipped.
  static std::vector<std::string> Faults(const std::vector<LevelSolver::Report>& reports);
  // Spearman's rank correlation of two equally long series (ties share their mean rank); 0 when
  // either series has no spread.
  static float RankCorrelation(const std::vector<float>& a, const std::vector<float>& b);
};
