#pragma once
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <string>

namespace engine {

// One GET on one easy handle, shared by the blocking path and the worker. Internal to engine/net.
class CurlTransfer {
 public:
  CurlTransfer(const std::string& url, const WebRequestOptions& options);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Null when setting up failed; Finish then reports why.
  CURL* Handle() const;
  WebResponse Finish(CURLcode result);

  // What is wrong with a request before it touches the network; empty when nothing is.
  static std::string Reject(const std::string& url, const WebRequestOptions& options);
  static void InitGlobal();
  // The URL's host is this machine's loopback (localhost, 127.x.x.x, [::1]).
  static bool IsLoopbackUrl(const std::string& url);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  void Setup(const std::string& url, const WebRequestOptions& options);
  template <typename T>
  void Set(CURLoption option, T value);
  std::string ErrorText(CURLcode result) const;
  static int OnResolverStart(void* resolverState, void* reserved, void* self);

  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  CURLcode setupResult_ = CURLE_OK;
  bool tooLarge_ = false;
  std::string refusedUrl_;
  WebResponse response_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
