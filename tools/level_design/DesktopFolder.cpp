/*
 * Opens a folder by starting xdg-open as a child process and blocking until it exits, but only
 * when the environment announces an X11 or Wayland display.
 */
#include "tools/level_design/DesktopFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return value && *value;
}

}  // namespace

bool DesktopFolder::HasDesktop() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

bool DesktopFolder::Open(const std::string& folder) {
  if (!HasDesktop()) return false;
  // An absolute path can never be taken for an option of xdg-open.
  std::error_code error;
  const std::string path = std::filesystem::absolute(folder, error).string();
  if (error) return false;
  char program[] = "xdg-open";
  std::string argument = path;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  // A child killed by a signal counts as failed too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
