#include "tests/engine/services/ServicesFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/tween/Tweens.h"

#include <memory>

using namespace engine;
using services_test::FocusProbe;
using services_test::ServicesTest;

namespace {

// A player who closes every screen as soon as it is up.
class ClosesAtOnce : public IServiceScreenPresenter {
 public:
  void Show(const ServiceScreen& screen, Answered answered) override {
    titles.push_back(screen.title);
    // The answer goes through the deferred queue so that Show can return before its caller hears
    // that the screen has closed. The pair {0, false} is what makes a rewarded ad end without its
    // reward.
    deferred_.Post([answered] { answered({0, false}); });
  }
  std::vector<std::string> titles;

 private:
  DeferredCalls deferred_;
};

// The game as a full-screen ad finds it: something in every part of the frame that moves.
struct Counts {
  // One copyable struct, so a test can take a snapshot of all counters at one moment and compare
  // later values with it.
  int updates = 0, lateUpdates = 0, routineSteps = 0, delayedCalls = 0;
};

class GameProbe : public Component {
 public:
  Counts n;
  void Start() override {
    StartRoutine(Count());
    // The chain of delayed calls holds a Ref, not a raw pointer, because a call can still be
    // pending when the probe is destroyed.
    Ref<GameProbe> self(this);
    Repeat(self);
  }
  void Update() override { ++n.updates; }
  void LateUpdate() override { ++n.lateUpdates; }

 private:
  // Counts one delayed call and schedules the next from inside it, so a single call is pending at
  // a time, about ten per second of running game time. The chain ends by itself once Get returns
  // null for a destroyed probe.
  static void Repeat(Ref<GameProbe> self) {
    Tweens::DelayedCall(
        self, 0.1f,
        [self] {
          if (GameProbe* p = self.Get()) {
            ++p->n.delayedCalls;
            Repeat(self);
          }
        },
        true);
  }
  Routine Count() {
    for (;;) {
      // The wait comes before the increment, so a step is counted when a frame resumes the routine
      // and not when it is started.
      co_await NextFrame{};
      ++n.routineSteps;
    }
  }
};

class LocalAdMediationTest : public ServicesTest {
 protected:
  // Installs the stand-ins with these settings, initialises mediation and records rewarded and
  // interstitial events as "<format>:<event>".
  IAdMediation& Start(nlohmann::json settings) {
    Settings(settings);
    Services::InstallLocal(dataDir);
    IAdMediation& ads = Services::AdMediation();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      // Handlers are keyed by owner and number, which lets one be removed later. The format name
      // is captured by value because the loop's copy is gone by the time an event fires.
      AdEvents& e = ads.Events(format);
      const std::string f = AdFormatName(format);
      e.Loaded.Add({this, 1}, [this, f](const std::string&, const AdInfo&) { Seen(f + ":loaded"); });
      e.LoadFailed.Add({this, 2}, [this, f](const std::string&, const AdError&) { Seen(f + ":load_failed"); });
      e.Displayed.Add({this, 3}, [this, f](const std::string&, const AdInfo&) { Seen(f + ":displayed"); });
      e.DisplayFailed.Add(
          {this, 4}, [this, f](const std::string&, const AdError&, const AdInfo&) { Seen(f + ":display_failed"); });
      e.Hidden.Add({this, 5}, [this, f](const std::string&, const AdInfo&) { Seen(f + ":hidden"); });
      e.RewardReceived.Add({this, 6},
                           [this, f](const std::string&, const AdReward&, const AdInfo&) { Seen(f + ":reward"); });
      e.RevenuePaid.Add({this, 7}, [this, f](const std::string&, const AdInfo& info) {
        Seen(f + ":revenue");
        // Kept whole, so a test can check placement, format and amount after the ad has ended.
        lastRevenue = info;
      });
    }
    bool initialised = false;
    // This handler writes to a local variable, so it must be removed before Start returns; the
    // recorders above capture the fixture instead and may stay.
    ads.Initialized.Add({this, 8}, [&initialised] { initialised = true; });
    ads.Initialize(std::vector<std::string>{"inter-1", "reward-1"});
    host.Step();
    EXPECT_TRUE(initialised);
    ads.Initialized.Remove({this, 8});
    return ads;
  }
  // Keeps the two lists in step: frames[i] is the time of seen[i]. It takes real time because game
  // time stands still behind a full-screen ad. A test that reads frames has to clear both lists
  // after loading, or front() would be the time of the load.
  void Seen(const std::string& what) {
    seen.push_back(what);
    frames.push_back(Time::RealtimeAsDouble());
  }
  // Loads and waits for the answer; true when it filled.
  bool Load(IAdMediation& ads, AdFormat format, const std::string& unit) {
    const std::size_t before = seen.size();
    ads.LoadAd(format, unit);
    // 1.6 seconds is just past the longest load delay of 1.5, so the answer has arrived whichever
    // delay was drawn.
    host.Advance(1.6f);
    // Exactly one answer per load; this also makes sure that back() below belongs to this load and
    // not to an earlier one.
    EXPECT_EQ(seen.size(), before + 1);
    return seen.back() == std::string(AdFormatName(format)) + ":loaded";
  }

  std::vector<std::string> seen;
  std::vector<double> frames;
  AdInfo lastRevenue;
};

TEST_F(LocalAdMediationTest, FillRateDecidesLoadsThatAnswerWithinHalfToOneAndAHalfSeconds) {
  struct Case {
    double rate;
    const char* expected;
  };
  for (const Case& c : {Case{0.0, "INTER:load_failed"}, Case{1.0, "INTER:loaded"}}) {
    seen.clear();
    IAdMediation& ads = Start({{"ad_fill_rate", c.rate}});
    ads.LoadAd(AdFormat::Interstitial, "inter-1");
    // The two waits bracket the allowed window: nothing may arrive by 0.45 seconds, and the answer
    // must be there by 0.45 + 1.1 = 1.55.
    host.Advance(0.45f);
    EXPECT_TRUE(seen.empty()) << c.rate;
    host.Advance(1.1f);
    ASSERT_EQ(seen, std::vector<std::string>{c.expected}) << c.rate;
    EXPECT_EQ(ads.IsAdReady(AdFormat::Interstitial, "inter-1"), c.rate == 1.0);
  }
}

TEST_F(LocalAdMediationTest, RewardedWatchedToTheEndPaysThenHidesWithFocusAwayMeanwhile) {
  IAdMediation& ads = Start({{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 2.0}, {"ad_revenue", 0.02}});
  FocusProbe& probe = AddFocusProbe();
  ASSERT_TRUE(Load(ads, AdFormat::Rewarded, "reward-1"));
  seen.clear();
  frames.clear();

  ads.ShowAd(AdFormat::Rewarded, "reward-1", "revive");
  // ShowAd raises no event inside the call, yet the loaded ad counts as used up at once, so a
  // second show cannot reuse it.
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "reward-1"));
  host.Step();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause"}));
  EXPECT_TRUE(ads.IsShowingFullScreenAd());
  // Slightly more than the 2.0 watch seconds, so the ad runs to its end without a button being
  // pressed.
  host.Advance(2.1f);
  EXPECT_FALSE(ads.IsShowingFullScreenAd());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"REWARDED:displayed", "REWARDED:revenue", "REWARDED:reward", "REWARDED:hidden"}));
  // From displayed to hidden the full watch time must pass; the small tolerance absorbs rounding
  // in the summed frame times.
  EXPECT_GE(frames.back() - frames.front(), 2.0 - 1e-3);
  EXPECT_EQ(lastRevenue.placement, "revive");
  EXPECT_EQ(lastRevenue.adFormat, "REWARDED");
  EXPECT_DOUBLE_EQ(lastRevenue.revenue, 0.02);
  // The game gets resume and focus after the hidden event, so one more frame is needed before the
  // probe has the full sequence.
  host.Step();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(LocalAdMediationTest, RewardedClosedEarlyHidesWithoutReward) {
  IAdMediation& ads = Start({{"ad_fill_rate", 1.0}});
  // Installed after Start, because InstallLocal brings a presenter of its own that this one has to
  // replace. The registry owns the object; the reference is kept to read the titles.
  auto& presenter = Services::Install(std::make_unique<ClosesAtOnce>());
  ASSERT_TRUE(Load(ads, AdFormat::Rewarded, "reward-1"));
  seen.clear();
  ads.ShowAd(AdFormat::Rewarded, "reward-1");
  host.Step(4);
  EXPECT_EQ(presenter.titles, std::vector<std::string>{"Advertisement"});
  // Revenue is paid for the display, so closing early loses the reward but not the revenue.
  EXPECT_EQ(seen, (std::vector<std::string>{"REWARDED:displayed", "REWARDED:revenue", "REWARDED:hidden"}));
}

TEST_F(LocalAdMediationTest, ShowWithoutALoadedAdFailsToDisplayWithoutTakingFocus) {
  IAdMediation& ads = Start({{"ad_fill_rate", 0.0}});
  FocusProbe& probe = AddFocusProbe();
  EXPECT_FALSE(Load(ads, AdFormat::Interstitial, "inter-1"));
  seen.clear();
  // Two ways of having no ad: a unit whose load failed and a unit that was never requested. Both
  // must answer with display_failed.
  ads.ShowAd(AdFormat::Interstitial, "inter-1");
  ads.ShowAd(AdFormat::Interstitial, "never-loaded");
  host.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"INTER:display_failed", "INTER:display_failed"}));
  // Extra frames give a late blur or pause the chance to show up before the probe is checked.
  host.Step(3);
  EXPECT_TRUE(probe.seen.empty());
  EXPECT_FALSE(ads.IsShowingFullScreenAd());
}

TEST_F(LocalAdMediationTest, WatchedInterstitialHidesWithoutRewardAndCanBeLoadedAgain) {
  IAdMediation& ads = Start({{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 0.5}});
  ASSERT_TRUE(Load(ads, AdFormat::Interstitial, "inter-1"));
  seen.clear();
  ads.ShowAd(AdFormat::Interstitial, "inter-1");
  host.Advance(0.7f);
  EXPECT_EQ(seen, (std::vector<std::string>{"INTER:displayed", "INTER:revenue", "INTER:hidden"}));
  // A shown ad is spent, but its unit is not: the same id can be loaded again.
  EXPECT_TRUE(Load(ads, AdFormat::Interstitial, "inter-1"));
}

TEST_F(LocalAdMediationTest, ViewsShowOnlyOnceCreatedAndHideOnRequest) {
  Services::InstallLocal(dataDir);
  auto& ads = static_cast<LocalAdMediation&>(Services::AdMediation());
  // Showing a view that does not exist does nothing and is not remembered: creating the view
  // afterwards leaves it hidden until the next ShowView.
  ads.ShowView(AdFormat::Banner, "banner-1");
  EXPECT_FALSE(ads.IsViewShowing(AdFormat::Banner, "banner-1"));
  ads.CreateView(AdFormat::Banner, "banner-1", AdViewPosition::BottomCenter);
  EXPECT_FALSE(ads.IsViewShowing(AdFormat::Banner, "banner-1"));
  ads.ShowView(AdFormat::Banner, "banner-1");
  EXPECT_TRUE(ads.IsViewShowing(AdFormat::Banner, "banner-1"));
  ads.HideView(AdFormat::Banner, "banner-1");
  EXPECT_FALSE(ads.IsViewShowing(AdFormat::Banner, "banner-1"));
  ads.DestroyView(AdFormat::Banner, "banner-1");
  EXPECT_FALSE(ads.HasView(AdFormat::Banner, "banner-1"));
}

}  // namespace

// A phone suspends the app behind a full-screen ad; the stand-in, which draws its ad inside the
// game's window, does the same: from the moment its screen is up until it is answered the game's
// clocks, updates, routines, tweens and scene swaps stand still, and they go on after it.
TEST_F(LocalAdMediationTest, TheGameIsSuspendedBehindAFullScreenAdUntilItIsHidden) {
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(AdFormatName(format));
    seen.clear();
    IAdMediation& ads = Start({{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 2.0}});
    const std::string unit = format == AdFormat::Rewarded ? "reward-1" : "inter-1";
    ASSERT_TRUE(Load(ads, format, unit));
    auto* probe = GameObject::Create("game")->AddComponent<GameProbe>();
    // The scene swap at the end of this pass would otherwise destroy the probe, whose counters are
    // still read after it.
    Object::DontDestroyOnLoad(probe->gameObject());
    int sceneBuilds = 0;
    SceneManager::RegisterScene(7, "Level", [&sceneBuilds](Scene&) { ++sceneBuilds; });
    host.Step(3);
    seen.clear();

    ads.ShowAd(format, unit);
    host.Step(2);  // the screen comes up
    EXPECT_TRUE(host.World().GameSuspended());
    SceneManager::LoadSceneAsync(7);
    // The snapshot is taken once the game is already suspended; earlier it would miss the frames
    // that ran while the screen was coming up.
    const Counts before = probe->n;
    const float time = Time::GetTime(), unscaled = Time::UnscaledTime();
    // 1.5 of the 2 watch seconds, so the ad is still up. A running game would have made roughly
    // fifteen delayed calls in that time.
    host.Advance(1.5f);
    EXPECT_EQ(probe->n.updates, before.updates);
    EXPECT_EQ(probe->n.lateUpdates, before.lateUpdates);
    EXPECT_EQ(probe->n.routineSteps, before.routineSteps);
    EXPECT_EQ(probe->n.delayedCalls, before.delayedCalls);
    // Exact comparison is intended: the clocks must not move at all, not merely slow down.
    EXPECT_EQ(Time::GetTime(), time);
    EXPECT_EQ(Time::UnscaledTime(), unscaled);
    EXPECT_EQ(sceneBuilds, 0) << "no scene swap behind the ad";
    EXPECT_EQ(seen.back(), std::string(AdFormatName(format)) + ":revenue") << "not hidden yet";

    // 1.5 + 1.0 = 2.5 seconds since the snapshot, past the watch time of 2.
    host.Advance(1.f);  // the ad's real-time countdown ends it
    ASSERT_EQ(seen.back(), std::string(AdFormatName(format)) + ":hidden");
    EXPECT_FALSE(host.World().GameSuspended());
    host.Step(3);
    // Three frames ran since the ad ended, so at least three updates must have been added.
    EXPECT_GT(probe->n.updates, before.updates + 2);
    EXPECT_GT(probe->n.routineSteps, before.routineSteps);
    EXPECT_GT(Time::UnscaledTime(), unscaled);
    EXPECT_EQ(sceneBuilds, 1) << "the swap asked for behind the ad happens after it";
    // The probe survives scene loads, so it is removed by hand before the next format creates its
    // own.
    Object::DestroyImmediate(probe->gameObject());
  }
}
