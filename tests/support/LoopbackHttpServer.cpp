/*
 * Serves canned HTTP replies on the loopback interface and records the requests it receives. One
 * thread accepts connections and starts a thread for each, which reads the request head, records
 * it, looks up the reply by path and sends it, possibly late, byte by byte or not at all. One
 * mutex guards the replies, the records, the connection list and the stop flag. The loops poll in
 * short slices and the delays wait on a condition variable, so destruction need not sit out a slow
 * client or a long delay.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace testsupport {
namespace {

// Upper bound on how long an idle loop goes without looking at stopping_.
constexpr int kPollMs = 20;
// Tested before each read, so a head can exceed it by up to one 4096-byte buffer.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kMaxConnections = 32;
constexpr auto kReadDeadline = std::chrono::seconds(5);

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Strips the carriage return too, because getline removes only the newline of a header line.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

std::string Format(const HttpReply& reply) {
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  // Length and close are added to every reply, so the headers of an HttpReply need not list them.
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.body;
  return out;
}

void SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

HttpRequestRecord Parse(const std::string& head) {
  HttpRequestRecord record;
  std::istringstream lines(head);
  std::string line;
  std::getline(lines, line);
  std::istringstream(line) >> record.method >> record.target;
  while (std::getline(lines, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    record.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  return record;
}

// "/a?x=1" gives "/a"; without a question mark find returns npos and the whole target is kept.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return;
  }
  // Assigned only once the socket is listening; the destructor takes a negative value to mean that
  // no thread was started.
  listenFd_ = fd;
  port_ = ntohs(address.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // The accept thread ends first, so the list can no longer change while the connections are
  // joined. The mutex is not held here, because those threads need it to finish.
  acceptThread_.join();
  for (auto& connection : connections_) connection.thread.join();
  close(listenFd_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Serve(const std::string& path, HttpReply reply) {
  std::lock_guard lock(mutex_);
  // Keyed by path without a query; a later call for the same path replaces the reply.
  replies_[path] = std::move(reply);
}

std::vector<HttpRequestRecord> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackHttpServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [&](const auto& r) { return PathOf(r.target) == path; }));
}

void LoopbackHttpServer::AcceptLoop() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    ReapFinished();
    pollfd waiting{listenFd_, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    // Beyond the limit a client is disconnected without a reply or a record.
    if (stopping_ || connections_.size() >= kMaxConnections) {
      close(fd);
      continue;
    }
    // A list element keeps its address while others come and go, so the thread can hold this
    // pointer.
    Connection* connection = &connections_.emplace_back();
    connection->thread = std::thread([this, fd, connection] { Handle(fd, connection); });
  }
}

void LoopbackHttpServer::ReapFinished() {
  std::list<Connection> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      auto next = std::next(it);
      // Moves the node without copying the thread, so that the join below happens outside the
      // lock.
      if (it->done) finished.splice(finished.end(), connections_, it);
      it = next;
    }
  }
  for (auto& connection : finished) connection.thread.join();
}

void LoopbackHttpServer::Handle(int fd, Connection* self) {
  std::string head;
  if (ReadRequest(fd, head)) {
    // Recorded before the delay, so Requests() already shows a request whose reply is pending or
    // will be dropped.
    const HttpReply reply = Record(head);
    if (Wait(reply.delay) && !reply.dropConnection) {
      const std::string data = Format(reply);
      if (reply.byteInterval.count() == 0) SendAll(fd, data);
      // Waits before each byte: 100 bytes at 10 ms take at least a second.
      for (std::size_t i = 0; reply.byteInterval.count() > 0 && i < data.size() && Wait(reply.byteInterval); ++i)
        SendAll(fd, data.substr(i, 1));
    }
  }
  close(fd);
  std::lock_guard lock(mutex_);
  self->done = true;
}

bool LoopbackHttpServer::ReadRequest(int fd, std::string& head) {
  // One deadline for the whole head, not renewed by each chunk.
  const auto deadline = std::chrono::steady_clock::now() + kReadDeadline;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
    }
    if (head.size() > kMaxHeadBytes || std::chrono::steady_clock::now() > deadline) return false;
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

HttpReply LoopbackHttpServer::Record(const std::string& head) {
  HttpRequestRecord record = Parse(head);
  const std::string path = PathOf(record.target);
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(record));
  const auto it = replies_.find(path);
  // Returns a copy made under the lock, so a later Serve cannot change a reply being sent.
  if (it != replies_.end()) return it->second;
  HttpReply missing;
  missing.status = 404;
  missing.body = "not found";
  return missing;
}

bool LoopbackHttpServer::Wait(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // True when the full delay has passed, false as soon as the server is stopping.
  return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace testsupport
