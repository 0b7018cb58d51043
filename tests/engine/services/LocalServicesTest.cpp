#include "tests/engine/services/ServicesFixture.h"

#include "engine/services/HeadlessScreenPresenter.h"
#include "engine/services/LocalConsentService.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

using namespace engine;
using services_test::FocusProbe;
using services_test::ServicesTest;

namespace {

class LocalServicesTest : public ServicesTest {
 protected:
  // Looks the presenter up at each call, because installing again replaces it. The cast holds only
  // while a headless presenter is the installed one.
  HeadlessScreenPresenter& Presenter() { return static_cast<HeadlessScreenPresenter&>(Services::ScreenPresenter()); }

  // Update, then the form: returns the form's answer (nullopt: no error).
  std::optional<FormError> RunConsent(IConsentService& consent) {
    bool updated = false;
    consent.RequestConsentInfoUpdate({}, [&](std::optional<FormError> error) {
      EXPECT_FALSE(error.has_value());
      updated = true;
    });
    // The update must answer on a later frame, never inside the call.
    EXPECT_FALSE(updated);
    host.Step();
    EXPECT_TRUE(updated);
    bool dismissed = false;
    std::optional<FormError> answer;
    // The callback also comes when no form is needed, so this serves a first launch and a later
    // one alike; a caller tells them apart by the screens shown.
    consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> error) {
      dismissed = true;
      answer = error;
    });
    EXPECT_TRUE(StepUntil([&] { return dismissed; }));
    return answer;
  }
};

TEST_F(LocalServicesTest, ConsentIsAskedOnTheFirstRunOnlyAndTheAnswerIsKept) {
  struct Case {
    const char* answer;
    bool canRequestAds;
  };
  for (const Case& c : {Case{"accept", true}, Case{"decline", false}}) {
    // Each pass has to begin as a first run; the answer kept by the pass before would suppress the
    // form.
    std::filesystem::remove(dataDir / "consent.json");
    Settings({{"consent_answer", c.answer}});
    Services::InstallLocal(dataDir);
    EXPECT_FALSE(Services::Consent().CanRequestAds());
    // Declining is an answer and not an error: both cases return no form error and differ only in
    // CanRequestAds.
    EXPECT_FALSE(RunConsent(Services::Consent()).has_value());
    ASSERT_EQ(Presenter().Shown().size(), 1u) << c.answer;
    EXPECT_EQ(Presenter().Shown()[0].buttons, (std::vector<std::string>{"Accept", "Decline"}));
    EXPECT_EQ(Services::Consent().CanRequestAds(), c.canRequestAds) << c.answer;

    // The next launch: nothing is shown and the stored answer stands, whatever the setting says now.
    Services::Reset();
    // The setting is turned round on purpose. If the form were asked again, the result would flip,
    // so an unchanged CanRequestAds proves that the stored answer was used.
    Settings({{"consent_answer", c.canRequestAds ? "decline" : "accept"}});
    Services::InstallLocal(dataDir);
    EXPECT_FALSE(RunConsent(Services::Consent()).has_value());
    EXPECT_TRUE(Presenter().Shown().empty()) << c.answer;
    EXPECT_EQ(Services::Consent().Status(), ConsentStatus::Obtained);
    EXPECT_EQ(Services::Consent().CanRequestAds(), c.canRequestAds) << c.answer;
    Services::Reset();
  }
}

TEST_F(LocalServicesTest, ConsentScreenGoneWithoutAnAnswerIsAFormErrorAndAsksAgainNextTime) {
  Services::InstallLocal(dataDir);
  IConsentService& consent = Services::Consent();
  // The update may be requested without a callback; the form still needs it to have been made
  // first.
  consent.RequestConsentInfoUpdate({}, nullptr);
  host.Step();
  std::optional<FormError> answer;
  bool dismissed = false;
  consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
    dismissed = true;
    answer = e;
  });
  host.Step();
  ASSERT_EQ(Presenter().Shown().size(), 1u);
  // Replacing the presenter destroys the one holding the open screen, and the waiting consent call
  // must still get its callback.
  Services::Install(std::make_unique<HeadlessScreenPresenter>());  // the screen is taken down unanswered
  host.Step();
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(answer.has_value());
  EXPECT_FALSE(consent.CanRequestAds());
  // No answer means nothing is stored, and the missing file is what makes the next launch ask
  // again.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "consent.json"));
}

TEST_F(LocalServicesTest, ReviewLaunchNeedsARequestAndShowsASmallDialog) {
  Services::InstallLocal(dataDir);
  IReviewService& review = Services::Review();
  // Launched before the request although both are made in the same frame. It must still fail, so
  // the launch is judged by what had been requested at the time of the call.
  ServiceTask early = review.LaunchReviewFlow();
  ServiceTask request = review.RequestReviewFlow();
  host.Step();
  EXPECT_TRUE(early.IsFaulted());
  EXPECT_TRUE(request.Succeeded());
  ServiceTask launch = review.LaunchReviewFlow();
  EXPECT_TRUE(StepUntil([&] { return launch.IsDone(); }));
  EXPECT_TRUE(launch.Succeeded());
  ASSERT_EQ(Presenter().Shown().size(), 1u);
  // The review prompt is a dialog over the game and not a full-screen view like an ad.
  EXPECT_FALSE(Presenter().Shown()[0].fullScreen);
}

TEST_F(LocalServicesTest, DesktopVibratorFails) {
  Services::InstallLocal(dataDir);
  IVibrator& vibrator = Services::Vibrator();
  // There is no motor to drive, so each call, Cancel included, reports false and callers can
  // ignore the result.
  EXPECT_FALSE(vibrator.HasVibrator());
  EXPECT_FALSE(vibrator.Vibrate(50));
  EXPECT_FALSE(vibrator.Vibrate({0, 50, 20, 50}, -1));
  EXPECT_FALSE(vibrator.Vibrate());
  EXPECT_FALSE(vibrator.Cancel());
}

TEST_F(LocalServicesTest, AttributionLinesKeepTheirTypes) {
  Services::InstallLocal(dataDir);
  IAttributionService& attribution = Services::Attribution();
  attribution.SetHost("", "attribution.example");
  // Event values are text and stay text: "5" must not turn into a number in the journal.
  attribution.SendEvent("af_achieved_level", {{"complete_level", "5"}});
  attribution.StartAdRevenue();
  attribution.LogAdRevenue({"Local", MediationNetworkKind::ApplovinMax, 2.0, "USD", {{"ad_unit", "inter-1"}}});

  const auto lines = ReadLines("attribution.jsonl");
  // Four calls, four lines, in the order of the calls; the indices below rely on that.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "host");
  EXPECT_EQ(lines[0]["params"]["host"], "attribution.example");
  EXPECT_EQ(lines[1]["kind"], "event");
  EXPECT_EQ(lines[1]["name"], "af_achieved_level");
  EXPECT_EQ(lines[1]["params"]["complete_level"], "5");
  EXPECT_EQ(lines[2]["kind"], "ad_revenue_start");
  const auto& revenue = lines[3]["params"];
  EXPECT_EQ(lines[3]["kind"], "ad_revenue");
  // 2.0 has to stay a floating-point number and not shrink to the integer 2, and the network is
  // written by its name and not as an enum number.
  EXPECT_TRUE(revenue["revenue"].is_number_float());
  EXPECT_DOUBLE_EQ(revenue["revenue"].get<double>(), 2.0);
  EXPECT_EQ(revenue["mediation_network"], "ApplovinMax");
  EXPECT_EQ(revenue["additional"]["ad_unit"], "inter-1");
  // No frame was stepped between the calls, so all lines carry the same time.
  for (const auto& line : lines) EXPECT_EQ(line["t"], "2026-12-26T10:15:00Z");
}

TEST_F(LocalServicesTest, AppOpenAdShowsLikeAnInterstitial) {
  // The revenue of 0.0125 comes back in millionths of the currency unit: 0.0125 x 1000000 = 12500,
  // the amount expected in the paid entry below.
  Settings({{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 1.0}, {"ad_revenue", 0.0125}});
  Services::InstallLocal(dataDir);
  FocusProbe& probe = AddFocusProbe();
  IMobileAds& mobileAds = Services::MobileAds();
  bool initialised = false;
  mobileAds.Initialize([&] { initialised = true; });
  EXPECT_FALSE(initialised);
  host.Step();
  EXPECT_TRUE(initialised);

  std::shared_ptr<IAppOpenAd> ad;
  mobileAds.LoadAppOpenAd("open-1", {}, [&](std::shared_ptr<IAppOpenAd> loaded, std::optional<AdError> error) {
    EXPECT_FALSE(error.has_value());
    ad = std::move(loaded);
  });
  // Long enough for the slowest load; with a fill rate of 1 the ad must be there.
  host.Advance(1.6f);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_FALSE(ad->LoadedAdapterResponseInfo().adSourceName.empty());

  std::vector<std::string> seen;
  ad->FullScreenContentOpened.Add({this, 1}, [&] { seen.push_back("opened"); });
  ad->ImpressionRecorded.Add({this, 2}, [&] { seen.push_back("impression"); });
  ad->Paid.Add({this, 3}, [&](const AdValue& v) {
    seen.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
  });
  ad->FullScreenContentClosed.Add({this, 4}, [&] { seen.push_back("closed"); });
  ad->FullScreenContentFailed.Add({this, 5}, [&](const AdError&) { seen.push_back("failed"); });
  ad->Show();
  // Past the watch time of 1 second, with enough frames left for the closing event and for the
  // game to get its focus back.
  host.Advance(1.2f);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid 12500 USD", "closed"}));
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(ad->CanShowAd());
  // An app-open ad can be shown once. The second Show reports a failure on the next frame and does
  // not open the ad again.
  ad->Show();
  host.Step();
  EXPECT_EQ(seen.back(), "failed");
}

TEST_F(LocalServicesTest, SettingsOfTheWrongTypeFallBackToTheirDefaults) {
  // Two of the four values are wrong, text for a rate and a number for a URL. The integer 4 is
  // accepted where a double is wanted, which is why just two complaints are counted.
  Settings({{"ad_fill_rate", "high"}, {"ad_watch_seconds", 4}, {"remote_config_url", 7}, {"country_url", "http://c"}});
  const ServicesSettings s = ServicesSettings::Load(dataDir);
  EXPECT_DOUBLE_EQ(s.adFillRate, 0.9);
  EXPECT_DOUBLE_EQ(s.adWatchSeconds, 4.0);
  EXPECT_EQ(s.remoteConfigUrl, "");
  EXPECT_EQ(s.countryUrl, "http://c");
  EXPECT_EQ(host.CountLog("has the wrong type"), 2);

  // A file that cannot be parsed costs all its settings but does not stop the load: every value
  // falls back to its default.
  WriteFile("services.json", "not json");
  EXPECT_DOUBLE_EQ(ServicesSettings::Load(dataDir).adFillRate, 0.9);
  EXPECT_TRUE(host.HasLog("services.json is not a JSON object"));
}

TEST_F(LocalServicesTest, AdUnitIdsAreSettingsWithOurOwnDefaults) {
  // A default-constructed struct supplies the expected values, so the test need not repeat the
  // ids.
  const AdUnitSettings defaults;
  EXPECT_EQ(ServicesSettings::Load(dataDir).adUnits.rewarded, defaults.rewarded);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  for (const auto& id : defaults.interstitial) EXPECT_EQ(id.rfind("dragoncrawl-", 0), 0u) << id;

  // Empty is a valid choice and differs from absent: the empty list and the empty banner id are
  // kept as they are, while mrec, which is not mentioned, keeps its default.
  Settings({{"ad_units",
             {{"interstitial", nlohmann::json::array({"x0", "x1", "x2"})},
              {"rewarded", nlohmann::json::array()},
              {"banner", ""},
              {"app_open", "open-1"}}}});
  const AdUnitSettings read = ServicesSettings::Load(dataDir).adUnits;
  EXPECT_EQ(read.interstitial, (std::vector<std::string>{"x0", "x1", "x2"}));
  EXPECT_TRUE(read.rewarded.empty()) << "an empty list leaves the format unloaded";
  EXPECT_EQ(read.banner, "");
  EXPECT_EQ(read.mrec, defaults.mrec);
  EXPECT_EQ(read.appOpen, "open-1");

  // One mistake per format: text where a list is expected, a list with a number in it, and an id
  // of 200 characters. A single bad entry discards the whole list, so "r" is not kept.
  Settings(
      {{"ad_units",
        {{"interstitial", "x0"}, {"rewarded", nlohmann::json::array({"r", 5})}, {"mrec", std::string(200, 'm')}}}});
  const AdUnitSettings bad = ServicesSettings::Load(dataDir).adUnits;
  EXPECT_EQ(bad.interstitial, defaults.interstitial);
  EXPECT_EQ(bad.rewarded, defaults.rewarded);
  EXPECT_EQ(bad.mrec, defaults.mrec);
  // One line for each rejected format. The reads before this one had nothing to reject, so they
  // add nothing to the count.
  EXPECT_EQ(host.CountLog("using the default"), 3);

  // Nine entries, one more than allowed. The list is refused as a whole and not cut down to eight.
  Settings({{"ad_units", {{"rewarded", std::vector<std::string>(9, "r")}}}});
  EXPECT_EQ(ServicesSettings::Load(dataDir).adUnits.rewarded, defaults.rewarded) << "at most eight tiers";
}

TEST_F(LocalServicesTest, ResetDropsAnswersStillOnTheirWay) {
  Services::InstallLocal(dataDir);
  bool answered = false;
  Services::Analytics().CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
  // The answer is still pending here. Callers capture locals by reference, so a callback delivered
  // after Reset could reach objects that no longer exist.
  Services::Reset();
  host.Step(3);
  EXPECT_FALSE(answered);
}

TEST_F(LocalServicesTest, ServiceUsedBeforeInstallIsAStandInThatWritesNothing) {
  // Nothing has been installed in this test, so the call lands on a substitute that logs a
  // complaint and has no folder to write to.
  Services::Analytics().LogEvent("early");
  EXPECT_TRUE(host.HasLog("used before any were installed"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));
  ServiceTask fetch = Services::Analytics().Fetch(0);
  EXPECT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
  // Tasks of the substitute still finish, with a fault, so code waiting for one is not left
  // hanging.
  EXPECT_TRUE(fetch.IsFaulted());
}

}  // namespace

namespace {

// Whatever stands at a name the stand-ins write, the session goes on at once: one error line
// names the file, the thing found is left as it was, and nothing outside the folder is written.
TEST_F(LocalServicesTest, FilesTheStandInsWriteAreNeverFollowedOrWaitedOn) {
  struct Kind {
    const char* name;
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& outside)> make;
    const char* reason;
  };
  const Kind kinds[] = {
      {"FIFO", [](const auto& f, const auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO"},
      {"link out", [](const auto& f, const auto& o) { std::filesystem::create_symlink(o, f); }, "a symbolic link"},
      {"link to /dev/zero", [](const auto& f, const auto&) { std::filesystem::create_symlink("/dev/zero", f); }, "a "},
      {"directory", [](const auto& f, const auto&) { std::filesystem::create_directory(f); }, "a directory"},
  };
  // Lies outside the data folder, as the target that a followed link would overwrite.
  const testsupport::TempFolder elsewhere("dc_services_outside");
  const std::filesystem::path outside = elsewhere / "outside.txt";
  for (const Kind& kind : kinds) {
    for (const char* file : {"consent.json", "analytics.jsonl", "attribution.jsonl", "remote_config_active.json.tmp"}) {
      const std::string where = std::string(kind.name) + " " + file;
      SCOPED_TRACE(where);
      std::filesystem::remove_all(dataDir);
      // Wiping the folder also removed its settings, so the test settings are written again before
      // the install.
      testsupport::WriteTestServices(dataDir);
      WriteFile("remote_config.json", R"({"ads_interval": "40"})");
      std::ofstream(outside, std::ios::trunc) << "keep";
      const std::filesystem::path path = dataDir / file;
      kind.make(path, outside);
      // symlink_status describes the link itself; status would follow it and report the target's
      // type.
      const auto before = std::filesystem::symlink_status(path).type();
      host.ClearLogs();
      Services::InstallLocal(dataDir);
      // Every file is written to in both rounds, yet one log line per file is expected below. The
      // second round shows that the complaint is not repeated at each attempt.
      for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(RunConsent(Services::Consent()).has_value());
        Services::Analytics().LogEvent("level_start", {});
        Services::Attribution().SendEvent("level_start", {});
        bool activated = false;
        // Activate is chained to the end of Fetch, because it can take over only values that have
        // already arrived.
        Services::Analytics().Fetch(0).Then([&](const ServiceTask&) {
          Services::Analytics().Activate().Then([&](const ServiceTask&) { activated = true; });
        });
        EXPECT_TRUE(StepUntil([&] { return activated; }));
      }
      // Failing to store the values does not undo the activation: they hold in memory for this
      // session, as the consent answer does.
      EXPECT_EQ(Services::Analytics().GetValue("ads_interval"), "40");
      EXPECT_TRUE(Services::Consent().CanRequestAds()) << "the answer holds for the session";
      int named = 0;
      for (const auto& line : host.Logs()) {
        // The temporary is named with the file it stands for.
        const std::string name = std::filesystem::path(file).extension() == ".tmp" ? "remote_config_active.json" : file;
        if (line.text.find(name) == std::string::npos) continue;
        ++named;
        EXPECT_NE(line.text.find(kind.reason), std::string::npos) << line.text;
      }
      // Exactly one line: none would hide the problem from the player's log, and more would flood
      // it.
      EXPECT_EQ(named, 1);
      EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << "left as found";
      std::ifstream in(outside);
      // Still "keep", so the file was neither written through the link nor emptied by being opened
      // for writing.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
      // Ends the session before the next pass wipes the folder it works in.
      Services::Reset();
    }
  }
}

}  // namespace
