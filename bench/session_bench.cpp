// A player's session drawn frame by frame through the software rasteriser at 720 x 1280: start-up,
// HOME and each of its popups, Play through the iris, a level with boosters, a win with the doubled
// reward and the coins flying to their counter, a loss with a continue, the pass scrolled through
// and a chest opened. Every frame is timed and its heap allocations counted (operator new is
// counted in this program, on the main thread); what the session calls straight between frames (a
// popup shown, a button pressed) is counted in the frame after it. The worst moments are named in
// the label.
#include "AllocationCounter.h"
#include "engine/app/CanvasScreenPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/UIElement/ContentPrincensPass.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "tests/support/FlowFixture.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <utility>

namespace {
using Clock = std::chrono::steady_clock;

// This thread's processor time: on a shared machine a frame's own cost, without the time other
// processes took the core.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Frame {
  double ms;
  double cpuMs;
  double drawMs;  // of which the backend's BeginFrame .. EndFrame
  long allocations;
  int moment;
};

// The software backend, timed from the start of a frame's drawing to its end.
class TimedBackend final : public engine::RenderBackend {
 public:
  explicit TimedBackend(std::unique_ptr<engine::RenderBackend> inner) : inner_(std::move(inner)) {}
  engine::Vector2 OutputSize() const override { return inner_->OutputSize(); }
  void BeginFrame() override {
    start_ = Clock::now();
    inner_->BeginFrame();
  }
  void Clear(engine::Color color) override { inner_->Clear(color); }
  void SetClip(const std::optional<engine::Rect>& clip) override { inner_->SetClip(clip); }
  void DrawQuads(std::span<const engine::RenderQuad> quads) override { inner_->DrawQuads(quads); }
  bool ReadPixels(engine::Image& out) override { return inner_->ReadPixels(out); }
  void EndFrame() override {
    inner_->EndFrame();
    drawMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  }
  double TakeDrawMs() { return std::exchange(drawMs_, 0.0); }

 private:
  std::unique_ptr<engine::RenderBackend> inner_;
  Clock::time_point start_;
  double drawMs_ = 0;
};

// The flows' headless game, drawn, with each frame timed.
class Session : public FlowFixture {
 public:
  Session() { frames_.reserve(1 << 16); }
  void TestBody() override {}

  // False (with the step that failed in `failed`) when the game did not go where a player goes.
  bool Play() {
    SetUp();
    Run();
    TearDown();
    return failed_.empty();
  }

  const std::vector<Frame>& Frames() const { return frames_; }
  const std::vector<std::string>& Moments() const { return moments_; }
  const std::string& Failed() const { return failed_; }

 protected:
  void PrepareDataDir() override {
    WriteDataFile("remote_config.json", R"({"hien_qc": "true", "enable_inter_win": "false"})");
    WriteDataFile("services.json", R"({"country_url": "", "time_url": "", "ad_fill_rate": 1.0,
        "ad_watch_seconds": 1.0, "consent_answer": "accept"})");
    WriteDataFile("consent.json", R"({"answer": "accept"})");
  }
  void InstallServices() override {
    static const bool loaded = engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    (void)loaded;
    auto backend = std::make_unique<TimedBackend>(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
    backend_ = backend.get();
    engine::Renderer::Get().SetBackend(std::move(backend));
    engine::Input::SetScreenSize({720, 1280});
    engine::Services::Install(std::make_unique<engine::CanvasScreenPresenter>());
  }

  void Step(int frames = 1) override {
    for (int i = 0; i < frames; ++i) {
      long allocations = 0;
      const double cpu = ThreadCpuMs();
      const auto start = Clock::now();
      {
        allocation_counter::Scope counted;
        host_->Step(1);
        allocations = counted.Count();
      }
      frames_.push_back({std::chrono::duration<double, std::milli>(Clock::now() - start).count() + pending_.ms,
                         ThreadCpuMs() - cpu + pending_.cpuMs, backend_ ? backend_->TakeDrawMs() : 0.0,
                         allocations + pending_.allocations, static_cast<int>(moments_.size()) - 1});
      pending_ = {};
    }
  }

  // What a player's tap would run inside a frame, called straight by the session between frames:
  // its cost is counted in the frame that follows.
  template <typename Action>
  void Act(Action&& action) {
    const double cpu = ThreadCpuMs();
    const auto start = Clock::now();
    {
      allocation_counter::Scope counted;
      action();
      pending_.allocations += counted.Count();
    }
    pending_.ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pending_.cpuMs += ThreadCpuMs() - cpu;
  }

 private:
  // With DC_SESSION_SHOTS=DIR set, the frame that ends each moment is saved there (NN.png, NN the
  // moment's place in the session), for comparing screens by eye or byte by byte.
  void Moment(std::string name) {
    if (const char* dir = std::getenv("DC_SESSION_SHOTS"); dir && !moments_.empty())
      engine::Renderer::Get().RequestScreenshot(fmt::format("{}/{:02}.png", dir, moments_.size() - 1));
    moments_.push_back(std::move(name));
  }
  bool Expect(bool ok, const char* what) {
    if (!ok && failed_.empty()) failed_ = fmt::format("{} (during '{}')", what, moments_.back());
    return ok;
  }
  template <typename T>
  static T* Shown() {
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }
  static bool PressLabelled(Session& session, const std::string& label) {
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
      auto* text = button->gameObject()->GetComponentInChildren<engine::Text>();
      if (text && text->GetText() == label) {
        session.Act([button] { button->Press(); });
        return true;
      }
    }
    return false;
  }
  static UIManager* Ui() { return UIManager::Instance(); }
  void CloseShownPopups() {
    for (::Popup* popup : engine::FindObjectsOfType<::Popup>())
      if (popup->gameObject()->ActiveInHierarchy()) Act([popup] { popup->OnClose(); });
  }

  void Run() {
    Moment("start-up and LOAD");
    UserData::SetCurrentLevel(3);
    UserData::SetTutorialStep(2);
    UserData::SetPrincessPassLevel(6);
    UserData::SetCoin(5000);
    if (!Expect(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && Ui() && Ui()->IsDoneLoad(); }, 15.f),
                "HOME never loaded"))
      return;
    Moment("HOME");
    Step(120);
    HomePopups();
    if (!failed_.empty()) return;
    Level();
    if (!failed_.empty()) return;
    Pass();
  }

  // Each popup HOME opens, opened and closed again.
  void HomePopups() {
    struct Shown {
      const char* name;
      void (UIManager::*show)();
    };
    const Shown popups[] = {
        {"SettingPopup", &UIManager::ShowSettingPopup},
        {"RefillPopup", &UIManager::ShowRefillPopup},
        {"DailyRewardPopup", &UIManager::ShowDailyRewardPopup},
        {"UpgradePopup", &UIManager::ShowUpgradePopup},
        {"PrincessPassIntroPopup", &UIManager::ShowPrincessPassIntroPopup},
        {"PrincessPassPurchasePopup", &UIManager::ShowPrincessPassPurchasePopup},
        {"RatingPopup", &UIManager::ShowRatingPopup},
    };
    CloseShownPopups();  // whatever HOME opened by itself on arrival
    Step(60);
    for (const Shown& p : popups) {
      Moment(fmt::format("HOME: {} opens", p.name));
      Act([&p] { (Ui()->*p.show)(); });
      Step(60);
      if (!Expect(FindActive(p.name) != nullptr, "a HOME popup did not open")) return;
      Moment(fmt::format("HOME: {} closes", p.name));
      CloseShownPopups();
      Step(60);
    }
    Moment("HOME: ShopPopup opens");
    Act([] { HomeUI::Instance()->OnClickShop(); });
    Step(60);
    Moment("HOME: ShopPopup closes");
    CloseShownPopups();
    Step(60);
  }

  // Play, a level with its boosters, a win claimed twice over an ad, the next level lost, continued
  // for coins, lost again and left for HOME.
  void Level() {
    UserData::SetFreezeTool(2);
    UserData::SetSortTool(2);
    UserData::SetHeart(Configs::HEART_MAX);
    Moment("Play: the iris into the level");
    Act([] { HomeUI::Instance()->OnClickPlay(); });
    if (!Expect(RunUntil([] { return RunningLevel() != nullptr && Ui() && Ui()->IsDoneLoad(); }, 15.f),
                "the level never became ready"))
      return;
    Step(90);
    Moment("level 3 in play");
    PlayByTapping(4.f);
    Moment("level: freeze frost and countdown");
    if (!Expect(TapUI("HUD/HudRoot/BoosterBar/Freeze"), "no freeze button")) return;
    Step(240);
    Moment("level: sort");
    if (!Expect(TapUI("HUD/HudRoot/BoosterBar/Sort"), "no sort button")) return;
    Step(60);
    Moment("level 3 in play");
    PlayByTapping(3.f);

    Moment("win popup opens");
    Act([] {
      RunningLevel()->FreezeDragon(true, false);
      EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
    });
    if (!Expect(RunUntil([] { return Shown<WinPopup>() && !Shown<WinPopup>()->IsClick(); }, 5.f), "no win popup"))
      return;
    Step(30);
    Moment("win: the x2 ad");
    if (!Expect(TapUI("WinPopup/Panel/Buttons/ClaimX2"), "no x2 button")) return;
    Step(100);
    if (!Expect(PressLabelled(*this, "Close"), "no ad shown")) return;
    Moment("win: coins fly to the counter");
    if (!Expect(RunUntil([] { return RunningLevel() && RunningLevel()->gameObject()->Name() == "Level_04"; }, 10.f),
                "the next level never loaded"))
      return;
    Moment("level 4 in play");
    if (!Expect(RunUntil([] { return Ui()->IsDoneLoad(); }, 5.f), "level 4 never became ready")) return;
    Step(150);

    Moment("continue popup opens");
    Act([] { EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false); });
    if (!Expect(RunUntil([] { return Shown<ContinuePopup>() && !Shown<ContinuePopup>()->IsClick(); }, 5.f),
                "no continue popup"))
      return;
    Step(30);
    Moment("continue: the level goes on");
    Act([] { Shown<ContinuePopup>()->OnClickUnLockCoin(); });
    Step(180);
    Moment("lose popup opens");
    Act([] { EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false); });
    if (!Expect(RunUntil([] { return Shown<ContinuePopup>() && !Shown<ContinuePopup>()->IsClick(); }, 5.f),
                "no second continue popup"))
      return;
    if (!Expect(TapUI("ContinuePopup/Panel/NoThanks"), "no thanks")) return;
    if (!Expect(RunUntil([] { return Shown<LosePopup>() && !Shown<LosePopup>()->IsClick(); }, 5.f), "no lose popup"))
      return;
    Step(30);
    Moment("back to HOME");
    Act([] { Shown<LosePopup>()->OnClickHome(); });
    Expect(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && Ui() && Ui()->IsDoneLoad(); }, 15.f),
           "HOME never came back");
    Step(60);
  }

  // The pass opened, scrolled from its first tier to its last, and a chest tier claimed and opened.
  void Pass() {
    CloseShownPopups();
    Step(60);
    Moment("pass opens");
    Act([] { Ui()->ShowPrincessPassPopup(); });
    auto* pass = Ui()->PrincessPassPopup();
    if (!Expect(pass != nullptr, "no pass")) return;
    Step(60);
    Moment("pass scrolled from tier 1 to 30");
    engine::ScrollRect* scroll = pass->ScrollRect();
    if (!Expect(scroll != nullptr, "no pass list")) return;
    for (int i = 0; i <= 240; ++i) {
      Act([scroll, i] { scroll->SetVerticalNormalizedPosition(static_cast<float>(i) / 240.f); });
      Step();
    }
    Moment("pass: a chest tier claimed");
    ContentPrincensPass* chest = nullptr;
    for (ItemPrincessPass* row : pass->gameObject()->GetComponentsInChildren<ItemPrincessPass>(true))
      if (row->Tier() == 5) chest = row->Cell(0);
    if (!Expect(chest != nullptr, "no chest tier")) return;
    Act([scroll] {
      scroll->SetVerticalNormalizedPosition(4.f / static_cast<float>(Configs::PRINCESS_PASS_MAX_LEVEL - 1));
    });
    Step(10);
    engine::Button* get = nullptr;
    for (engine::Button* button : chest->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (button->gameObject()->Name() == "GetButton") get = button;
    if (!Expect(get != nullptr && get->gameObject()->ActiveInHierarchy(), "no claim button on the chest tier")) return;
    Act([get] { get->Press(); });
    Step(40);
    auto* chestPopup = Shown<OpenChestPopup>();
    if (!Expect(chestPopup != nullptr, "no chest popup")) return;
    Moment("chest opened");
    Act([chestPopup] { chestPopup->OpenChest(); });
    Step(180);
  }

  TimedBackend* backend_ = nullptr;  // owned by the renderer for the world's life
  Frame pending_{};                  // actions since the last frame, for the next one
  std::vector<Frame> frames_;
  std::vector<std::string> moments_;
  std::string failed_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// With DC_SESSION_MOMENTS set: each moment's frames, worst and median frame, allocations, and each
// frame over 4 ms on either clock (index in the moment: wall / processor / drawing ms), in the order
// played.
void PrintMoments(const std::vector<Frame>& frames, const std::vector<std::string>& moments) {
  std::size_t i = 0;
  while (i < frames.size()) {
    std::size_t j = i;
    std::vector<double> ms, cpu;
    long allocations = 0, allocating = 0;
    for (; j < frames.size() && frames[j].moment == frames[i].moment; ++j) {
      ms.push_back(frames[j].ms);
      cpu.push_back(frames[j].cpuMs);
      allocations += frames[j].allocations;
      allocating += frames[j].allocations > 0;
    }
    std::fprintf(stderr,
                 "%-40s %4zu frames, worst %6.2f ms (cpu %6.2f), median %5.2f, %6ld allocations in %4ld frames [",
                 moments[static_cast<std::size_t>(std::max(frames[i].moment, 0))].c_str(), j - i,
                 *std::max_element(ms.begin(), ms.end()), *std::max_element(cpu.begin(), cpu.end()),
                 Percentile(ms, 0.5), allocations, allocating);
    for (std::size_t k = i; k < j; ++k)
      if (frames[k].ms > 4.0 || frames[k].cpuMs > 4.0)
        std::fprintf(stderr, " %zu:%.1f/%.1f/%.1f", k - i, frames[k].ms, frames[k].cpuMs, frames[k].drawMs);
    std::fprintf(stderr, " ]\n");
    i = j;
  }
}

// One whole session per iteration: frame times on the wall clock and in this thread's processor
// time (the machine may be shared), allocations, and a label naming the three moments whose worst
// frames cost the most processor time.
void BM_PlayerSession(benchmark::State& state) {
  std::vector<double> wall, cpu;
  std::map<std::string, std::pair<double, double>> worst;  // processor, wall
  long allocations = 0, allocating = 0;
  std::vector<Frame> last;
  std::vector<std::string> lastMoments;
  for (auto _ : state) {
    Session session;
    if (!session.Play()) {
      state.SkipWithError(session.Failed().c_str());
      return;
    }
    for (const Frame& f : session.Frames()) {
      wall.push_back(f.ms);
      cpu.push_back(f.cpuMs);
      allocations += f.allocations;
      allocating += f.allocations > 0;
      auto& [w, c] = worst[session.Moments()[static_cast<std::size_t>(std::max(f.moment, 0))]];
      w = std::max(w, f.cpuMs);
      c = std::max(c, f.ms);
    }
    last = session.Frames();
    lastMoments = session.Moments();
  }
  if (std::getenv("DC_SESSION_MOMENTS")) PrintMoments(last, lastMoments);
  std::vector<std::pair<std::pair<double, double>, std::string>> ranked;
  for (const auto& [name, ms] : worst) ranked.emplace_back(ms, name);
  std::sort(ranked.rbegin(), ranked.rend());
  std::string label;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, ranked.size()); ++i)
    label += fmt::format("{}{} {:.1f} ms (wall {:.1f})", i ? "; " : "", ranked[i].second, ranked[i].first.first,
                         ranked[i].first.second);
  state.SetLabel(label);
  const double frames = static_cast<double>(wall.size());
  state.counters["max_ms"] = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
  state.counters["p99_ms"] = Percentile(wall, 0.99);
  state.counters["median_ms"] = Percentile(wall, 0.5);
  state.counters["cpu_max_ms"] = cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end());
  state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99);
  // Drawing runs on helper threads too, so the wall clock counts as well as this thread's time.
  std::size_t over = 0;
  for (std::size_t i = 0; i < wall.size(); ++i) over += std::max(wall[i], cpu[i]) > 4.0;
  state.counters["frames_over_4ms"] = static_cast<double>(over);
  state.counters["frames"] = frames;
  state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
  state.counters["allocating_frames"] = static_cast<double>(allocating);
}
BENCHMARK(BM_PlayerSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
