/*
 * Runs GETs either on the calling thread or through one WebWorker, created on first need and kept
 * in a process-wide slot. Async results reach the main thread through Deliver, which posts them to
 * MainThreadQueue, where the callback runs only if the request is still wanted. Each request
 * carries the slot's generation from when it was made, so Shutdown voids late deliveries by
 * raising the number.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebWorker.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace engine {
namespace {

struct WorkerSlot {
  // Touching the queue first makes its statics outlive this one, so the worker thread can post
  // into the queue until the slot joins it at exit.
  WorkerSlot() { MainThreadQueue::Pending(); }

  std::mutex mutex;
  std::unique_ptr<WebWorker> worker;
  // Bumped by Shutdown; deliveries from before it are stale.
  unsigned generation = 0;
};

WorkerSlot& Slot() {
  static WorkerSlot slot;
  return slot;
}

// Takes the slot's mutex, which is not recursive, so a caller already holding it would deadlock;
// GetAsync reads slot.generation directly instead.
unsigned CurrentGeneration() {
  WorkerSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.generation;
}

void Deliver(std::shared_ptr<RequestState> state, unsigned generation, WebRequest::Callback done,
             WebResponse response) {
  MainThreadQueue::Post([state = std::move(state), generation, done = std::move(done), response = std::move(response)] {
    // Checked when the queue runs, not when posting, so a cancel or Shutdown in between still
    // counts: a request of generation 0 is dropped once Shutdown has made it 1.
    if (state->cancelled || generation != CurrentGeneration()) return;
    // Set before the callback, so Pending is already false inside it.
    state->finished = true;
    if (!response.ok) Log::Warningf("web request failed: {}", response.error);
    if (done) done(response);
  });
}

}  // namespace

namespace {
std::atomic<bool> loopbackOnly{false};
}  // namespace

void WebRequest::SetLoopbackOnly(bool on) { loopbackOnly = on; }

bool WebRequest::LoopbackOnly() {
  if (loopbackOnly) return true;
  const char* env = std::getenv("DC_NET_LOOPBACK_ONLY");
  return env && std::string_view(env) == "1";
}

RequestHandle WebRequest::GetAsync(const std::string& url, Callback done, WebRequestOptions options) {
  auto state = std::make_shared<RequestState>();
  WorkerSlot& slot = Slot();
  // Held through Enqueue so that Shutdown cannot take the worker away between the check and the
  // use.
  std::lock_guard lock(slot.mutex);
  const unsigned generation = slot.generation;
  if (std::string rejected = CurlTransfer::Reject(url, options); !rejected.empty()) {
    WebResponse response;
    response.error = std::move(rejected);
    Deliver(state, generation, std::move(done), std::move(response));
    return RequestHandle(state);
  }
  if (!slot.worker) slot.worker = std::make_unique<WebWorker>();
  slot.worker->Enqueue(url, std::move(options), state,
                       [state, generation, done = std::move(done)](WebResponse response) {
                         Deliver(state, generation, done, std::move(response));
                       });
  return RequestHandle(state);
}

WebResponse WebRequest::GetSync(const std::string& url, WebRequestOptions options) {
  WebResponse response;
  response.error = CurlTransfer::Reject(url, options);
  if (response.error.empty()) {
    CurlTransfer transfer(url, options);
    CURL* easy = transfer.Handle();
    response = transfer.Finish(easy ? curl_easy_perform(easy) : CURLE_FAILED_INIT);
  }
  if (!response.ok) Log::Warningf("web request failed: {}", response.error);
  return response;
}

void WebRequest::Shutdown() {
  std::unique_ptr<WebWorker> worker;
  {
    WorkerSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    ++slot.generation;
    worker = std::move(slot.worker);
  }
  // Destroyed outside the lock: the destructor joins the worker thread, and GetAsync callers need
  // not wait for that.
  worker.reset();
}

}  // namespace engine
