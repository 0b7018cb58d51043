// Search over tap orders on the real game. Every play starts from one snapshot of the ready level:
// the process forks, the child plays and writes its result into a pipe, the parent reads it. The
// look-ahead run forks again at each decision to try its best candidates for a few seconds; the
// bounded search replays the greedy play with a different choice at one or two decisions.
#include "tools/level_solver/LevelSolver.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"
#include "engine/services/Services.h"
#include "game/app/GameBootstrap.h"
#include "game/core/ColliderListener.h"
#include "game/core/Configs/Layers.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Princess.h"
#include "game/ui/Manager/HomeUI.h"
#include "sdk/VL_Singleton.h"

namespace {

using engine::Json;
constexpr float kFrame = 1.f / 60.f;
constexpr float kTapGap = 0.3f;  // a quick player's pace between taps
constexpr float kCastDistance = 200.f;
constexpr float kRangeTop = 2.45f;  // upper edge of the cannons' target box at the shipped slot row

struct Outcome {
  bool ended = false;
  bool won = false;
};
Outcome& TheOutcome() {
  static Outcome outcome;
  return outcome;
}

// Choice at one decision: an index into the ranked candidates, or -1 to wait.
constexpr int kWait = -1;

LevelController* RunningLevel() {
  GameController* controller = GameController::Instance();
  LevelController* level = controller ? controller->Level() : nullptr;
  return level && level->IsValid() ? level : nullptr;
}

bool InScene(Configs::SCENE_INDEX scene) {
  auto* active = engine::SceneManager::GetActiveScene();
  return active && active->BuildIndex() == static_cast<int>(scene);
}

// A box a finger can send now: on the board, not frozen, and its arrow's way clear of other boxes.
bool Sendable(AmmoBox& box) {
  if (!box.gameObject()->ActiveInHierarchy() || !box.Interactable() || box.FreezeBox()) return false;
  engine::BoxCollider2D* collider = nullptr;
  for (auto* c : box.gameObject()->GetComponentsInChildren<engine::BoxCollider2D>())
    if (c->gameObject()->Layer() == engine::Layers::NameToLayer(Configs::LAYER_BOX)) collider = c;
  if (!collider || !collider->Enabled()) return false;
  engine::Transform* arrow = box.transform()->Find("Arrow");
  if (!arrow) return false;
  const engine::Vector3 up = arrow->Up();
  const engine::Vector3 at = box.transform()->Position();
  collider->SetEnabled(false);
  const auto hit = engine::Physics2D::BoxCast({at.x, at.y}, collider->Size(), arrow->EulerAngles().z, {up.x, up.y},
                                              kCastDistance, engine::Layers::GetMask({Configs::LAYER_BOX}));
  collider->SetEnabled(true);
  return !hit;
}

struct Candidate {
  engine::Ref<AmmoBox> box;
  float score = 0.f;
};

// Candidates ranked by how much the dragons need their colour: nodes in the cannons' range weigh
// most, then nodes the nearer they are to the head; ammo already in the slots is taken off.
std::vector<Candidate> RankCandidates(const LevelController& level) {
  std::map<int, float> need;
  for (DragonNode* node : engine::FindObjectsOfType<DragonNode>()) {
    if (!node->gameObject()->ActiveInHierarchy() || node->IsMarked()) continue;
    const float y = node->transform()->Position().y;
    const float fromHead = static_cast<float>(std::max(0, node->transform()->GetSiblingIndex() - 1));
    need[node->ColorId()] += y < kRangeTop ? 1.5f : 1.f / (1.f + 0.12f * fromHead);
  }
  for (const auto& ref : level.CannonSlots())
    if (const CannonSlot* slot = ref.Get(); slot && slot->AmmoBox()) need[slot->ColorId()] -= slot->TargetQueueSpace();
  std::vector<Candidate> out;
  for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>()) {
    if (!Sendable(*box)) continue;
    const int colour = box->ColorData() ? box->ColorData()->Index() : -1;
    out.push_back({engine::Ref<AmmoBox>(box), need[colour] - 0.01f * static_cast<float>(box->AmmoCapacity())});
  }
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  return out;
}

int ActiveCannons(const LevelController& level) {
  int n = 0;
  for (const auto& ref : level.CannonSlots())
    if (const CannonSlot* slot = ref.Get(); slot && slot->AmmoBox()) ++n;
  return n;
}

float PrincessHealth() {
  Princess* princess = engine::FindFirstObjectOfType<Princess>();
  return princess ? princess->Health() : 0.f;
}

float HeadProgress() {
  float most = 0.f;
  for (Dragon* dragon : engine::FindObjectsOfType<Dragon>())
    if (dragon->State() != Dragon::DRAGON_STATE::DEAD) most = std::max(most, dragon->Progress());
  return most;
}

// How a play chooses at each decision.
struct Policy {
  enum class Kind { Greedy, Random, LookAhead } kind = Kind::Greedy;
  std::vector<int> forced;  // choices for the first decisions (search); greedy after
  std::mt19937 rng{1};
  int width = 3;
  float horizon = 8.f;
};

class Player {
 public:
  Player(engine::TestHost& host, int totalNodes, float maxSeconds)
      : _host(host), _totalNodes(std::max(1, totalNodes)), _maxSeconds(maxSeconds) {}

  // Plays from the current state to the end (or `seconds` more of game time).
  LevelSolver::Play Run(Policy& policy, float seconds, const std::string& screenshot = {}, float screenshotAt = -1.f) {
    const float until = std::min(_maxSeconds, _elapsed + seconds);
    while (!TheOutcome().ended && _elapsed < until) {
      if (!screenshot.empty() && _elapsed >= screenshotAt) {
        engine::Renderer::Get().RequestScreenshot(screenshot);
        screenshotAt = 1e9f;
      }
      Decide(policy);
      _host.Step(1, kFrame);
      _elapsed += kFrame;
      _play.minHealth = std::min(_play.minHealth, PrincessHealth());
      _play.peak = std::max(_play.peak, HeadProgress());
    }
    _play.won = TheOutcome().ended && TheOutcome().won;
    if (TheOutcome().ended && !TheOutcome().won) _play.minHealth = 0.f;
    _play.seconds = _elapsed;
    _play.cleared = Cleared();
    return _play;
  }

  // Rough worth of the current state for the look-ahead: wins first, then what is cleared, the
  // dragons' distance from the princess and her health.
  float Value() const {
    if (TheOutcome().ended) return TheOutcome().won ? 100.f + PrincessHealth() : -100.f + Cleared();
    return Cleared() * 10.f - HeadProgress() * 4.f + _play.minHealth * 2.f;
  }

  int Decisions() const { return _decisions; }
  // The choice made at each decision, as far as it is kept.
  static constexpr std::size_t kKeptChoices = 1024;
  const std::array<signed char, kKeptChoices>& Choices() const { return _choices; }

 private:
  float Cleared() const {
    int done = 0;
    for (Dragon* dragon : engine::FindObjectsOfType<Dragon>()) done += dragon->CompletedNode();
    return std::min(1.f, static_cast<float>(done) / static_cast<float>(_totalNodes));
  }

  void Decide(Policy& policy) {
    if (_elapsed < _nextTap) return;
    GameController* controller = GameController::Instance();
    LevelController* level = RunningLevel();
    if (!controller || !level || !controller->EnableInteractBox() || !controller->GetEmptySlot()) return;
    std::vector<Candidate> ranked = RankCandidates(*level);
    if (ranked.empty()) return;
    const int choice = Choose(policy, *level, ranked);
    if (static_cast<std::size_t>(_decisions) < _choices.size())
      _choices[static_cast<std::size_t>(_decisions)] = static_cast<signed char>(choice);
    ++_decisions;
    if (choice == kWait || choice >= static_cast<int>(ranked.size())) {
      _nextTap = _elapsed + 2.f * kTapGap;
      return;
    }
    Tap(ranked[static_cast<std::size_t>(choice)].box);
  }

  static int GreedyChoice(const LevelController& level, const std::vector<Candidate>& ranked) {
    if (ranked.front().score > 0.f || ActiveCannons(level) == 0) return 0;
    return kWait;
  }

  int Choose(Policy& policy, const LevelController& level, const std::vector<Candidate>& ranked) {
    const std::size_t at = static_cast<std::size_t>(_decisions);
    if (at < policy.forced.size()) return policy.forced[at];
    switch (policy.kind) {
      case Policy::Kind::Greedy: return GreedyChoice(level, ranked);
      case Policy::Kind::Random: {
        std::uniform_int_distribution<int> pick(0, static_cast<int>(ranked.size()) - 1);
        return pick(policy.rng);
      }
      case Policy::Kind::LookAhead: return LookAhead(policy, level, ranked);
    }
    return kWait;
  }

  // Tries each of the best few choices (and waiting) for a few seconds of greedy play in a forked
  // copy of the world, and keeps the one that left the level best off.
  int LookAhead(const Policy& policy, const LevelController& level, const std::vector<Candidate>& ranked) {
    std::vector<int> options;
    for (int i = 0; i < std::min<int>(policy.width, static_cast<int>(ranked.size())); ++i) options.push_back(i);
    options.push_back(kWait);
    if (options.size() <= 2 && ranked.front().score > 0.f) return 0;
    int best = GreedyChoice(level, ranked);
    float bestValue = -1e9f;
    for (int option : options) {
      Policy trial;
      trial.forced = std::vector<int>(static_cast<std::size_t>(_decisions), 0);
      trial.forced.push_back(option);
      auto value = InChild<float>([&] {
        Player copy = *this;
        copy.Run(trial, policy.horizon);
        return copy.Value();
      });
      if (value && *value > bestValue + 1e-4f) {
        bestValue = *value;
        best = option;
      }
    }
    return best;
  }

  void Tap(const engine::Ref<AmmoBox>& box) {
    engine::Camera* camera = engine::Camera::Main();
    if (!box || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(box->transform()->Position());
    engine::Input::SetPointer({screen.x, screen.y}, true);
    _host.Step(1, kFrame);
    engine::Input::SetPointer({screen.x, screen.y}, false);
    _elapsed += kFrame;
    // A tap the board took sends the box off or bumps it; either clears Interactable. A tap that a
    // cover over the board swallowed leaves the box as it was and is not counted.
    if (box && !box->Interactable()) ++_play.taps;
    _nextTap = _elapsed + kTapGap;
  }

 public:
  // Runs `body` in a forked copy of this process and returns what it computed; none when the
  // child died. The parent's world is untouched.
  template <typename T, typename F>
  static std::optional<T> InChild(F&& body) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Start-up work still on the pool's threads (clips, the sprite cache) would leave the child
    // holding whatever lock a thread held at the fork.
    engine::WorkerPool::Startup().WaitIdle();
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return std::nullopt;
    }
    if (pid == 0) {
      ::close(fds[0]);
      const T result = body();
      const ssize_t written = ::write(fds[1], &result, sizeof result);
      ::_exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    ::close(fds[1]);
    T result{};
    std::size_t got = 0;
    while (got < sizeof result) {
      const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&result) + got, sizeof result - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
  }

 private:
  engine::TestHost& _host;
  int _totalNodes;
  float _maxSeconds;
  float _elapsed = 0.f;
  float _nextTap = 0.f;
  int _decisions = 0;
  std::array<signed char, kKeptChoices> _choices{};
  LevelSolver::Play _play;
};

// A play's result with the decision count, as the child hands it back.
struct PlayRecord {
  LevelSolver::Play play;
  int decisions = 0;
  std::array<signed char, Player::kKeptChoices> choices{};
};

struct World {
  std::filesystem::path dataDir;
  std::unique_ptr<engine::TestHost> host;
  ~World() {
    host.reset();
    EventManager::ClearAllHandlers();
    engine::Services::Reset();
    engine::PreferencesStore::ResetCurrent();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
};

std::optional<Json> ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

// The data folder of a solver run: no web endpoints, and the served document with the A/B lists
// narrowed to this key, so level N loads exactly the template under test.
bool PrepareDataDir(const LevelSolver::Options& options, int level, const std::string& suffix, World& world,
                    std::vector<std::string>& problems) {
  world.dataDir = std::filesystem::temp_directory_path() / fmt::format("dc_solver_{}_{}", ::getpid(), options.key);
  std::error_code ec;
  std::filesystem::remove_all(world.dataDir, ec);
  std::filesystem::create_directories(world.dataDir, ec);
  std::ofstream(world.dataDir / "services.json") << R"({"country_url": "", "time_url": ""})";
  auto served = ReadJson(options.assets / "server" / "remote_config.json");
  if (!served || !served->is_object()) {
    problems.push_back("the served remote document does not load");
    return false;
  }
  Json testing = {{"data", Json::array()}};
  Json addon = {{"data", Json::array()}};
  if (!suffix.empty()) {
    testing["data"].push_back(level);
    addon["data"].push_back({{"levelId", level}, {"suffix", suffix}});
  }
  (*served)["enable_testing_level"] = testing.dump();
  (*served)["enable_testing_level_addon"] = addon.dump();
  std::ofstream(world.dataDir / "remote_config.json") << served->dump(2);
  return true;
}

bool StepUntil(engine::TestHost& host, const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    if (done()) return true;
    host.Step(1, kFrame);
  }
  return done();
}

// From LOAD through HOME and the Play button into the level, as a player gets there.
bool EnterLevel(const LevelSolver::Options& options, int level, World& world, std::vector<std::string>& problems) {
  engine::StaticResets::RunAll();
  world.host = std::make_unique<engine::TestHost>(1798280100, options.seed);
  engine::Renderer::Get().SetHeadless(true);
  engine::Input::Reset();
  engine::Resources::SetRoot(options.assets);
  if (!options.screenshot.empty()) {
    engine::Sprites::LoadDirectory((options.assets / "sprites").string());
    engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
    engine::Input::SetScreenSize({720, 1280});
  }
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
  InstallGame(world.dataDir.string(), false);
  EventManager::OnWinLose.Add({&TheOutcome(), 1}, [](bool win) {
    if (TheOutcome().ended) return;
    TheOutcome().ended = true;
    TheOutcome().won = win;
  });
  UserData::SetTutorialStep(2);
  UserData::SetCurrentLevel(level);
  engine::SceneManager::LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
  if (level != 1) {
    if (!StepUntil(
            *world.host, [] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 10.f)) {
      problems.push_back("HOME never showed");
      return false;
    }
    world.host->Step(2, kFrame);
    HomeUI::Instance()->OnClickPlay();
  }
  if (!StepUntil(
          *world.host, [] { return RunningLevel() != nullptr; }, 15.f)) {
    problems.push_back("the level never became ready");
    return false;
  }
  // Plays fork this process, and a child has only the forking thread: every clip still being
  // synthesised on a thread of its own is waited for here, or its first sound would never come.
  for (const std::string& name : engine::AudioClip::DescribedNames())
    if (auto clip = engine::AudioClip::Get(name)) (void)clip->Samples();
  engine::Random::InitState(options.seed);
  return true;
}

int TotalNodes(LevelController& level) {
  int shots = 0;
  for (AmmoBox* box : level.gameObject()->GetComponentsInChildren<AmmoBox>(true)) shots += box->AmmoCapacity();
  return shots;
}

}  // namespace

float LevelSolver::PlayHardness(const Play& play) {
  if (!play.won) return 0.7f + 0.3f * (1.f - std::clamp(play.cleared, 0.f, 1.f));
  const float reach = std::clamp((play.peak - 0.2f) / 0.8f, 0.f, 1.f);
  return 0.55f * reach + 0.15f * (1.f - std::clamp(play.minHealth, 0.f, 1.f));
}

int LevelSolver::LevelNumber(const std::string& key, std::string* suffix) {
  if (key.rfind("Level_", 0) != 0) return 0;
  std::size_t i = 6;
  int number = 0;
  while (i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])) && number < 100000)
    number = number * 10 + (key[i++] - '0');
  if (suffix) *suffix = key.substr(i);
  return i > 6 ? number : 0;
}

bool LevelSolver::PlayGreedy(engine::TestHost& host, float seconds) {
  LevelController* running = RunningLevel();
  if (!running) return false;
  TheOutcome() = {};
  EventManager::OnWinLose.Add({&TheOutcome(), 2}, [](bool win) {
    if (TheOutcome().ended) return;
    TheOutcome().ended = true;
    TheOutcome().won = win;
  });
  Player player(host, TotalNodes(*running), seconds);
  Policy greedy;
  const bool won = player.Run(greedy, seconds).won;
  EventManager::OnWinLose.Remove({&TheOutcome(), 2});
  return won;
}

LevelSolver::Report LevelSolver::Combine(const std::vector<std::pair<std::uint32_t, Report>>& perSeed) {
  Report out;
  if (perSeed.empty()) return out;
  out = perSeed.front().second;
  out.seeds = 0;
  out.problems.clear();
  out.lostSeeds.clear();
  out.randomWins = out.randomRuns = 0;
  float difficulty = 0.f, cleared = 0.f;
  for (const auto& [seed, r] : perSeed) {
    ++out.seeds;
    for (const std::string& p : r.problems) out.problems.push_back(fmt::format("seed {}: {}", seed, p));
    if (r.method.empty() || !r.best.won) out.lostSeeds.push_back(seed);
    if (out.method.empty()) out.method = r.method;
    if (out.loadedKey.empty()) out.loadedKey = r.loadedKey;
    out.best.won = out.best.won && r.best.won;
    out.best.minHealth = std::min(out.best.minHealth, r.best.minHealth);
    out.best.peak = std::max(out.best.peak, r.best.peak);
    out.best.taps = std::max(out.best.taps, r.best.taps);
    out.best.seconds = std::max(out.best.seconds, r.best.seconds);
    out.best.cleared = std::min(out.best.cleared, r.best.cleared);
    out.randomWins += r.randomWins;
    out.randomRuns += r.randomRuns;
    cleared += r.randomCleared;
    difficulty += r.measuredDifficulty;
  }
  const float n = static_cast<float>(out.seeds);
  out.randomCleared = cleared / n;
  out.measuredDifficulty = difficulty / n;
  return out;
}

LevelSolver::Report LevelSolver::Solve(const Options& options) {
  Report report;
  report.key = options.key;
  std::string suffix;
  const int level = LevelNumber(options.key, &suffix);
  if (level <= 0) {
    report.problems.push_back("not a level template key");
    return report;
  }
  const auto doc = ReadJson(options.assets / "levels" / (options.key + ".json"));
  if (!doc || !doc->is_object()) {
    report.problems.push_back("no template with this key");
    return report;
  }
  const Json components = doc->value("components", Json::array());
  const Json fields =
      components.empty() || !components[0].is_object() ? Json::object() : components[0].value("fields", Json::object());
  report.designedDifficulty = fields.value("_difficulty", 0);
  report.warning = fields.value("_isWarning", false);
  TheOutcome() = {};
  World world;
  if (!PrepareDataDir(options, level, suffix, world, report.problems)) return report;
  if (!EnterLevel(options, level, world, report.problems)) return report;
  LevelController* running = RunningLevel();
  report.loadedKey = running->gameObject()->Name();
  if (report.loadedKey != options.key) report.problems.push_back("the game loaded " + report.loadedKey);
  Player start(*world.host, TotalNodes(*running), options.maxSeconds);

  auto play = [&](Policy policy, const std::string& screenshot = {}) {
    return Player::InChild<PlayRecord>([&] {
      Player copy = start;
      PlayRecord record;
      record.play = copy.Run(policy, options.maxSeconds, screenshot, options.screenshotAt);
      record.decisions = copy.Decisions();
      record.choices = copy.Choices();
      if (!screenshot.empty()) world.host->Step(1, kFrame);
      return record;
    });
  };
  auto keep = [&](const std::optional<PlayRecord>& record, const char* method) {
    if (!record) return false;
    if (report.method.empty() && (record->play.won || record->play.cleared > report.best.cleared))
      report.best = record->play;
    if (!record->play.won || !report.method.empty()) return false;
    report.method = method;
    report.best = record->play;
    return true;
  };

  Policy greedy;
  const auto first = play(greedy, options.screenshot);
  if (!keep(first, "greedy")) {
    Policy ahead;
    ahead.kind = Policy::Kind::LookAhead;
    ahead.width = options.lookAheadWidth;
    ahead.horizon = options.lookAheadSeconds;
    if (!keep(play(ahead), "look-ahead") && first) {
      // Bounded search: the greedy play with one departure (the next candidates or a wait) at
      // each decision, latest decisions first, since the loss is usually decided late.
      int budget = options.searchBudget;
      const int decisions = std::min<int>(first->decisions, static_cast<int>(Player::kKeptChoices));
      for (int at = decisions - 1; at >= 0 && budget > 0 && report.method.empty(); --at) {
        for (int alt : {0, 1, kWait, 2}) {
          if (alt == first->choices[static_cast<std::size_t>(at)]) continue;
          if (budget-- <= 0) break;
          Policy departure;
          departure.forced.assign(first->choices.begin(), first->choices.begin() + at);
          departure.forced.push_back(alt);
          if (keep(play(departure), "search")) break;
        }
      }
    }
  }

  float clearedSum = 0.f;
  float hardness = 0.f;
  for (int i = 0; i < options.randomRuns; ++i) {
    Policy random;
    random.kind = Policy::Kind::Random;
    random.rng.seed(options.seed * 7919u + static_cast<std::uint32_t>(i));
    const auto record = play(random);
    if (!record) continue;
    ++report.randomRuns;
    report.randomWins += record->play.won ? 1 : 0;
    clearedSum += record->play.cleared;
    hardness += PlayHardness(record->play);
  }
  if (report.randomRuns > 0) {
    const float runs = static_cast<float>(report.randomRuns);
    report.randomCleared = clearedSum / runs;
    report.measuredDifficulty = hardness / runs;
  }
  return report;
}
