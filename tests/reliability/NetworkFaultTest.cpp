#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/core/Configs/ProfileKeys.h"
#include "tests/reliability/PlayerProcess.h"
#include "tests/support/FlowFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

// The whole game over a data folder whose country, time and remote-configuration addresses all
// point at a loopback server that misbehaves. No frame may wait for the network, every start-up
// lookup must be over within its time-outs (3 s to connect, 5 s in all), and play goes on.
namespace {

using Clock = std::chrono::steady_clock;
using FirebaseManager = VelmoraSDK::FirebaseManager;
using testsupport::HttpReply;

struct NetCase {
  const char* name;
  std::function<HttpReply(const testsupport::LoopbackHttpServer&, const std::string& path)> reply;
};

constexpr double kSlack = 3.0;  // seconds for a loaded machine and a sanitizer build
// A frame that waited on one of these servers would take the whole 5 s time-out; a sanitizer build's
// heaviest frame (a scene load on a busy machine) has been seen at 2.6 s.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kFrameLimit = 4.0;
#else
constexpr double kFrameLimit = 2.0;
#endif
// A launch that waited for any lookup would take the whole 5 s time-out.
constexpr double kLaunchLimit = 4.5;

class NetworkFaultTest : public FlowFixture, public ::testing::WithParamInterface<NetCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Running());
    for (const char* path : {"/country", "/time", "/remote"}) server_.Serve(path, GetParam().reply(server_, path));
    testsupport::WriteTestServices(dataDir_, {{"country_url", server_.Url("/country")},
                                              {"time_url", server_.Url("/time")},
                                              {"remote_config_url", server_.Url("/remote")}});
    {
      // An infinite-hearts period that has ended: only the time lookup's answer ends it.
      auto store = engine::PreferencesStore::Open(dataDir_.string());
      store->SetInt(Configs::INFINITY_HEART, 1);
      store->SetString(Configs::HEART_TIME, "12/26/2026 09:00:00");
    }
    const auto before = Clock::now();
    Launch();
    start_ = Clock::now();
    launchSeconds_ = std::chrono::duration<double>(start_ - before).count();
    FirebaseManager::OnRemoteConfigFetched.Add({this, 2}, [this](bool) {
      if (!fetchAnswered_) fetchAnswered_ = Seconds();
    });
  }
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  testsupport::LoopbackHttpServer server_;
  Clock::time_point start_;  // the end of the launch: the lookups start on the first frames
  double launchSeconds_ = 0;
  std::optional<double> fetchAnswered_;
};

TEST_P(NetworkFaultTest, NoFrameWaitsAndStartUpEndsWithinItsTimeOuts) {
  double firstFrame = 0, slowestFrame = 0;
  std::optional<double> copied, timeAnswered;
  for (int frame = 0; Seconds() < 10.0 + 2 * kSlack; ++frame) {
    const auto before = Clock::now();
    Step();
    const double took = std::chrono::duration<double>(Clock::now() - before).count();
    if (frame == 0) firstFrame = launchSeconds_ + took;
    slowestFrame = std::max(slowestFrame, took);
    if (!copied && Host().HasLog("==========> Get Remote Config Done")) copied = Seconds();
    if (!timeAnswered && !UserData::IsInfinityHeart()) timeAnswered = Seconds();
    if (copied && timeAnswered && fetchAnswered_ && RunningLevel()) break;
  }
  std::printf("%s: first frame %.3f s, slowest %.3f s, first fetch %.2f s, copy %.2f s, time %.2f s\n", GetParam().name,
              firstFrame, slowestFrame, fetchAnswered_.value_or(-1), copied.value_or(-1), timeAnswered.value_or(-1));
  EXPECT_LT(firstFrame, kLaunchLimit) << "launch and first frame";
  EXPECT_LT(slowestFrame, kFrameLimit);
  ASSERT_TRUE(timeAnswered.has_value()) << "the time lookup never ended";
  EXPECT_LT(*timeAnswered, 5.0 + kSlack);
  ASSERT_TRUE(fetchAnswered_.has_value()) << "the first fetch never ended";
  EXPECT_LT(*fetchAnswered_, 5.0 + kSlack);
  ASSERT_TRUE(copied.has_value()) << "the fetch cycle never ended";
  EXPECT_LT(*copied, 10.0 + kSlack) << "two fetches, each within its time-out";
  ASSERT_NE(RunningLevel(), nullptr) << "play goes on";
  const int before = engine::Time::FrameCount();
  Step(60);
  EXPECT_EQ(engine::Time::FrameCount(), before + 60);
}

HttpReply NeverAnswers(const testsupport::LoopbackHttpServer&, const std::string&) {
  HttpReply reply;
  reply.delay = std::chrono::minutes(5);
  return reply;
}

HttpReply OneBytePerQuarterSecond(const testsupport::LoopbackHttpServer&, const std::string&) {
  HttpReply reply;
  reply.body = R"({"ads_interval": "45"})";
  reply.headers = {{"Date", "Sat, 26 Dec 2026 10:15:00 GMT"}};
  reply.byteInterval = std::chrono::milliseconds(250);
  return reply;
}

HttpReply HundredMegabytes(const testsupport::LoopbackHttpServer&, const std::string&) {
  HttpReply reply;
  reply.body.assign(100u * 1024u * 1024u, ' ');
  reply.body.front() = '{';
  reply.body.back() = '}';
  return reply;
}

HttpReply Dropped(const testsupport::LoopbackHttpServer&, const std::string&) {
  HttpReply reply;
  reply.dropConnection = true;
  return reply;
}

HttpReply BadDate(const testsupport::LoopbackHttpServer&, const std::string&) {
  HttpReply reply;
  reply.body = "{}";
  reply.headers = {{"Date", "Caturday, 99 Foo 20x6 25:61:61 XYZ"}};
  return reply;
}

HttpReply RedirectLoop(const testsupport::LoopbackHttpServer& server, const std::string& path) {
  HttpReply reply;
  reply.status = 302;
  reply.headers = {{"Location", server.Url(path)}};
  return reply;
}

INSTANTIATE_TEST_SUITE_P(EveryFault, NetworkFaultTest,
                         ::testing::Values(NetCase{"NeverAnswers", NeverAnswers},
                                           NetCase{"OneBytePerQuarterSecond", OneBytePerQuarterSecond},
                                           NetCase{"HundredMegabyteBody", HundredMegabytes},
                                           NetCase{"ConnectionDropped", Dropped}, NetCase{"BadDateHeader", BadDate},
                                           NetCase{"RedirectLoop", RedirectLoop}),
                         [](const ::testing::TestParamInfo<NetCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

// A player started by a test inherits the loopback-only mode of its ctest entry: pointed at
// outside names, every lookup is refused at once, before any name is looked up.
TEST(PlayerUnderTest, ReachesNoOutsideHost) {
  if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "started outside ctest, which sets the test environment";
  testsupport::TempFolder dir("dc_rel_outside");
  const std::filesystem::path data = dir.Path() / "data";
  testsupport::WriteTestServices(data, {{"country_url", "http://dc-country.example/json"},
                                        {"time_url", "http://dc-time.example/"},
                                        {"remote_config_url", "http://dc-remote.example/config"}});
  const std::filesystem::path log = dir.Path() / "player.log";
  ASSERT_EQ(reliability::PlayerProcess::Run({data, log, 120, {}}), 0) << reliability::ReadText(log);
  const std::string output = reliability::ReadText(log);
  // The time is looked up only for a running infinite-hearts period.
  for (const char* url : {"http://dc-country.example/json", "http://dc-remote.example/config"})
    EXPECT_FALSE(reliability::LinesWith(output, std::string("loopback-only mode refuses ") + url).empty())
        << url << "\n"
        << output;
  EXPECT_TRUE(reliability::LinesWith(output, "resolve").empty()) << output;
}

}  // namespace
