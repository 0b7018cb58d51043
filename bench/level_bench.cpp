// The shipped levels as the player runs them: whole levels headless (simulated seconds per wall
// second), frames through the software rasteriser, the heaviest template's frame, and heap
// allocations per frame in steady play.
#include "AllocationCounter.h"
#include "bench/GameWorld.h"
#include "engine/render/SoftwareRenderBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kHeaviestLevel = 10;
constexpr float kLevelLimitSeconds = 300.f;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// CPU time of this thread: on a loaded machine it moves far less than the wall clock.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole level from its first frame to the outcome, tapping a box every half second like the
// flow tests; the entry through LOAD and HOME is not timed.
void BM_HeadlessLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double simulated = 0, wall = 0, cpu = 0;
  int won = 0, ended = 0;
  for (auto _ : state) {
    bench::GameWorld world;
    engine::Renderer::Get().SetHeadless(true);  // as the solver and the headless player run
    if (!world.EnterLevel(level)) {
      state.SkipWithError("the level never became ready");
      return;
    }
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    int round = 0;
    while (!world.Ended() && round < static_cast<int>(kLevelLimitSeconds * 2)) world.PlayRound(round++);
    const double seconds = Seconds(Clock::now() - start);
    cpu += ThreadCpuSeconds() - cpuStart;
    state.SetIterationTime(seconds);
    wall += seconds;
    simulated += round * 30 / 60.0;
    won += world.Won();
    ended += world.Ended();
  }
  state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["won"] = won;
  state.counters["ended"] = ended;
}
// The shipped ten, then the slowest generated level of a sweep over levels 11-200 (several
// within a few per cent of it: 78, 88, 91, 114, 160).
constexpr int kSlowestGeneratedLevel = 53;
BENCHMARK(BM_HeadlessLevel)
    ->DenseRange(1, 10)
    ->Arg(kSlowestGeneratedLevel)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Frames of a level in play through the software rasteriser at 720 x 1280, boxes tapped as in
// BM_HeadlessLevel; the busiest frame is the one that matters on a phone without a GPU.
void BM_SoftwareLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bench::GameWorld world(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
  if (!world.EnterLevel(level)) {
    state.SkipWithError("the level never became ready");
    return;
  }
  world.Step(30);
  std::vector<double> frames;
  int round = 0;
  for (auto _ : state) {
    if (frames.size() % 30 == 29 && !world.Ended()) {
      state.PauseTiming();
      world.PlayRound(round++);
      state.ResumeTiming();
    }
    const auto start = Clock::now();
    world.Step();
    frames.push_back(Seconds(Clock::now() - start) * 1e3);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["busiest_ms"] = frames.back();
}
BENCHMARK(BM_SoftwareLevelFrame)->DenseRange(1, 10)->Iterations(600)->Unit(benchmark::kMillisecond);

// Dragons, cannons, physics and projectiles together on the heaviest shipped template: one
// headless frame (everything but pixels) with boxes tapped in between.
void BM_HeaviestLevelFrame(benchmark::State& state) {
  bench::GameWorld world;
  if (!world.EnterLevel(kHeaviestLevel)) {
    state.SkipWithError("the level never became ready");
    return;
  }
  for (int round = 0; round < 8; ++round) world.PlayRound(round);
  std::int64_t frame = 0;
  int round = 8;
  for (auto _ : state) {
    if (++frame % 30 == 0 && !world.Ended()) {
      state.PauseTiming();
      world.PlayRound(round++);
      state.ResumeTiming();
    }
    world.Step();
  }
  state.counters["ended"] = world.Ended();
}
BENCHMARK(BM_HeaviestLevelFrame)->Iterations(900)->Unit(benchmark::kMicrosecond);

// Heap allocations per frame once the level plays on by itself: cannons firing at the dragons,
// no taps. Operator new is counted in this binary.
void BM_SteadyPlayAllocations(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bench::GameWorld world;
  if (!world.EnterLevel(level)) {
    state.SkipWithError("the level never became ready");
    return;
  }
  for (int round = 0; round < 4; ++round) world.PlayRound(round);
  world.Step(120);
  long allocations = 0;
  for (auto _ : state) {
    allocation_counter::Scope counted;
    world.Step();
    allocations += counted.Count();
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyPlayAllocations)
    ->Arg(1)
    ->Arg(3)
    ->Arg(kHeaviestLevel)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
