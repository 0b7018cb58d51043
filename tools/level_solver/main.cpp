// level_solver [--assets DIR] [--seed N] [--jobs N] [--random N] [--budget N] [--report FILE]
//              [--sample N] [--screenshot FILE [--at SECONDS]] [--check] [KEY ...]
// Plays each level template (every one by default) and prints whether it was won, how, with how
// much princess health left, in how many taps, and the share of random tap orders that win.
// --check exits 1 unless every template is won and, over the whole catalogue, the measured
// difficulty follows the design. --sample N plays every Nth template only (sanitizer builds).
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "tools/level_solver/DifficultyCurve.h"
#include "tools/level_solver/LevelSolver.h"

namespace {

using engine::Json;

Json ToJson(const LevelSolver::Report& r) {
  return Json{{"key", r.key},
              {"loaded", r.loadedKey},
              {"method", r.method},
              {"won", r.best.won},
              {"health", r.best.health},
              {"minHealth", r.best.minHealth},
              {"taps", r.best.taps},
              {"seconds", r.best.seconds},
              {"cleared", r.best.cleared},
              {"randomWins", r.randomWins},
              {"randomRuns", r.randomRuns},
              {"randomCleared", r.randomCleared},
              {"measuredDifficulty", r.measuredDifficulty},
              {"designedDifficulty", r.designedDifficulty},
              {"warning", r.warning},
              {"problems", r.problems}};
}

LevelSolver::Report FromJson(const Json& j) {
  LevelSolver::Report r;
  r.key = j.value("key", "");
  r.loadedKey = j.value("loaded", "");
  r.method = j.value("method", "");
  r.best.won = j.value("won", false);
  r.best.health = j.value("health", 0.f);
  r.best.minHealth = j.value("minHealth", 0.f);
  r.best.taps = j.value("taps", 0);
  r.best.seconds = j.value("seconds", 0.f);
  r.best.cleared = j.value("cleared", 0.f);
  r.randomWins = j.value("randomWins", 0);
  r.randomRuns = j.value("randomRuns", 0);
  r.randomCleared = j.value("randomCleared", 0.f);
  r.measuredDifficulty = j.value("measuredDifficulty", 0.f);
  r.designedDifficulty = j.value("designedDifficulty", 0);
  r.warning = j.value("warning", false);
  r.problems = j.value("problems", std::vector<std::string>{});
  return r;
}

std::vector<std::string> AllKeys(const std::filesystem::path& assets) {
  std::vector<std::string> keys;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "levels", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    std::string sa, sb;
    const int na = LevelSolver::LevelNumber(a, &sa), nb = LevelSolver::LevelNumber(b, &sb);
    return na != nb ? na < nb : sa < sb;
  });
  return keys;
}

// Each template in its own process (a clean world each), up to `jobs` at a time.
std::vector<LevelSolver::Report> SolveAll(const LevelSolver::Options& base, const std::vector<std::string>& keys, int jobs) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("dc_solver_out_{}", ::getpid());
  std::filesystem::create_directories(dir);
  std::map<pid_t, std::string> running;
  std::map<std::string, LevelSolver::Report> done;
  auto reap = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::ifstream in(dir / (it->second + ".json"));
    Json j = Json::parse(in, nullptr, false);
    LevelSolver::Report report = j.is_object() ? FromJson(j) : LevelSolver::Report{};
    report.key = it->second;
    if (!j.is_object()) report.problems.push_back(fmt::format("the solver process ended without a report (status {})", status));
    std::fflush(stdout);
    done[it->second] = report;
    running.erase(it);
  };
  for (const std::string& key : keys) {
    while (static_cast<int>(running.size()) >= jobs) reap();
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
      LevelSolver::Options options = base;
      options.key = key;
      const Json out = ToJson(LevelSolver::Solve(options));
      std::ofstream(dir / (key + ".json")) << out.dump();
      ::_exit(0);
    }
    if (pid > 0) running[pid] = key;
  }
  while (!running.empty()) reap();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::vector<LevelSolver::Report> reports;
  for (const std::string& key : keys) reports.push_back(done[key]);
  return reports;
}

}  // namespace

int main(int argc, char** argv) {
  LevelSolver::Options options;
  options.assets = DC_ASSETS_DIR;
  std::vector<std::string> keys;
  int jobs = 1;
  int sample = 1;
  bool check = false;
  std::string reportPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--assets") options.assets = next();
    else if (arg == "--seed") options.seed = static_cast<std::uint32_t>(std::stoul(next()));
    else if (arg == "--jobs") jobs = std::max(1, std::stoi(next()));
    else if (arg == "--random") options.randomRuns = std::max(0, std::stoi(next()));
    else if (arg == "--budget") options.searchBudget = std::max(0, std::stoi(next()));
    else if (arg == "--screenshot") options.screenshot = next();
    else if (arg == "--at") options.screenshotAt = std::stof(next());
    else if (arg == "--report") reportPath = next();
    else if (arg == "--sample") sample = std::max(1, std::stoi(next()));
    else if (arg == "--check") check = true;
    else if (arg == "--help" || arg == "-h") {
      std::printf("usage: level_solver [--assets DIR] [--seed N] [--jobs N] [--random N] [--budget N] [--report FILE] "
                  "[--sample N] [--screenshot FILE [--at SECONDS]] [--check] [KEY ...]\n");
      return 0;
    } else keys.push_back(arg);
  }
  const bool wholeCatalogue = keys.empty() && sample == 1;
  if (keys.empty()) keys = AllKeys(options.assets);
  if (sample > 1) {
    std::vector<std::string> every;
    for (std::size_t i = 0; i < keys.size(); i += static_cast<std::size_t>(sample)) every.push_back(keys[i]);
    keys = every;
  }
  const auto reports = SolveAll(options, keys, jobs);

  int unsolved = 0;
  Json all = Json::array();
  for (const auto& r : reports) {
    std::printf("%-11s %-4s %-10s health %.2f (min %.2f) taps %3d %5.1fs  random %d/%d  difficulty %.2f (designed %d%s)\n",
                r.key.c_str(), r.Solved() ? "won" : "LOST", r.method.c_str(), r.best.health, r.best.minHealth, r.best.taps,
                r.best.seconds, r.randomWins, r.randomRuns, r.measuredDifficulty, r.designedDifficulty,
                r.warning ? ", hard" : "");
    for (const auto& p : r.problems) std::printf("  - %s\n", p.c_str());
    unsolved += r.Solved() ? 0 : 1;
    all.push_back(ToJson(r));
  }
  if (!reportPath.empty()) std::ofstream(reportPath) << all.dump(1) << "\n";
  int curveFaults = 0;
  if (check && wholeCatalogue) {
    for (const std::string& fault : DifficultyCurve::Faults(reports)) {
      std::printf("curve: %s\n", fault.c_str());
      ++curveFaults;
    }
  }
  std::printf("%zu templates, %d not won\n", reports.size(), unsolved);
  return unsolved == 0 && curveFaults == 0 ? 0 : 1;
}
