/*
 * Runs the player as a forked child whose output goes to a log file, and reaps it by polling. The
 * constructor leaves a positive pid_ in the parent, or -1 when fork fails; Wait puts it back to -1
 * once it is done with the child. With no child left, Kill and Wait do nothing, so the destructor
 * can follow an earlier Wait.
 */
#include "tests/reliability/PlayerProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {

namespace fs = std::filesystem;

PlayerProcess::PlayerProcess(Options options) {
  const std::string frames = std::to_string(options.frames);
  const std::string dataDir = options.dataDir.string();
  std::vector<std::string> args{DC_PLAYER_PATH, "--headless", "--frames", frames, "--data-dir", dataDir, "--seed", "7"};
  pid_ = ::fork();
  if (pid_ != 0) return;
  // Appending keeps the text of earlier runs that share the log, so ReadText returns those as
  // well.
  const int log = ::open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
  }
  // The group changes first, because a process that has given up root may no longer do it. Failure
  // ends the child with 126, which Wait returns as an ordinary exit code.
  if (options.user && (::setgid(*options.user) != 0 || ::setuid(*options.user) != 0)) ::_exit(126);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

PlayerProcess::~PlayerProcess() {
  if (pid_ <= 0) return;
  Kill();
  Wait(std::chrono::seconds(10));
}

void PlayerProcess::Kill(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

std::optional<int> PlayerProcess::Wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0) {
      pid_ = -1;
      return std::nullopt;
    }
    // Checked after waitpid, so a child that has already ended is reported even with a limit of
    // zero.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      signalled_ = true;
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pid_ = -1;
  signalled_ = WIFSIGNALED(status);
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

std::optional<int> PlayerProcess::Run(const Options& options, std::chrono::milliseconds limit) {
  PlayerProcess player(options);
  return player.Wait(limit);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(fragment) != std::string::npos) lines.push_back(line);
  return lines;
}

}  // namespace reliability
