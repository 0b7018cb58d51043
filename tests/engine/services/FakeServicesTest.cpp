/*
 * Exercises the scripted fakes that stand in for analytics, ads, consent, review and vibration,
 * checking that they give the told answers at the told time. A test installs a fake, keeps the
 * returned reference to script it, and mostly calls it through the Services accessors as game code
 * would. Most answers arrive while the host advances frames or seconds, so a call is followed by a
 * step before its result is checked. The fakes also record their calls with frames and arguments,
 * which the tests compare at the end.
 */
#include "tests/engine/services/ServicesFixture.h"

#include "tests/support/fakes/FakeAdMediation.h"
#include "tests/support/fakes/FakeAnalyticsService.h"
#include "tests/support/fakes/FakeConsentService.h"
#include "tests/support/fakes/FakeMobileAds.h"
#include "tests/support/fakes/FakeReviewService.h"
#include "tests/support/fakes/FakeVibrator.h"

#include <memory>
#include <optional>

using namespace engine;
using services_test::FocusProbe;
using services_test::ServicesTest;

namespace {

using FakeServicesTest = ServicesTest;
using Step = FakeShowScript::Step;

TEST_F(FakeServicesTest, AnalyticsReadinessNowLaterOrNever) {
  struct Case {
    Latency latency;
    int framesUntilAnswer;  // -1: never
  };
  // A new fake is installed for each case, so its script and its record of calls start empty.
  for (const Case& c : {Case{Latency::NextFrame(), 1}, Case{Latency::Frames(5), 5}, Case{Latency::Never(), -1}}) {
    auto& fake = Services::Install(std::make_unique<FakeAnalyticsService>());
    fake.ScriptDependency(DependencyStatus::UnavailableUpdating, c.latency);
    std::optional<DependencyStatus> got;
    // Frames keep counting from one case to the next, so the latency is checked as a difference
    // from this frame and not as an absolute number.
    const auto askedOn = Time::FrameCount();
    std::int64_t answeredOn = -1;
    Services::Analytics().CheckAndFixDependencies([&](DependencyStatus s) {
      got = s;
      answeredOn = Time::FrameCount();
    });
    // Ten frames are twice the longest finite latency of 5, so an answer still absent after them
    // counts as never coming.
    host.Step(10);
    if (c.framesUntilAnswer < 0) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    // Comparing the optional with a plain value also fails when it is empty, so no separate check
    // for an answer is needed.
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(answeredOn - askedOn, c.framesUntilAnswer);
    // The record holds the frame on which the call was made, not the one on which it was answered.
    EXPECT_EQ(fake.Calls().Frames("CheckAndFixDependencies"), std::vector<std::int64_t>{askedOn});
  }
}

TEST_F(FakeServicesTest, ScriptedFetchesAnswerInOrderAndSetTheFetchInfo) {
  auto& fake = Services::Install(std::make_unique<FakeAnalyticsService>());
  const DateTime until = DateTime::FromUnixSeconds(host.UtcNow() + 600);
  // These values sit on the remote side: GetValue does not show them until a fetch has succeeded
  // and Activate has run, as the end of the test checks.
  fake.SetRemoteValues({{"ads_interval", "40"}});
  // Scripted results are used up in the order added, one for each Fetch, so the order of these
  // four lines must match the order of the calls below.
  fake.ScriptFetch(FakeFetch::Fault("offline"));
  fake.ScriptFetch(FakeFetch::Throttled(until));
  fake.ScriptFetch(FakeFetch::Cancelled());
  fake.ScriptFetch(FakeFetch::Pending());
  IAnalyticsService& analytics = Services::Analytics();

  ServiceTask fault = analytics.Fetch(0);
  host.Step(2);
  EXPECT_TRUE(fault.IsFaulted());
  EXPECT_EQ(fault.Error(), "offline");
  EXPECT_EQ(analytics.Info().lastFetchFailureReason, FetchFailureReason::Error);

  // Throttling also ends as a faulted task. What tells it from the plain error above is the
  // failure reason, together with the time at which the throttle ends.
  ServiceTask throttled = analytics.Fetch(0);
  host.Step(2);
  EXPECT_TRUE(throttled.IsFaulted());
  EXPECT_EQ(analytics.Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(analytics.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(analytics.Info().throttledEndTime, until);

  ServiceTask cancelled = analytics.Fetch(0);
  host.Step(2);
  EXPECT_TRUE(cancelled.IsCancelled());

  ServiceTask pending = analytics.Fetch(0);
  // Twenty frames, ten times what the other fetches are given, to show that the task stays open
  // instead of being merely slow.
  host.Step(20);
  EXPECT_FALSE(pending.IsDone());
  EXPECT_EQ(analytics.Info().lastFetchStatus, LastFetchStatus::Pending);

  ServiceTask ok = analytics.Fetch(0);  // the default once the script is used up
  host.Step(2);
  EXPECT_TRUE(ok.Succeeded());
  // The fetch has succeeded, yet the value stays hidden; it becomes "40" once Activate completes
  // below.
  EXPECT_EQ(analytics.GetValue("ads_interval"), "");
  ServiceTask activate = analytics.Activate();
  host.Step(2);
  EXPECT_TRUE(activate.Succeeded());
  EXPECT_EQ(analytics.GetValue("ads_interval"), "40");
  // Counts the calls made, whatever became of them: the fault, the throttled one, the cancelled
  // one, the one still pending and the success.
  EXPECT_EQ(fake.Calls().Count("Fetch"), 5);
}

TEST_F(FakeServicesTest, AnalyticsEventsAreRecordedWithTypesAndFrames) {
  auto& fake = Services::Install(std::make_unique<FakeAnalyticsService>());
  // Moves off frame 0, so that the 3 expected below shows the event was stamped with the current
  // frame.
  host.Step(3);
  Services::Analytics().LogEvent("ad_impression", {{"value", 0.5}, {"ad_source", "net"}});
  // An assertion, not an expectation, because the next lines index the first event.
  ASSERT_EQ(fake.Events().size(), 1u);
  EXPECT_EQ(fake.Events()[0].frame, 3);
  EXPECT_EQ(fake.Events()[0].params[0].value, AnalyticsValue(0.5));
  // The event keeps its parameters typed, while the call record flattens them to "key=value" text
  // after the event name, in the order given.
  EXPECT_EQ(fake.Calls().Of("LogEvent")[0].args,
            (std::vector<std::string>{"ad_impression", "value=0.5", "ad_source=net"}));
}

// Records a fake mediation's rewarded events as text.
std::vector<std::string>* Listen(AdEvents& e, std::vector<std::string>& seen) {
  // The list's address identifies the subscriber, and one key serves all five events because each
  // event keeps its own handlers. The handlers hold a reference to the list, so it must live for
  // as long as these events can fire.
  const HandlerKey key{&seen, 0};
  e.Displayed.Add(key, [&seen](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
  e.DisplayFailed.Add(key, [&seen](const std::string&, const AdError& err, const AdInfo&) {
    seen.push_back("display_failed " + err.message);
  });
  e.RewardReceived.Add(key, [&seen](const std::string&, const AdReward&, const AdInfo&) { seen.push_back("reward"); });
  e.Hidden.Add(key, [&seen](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
  e.RevenuePaid.Add(key, [&seen](const std::string&, const AdInfo& info) {
    seen.push_back("revenue " + info.networkName + " " + info.placement);
  });
  return &seen;
}

TEST_F(FakeServicesTest, MediationShowScriptsPlayTheirEventsAndFocusInOrder) {
  struct Case {
    const char* name;
    FakeShowScript script;
    std::vector<std::string> expected;
  };
  // Without WithRevenue the network is reported as "FakeNetwork". "revive" is the placement passed
  // to ShowAd below. The cases differ mainly in where the reward and the return of focus fall
  // relative to "hidden".
  const std::vector<Case> cases = {
      {"watched",
       FakeShowScript::Watched(0.2).WithRevenue("NetA", 0.3),
       {"blur", "pause", "displayed", "revenue NetA revive", "reward", "hidden", "resume", "focus"}},
      {"left early",
       FakeShowScript::LeftEarly(0.2),
       {"blur", "pause", "displayed", "revenue FakeNetwork revive", "hidden", "resume", "focus"}},
      {"reward after hidden",
       FakeShowScript::RewardAfterHidden(0.2),
       {"blur", "pause", "displayed", "revenue FakeNetwork revive", "hidden", "reward", "resume", "focus"}},
      {"focus first",
       FakeShowScript::FocusBeforeHidden(0.2, 0.3),
       {"blur", "pause", "displayed", "revenue FakeNetwork revive", "resume", "focus", "reward", "hidden"}},
      {"no closing event", FakeShowScript::NoClosingEvent(), {"blur", "pause", "displayed"}},
      {"failed", FakeShowScript::Failed({-23, "broken"}), {"display_failed broken"}},
  };
  for (const Case& c : cases) {
    // Starts each case from reset services and a new fake, so neither handlers nor scripts carry
    // over.
    Services::Reset();
    auto& fake = Services::Install(std::make_unique<FakeAdMediation>());
    std::vector<std::string> seen;
    Listen(fake.Events(AdFormat::Rewarded), seen);
    FocusProbe& probe = AddFocusProbe();
    // Drops anything noted while the probe was being added, so the list begins with what the show
    // causes.
    probe.seen.clear();
    // The script belongs to the ad unit id, so ShowAd has to name the same "reward-1".
    fake.ScriptShow("reward-1", c.script);
    fake.ShowAd(AdFormat::Rewarded, "reward-1", "revive");
    // Focus changes land in the same list, in the order they happened.
    std::size_t focusSeen = 0;
    std::vector<std::string> merged;
    // A fixed number of frames, since the case without a closing event offers nothing to wait for.
    // It also leaves time for events that should not come to show up.
    for (int frame = 0; frame < 90; ++frame) {
      // Within one frame, focus changes are merged ahead of ad events, so "hidden" before "resume"
      // holds only if they fall on different frames. An ad event raised inside ShowAd itself would
      // be counted here already and be absent from the merged list.
      const std::size_t before = seen.size();
      host.Step();
      for (; focusSeen < probe.seen.size(); ++focusSeen) merged.push_back(probe.seen[focusSeen]);
      for (std::size_t i = before; i < seen.size(); ++i) merged.push_back(seen[i]);
    }
    EXPECT_EQ(merged, c.expected) << c.name;
    // Destroyed at once so that this probe is gone before the next case adds its own.
    Object::DestroyImmediate(probe.gameObject());
  }
}

TEST_F(FakeServicesTest, MediationFillPerUnitWithLatencyAndRecordedFrames) {
  auto& fake = Services::Install(std::make_unique<FakeAdMediation>());
  // Two results are queued for the same unit: the first load gets no fill after two frames, the
  // second a fill after one second.
  fake.ScriptLoad("inter-1", FakeLoad::NoFill(Latency::Frames(2)));
  fake.ScriptLoad("inter-1", FakeLoad::Fill(Latency::Seconds(1)));
  std::vector<std::string> seen;
  AdEvents& e = fake.Events(AdFormat::Interstitial);
  e.Loaded.Add({&seen, 1}, [&](const std::string& unit, const AdInfo&) { seen.push_back("loaded " + unit); });
  e.LoadFailed.Add({&seen, 2}, [&](const std::string& unit, const AdError& err) {
    seen.push_back("failed " + unit + " " + std::to_string(err.code));
  });

  fake.LoadAd(AdFormat::Interstitial, "inter-1");
  // This unit has no script, so it shows the default: a fill on the next frame, ahead of the
  // scripted answer to the call made before it.
  fake.LoadAd(AdFormat::Interstitial, "other");
  host.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"loaded other"});
  host.Step();
  // 204 is the code a scripted no-fill reports.
  EXPECT_EQ(seen.back(), "failed inter-1 204");
  // With the two steps above this reaches frame 7, the frame expected for the third load in the
  // record below.
  host.Step(5);
  fake.LoadAd(AdFormat::Interstitial, "inter-1");
  // The scripted fill takes 1 second: at 0.9 the ad must not be ready, and at 0.9 + 0.2 = 1.1 it
  // must be.
  host.Advance(0.9f);
  EXPECT_FALSE(fake.IsAdReady(AdFormat::Interstitial, "inter-1"));
  host.Advance(0.2f);
  EXPECT_TRUE(fake.IsAdReady(AdFormat::Interstitial, "inter-1"));
  EXPECT_EQ(fake.Calls().Frames("LoadAd"), (std::vector<std::int64_t>{0, 0, 7}));
}

TEST_F(FakeServicesTest, ConsentScriptsCoverErrorsAndAnswers) {
  struct Case {
    std::optional<FormError> updateError;
    FakeConsentService::Form form;
    bool formError;
    bool canRequestAds;
  };
  // The first case fails the update yet may still request ads, as no form is required. Accepting
  // allows ads and declining forbids them.
  for (const Case& c : {Case{FormError{5, "no network"}, FakeConsentService::Form::NotRequired, false, true},
                        Case{std::nullopt, FakeConsentService::Form::Accept, false, true},
                        Case{std::nullopt, FakeConsentService::Form::Decline, false, false},
                        Case{std::nullopt, FakeConsentService::Form::Error, true, false}}) {
    auto& fake = Services::Install(std::make_unique<FakeConsentService>());
    fake.ScriptUpdate(c.updateError);
    fake.ScriptForm(c.form, Latency::Seconds(0.5));
    // For the other cases the outcome follows from the scripted form; for a form that fails, the
    // test sets it here.
    if (c.form == FakeConsentService::Form::Error) fake.SetCanRequestAds(false);
    std::optional<FormError> updateAnswer, formAnswer;
    bool dismissed = false;
    Services::Consent().RequestConsentInfoUpdate({}, [&](std::optional<FormError> e) { updateAnswer = e; });
    host.Step();
    EXPECT_EQ(updateAnswer.has_value(), c.updateError.has_value());
    Services::Consent().LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
      // A flag of its own is needed because success passes an empty optional, which would look the
      // same as a callback that did not run.
      dismissed = true;
      formAnswer = e;
    });
    // Just past the form's latency of 0.5 seconds.
    host.Advance(0.6f);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(formAnswer.has_value(), c.formError);
    EXPECT_EQ(Services::Consent().CanRequestAds(), c.canRequestAds);
  }
}

TEST_F(FakeServicesTest, ReviewStepsFaultWithTheScriptedErrors) {
  auto& fake = Services::Install(std::make_unique<FakeReviewService>());
  // Only the launch is scripted to fail; the request falls back to its default, which is success.
  fake.ScriptLaunch("store unavailable");
  ServiceTask request = Services::Review().RequestReviewFlow();
  // Launched without waiting for the request to finish: the two tasks are answered independently,
  // and the failure of one leaves the other successful.
  ServiceTask launch = Services::Review().LaunchReviewFlow();
  host.Step(2);
  EXPECT_TRUE(request.Succeeded());
  EXPECT_TRUE(launch.IsFaulted());
  EXPECT_EQ(launch.Error(), "store unavailable");
  EXPECT_EQ(fake.Calls().Methods(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow"}));
}

TEST_F(FakeServicesTest, MobileAdsLoadsErrorOrAdAndTheAdPlaysItsScript) {
  auto& fake = Services::Install(std::make_unique<FakeMobileAds>());
  fake.ScriptLoad(FakeAppOpenLoad::Error({2, "network"}));
  std::optional<AdError> error;
  std::shared_ptr<IAppOpenAd> ad;
  // Used for both loads and overwrites both results, so the second load replaces the error of the
  // first with its own answer.
  auto done = [&](std::shared_ptr<IAppOpenAd> a, std::optional<AdError> e) {
    ad = std::move(a);
    error = std::move(e);
  };
  Services::MobileAds().LoadAppOpenAd("open-1", {}, done);
  host.Step();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "network");
  EXPECT_FALSE(ad);

  // Spells out the steps one by one. On an app open ad they surface as opened, paid, clicked and
  // closed. The script is set before the load that hands out the ad.
  fake.SetShowScript(
      FakeShowScript().Then(Step::Displayed).Then(Step::RevenuePaid).Then(Step::Clicked).Then(Step::Hidden));
  Services::MobileAds().LoadAppOpenAd("open-1", {}, done);
  host.Step();
  ASSERT_TRUE(ad);
  std::vector<std::string> seen;
  // The handlers sit on the ad object itself, so they can be added only after the load has
  // delivered it, and must be in place before Show.
  ad->FullScreenContentOpened.Add({&seen, 1}, [&] { seen.push_back("opened"); });
  ad->Paid.Add({&seen, 2}, [&](const AdValue& v) { seen.push_back("paid " + std::to_string(v.valueMicros)); });
  ad->Clicked.Add({&seen, 3}, [&] { seen.push_back("clicked"); });
  ad->FullScreenContentClosed.Add({&seen, 4}, [&] { seen.push_back("closed"); });
  ad->Show();
  host.Step(5);
  // The default revenue is 10000 micros, that is 0.01 of a currency unit.
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 10000", "clicked", "closed"}));
  // Calls on the ad are recorded by the fake that produced it, under a name prefixed with
  // "AppOpenAd.".
  EXPECT_EQ(fake.Calls().Count("AppOpenAd.Show"), 1);
}

TEST_F(FakeServicesTest, VibratorFailsWhenToldAndRecordsDurations) {
  auto& fake = Services::Install(std::make_unique<FakeVibrator>());
  // Vibrate answers through its return value, so no frame has to be stepped here.
  EXPECT_TRUE(Services::Vibrator().Vibrate(50));
  fake.SetWorks(false);
  EXPECT_FALSE(Services::Vibrator().Vibrate(80));
  // The refused call is recorded as well, which makes the count 2 and puts the 80 at index 1, kept
  // as text.
  ASSERT_EQ(fake.Calls().Count("Vibrate"), 2);
  EXPECT_EQ(fake.Calls().Of("Vibrate")[1].args, std::vector<std::string>{"80"});
}

}  // namespace
