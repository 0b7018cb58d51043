#pragma once
#include <string>
#include <vector>

#include "tools/level_solver/LevelSolver.h"

// What the measured difficulty of the shipped templates must show: a rise from one band of 20
// levels to the next, and every level announced as hard measuring harder than the levels around it.
struct DifficultyCurve {
  static constexpr int kFirst = 11;
  static constexpr int kBand = 20;
  // Faults found among the plain templates of `reports` (A/B variants are ignored); empty when the
  // curve holds. Levels missing from the reports are skipped.
  static std::vector<std::string> Faults(const std::vector<LevelSolver::Report>& reports);
};
