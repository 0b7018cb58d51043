#pragma once
#include "engine/net/RequestHandle.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse {
  long status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names lower-cased; repeats joined with ", "
  bool ok = false;                             // transport success; a 404 is still ok
  std::string error;
};

struct WebRequestOptions {
  long connectTimeoutMs = 3000;
  long totalTimeoutMs = 5000;
  std::vector<std::pair<std::string, std::string>> headers;
};

// HTTP(S) GET over libcurl: peers and host names verified, at most 3 redirects, http/https only.
// Failures come back as ok=false with an error text; nothing throws.
class WebRequest {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  // Runs off the main thread; `done` runs on the main thread from MainThreadQueue::Drain on a later
  // frame, never inside this call, and never once the handle is cancelled.
  static RequestHandle GetAsync(const std::string& url, Callback done, WebRequestOptions options = {});
  // Blocks the calling thread for at most the time-outs.
  static WebResponse GetSync(const std::string& url, WebRequestOptions options = {});
  // Stops the worker; requests in flight or awaiting delivery are dropped without their callbacks.
  // A later GetAsync starts a fresh worker.
  static void Shutdown();

  // Loopback-only mode, for test runs: a request for any host but localhost, 127.x.x.x or [::1]
  // (redirects included) fails at once, before any name lookup. On while set here or while the
  // environment holds DC_NET_LOOPBACK_ONLY=1, so players started by a test inherit it.
  static void SetLoopbackOnly(bool on);
  static bool LoopbackOnly();
};

}  // namespace engine
