#include "engine/core/OutsideFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string OutsideFile::NotRegular(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  return S_ISREG(info.st_mode) ? "" : KindOf(info.st_mode);
}

std::optional<std::string> OutsideFile::Read(const std::filesystem::path& path, std::string& error,
                                             std::size_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int why = errno;
    error = why == ENOENT && ::lstat(path.c_str(), &info) == 0 ? "a broken symbolic link" : std::strerror(why);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = KindOf(info.st_mode);
    return std::nullopt;
  }
  // Non-blocking, so a FIFO swapped in after the check cannot stall the open.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = KindOf(info.st_mode);
    return std::nullopt;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = fmt::format("larger than {} bytes", maxBytes);
    return std::nullopt;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (true) {
    // One byte past the cap tells a file that grew after fstat.
    if (filled == text.size()) text.resize(std::min(maxBytes + 1, text.size() + 4096));
    const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > maxBytes) {
      error = fmt::format("larger than {} bytes", maxBytes);
      return std::nullopt;
    }
  }
  text.resize(filled);
  return text;
}

}  // namespace engine
