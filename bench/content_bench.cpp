// Building the largest shipped level template into the scene, as a level entry does; the world
// around it (LOAD, HOME, a level in play) is set up first and not timed.
#include "bench/GameWorld.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;

// The template with the most content, by file size.
std::string LargestTemplate() {
  std::string key;
  std::uintmax_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DC_ASSETS_DIR) / "levels")) {
    if (entry.path().extension() != ".json" || entry.file_size() <= largest) continue;
    largest = entry.file_size();
    key = entry.path().stem().string();
  }
  return key;
}

// From the request to the instance handed over, which lands on the next frame: that frame's other
// work (a headless frame of a level in play, a few hundredths of a millisecond) is counted too.
// The first build of a run also reads the template; `first_ms` reports it.
void BM_LargestTemplateInstantiate(benchmark::State& state) {
  const std::string key = LargestTemplate();
  bench::GameWorld world;
  if (key.empty() || !world.EnterLevel(1)) {
    state.SkipWithError("no level to build from");
    return;
  }
  double first = -1;
  for (auto _ : state) {
    engine::GameObject* built = nullptr;
    Clock::time_point done;
    const auto start = Clock::now();
    engine::ContentLoader::InstantiateAsync(key, [&](engine::GameObject* instance) {
      done = Clock::now();
      built = instance;
    });
    for (int frame = 0; frame < 10 && !built; ++frame) world.Step();
    if (!built) {
      state.SkipWithError("the template did not build");
      return;
    }
    const double seconds = std::chrono::duration<double>(done - start).count();
    if (first < 0) first = seconds * 1e3;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    engine::ContentLoader::Release(built);
    world.Step();
    state.ResumeTiming();
  }
  state.counters["first_ms"] = first;
  state.SetLabel(key);
}
BENCHMARK(BM_LargestTemplateInstantiate)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace
