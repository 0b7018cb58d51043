/*
 * Runs one HTTP request on a curl easy handle and turns the outcome into a WebResponse. The
 * constructor sets all options and remembers the first failure; while the transfer runs, curl
 * calls back into OnHeader and OnBody, which fill response_, and Finish then hands out that
 * response or an error text. Curl holds pointers to this object and its error buffer, so it must
 * stay at the same address until the transfer ends. The constructor doesn't call Reject, so a
 * caller who wants those checks runs it first.
 */
#include "engine/net/CurlTransfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// Nothing the game fetches comes close; a runaway body must not eat the device's memory.
constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;
constexpr long kMaxRedirects = 3;

bool SplitsRequest(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
  // would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

void CurlTransfer::InitGlobal() {
  static std::once_flag once;
  // curl_global_init must finish before any handle is made; call_once makes threads that arrive
  // together wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lets curl's own parser pick out the host, so a port or user part in the URL isn't mistaken for
// it.
bool CurlTransfer::IsLoopbackUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  char* host = nullptr;
  const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                  curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  // Copies the host before curl_free releases it.
  const std::string name = ok && host ? Lower(host) : "";
  curl_free(host);
  curl_url_cleanup(parsed);
  if (name == "localhost" || name == "[::1]") return true;
  // Dotted IPv4 only: curl also reads "127.1" or decimal forms, which need not be ours to allow.
  unsigned a = 0, b = 0, c = 0, d = 0;
  char tail = 0;
  // The trailing %c catches leftover text: a fifth conversion makes the count 5 instead of 4, so a
  // name that merely begins like a loopback address is refused.
  return std::sscanf(name.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 && c < 256 &&
         d < 256;
}

std::string CurlTransfer::Reject(const std::string& url, const WebRequestOptions& options) {
  if (url.empty()) return "empty URL";
  // Setup passes the URL on as a C string, which would end at the NUL, so curl would fetch
  // something other than the text checked here.
  if (url.find('\0') != std::string::npos) return "URL contains a NUL character";
  if (WebRequest::LoopbackOnly() && !IsLoopbackUrl(url)) return "loopback-only mode refuses " + url;
  for (const auto& [name, value] : options.headers) {
    if (name.empty() || name.find(':') != std::string::npos || SplitsRequest(name) || SplitsRequest(value)) {
      return "invalid request header";
    }
  }
  return {};
}

CurlTransfer::CurlTransfer(const std::string& url, const WebRequestOptions& options) {
  InitGlobal();
  easy_ = curl_easy_init();
  if (!easy_) {
    setupResult_ = CURLE_FAILED_INIT;
    return;
  }
  Setup(url, options);
}

// The handle goes first because curl doesn't copy the header list, only points to it.
CurlTransfer::~CurlTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headerList_);
}

// Null after any failed setup, so a half-configured handle isn't run; Finish still reports the
// cause.
CURL* CurlTransfer::Handle() const { return setupResult_ == CURLE_OK ? easy_ : nullptr; }

// Does nothing after the first failure, so that code is the one kept. curl_easy_setopt is variadic
// and converts nothing, so T must be exactly what the option expects: 1L, not 1.
template <typename T>
void CurlTransfer::Set(CURLoption option, T value) {
  if (setupResult_ != CURLE_OK) return;
  setupResult_ = curl_easy_setopt(easy_, option, value);
}

void CurlTransfer::Setup(const std::string& url, const WebRequestOptions& options) {
  const WebRequestOptions defaults;
  // Zero or negative timeouts take the struct's defaults; passed through, a total of 0 would mean
  // no time limit to curl.
  const long connectMs = options.connectTimeoutMs > 0 ? options.connectTimeoutMs : defaults.connectTimeoutMs;
  const long totalMs = options.totalTimeoutMs > 0 ? options.totalTimeoutMs : defaults.totalTimeoutMs;
  for (const auto& [name, value] : options.headers) {
    const std::string line = name + ": " + value;
    // On failure the append returns null and leaves the old list intact, so headerList_ is
    // overwritten only on success and the destructor can still free it.
    curl_slist* grown = curl_slist_append(headerList_, line.c_str());
    if (!grown) {
      setupResult_ = CURLE_OUT_OF_MEMORY;
      return;
    }
    headerList_ = grown;
  }
  Set(CURLOPT_ERRORBUFFER, errorBuffer_);
  Set(CURLOPT_URL, url.c_str());
  Set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets get the same limit, so a server can't send the transfer on to another scheme.
  Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Set(CURLOPT_FOLLOWLOCATION, 1L);
  Set(CURLOPT_MAXREDIRS, kMaxRedirects);
  Set(CURLOPT_SSL_VERIFYPEER, 1L);
  Set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which would disturb a process with several
  // threads.
  Set(CURLOPT_NOSIGNAL, 1L);
  Set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  Set(CURLOPT_TIMEOUT_MS, totalMs);
  Set(CURLOPT_USERAGENT, "dragoncrawl/1.0");
  Set(CURLOPT_ACCEPT_ENCODING, "");
  Set(CURLOPT_HTTPHEADER, headerList_);
  Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  Set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  Set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  if (WebRequest::LoopbackOnly()) {
    Set(CURLOPT_RESOLVER_START_FUNCTION, &CurlTransfer::OnResolverStart);
    Set(CURLOPT_RESOLVER_START_DATA, static_cast<void*>(this));
  }
}

// Every connection resolves its host first, a redirect's too: the URL being fetched is checked
// there, before any lookup leaves the machine.
int CurlTransfer::OnResolverStart(void*, void*, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const char* url = nullptr;
  if (curl_easy_getinfo(transfer->easy_, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url) url = "";
  if (IsLoopbackUrl(url)) return 0;
  transfer->refusedUrl_ = url;
  // A non-zero return makes curl abandon the connection; ErrorText then names the URL stored
  // above.
  return 1;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  // Tested before appending, so the body can't exceed the limit, though it may reach it exactly.
  // Returning 0 for a non-empty chunk makes curl stop with a write error, and tooLarge_ tells
  // ErrorText why.
  if (transfer->response_.body.size() + bytes > kMaxBodyBytes) {
    transfer->tooLarge_ = true;
    return 0;
  }
  transfer->response_.body.append(data, bytes);
  return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  auto& headers = transfer->response_.headers;
  // Each status line starts a new response (a redirect hop); only the last one's headers count.
  if (line.starts_with("HTTP/")) {
    headers.clear();
    return bytes;
  }
  const auto colon = line.find(':');
  // The blank line that ends the headers lands here. It must still report all its bytes as
  // handled, or curl would abort the transfer.
  if (colon == std::string_view::npos) return bytes;
  const std::string name = Lower(Trim(line.substr(0, colon)));
  const std::string_view value = Trim(line.substr(colon + 1));
  if (name.empty()) return bytes;
  // Names are stored in lower case, so lookups must use it too. Repeated headers are joined in
  // order of arrival: values "a" and "b" become "a, b".
  auto [it, inserted] = headers.try_emplace(name, value);
  if (!inserted) it->second.append(", ").append(value);
  return bytes;
}

std::string CurlTransfer::ErrorText(CURLcode result) const {
  // The most specific cause comes first, since curl knows an oversized body or a refused host only
  // as a callback that failed.
  if (tooLarge_) return fmt::format("response larger than {} bytes", kMaxBodyBytes);
  if (!refusedUrl_.empty()) return "loopback-only mode refuses " + refusedUrl_;
  if (errorBuffer_[0] != '\0') return errorBuffer_;
  return curl_easy_strerror(result);
}

WebResponse CurlTransfer::Finish(CURLcode result) {
  // A setup failure outranks the code passed in, as the transfer can't have run properly.
  if (setupResult_ != CURLE_OK) result = setupResult_;
  if (result != CURLE_OK) {
    // A fresh object, so headers or part of a body received before the failure don't reach the
    // caller.
    WebResponse failed;
    failed.error = ErrorText(result);
    return failed;
  }
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
  // Means the exchange completed, not that the server agreed: a 404 also gives ok = true, with
  // status 404.
  response_.ok = true;
  // Moves the response out, so Finish yields it only once.
  return std::move(response_);
}

}  // namespace engine
