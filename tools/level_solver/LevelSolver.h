#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class TestHost;
}

// Plays a level template headless with the real game: LOAD, HOME, the Play button, then taps on
// boxes through the engine's pointer and press path. Play is searched from a snapshot of the ready
// level (a forked process): plain greedy, greedy with look-ahead, then a bounded search that departs
// from the greedy choice at a few decisions. A few random tap orders measure the difficulty.
class LevelSolver {
 public:
  struct Options {
    std::filesystem::path assets;
    std::string key;         // "Level_NN" or an A/B variant such as "Level_25a"
    std::uint32_t seed = 1;  // game random stream and the random tap orders
    int randomRuns = 3;      // random tap orders on each seed
    int lookAheadWidth = 2;  // candidates tried at each decision of the look-ahead run
    float lookAheadSeconds = 6.f;
    int searchBudget = 24;     // full plays the bounded search may spend
    float maxSeconds = 300.f;  // game time before a play counts as lost
    std::string screenshot;    // PNG of the greedy play at `screenshotAt` seconds
    float screenshotAt = 20.f;
  };

  struct Play {
    bool won = false;
    // Lowest princess health during the play (0 on a loss). Her health is back to 1 whenever a
    // dragon leaves the path end, so only the lowest tells how close the play came.
    float minHealth = 1.f;
    float peak = 0.f;  // furthest any living dragon's head got along its path (0..1)
    int taps = 0;      // taps the board took (not those a cover swallowed)
    float seconds = 0.f;
    float cleared = 0.f;  // share of the dragons' nodes destroyed
  };

  struct Report {
    std::string key;
    std::string loadedKey;  // name of the instance the game loaded
    std::string method;     // "greedy", "look-ahead", "search" or "" when unsolved
    Play best;
    int randomWins = 0;
    int randomRuns = 0;
    float randomCleared = 0.f;  // mean share cleared by the random orders
    // Mean PlayHardness of the random orders: 0 (every one wins with the dragons kept far from the
    // princess) .. 1 (none gets anywhere).
    float measuredDifficulty = 0.f;
    int designedDifficulty = 0;
    bool warning = false;
    std::vector<std::string> problems;
    int seeds = 1;                         // deals played (the game's random stream seeds)
    std::vector<std::uint32_t> lostSeeds;  // deals no method won
    bool Solved() const { return !method.empty() && problems.empty() && lostSeeds.empty(); }
  };

  static Report Solve(const Options& options);
  // How hard one play found the level: a win scores 0 .. 0.7 by how far the dragons got and how
  // low the princess's health fell, a loss 0.7 .. 1 by the share of nodes left.
  static float PlayHardness(const Play& play);
  // One report for a template from its reports on several seeds: won only when every seed was,
  // the measured difficulty their mean, the health the lowest, taps and seconds the most.
  static Report Combine(const std::vector<std::pair<std::uint32_t, Report>>& perSeed);
  // Taps like the solver's greedy player on the level running in `host` until it ends or `seconds`
  // of game time pass; true when it was won. For flows that need a level won the way a player would.
  static bool PlayGreedy(engine::TestHost& host, float seconds);
  // Level number and suffix of a template key ("Level_25a" -> 25, "a"); 0 when it is not one.
  static int LevelNumber(const std::string& key, std::string* suffix = nullptr);
};
