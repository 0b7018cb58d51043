/*
 * Times 1000 evaluations of a spline's position, of its tangent and of an animation curve, each
 * spread evenly over 0 to 1. The inputs are built outside the timed loops.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Spline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

engine::Spline TwelveKnotPath() {
  std::vector<engine::Vector3> knots;
  for (int i = 0; i < 12; ++i) {
    // A zigzag with uneven sides: knot 4 is at x -3 + 0.4 = -2.6 and y 8 - 5.6 = 2.4.
    float x = (i % 2 == 0 ? -3.f : 3.f) + 0.4f * static_cast<float>(i % 3);
    knots.push_back({x, 8.f - 1.4f * static_cast<float>(i), 0});
  }
  return engine::Spline(knots);
}

// A level's worth of dragon nodes: position and tangent queries spread along one path.
void BM_Spline1000Evaluations(benchmark::State& state) {
  engine::Spline path = TwelveKnotPath();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // The step of 1/999 puts the last query at about 1, so both ends are covered; DoNotOptimize
      // keeps the unused result from being dropped.
      benchmark::DoNotOptimize(path.EvaluatePosition(static_cast<float>(i) * (1.f / 999.f)));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Spline1000Evaluations)->Unit(benchmark::kMicrosecond);

void BM_Spline1000Tangents(benchmark::State& state) {
  engine::Spline path = TwelveKnotPath();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(path.EvaluateTangent(static_cast<float>(i) * (1.f / 999.f)));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Spline1000Tangents)->Unit(benchmark::kMicrosecond);

void BM_Curve1000Evaluations(benchmark::State& state) {
  // Four keys at uneven distances: 0, 0.3, 0.7 and 1.
  engine::AnimationCurve curve({{0, 1, 0, -2}, {0.3f, 0.4f, -1, -1}, {0.7f, 0.2f, 0, 0}, {1, 0.6f, 1, 0}});
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(curve.Evaluate(static_cast<float>(i) * (1.f / 999.f)));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Curve1000Evaluations)->Unit(benchmark::kMicrosecond);

}  // namespace
