#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpReply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // sent as given, e.g. {"Date", "..."}
  std::chrono::milliseconds delay{0};                        // before anything is sent
  bool dropConnection = false;                               // close without answering
  std::chrono::milliseconds byteInterval{0};                 // when set, the reply goes out one byte per interval
};

struct HttpRequestRecord {
  std::string method;
  std::string target;                          // path and query as sent
  std::map<std::string, std::string> headers;  // names lower-cased
};

// HTTP/1.1 on 127.0.0.1 with an ephemeral port, for tests. Answers each request on its own thread
// (so a delayed reply holds up nobody else), one request per connection. Paths without a scripted
// reply get 404. Stops, cutting delays short, in its destructor.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the socket could not be opened; tests should ASSERT on it.
  bool Running() const { return listenFd_ >= 0; }
  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path
  std::string Url(std::string_view path) const;

  // Matches the path without its query.
  void Serve(const std::string& path, HttpReply reply);
  std::vector<HttpRequestRecord> Requests() const;
  std::size_t RequestCount(std::string_view path) const;

 private:
  struct Connection {
    std::thread thread;
    bool done = false;
  };

  void AcceptLoop();
  void Handle(int fd, Connection* self);
  bool ReadRequest(int fd, std::string& head);
  HttpReply Record(const std::string& head);
  bool Wait(std::chrono::milliseconds delay);
  void ReapFinished();

  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, HttpReply> replies_;
  std::vector<HttpRequestRecord> requests_;
  std::list<Connection> connections_;
  std::thread acceptThread_;
};

}  // namespace testsupport
