// level_solver [--assets DIR] [--seeds N | --seed N] [--jobs N] [--random N] [--budget N]
//              [--levels A-B] [--report FILE] [--sample N] [--screenshot FILE [--at SECONDS]]
//              [--check] [KEY ...]
// level_solver --curve REPORT ...
// Plays each level template (every one by default) on every seed and prints whether it was won on
// all of them, how, the princess's lowest health, the taps the board took, and the share of random
// tap orders that win. Exits 1 when a template is lost on any seed; --check also checks the
// measured difficulty curve of a whole-catalogue run. --curve checks the curve over the reports
// of several runs (bands of levels run apart). --sample N plays every Nth template only.
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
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

// The member names here are the ones FromJson looks up. A report crosses from the solving child to
// its parent this way, and from a --report file to a later --curve run, so a new Report field has
// to be added in both functions or it arrives as its default.
Json ToJson(const LevelSolver::Report& r) {
  return Json{{"key", r.key},
              {"loaded", r.loadedKey},
              {"method", r.method},
              {"won", r.best.won},
              {"minHealth", r.best.minHealth},
              {"peak", r.best.peak},
              {"taps", r.best.taps},
              {"seconds", r.best.seconds},
              {"cleared", r.best.cleared},
              {"randomWins", r.randomWins},
              {"randomRuns", r.randomRuns},
              {"randomCleared", r.randomCleared},
              {"measuredDifficulty", r.measuredDifficulty},
              {"designedDifficulty", r.designedDifficulty},
              {"warning", r.warning},
              {"problems", r.problems},
              {"seeds", r.seeds},
              {"lostSeeds", r.lostSeeds}};
}

// Each absent member gets a fallback, so a report lacking some fields still loads; a missing
// minHealth reads as 0, not as the 1 a fresh Play starts with. value() throws on anything but an
// object, which is why SolveAll tests is_object first.
LevelSolver::Report FromJson(const Json& j) {
  LevelSolver::Report r;
  r.key = j.value("key", "");
  r.loadedKey = j.value("loaded", "");
  r.method = j.value("method", "");
  r.best.won = j.value("won", false);
  r.best.minHealth = j.value("minHealth", 0.f);
  r.best.peak = j.value("peak", 0.f);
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
  r.seeds = j.value("seeds", 1);
  r.lostSeeds = j.value("lostSeeds", std::vector<std::uint32_t>{});
  return r;
}

std::vector<std::string> AllKeys(const std::filesystem::path& assets) {
  std::vector<std::string> keys;
  // With an error code a missing levels directory gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "levels", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
  // Sorted by number, then suffix: Level_2 comes before Level_10, and Level_25 before Level_25a.
  // --sample picks by position in this order.
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    std::string sa, sb;
    const int na = LevelSolver::LevelNumber(a, &sa), nb = LevelSolver::LevelNumber(b, &sb);
    return na != nb ? na < nb : sa < sb;
  });
  return keys;
}

// Each template and seed in its own process (a clean world each), up to `jobs` at a time.
std::vector<LevelSolver::Report> SolveAll(const LevelSolver::Options& base, const std::vector<std::string>& keys,
                                          const std::vector<std::uint32_t>& seeds, int jobs) {
  // The process id in the name keeps solvers running side by side apart. The path is built before
  // any fork, so the children share the parent's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("dc_solver_out_{}", ::getpid());
  std::filesystem::create_directories(dir);
  using Job = std::pair<std::string, std::uint32_t>;
  auto file = [&](const Job& job) { return dir / fmt::format("{}_{}.json", job.first, job.second); };
  std::map<pid_t, Job> running;
  std::map<Job, LevelSolver::Report> done;
  // Blocks until some child ends, then turns its file into a report. A process id that is not in
  // `running` is ignored.
  auto reap = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::ifstream in(file(it->second));
    // Exceptions are off: a missing, empty or cut-off file gives a value that is no object, so a
    // crashed child becomes a report with a problem and the other jobs go on.
    Json j = Json::parse(in, nullptr, false);
    LevelSolver::Report report = j.is_object() ? FromJson(j) : LevelSolver::Report{};
    // Set from the job, so that even an empty report names its template.
    report.key = it->second.first;
    if (!j.is_object())
      report.problems.push_back(fmt::format("the solver process ended without a report (status {})", status));
    done[it->second] = report;
    running.erase(it);
  };
  // Seeds outermost, so a slow template does not hold its other seeds back to the end.
  for (std::uint32_t seed : seeds) {
    // `jobs` must be at least 1, as main ensures: with 0 the wait below would hold even when no
    // child is running.
    for (const std::string& key : keys) {
      while (static_cast<int>(running.size()) >= jobs) reap();
      // A fork copies unwritten stdout text, which would be printed twice if the child flushed its
      // copy.
      std::fflush(stdout);
      const Job job{key, seed};
      const pid_t pid = ::fork();
      if (pid == 0) {
        LevelSolver::Options options = base;
        options.key = key;
        options.seed = seed;
        const Json out = ToJson(LevelSolver::Solve(options));
        // The temporary stream closes at the end of this statement. That has to happen before
        // _exit, which runs no destructors and flushes nothing.
        std::ofstream(file(job)) << out.dump();
        ::_exit(0);
      }
      if (pid > 0) running[pid] = job;
    }
  }
  while (!running.empty()) reap();
  // The error code keeps a failed clean-up from throwing away the results.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::vector<LevelSolver::Report> reports;
  for (const std::string& key : keys) {
    std::vector<std::pair<std::uint32_t, LevelSolver::Report>> perSeed;
    // Children finish in any order; the lookup by key and seed restores the order of `seeds`. A
    // job with no entry gets an empty Report here, whose empty method makes Solved() false.
    for (std::uint32_t seed : seeds) perSeed.emplace_back(seed, done[{key, seed}]);
    LevelSolver::Report combined = LevelSolver::Combine(perSeed);
    combined.key = key;
    reports.push_back(combined);
  }
  return reports;
}

// Joins the arrays that --report wrote, in the order given, and judges them as one catalogue.
// Returns the exit code of the program.
int CheckCurve(const std::vector<std::string>& files) {
  std::vector<LevelSolver::Report> reports;
  for (const std::string& path : files) {
    std::ifstream in(path);
    const Json j = Json::parse(in, nullptr, false);
    // An unreadable file also ends here, since parsing then yields no array. No curve is judged
    // from the remaining files.
    if (!j.is_array()) {
      std::printf("curve: %s is not a solver report\n", path.c_str());
      return 1;
    }
    for (const Json& r : j) reports.push_back(FromJson(r));
  }
  const auto faults = DifficultyCurve::Faults(reports);
  for (const std::string& fault : faults) std::printf("curve: %s\n", fault.c_str());
  std::printf("%zu templates, %zu curve faults\n", reports.size(), faults.size());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  LevelSolver::Options options;
  options.assets = DC_ASSETS_DIR;
  std::vector<std::string> keys;
  std::vector<std::string> curveReports;
  std::vector<std::uint32_t> seeds = {1, 2, 3, 4, 5, 6, 7, 8};
  int firstLevel = 0, lastLevel = 0;
  bool curve = false;
  int jobs = 1;
  int sample = 1;
  bool check = false;
  std::string reportPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on, so the value is not read again as an option or a key. Gives an empty string
    // when nothing follows.
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--assets") options.assets = next();
    else if (arg == "--seed") seeds = {static_cast<std::uint32_t>(std::stoul(next()))};
    else if (arg == "--seeds") {
      // --seeds 3 gives 1, 2, 3, and --seeds 0 is raised to 1. It replaces the list, as --seed
      // does, so the later option wins.
      seeds.clear();
      for (std::uint32_t s = 1, n = static_cast<std::uint32_t>(std::max(1, std::stoi(next()))); s <= n; ++s)
        seeds.push_back(s);
    } else if (arg == "--levels") {
      // std::stoi stops at the dash: "5-12" gives 5 and then 12, while "7" alone gives 7 to 7.
      const std::string range = next();
      firstLevel = std::stoi(range);
      lastLevel = range.find('-') == std::string::npos ? firstLevel : std::stoi(range.substr(range.find('-') + 1));
    } else if (arg == "--curve") curve = true;
    else if (arg == "--jobs") jobs = std::max(1, std::stoi(next()));
    else if (arg == "--random") options.randomRuns = std::max(0, std::stoi(next()));
    else if (arg == "--budget") options.searchBudget = std::max(0, std::stoi(next()));
    else if (arg == "--screenshot") options.screenshot = next();
    else if (arg == "--at") options.screenshotAt = std::stof(next());
    else if (arg == "--report") reportPath = next();
    else if (arg == "--sample") sample = std::max(1, std::stoi(next()));
    else if (arg == "--check") check = true;
    else if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: level_solver [--assets DIR] [--seeds N | --seed N] [--jobs N] [--random N] [--budget N] "
          "[--levels A-B] [--report FILE] [--sample N] [--screenshot FILE [--at SECONDS]] [--check] [KEY ...]\n"
          "       level_solver --curve REPORT ...\n");
      return 0;
    } else keys.push_back(arg);
  }
  // Decided after all arguments are read, so --curve may stand anywhere; the plain arguments are
  // then report paths instead of template keys.
  if (curve) return CheckCurve(keys);
  // Must be worked out before the next line fills `keys`, after which a full run and a list of
  // named keys look the same.
  const bool wholeCatalogue = keys.empty() && sample == 1 && firstLevel == 0;
  if (keys.empty()) keys = AllKeys(options.assets);
  // Also narrows keys named on the command line. A key that is no template has level 0 and drops
  // out.
  if (firstLevel > 0) {
    std::erase_if(keys, [&](const std::string& key) {
      const int level = LevelSolver::LevelNumber(key);
      return level < firstLevel || level > lastLevel;
    });
  }
  // Counts within what --levels left: a sample of 3 from ten keys takes positions 0, 3, 6 and 9.
  if (sample > 1) {
    std::vector<std::string> every;
    for (std::size_t i = 0; i < keys.size(); i += static_cast<std::size_t>(sample)) every.push_back(keys[i]);
    keys = every;
  }
  const auto reports = SolveAll(options, keys, seeds, jobs);

  int unsolved = 0;
  Json all = Json::array();
  for (const auto& r : reports) {
    std::string lost;
    for (std::uint32_t seed : r.lostSeeds) lost += fmt::format(" {}", seed);
    std::printf(
        "%-11s %-4s %-10s seeds %d  lowest health %.2f  taps %3d %5.1fs  random %d/%d  difficulty %.2f (designed "
        "%d%s)%s%s\n",
        r.key.c_str(), r.Solved() ? "won" : "LOST", r.method.c_str(), r.seeds, r.best.minHealth, r.best.taps,
        r.best.seconds, r.randomWins, r.randomRuns, r.measuredDifficulty, r.designedDifficulty,
        r.warning ? ", hard" : "", lost.empty() ? "" : "  lost on seeds", lost.c_str());
    for (const auto& p : r.problems) std::printf("  - %s\n", p.c_str());
    // Solved() also asks for an empty problem list, so a template whose plays were won still
    // counts as lost when it has a problem.
    unsolved += r.Solved() ? 0 : 1;
    all.push_back(ToJson(r));
  }
  // Written whatever the outcome, so a failed run leaves its report too. --curve reads this array
  // back.
  if (!reportPath.empty()) std::ofstream(reportPath) << all.dump(1) << "\n";
  int curveFaults = 0;
  // On a partial run --check has no effect, as the curve is judged only over the complete list.
  if (check && wholeCatalogue) {
    for (const std::string& fault : DifficultyCurve::Faults(reports)) {
      std::printf("curve: %s\n", fault.c_str());
      ++curveFaults;
    }
  }
  std::printf("%zu templates, %d not won\n", reports.size(), unsolved);
  return unsolved == 0 && curveFaults == 0 ? 0 : 1;
}
