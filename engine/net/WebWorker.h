#pragma once
#include "engine/net/CurlTransfer.h"
#include "engine/net/RequestHandle.h"
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One background thread running every async GET side by side (curl multi), so a slow host never
// holds up the others. Internal to engine/net.
class WebWorker {
 public:
  // Called on the worker thread.
  using Completion = std::function<void(WebResponse)>;

  WebWorker();
  // Joins the thread; jobs not yet finished are dropped without their completion.
  ~WebWorker();
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  void Enqueue(std::string url, WebRequestOptions options, std::shared_ptr<RequestState> state, Completion complete);

 private:
  struct Job {
    std::string url;
    WebRequestOptions options;
    std::shared_ptr<RequestState> state;
    Completion complete;
  };
  struct Active {
    std::unique_ptr<CurlTransfer> transfer;
    std::shared_ptr<RequestState> state;
    Completion complete;
  };

  void Run();
  bool StartQueued();
  void Start(Job job);
  void DropCancelled();
  void CollectFinished();
  void Remove(CURL* easy);

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<Job> queue_;
  bool stopping_ = false;
  std::map<CURL*, Active> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace engine
