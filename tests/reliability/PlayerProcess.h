#pragma once
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace reliability {

// The real player, headless, as its own process over a data folder, its terminal in `logFile`.
class PlayerProcess {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    int frames = 300;
    std::optional<uid_t> user;  // run as this user (and its group) when set; needs root
  };

  explicit PlayerProcess(Options options);
  ~PlayerProcess();  // a player still running is killed
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Kill(int signal = SIGKILL);
  // The exit code, or none when the process was killed by a signal or did not end in `limit`
  // (it is then killed).
  std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(120));
  bool KilledBySignal() const { return signalled_; }

  // Runs a player to its end: the exit code, none on a signal or a hang.
  static std::optional<int> Run(const Options& options, std::chrono::milliseconds limit = std::chrono::seconds(120));

 private:
  pid_t pid_ = -1;
  bool signalled_ = false;
};

std::string ReadText(const std::filesystem::path& file);
// The lines of `text` that contain `fragment`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment);

}  // namespace reliability
