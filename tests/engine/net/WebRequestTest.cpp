/*
 * Runs real HTTP requests against a small server on the loopback interface and checks both the
 * blocking and the asynchronous call. Asynchronous completions go into the main thread queue and
 * their callbacks run only when a test drains it, so tests can inspect or cancel a request between
 * those two moments. The queue and the request system are static state shared by the tests, which
 * is why the fixture resets them around each one. The last tests cover the mode that restricts
 * requests to loopback hosts.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::MainThreadQueue;
using engine::RequestHandle;
using engine::WebRequest;
using engine::WebRequestOptions;
using engine::WebResponse;
using testsupport::HttpReply;
using testsupport::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// This limit is reached only when something has gone wrong, since waits end as soon as their
// condition holds.
constexpr auto kPatience = 3s;
// Well under the default time-outs: a failure that waits for one of them is a fault.
constexpr auto kFast = 1500ms;

// Polls until the condition holds or patience runs out, and returns which it was. Draining comes
// before the check, so a callback delivered in this round is seen at once. Without drain,
// completions stay queued.
bool WaitUntil(const std::function<bool()>& done, bool drain) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    if (drain) MainThreadQueue::Drain();
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

// Runs frames until the callback has been delivered.
bool PumpUntil(const std::function<bool()>& done) { return WaitUntil(done, true); }

// Waits for a completion to be queued without running it.
bool WaitForPosted() {
  return WaitUntil([] { return MainThreadQueue::Pending() > 0; }, false);
}

// Drains for a while, for checks that something never arrives.
void PumpFor(std::chrono::milliseconds duration) {
  // Runs for the full duration with no early exit, because absence can only be shown by waiting.
  const auto end = Clock::now() + duration;
  while (Clock::now() < end) {
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(5ms);
  }
}

using Headers = std::vector<std::pair<std::string, std::string>>;

HttpReply Reply(int status, std::string body = {}, Headers headers = {}, std::chrono::milliseconds delay = 0ms) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.headers = std::move(headers);
  reply.delay = delay;
  return reply;
}

// The server is destroyed on return while the URL string lives on, so the URL names a port its
// server has given up.
std::string ClosedPortUrl() {
  LoopbackHttpServer gone;
  return gone.Url("/x");
}

// Gives each test a fresh server with one ready route and leaves no request or queued callback
// behind for the next.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A callback left from an earlier test could refer to locals that no longer exist.
    MainThreadQueue::Clear();
    ASSERT_TRUE(server.Running());
    server.Serve("/hello", Reply(200, "hi"));
  }
  void TearDown() override {
    // Shutdown goes first so that completions still queued after it are cleared as well. Both run
    // before the server member is destroyed.
    WebRequest::Shutdown();
    MainThreadQueue::Clear();
  }

  LoopbackHttpServer server;
};

TEST_F(WebRequestTest, AsyncGetDeliversOnTheMainThreadOnlyWhenDrained) {
  std::optional<WebResponse> got;
  std::thread::id calledOn;
  RequestHandle handle = WebRequest::GetAsync(server.Url("/hello"), [&](const WebResponse& r) {
    got = r;
    calledOn = std::this_thread::get_id();
  });
  // Nothing has drained the queue yet, so the callback cannot have run, however quick the server
  // is.
  EXPECT_FALSE(got);

  ASSERT_TRUE(WaitForPosted());
  EXPECT_FALSE(got) << "completion ran before the queue was drained";
  // The handle stays pending until the callback is delivered, not merely until the transfer ends.
  EXPECT_TRUE(handle.Pending());

  MainThreadQueue::Drain();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hi");
  // The callback runs on the thread that calls Drain, which here is the test's own.
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_FALSE(handle.Pending());
}

TEST_F(WebRequestTest, SyncGetReturnsLowerCasedResponseHeadersAndSendsRequestHeaders) {
  server.Serve("/home", Reply(200, "home", {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}, {"X-Mixed-Case", "v"}}));
  WebRequestOptions options;
  options.headers = {{"X-Client", "dc"}};

  const WebResponse r = WebRequest::GetSync(server.Url("/home"), options);

  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "home");
  ASSERT_EQ(r.headers.count("date"), 1u);
  EXPECT_EQ(r.headers.at("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(r.headers.count("x-mixed-case"), 1u);
  // Names are stored in lower case and the lookup is case-sensitive, so the spelling sent by the
  // server finds nothing.
  EXPECT_EQ(r.headers.count("Date"), 0u);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // Looking at count first turns a missing header into a failed comparison instead of an exception
  // from at().
  EXPECT_EQ(requests[0].headers.count("x-client") ? requests[0].headers.at("x-client") : "", "dc");
}

TEST_F(WebRequestTest, HttpStatusesAreTransportSuccessesAndRedirectsAreFollowed) {
  server.Serve("/broken", Reply(500, "oops"));
  server.Serve("/old", Reply(302, "", {{"Location", "/new"}, {"X-Hop", "1"}}));
  server.Serve("/new", Reply(200, "new"));
  struct Case {
    const char* path;
    long status;
    const char* body;
  };
  const Case cases[] = {{"/missing", 404, "not found"}, {"/broken", 500, "oops"}, {"/old", 200, "new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const WebResponse r = WebRequest::GetSync(server.Url(c.path));
    // ok means that a response arrived; a 404 or 500 is still ok, and callers must look at status.
    // For /old only the final 200 is reported, not the 302.
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.headers.count("x-hop"), 0u) << "headers of a redirect hop leaked into the final response";
  }
}

TEST_F(WebRequestTest, RedirectsAreCappedAndStayOnHttp) {
  server.Serve("/loop", Reply(302, "", {{"Location", "/loop"}}));
  server.Serve("/toftp", Reply(302, "", {{"Location", "ftp://127.0.0.1/file"}}));

  const WebResponse loop = WebRequest::GetSync(server.Url("/loop"));
  EXPECT_FALSE(loop.ok);
  EXPECT_FALSE(loop.error.empty());
  // The first request plus three followed redirects make four; the next redirect is an error.
  EXPECT_EQ(server.RequestCount("/loop"), 4u);

  const WebResponse ftp = WebRequest::GetSync(server.Url("/toftp"));
  EXPECT_FALSE(ftp.ok);
  EXPECT_FALSE(ftp.error.empty());
}

TEST_F(WebRequestTest, TransportFailuresReturnFastWithAnError) {
  // The reply comes after 2000 ms but the request allows 300 ms, so the time-out has to end it.
  server.Serve("/slow", Reply(200, "late", {}, 2000ms));
  HttpReply drop;
  drop.dropConnection = true;
  server.Serve("/drop", drop);
  // One byte more than 16 MiB, which has to be refused although the server answers with status
  // 200.
  server.Serve("/huge", Reply(200, std::string(16u * 1024u * 1024u + 1u, 'x')));
  WebRequestOptions shortTimeout;
  shortTimeout.totalTimeoutMs = 300;
  struct Case {
    const char* name;
    std::string url;
    WebRequestOptions options;
  };
  const Case cases[] = {{"refused", ClosedPortUrl(), {}},
                        {"time-out", server.Url("/slow"), shortTimeout},
                        {"dropped", server.Url("/drop"), {}},
                        {"too large", server.Url("/huge"), {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = Clock::now();
    const WebResponse sync = WebRequest::GetSync(c.url, c.options);
    EXPECT_LT(Clock::now() - start, kFast);
    EXPECT_FALSE(sync.ok);
    EXPECT_FALSE(sync.error.empty());
    // A failed transfer reports no status and no partial body, even when part of the response had
    // already arrived.
    EXPECT_EQ(sync.status, 0);
    EXPECT_TRUE(sync.body.empty());

    std::optional<WebResponse> async;
    start = Clock::now();
    // The callback writes to a local by reference. If the wait below fails and the test returns
    // early, TearDown discards the callback before anything drains the queue again.
    WebRequest::GetAsync(
        c.url, [&](const WebResponse& r) { async = r; }, c.options);
    ASSERT_TRUE(PumpUntil([&] { return async.has_value(); }));
    EXPECT_LT(Clock::now() - start, kFast);
    EXPECT_FALSE(async->ok);
    EXPECT_FALSE(async->error.empty());
  }
}

TEST_F(WebRequestTest, InvalidRequestsFailWithoutReachingTheServer) {
  WebRequestOptions injected;
  // The line break would otherwise end this header and start a second one in the request.
  injected.headers = {{"X-Name", "a\r\nX-Evil: 1"}};
  WebRequestOptions badName;
  badName.headers = {{"X-Bad:Name", "a"}};
  struct Case {
    const char* name;
    std::string url;
    WebRequestOptions options;
  };
  // The ftp case uses the live server's port and a path it serves, so the refusal is due to the
  // scheme alone.
  const Case cases[] = {{"empty", "", {}},
                        {"no host", "http://", {}},
                        {"not a url", "not a url", {}},
                        {"ftp", "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/hello", {}},
                        {"file", "file:///etc/hostname", {}},
                        {"header injection", server.Url("/hello"), injected},
                        {"header name", server.Url("/hello"), badName}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WebResponse r = WebRequest::GetSync(c.url, c.options);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
  }
  // Checked on the server's side: an error alone would not show that nothing was sent.
  EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(WebRequestTest, EmptyUrlFailsThroughTheQueueWithoutTheWorker) {
  std::optional<WebResponse> got;
  WebRequest::GetAsync("", [&](const WebResponse& r) { got = r; });
  EXPECT_FALSE(got);
  // Checked without waiting, because GetAsync itself queues this failure. The callback still waits
  // for Drain, so callers see the same timing for every outcome.
  EXPECT_EQ(MainThreadQueue::Pending(), 1u) << "the failure should be queued at once";

  MainThreadQueue::Drain();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_FALSE(got->error.empty());
}

TEST_F(WebRequestTest, CancelPreventsTheCallbackInFlightAndAfterCompletion) {
  server.Serve("/slow", Reply(200, "", {}, 300ms));
  int calls = 0;
  auto count = [&](const WebResponse&) { ++calls; };

  RequestHandle inFlight = WebRequest::GetAsync(server.Url("/slow"), count);
  inFlight.Cancel();
  // Cancelling takes effect on the handle immediately, although the server is still holding its
  // reply.
  EXPECT_FALSE(inFlight.Pending());

  RequestHandle completed = WebRequest::GetAsync(server.Url("/hello"), count);
  ASSERT_TRUE(WaitForPosted());
  // The completion is already queued here, so cancelling has to stop a callback that only needs a
  // drain. The second call shows that repeating it does no harm.
  completed.Cancel();
  completed.Cancel();

  // Twice the slow reply's delay, so a completion that slipped through would have arrived by now.
  PumpFor(600ms);
  EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, SlowRequestDoesNotHoldUpOthers) {
  server.Serve("/slow", Reply(200, "", {}, 1500ms));
  bool slowDone = false;
  bool fastDone = false;
  WebRequest::GetAsync(server.Url("/slow"), [&](const WebResponse&) { slowDone = true; });
  const auto start = Clock::now();
  WebRequest::GetAsync(server.Url("/hello"), [&](const WebResponse&) { fastDone = true; });

  ASSERT_TRUE(PumpUntil([&] { return fastDone; }));
  // The slow request started first and takes 1500 ms, so finishing within 1000 ms proves that the
  // second did not queue behind it.
  EXPECT_LT(Clock::now() - start, 1000ms);
  EXPECT_FALSE(slowDone);
}

TEST_F(WebRequestTest, ShutdownDropsPendingCallbacksAndALaterRequestStillWorks) {
  server.Serve("/slow", Reply(200, "", {}, 2000ms));
  int dropped = 0;
  WebRequest::GetAsync(server.Url("/slow"), [&](const WebResponse&) { ++dropped; });
  WebRequest::GetAsync(server.Url("/hello"), [&](const WebResponse&) { ++dropped; });
  // Shutdown now meets both kinds of request at once: /hello finished but undelivered, /slow still
  // in progress.
  ASSERT_TRUE(WaitForPosted());

  const auto start = Clock::now();
  WebRequest::Shutdown();
  EXPECT_LT(Clock::now() - start, 1000ms) << "shutdown waited for a slow request";
  PumpFor(100ms);
  EXPECT_EQ(dropped, 0);

  std::optional<WebResponse> got;
  // No separate start-up call is needed: the next request brings the system back by itself.
  WebRequest::GetAsync(server.Url("/hello"), [&](const WebResponse& r) { got = r; });
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->body, "hi");
}

}  // namespace

namespace {

TEST(WebRequestLoopbackTest, OnlyThisMachinesLoopbackCountsAsLoopback) {
  struct Case {
    const char* url;
    bool loopback;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/x", true},
      {"https://127.200.3.4/", true},
      {"http://localhost/", true},
      {"http://LOCALHOST:1/", true},
      {"http://[::1]:99/", true},
      {"http://127.0.0.1.example.com/", false},
      {"http://127.0.0.1@example.com/", false},
      {"https://www.google.com/", false},
      {"http://10.0.0.1/", false},
      {"http://[::2]/", false},
      {"http://128.0.0.1/", false},
      {"not a url", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::CurlTransfer::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(WebRequestLoopbackTest, TheModeIsOnWhenSetOrInheritedFromTheEnvironment) {
  WebRequest::SetLoopbackOnly(false);
  {
    // The inner block ends this setting before the variable is set below, so the two never
    // overlap.
    testsupport::ScopedEnv unset("DC_NET_LOOPBACK_ONLY", nullptr);
    EXPECT_FALSE(WebRequest::LoopbackOnly());
    WebRequest::SetLoopbackOnly(true);
    EXPECT_TRUE(WebRequest::LoopbackOnly());
    WebRequest::SetLoopbackOnly(false);
  }
  testsupport::ScopedEnv set("DC_NET_LOOPBACK_ONLY", "1");
  // The flag was last set to false, so the environment alone turns the mode on, and it is read
  // again after the earlier query.
  EXPECT_TRUE(WebRequest::LoopbackOnly());
}

// Other hosts fail at once, before any lookup, whether asked for directly or through a redirect.
TEST_F(WebRequestTest, LoopbackOnlyModeRefusesEveryOtherHostAtOnce) {
  WebRequest::SetLoopbackOnly(true);
  server.Serve("/away", Reply(302, "", {{"Location", "http://example.com/next"}}));
  struct Case {
    std::string url;
    const char* error;
  };
  const Case cases[] = {
      {"https://www.google.com/", "loopback-only mode refuses https://www.google.com/"},
      {"https://ipinfo.io/json", "loopback-only mode refuses https://ipinfo.io/json"},
      {"http://10.0.0.1/", "loopback-only mode refuses http://10.0.0.1/"},
      {server.Url("/away"), "loopback-only mode refuses http://example.com/next"},
  };
  for (const Case& c : cases) {
    const auto start = Clock::now();
    const WebResponse sync = WebRequest::GetSync(c.url);
    EXPECT_FALSE(sync.ok) << c.url;
    // For /away the message names the redirect's target, not the URL that was asked for.
    EXPECT_EQ(sync.error, c.error);
    EXPECT_LT(Clock::now() - start, kFast) << c.url;

    std::optional<WebResponse> async;
    WebRequest::GetAsync(c.url, [&](const WebResponse& r) { async = r; });
    ASSERT_TRUE(PumpUntil([&] { return async.has_value(); })) << c.url;
    EXPECT_EQ(async->error, c.error);
  }
  // One request from the blocking call and one from the asynchronous call: the first hop is
  // allowed, and only the next is refused.
  EXPECT_EQ(server.RequestCount("/away"), 2u);
  const WebResponse here = WebRequest::GetSync(server.Url("/hello"));
  EXPECT_TRUE(here.ok) << here.error;
  EXPECT_EQ(here.body, "hi");
  // The mode outlives this test, so it is switched off again for the ones that follow.
  WebRequest::SetLoopbackOnly(false);
}

}  // namespace
