// The player as a whole process: start to the first frame, and peak resident memory over LOAD
// into level 1. Each run gets a fresh data folder (a fresh profile); a warm start also finds the
// sprite cache an earlier run left in its data folder's cache/.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
struct Run {
  double seconds = 0;
  double firstFrameSeconds = -1;  // until the saved frame is reported on the log
  double peakMb = 0;
  int status = -1;
};

// `keepCache`: where the run's cache/ folder is kept afterwards, and taken from before (when there).
Run Player(int frames, const std::filesystem::path& keepCache = {}) {
  const auto dir = std::filesystem::temp_directory_path() / ("dc_player_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  std::error_code copyError;
  if (!keepCache.empty() && std::filesystem::exists(keepCache))
    std::filesystem::copy(keepCache, dir / "data" / "cache", std::filesystem::copy_options::recursive, copyError);
  std::ofstream(dir / "data" / "services.json") << R"({"country_url": "", "time_url": ""})";
  std::vector<std::string> args = {DC_PLAYER_PATH, "--headless",
                                   "--frames",     std::to_string(frames),
                                   "--screenshot", (dir / "shot.png").string(),
                                   "--data-dir",   (dir / "data").string(),
                                   "--seed",       "1",
                                   "--verbose"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  close(out[1]);
  // The log goes to stderr (--verbose, so info lines too); the line about the saved frame marks the
  // first frame drawn.
  std::string log;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    log.append(buffer, static_cast<std::size_t>(n));
    if (run.firstFrameSeconds < 0 && log.find("Screenshot written") != std::string::npos)
      run.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  close(out[0]);
  if (spawned) {
    rusage usage{};
    if (wait4(pid, &run.status, 0, &usage) == pid) run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  std::error_code ec;
  if (!keepCache.empty()) {
    std::filesystem::remove_all(keepCache, ec);
    std::filesystem::copy(dir / "data" / "cache", keepCache, std::filesystem::copy_options::recursive, ec);
  }
  std::filesystem::remove_all(dir, ec);
  return run;
}

// Process start to LOAD's first frame drawn and saved (the run then exits). The figure is the warm
// start (a cache from the run before); cold_first_frame_ms is the first run, with no cache.
void BM_PlayerStartToFirstFrame(benchmark::State& state) {
  const auto cache = std::filesystem::temp_directory_path() / ("dc_player_bench_cache_" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  const Run cold = Player(1, cache);
  if (cold.status != 0 || cold.firstFrameSeconds < 0) state.SkipWithError("the player failed");
  double total = 0;
  for (auto _ : state) {
    const Run run = Player(1, cache);
    if (run.status != 0 || run.firstFrameSeconds < 0) state.SkipWithError("the player failed");
    total += run.firstFrameSeconds;
    state.SetIterationTime(run.firstFrameSeconds);
  }
  std::filesystem::remove_all(cache, ec);
  state.counters["first_frame_ms"] = total * 1e3 / static_cast<double>(state.iterations());
  state.counters["cold_first_frame_ms"] = cold.firstFrameSeconds * 1e3;
}
BENCHMARK(BM_PlayerStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// 40 s of play from a fresh profile: LOAD, its loading bar, level 1; the last frame is drawn.
void BM_PlayerPeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    const Run run = Player(2400);
    if (run.status != 0) state.SkipWithError("the player failed");
    peak = std::max(peak, run.peakMb);
    state.SetIterationTime(run.seconds);
  }
  state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_PlayerPeakMemory)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
}  // namespace
