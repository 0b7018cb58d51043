#include "tests/engine/services/ServicesFixture.h"

#include "engine/core/OutsideFile.h"
#include "engine/services/LocalAnalyticsService.h"
#include "tests/support/LoopbackHttpServer.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

using namespace engine;
using services_test::ServicesTest;

namespace {

class LocalAnalyticsTest : public ServicesTest {
 protected:
  // Settings are loaded at every call, so a test has to write them before Make; an instance that
  // already exists does not see the change.
  std::unique_ptr<LocalAnalyticsService> Make() const {
    return std::make_unique<LocalAnalyticsService>(ServicesSettings::Load(dataDir));
  }
  // Runs a task to its end; the end never comes inside the call.
  ServiceTask Run(ServiceTask task) {
    // Fails for a task that is already finished, so hand it over straight from the call that
    // started it. The task is returned so the caller can look at its outcome.
    EXPECT_FALSE(task.IsDone());
    EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
    return task;
  }
};

TEST_F(LocalAnalyticsTest, EventParametersKeepTheirTypesInTheJournal) {
  auto analytics = Make();
  // The values are picked so that a mix-up of types shows: "12" is text that looks like a number,
  // the largest 64-bit integer has no exact double, and 3.0 is easily written as 3.
  analytics->LogEvent("level_end", {{"level", std::string("12")},
                                    {"count", std::numeric_limits<std::int64_t>::max()},
                                    {"negative", -3},
                                    {"whole_double", 3.0},
                                    {"fraction", 0.125},
                                    {"huge", 1e300}});
  analytics->LogEvent("start_level_3");

  const auto lines = ReadLines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const auto& p = lines[0]["params"];
  // No frame has been stepped, so the line carries the time at which the test clock starts.
  EXPECT_EQ(lines[0]["t"], "2026-12-26T10:15:00Z");
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "level_end");
  EXPECT_TRUE(p["level"].is_string());
  EXPECT_EQ(p["level"], "12");
  EXPECT_TRUE(p["count"].is_number_integer());
  EXPECT_EQ(p["count"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(p["negative"].get<std::int64_t>(), -3);
  for (const char* key : {"whole_double", "fraction", "huge"}) EXPECT_TRUE(p[key].is_number_float()) << key;
  EXPECT_DOUBLE_EQ(p["whole_double"].get<double>(), 3.0);
  EXPECT_DOUBLE_EQ(p["fraction"].get<double>(), 0.125);
  EXPECT_DOUBLE_EQ(p["huge"].get<double>(), 1e300);
  // Looks at the raw text, since a reader of the journal can tell a double from an integer here
  // only by the ".0".
  EXPECT_NE(ReadFile("analytics.jsonl").find("\"whole_double\":3.0"), std::string::npos);
  // An event without parameters still gets an empty object, so readers of the journal need no case
  // for a missing or null entry.
  EXPECT_TRUE(lines[1]["params"].is_object());
  EXPECT_TRUE(lines[1]["params"].empty());
}

TEST_F(LocalAnalyticsTest, UserPropertySessionTimeoutAndDefaultsAreJournalled) {
  auto analytics = Make();
  analytics->SetUserProperty("player_difficulty", "hard");
  analytics->SetSessionTimeout(1800);
  // Setting defaults is a task, unlike the two setters above it, and is run to its end before the
  // journal is read.
  Run(analytics->SetDefaults({{"draw_theme", std::int64_t{1}}}));

  const auto lines = ReadLines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "user_property");
  EXPECT_EQ(lines[0]["name"], "player_difficulty");
  EXPECT_EQ(lines[0]["params"]["value"], "hard");
  EXPECT_EQ(lines[1]["kind"], "session_timeout");
  EXPECT_TRUE(lines[1]["params"]["seconds"].is_number_integer());
  EXPECT_EQ(lines[1]["params"]["seconds"], 1800);
  EXPECT_EQ(lines[2]["kind"], "defaults");
  EXPECT_TRUE(lines[2]["params"]["draw_theme"].is_number_integer());
  // The default went in as the integer 1 and is journalled as one, while GetValue hands it out as
  // text.
  EXPECT_EQ(analytics->GetValue("draw_theme"), "1");
}

TEST_F(LocalAnalyticsTest, DependencyStatusComesFromTheSettingsOnALaterFrame) {
  struct Case {
    const char* setting;
    DependencyStatus expected;
  };
  for (const Case& c :
       {Case{nullptr, DependencyStatus::Available}, Case{"UnavailableMissing", DependencyStatus::UnavailableMissing},
        Case{"gibberish", DependencyStatus::UnavailableOther}}) {
    // The case without a setting has to come first: a settings file written by an earlier pass
    // stays in the folder. An unknown word such as "gibberish" counts as UnavailableOther and not
    // as available.
    if (c.setting) Settings({{"analytics_dependency_status", c.setting}});
    auto analytics = Make();
    std::optional<DependencyStatus> got;
    analytics->CheckAndFixDependencies([&](DependencyStatus s) { got = s; });
    // The callback must not run inside the call; the optional stays empty until a frame has been
    // stepped.
    EXPECT_FALSE(got.has_value());
    host.Step();
    EXPECT_EQ(got, c.expected) << (c.setting ? c.setting : "default");
  }
}

TEST_F(LocalAnalyticsTest, FetchFaultsWhenTheSourceIsMissingOrUnreadable) {
  // No file, valid JSON that is not an object, and text that is not JSON. The cast gives all three
  // entries the same pointer type, which the braced list needs.
  for (const char* content : {static_cast<const char*>(nullptr), "[1, 2]", "{not json"}) {
    std::filesystem::remove(dataDir / "remote_config.json");
    if (content) WriteFile("remote_config.json", content);
    auto analytics = Make();
    const ServiceTask task = Run(analytics->Fetch(0));
    EXPECT_TRUE(task.IsFaulted()) << (content ? content : "missing");
    EXPECT_FALSE(task.Error().empty());
    // The failure is reported twice, by the task and by Info, so code that looks at Info later
    // learns of it too.
    EXPECT_EQ(analytics->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(analytics->Info().lastFetchFailureReason, FetchFailureReason::Error);
  }
  EXPECT_TRUE(host.HasLog("remote configuration fetch failed"));
}

// Offline the stand-in serves the game's own document; a remote_config.json in the data folder,
// even a broken one, replaces it.
TEST_F(LocalAnalyticsTest, ServedDocumentStandsInUntilTheDataFolderHasOne) {
  const std::filesystem::path served = dataDir / "served" / "remote_config.json";
  std::filesystem::create_directories(served.parent_path());
  std::ofstream(served) << R"({"ads_interval": "60", "level_config": "served"})";
  struct Case {
    const char* dataFolder;  // null: none
    bool succeeds;
    const char* adsInterval;
  };
  for (const Case c :
       {Case{nullptr, true, "60"}, Case{R"({"ads_interval": "45"})", true, "45"}, Case{"{broken", false, ""}}) {
    std::filesystem::remove(dataDir / "remote_config.json");
    std::filesystem::remove(dataDir / "remote_config_active.json");
    if (c.dataFolder) WriteFile("remote_config.json", c.dataFolder);
    ServicesSettings settings = ServicesSettings::Load(dataDir);
    settings.servedRemoteConfig = served;
    LocalAnalyticsService analytics(settings);
    EXPECT_EQ(Run(analytics.Fetch(0)).Succeeded(), c.succeeds) << (c.dataFolder ? c.dataFolder : "none");
    // Activate also runs after a failed fetch; there is nothing new to take over, so the value
    // stays empty.
    Run(analytics.Activate());
    EXPECT_EQ(analytics.GetValue("ads_interval"), c.adsInterval) << (c.dataFolder ? c.dataFolder : "none");
    // Only the served document has level_config. It comes back empty as soon as the data folder
    // has a document, because that one replaces the served one whole and keys are not merged.
    EXPECT_EQ(analytics.GetValue("level_config"), c.dataFolder ? "" : "served");
  }
}

TEST_F(LocalAnalyticsTest, ActivatedValuesPersistAcrossARecreatedStandIn) {
  WriteFile("remote_config.json", R"({"ads_interval": "30", "hien_qc": "true", "level_show_inter": 4})");
  {
    auto analytics = Make();
    EXPECT_TRUE(Run(analytics->Fetch(0)).Succeeded());
    EXPECT_EQ(analytics->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(analytics->Info().fetchTime.UnixSeconds(), host.UtcNow());
    EXPECT_EQ(analytics->GetValue("ads_interval"), "") << "fetched values wait for Activate";
    EXPECT_TRUE(Run(analytics->Activate()).Succeeded());
    EXPECT_EQ(analytics->GetValue("ads_interval"), "30");
    // The document holds the number 4; values are handed out as text whatever their JSON type.
    EXPECT_EQ(analytics->GetValue("level_show_inter"), "4");
    EXPECT_EQ(analytics->GetValue("unknown"), "");
  }
  // The next launch: the server changed and nothing was fetched yet.
  WriteFile("remote_config.json", R"({"ads_interval": "45"})");
  auto next = Make();
  EXPECT_EQ(next->GetValue("ads_interval"), "30");
  EXPECT_EQ(next->GetValue("hien_qc"), "true");

  // Fetched but never activated: the next launch still has the old values.
  EXPECT_TRUE(Run(next->Fetch(0)).Succeeded());
  // Destroyed before the last Make, so that fetched but unactivated values are really gone from
  // memory.
  next.reset();
  EXPECT_EQ(Make()->GetValue("ads_interval"), "30");
}

TEST_F(LocalAnalyticsTest, UnreadableActivatedValuesStartEmptyWithAWarning) {
  WriteFile("remote_config_active.json", "{broken");
  auto analytics = Make();
  EXPECT_EQ(analytics->GetValue("ads_interval"), "");
  EXPECT_TRUE(host.HasLog("activated remote values unreadable"));
}

TEST_F(LocalAnalyticsTest, FetchWithinTheCacheAgeDoesNotReadTheSourceAgain) {
  WriteFile("remote_config.json", R"({"k": "1"})");
  auto analytics = Make();
  Run(analytics->Fetch(0));
  // With the source gone, the next fetch can succeed only from what is already held. An age of
  // 3600 seconds accepts that, while an age of 0 goes back to the source and fails.
  std::filesystem::remove(dataDir / "remote_config.json");
  EXPECT_TRUE(Run(analytics->Fetch(3600)).Succeeded());
  EXPECT_TRUE(Run(analytics->Fetch(0)).IsFaulted());
}

TEST_F(LocalAnalyticsTest, FetchReadsTheDocumentAtTheRemoteConfigUrl) {
  testsupport::LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  testsupport::HttpReply reply;
  reply.body = R"({"ads_interval": "25", "rating_popup": "false"})";
  server.Serve("/config", reply);
  testsupport::HttpReply missing;
  missing.status = 404;
  server.Serve("/gone", missing);
  // A different value in the data folder shows which source was used: 25 can only come from the
  // server, 99 would mean the URL was ignored.
  WriteFile("remote_config.json", R"({"ads_interval": "99"})");

  Settings({{"remote_config_url", server.Url("/config")}});
  auto analytics = Make();
  EXPECT_TRUE(Run(analytics->Fetch(0)).Succeeded());
  Run(analytics->Activate());
  EXPECT_EQ(analytics->GetValue("ads_interval"), "25");
  EXPECT_EQ(analytics->GetValue("rating_popup"), "false");
  EXPECT_EQ(server.RequestCount("/config"), 1u);

  Settings({{"remote_config_url", server.Url("/gone")}});
  auto failing = Make();
  const ServiceTask task = Run(failing->Fetch(0));
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_NE(task.Error().find("404"), std::string::npos);
  EXPECT_EQ(failing->GetValue("ads_interval"), "25") << "activated values of the first launch remain";

  // Parsed on the main thread: a document over the data folder's cap is refused before parsing.
  reply.body = R"({"ads_interval": "35", "pad": ")" + std::string(OutsideFile::kMaxBytes, 'x') + R"("})";
  server.Serve("/huge", reply);
  Settings({{"remote_config_url", server.Url("/huge")}});
  auto huge = Make();
  const ServiceTask refused = Run(huge->Fetch(0));
  EXPECT_TRUE(refused.IsFaulted());
  EXPECT_NE(refused.Error().find("larger than 4194304 bytes"), std::string::npos) << refused.Error();
}

// Every test program runs with the loopback-only mode its ctest entry sets: a stand-in pointed at
// an outside name fails at once, before any lookup.
TEST_F(LocalAnalyticsTest, UnderCtestNoRequestLeavesThisMachine) {
  // The variable serves as the sign that ctest set up the environment; without it the
  // loopback-only mode cannot be assumed either, so the test is skipped.
  if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "started outside ctest, which sets the test environment";
  const std::string url = "http://dc-remote.example/config";
  Settings({{"remote_config_url", url}});
  auto analytics = Make();
  const auto start = std::chrono::steady_clock::now();
  const ServiceTask task = Run(analytics->Fetch(0));
  // Measured on the real clock, since a name lookup would cost real time that the host's simulated
  // frames do not show.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(task.Error(), url + ": loopback-only mode refuses " + url);
}

}  // namespace

namespace {

// Whatever stands in the data folder under these names, start-up goes on at once with the
// defaults and one error line: a FIFO must not block, a directory must not throw.
TEST_F(LocalAnalyticsTest, DataFolderFilesOfAnyKindNeverBlockOrAbort) {
  struct Kind {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  // Well-formed JSON, so nothing but the depth limit can refuse it. At about 400 KB it also stays
  // below the size cap.
  const std::string deep = R"({"ads_interval": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const Kind kinds[] = {
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "a directory"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
      {"oversized", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(5u << 20, ' '); },
       "larger than"},
      {"too deep", [&deep](const std::filesystem::path& p) { std::ofstream(p) << deep; },
       "nested deeper than 256 levels"},
  };
  for (const Kind& kind : kinds) {
    for (const char* file : {"services.json", "remote_config_active.json", "remote_config.json", "consent.json"}) {
      // Each of the sixteen combinations starts from an empty folder; the thing made by the pass
      // before could otherwise stand in the way of the new one.
      std::filesystem::remove_all(dataDir);
      std::filesystem::create_directories(dataDir);
      // A good source is supplied unless the source itself is the broken file, so a failed fetch
      // points to that one case.
      if (std::string(file) != "remote_config.json") WriteFile("remote_config.json", R"({"level_show_inter": "4"})");
      kind.make(dataDir / file);
      // Cleared per pass, so the reason found below belongs to this file and not to an earlier
      // one.
      host.ClearLogs();
      Services::InstallLocal(dataDir);
      const ServiceTask fetch = Run(Services::Analytics().Fetch(0));
      const std::string where = std::string(kind.name) + " " + file;
      EXPECT_EQ(fetch.Succeeded(), std::string(file) != "remote_config.json") << where;
      // The too deep document contains this key and the good one does not; an empty result means
      // that nothing of a refused file got through.
      EXPECT_EQ(Services::Analytics().GetValue("ads_interval"), "") << where;
      EXPECT_DOUBLE_EQ(Services::Settings().adFillRate, 0.9) << where;
      // This loop never calls the consent service, so no log line is demanded for its file.
      if (std::string(file) != "consent.json") {
        EXPECT_TRUE(host.HasLog(kind.reason)) << where;
      }
      Services::Reset();
    }
  }
}

TEST_F(LocalAnalyticsTest, RemoteTextsOverTheCapAreLeftOut) {
  // 300 KB is far below the cap for a whole document, so it is the limit on a single value that
  // applies. That value is dropped and the rest of the document stays usable.
  WriteFile("remote_config.json", R"({"small": "1", "huge": ")" + std::string(300u * 1024u, 'x') + R"("})");
  auto analytics = Make();
  EXPECT_TRUE(Run(analytics->Fetch(0)).Succeeded());
  EXPECT_TRUE(Run(analytics->Activate()).Succeeded());
  EXPECT_EQ(analytics->GetValue("small"), "1");
  EXPECT_EQ(analytics->GetValue("huge"), "");
  EXPECT_TRUE(host.HasLog("remote value \"huge\" is larger than"));
}

}  // namespace
