/*
 * Drives many transfers on one thread with a curl multi handle. Enqueue puts jobs in a
 * mutex-guarded queue and wakes the thread, which on each pass starts queued jobs, drops cancelled
 * ones, lets curl move data and completes what has finished. Active transfers belong to the worker
 * thread alone and need no lock.
 */
#include "engine/net/WebWorker.h"

#include <system_error>
#include <utility>

namespace engine {
namespace {
// Upper bound on how long a cancelled transfer keeps its connection open.
constexpr int kIdlePollMs = 100;

WebResponse Unavailable() {
  WebResponse response;
  response.error = "web worker unavailable";
  return response;
}
}  // namespace

WebWorker::WebWorker() {
  CurlTransfer::InitGlobal();
  multi_ = curl_multi_init();
  // Without a running thread, thread_ stays unjoinable, which is how Enqueue and the destructor
  // tell that the worker is unusable.
  if (!multi_) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }
}

WebWorker::~WebWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Ends a poll in progress, or makes the next one return at once, so the join need not wait out
  // the poll time-out.
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
}

void WebWorker::Enqueue(std::string url, WebRequestOptions options, std::shared_ptr<RequestState> state,
                        Completion complete) {
  if (!thread_.joinable()) {
    complete(Unavailable());
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(url), std::move(options), std::move(state), std::move(complete)});
  }
  curl_multi_wakeup(multi_);
}

// Once StartQueued reports a stop, the transfers left are removed without completion, so the multi
// handle is empty before the destructor cleans it up.
void WebWorker::Run() {
  while (StartQueued()) {
    DropCancelled();
    int running = 0;
    curl_multi_perform(multi_, &running);
    CollectFinished();
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
  }
  while (!active_.empty()) Remove(active_.begin()->first);
}

bool WebWorker::StartQueued() {
  std::vector<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs.swap(queue_);
  }
  for (auto& job : jobs) Start(std::move(job));
  return true;
}

void WebWorker::Start(Job job) {
  if (job.state->cancelled) return;
  auto transfer = std::make_unique<CurlTransfer>(job.url, job.options);
  CURL* easy = transfer->Handle();
  if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    job.complete(transfer->Finish(CURLE_FAILED_INIT));
    return;
  }
  active_.emplace(easy, Active{std::move(transfer), std::move(job.state), std::move(job.complete)});
}

void WebWorker::DropCancelled() {
  // Collected first because Remove erases from the map being walked.
  std::vector<CURL*> cancelled;
  for (const auto& [easy, active] : active_) {
    if (active.state->cancelled) cancelled.push_back(easy);
  }
  for (CURL* easy : cancelled) Remove(easy);
}

void WebWorker::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied out now: curl's message is no longer valid once the handle is removed.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    auto it = active_.find(easy);
    if (it == active_.end()) continue;
    Completion complete = std::move(it->second.complete);
    WebResponse response = it->second.transfer->Finish(result);
    Remove(easy);
    complete(std::move(response));
  }
}

void WebWorker::Remove(CURL* easy) {
  // Detach from the multi handle first; erasing destroys the transfer that the easy handle came
  // from.
  curl_multi_remove_handle(multi_, easy);
  active_.erase(easy);
}

}  // namespace engine
