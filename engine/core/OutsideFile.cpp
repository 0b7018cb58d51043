/*
 * Reads and writes files at paths that may hold something other than a plain file, and reports
 * failures as text. Writes share one open helper, which judges the opened descriptor rather than
 * the path, and one loop that finishes partial writes; the atomic form does this on a temporary
 * neighbour and then renames it. Reads check the type before and after opening and cap the bytes
 * taken. A mutex-guarded set remembers which folders were already reported.
 */
#include "engine/core/OutsideFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Owns a file descriptor and closes it on every early return; a negative value stands for a failed
// open and is left alone. After release() the caller must close it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Opens for writing without following a link or waiting for a FIFO's reader, and keeps the
// descriptor only when it is a regular file.
int OpenForWriting(const std::filesystem::path& path, int flags, std::string& error) {
  Descriptor fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0644));
  if (fd.get() < 0) {
    // Saved first, because the lstat below may overwrite errno.
    const int why = errno;
    struct stat info {};
    // ELOOP is a link, ENXIO a FIFO nobody reads; the kind says it plainer than the error.
    if ((why == ELOOP || why == ENXIO || why == EISDIR) && ::lstat(path.c_str(), &info) == 0)
      error = KindOf(info.st_mode);
    else error = std::strerror(why);
    return -1;
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the answer holds for the very file that will be written
  // even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = KindOf(info.st_mode);
    return -1;
  }
  // Non-blocking mode served only the open; it is cleared so later writes behave as on an ordinary
  // descriptor.
  const int mode = ::fcntl(fd.get(), F_GETFL);
  if (mode >= 0) ::fcntl(fd.get(), F_SETFL, mode & ~O_NONBLOCK);
  return fd.release();
}

bool WriteAll(int fd, std::string_view text, std::string& error) {
  // One write may take only part of the text: if 4 of 10 bytes are accepted, the view drops them
  // and the next pass offers the other 6. An interrupted call is retried, while a zero result
  // counts as failure so the loop cannot spin.
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? std::strerror(errno) : "nothing written";
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool Replace(const std::filesystem::path& path, std::string_view text, std::string& error) {
  Descriptor fd(OutsideFile::OpenToReplace(path, error));
  if (fd.get() < 0 || !WriteAll(fd.get(), text, error)) return false;
  // Closed by hand because some file systems report a write error only at close, and the
  // destructor would drop it. release() comes first so the descriptor is not closed twice.
  if (::close(fd.release()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// O_TRUNC is left out of the open: the file is emptied only once it is known to be ours.
int OutsideFile::OpenToReplace(const std::filesystem::path& path, std::string& error) {
  Descriptor fd(OpenForWriting(path, 0, error));
  if (fd.get() < 0) return -1;
  if (::ftruncate(fd.get(), 0) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  return fd.release();
}

bool OutsideFile::Write(const std::filesystem::path& path, std::string_view text, std::string& error) {
  return Replace(path, text, error);
}

bool OutsideFile::Append(const std::filesystem::path& path, std::string_view text, std::string& error) {
  // With O_APPEND each write goes to the end of the file as it is at that moment.
  Descriptor fd(OpenForWriting(path, O_APPEND, error));
  if (fd.get() < 0 || !WriteAll(fd.get(), text, error)) return false;
  if (::close(fd.release()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool OutsideFile::WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  // The temporary file sits beside the target, since rename works only within one file system:
  // "a.json" is staged as "a.json.tmp".
  auto temp = path;
  temp += ".tmp";
  if (!Replace(temp, text, error)) {
    error = temp.filename().string() + ": " + error;
    // Only a file of our own is removed; a link or FIFO in its place stays as found.
    if (OutsideFile::NotRegular(temp).empty()) ::unlink(temp.c_str());
    return false;
  }
  // The rename replaces a link at `path` itself, never what it points to.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = path.filename().string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

namespace {

// The folders already reported, in the form Normal gives them; PrepareFolder adds to the set and
// FolderFaultSaid looks in it, both under the mutex.
struct FolderFaults {
  std::mutex mutex;
  std::set<std::filesystem::path> said;
};

FolderFaults& Faults() {
  static FolderFaults faults;
  return faults;
}

// Gives one key to different spellings: "data", "data/" and "data/./" all become "data/". It works
// on the text alone, so links are not resolved.
std::filesystem::path Normal(const std::filesystem::path& folder) { return folder.lexically_normal() / ""; }

}  // namespace

bool OutsideFile::PrepareFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // The result is not judged by `ec` but by the directory check that follows, which also accepts a
  // folder that was there before; `ec` only supplies the reason.
  std::filesystem::create_directories(folder, ec);
  std::string fault;
  bool usable = true;
  if (!std::filesystem::is_directory(folder)) {
    fault = fmt::format("data folder {} cannot be created ({}); nothing of this session is kept", folder.string(),
                        ec ? ec.message() : "not a directory");
    usable = false;
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    fault = fmt::format("data folder {} is not writable ({}); nothing of this session is kept", folder.string(),
                        std::strerror(errno));
  }
  if (fault.empty()) return true;
  FolderFaults& faults = Faults();
  std::lock_guard lock(faults.mutex);
  // insert tells whether the key is new, so a repeated fault is logged once per process while the
  // return value stays the same on each call.
  if (faults.said.insert(Normal(folder)).second) Log::Error(fault);
  return usable;
}

bool OutsideFile::FolderFaultSaid(const std::filesystem::path& file) {
  FolderFaults& faults = Faults();
  std::lock_guard lock(faults.mutex);
  return faults.said.count(Normal(file.parent_path())) != 0;
}

std::string OutsideFile::NotRegular(const std::filesystem::path& path) {
  struct stat info {};
  // lstat looks at a link itself, so a link is reported even when it leads to a regular file. An
  // absent path gives the empty answer; other errors return their text.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  return S_ISREG(info.st_mode) ? "" : KindOf(info.st_mode);
}

std::optional<std::string> OutsideFile::Read(const std::filesystem::path& path, std::string& error,
                                             std::size_t maxBytes) {
  struct stat info {};
  // stat follows links, so unlike the writing side this accepts a link to a regular file.
  if (::stat(path.c_str(), &info) != 0) {
    const int why = errno;
    // When stat finds nothing but lstat does, the name exists and its target is missing.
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
  // Checked again on the descriptor, because the path may have changed between stat and open.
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
  // Reads to the end of the file instead of relying on the reported size. With the default cap, a
  // 100-byte file fills its buffer, the buffer grows to 4196, and the next read returns 0 and ends
  // the loop.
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
  // Cuts off the part of the buffer that no read filled.
  text.resize(filled);
  return text;
}

}  // namespace engine
