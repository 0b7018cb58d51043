#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The player's command line. Options exist for automation only; nothing of the game reads them.
struct AppOptions {
  bool headless = false;
  int frames = -1;         // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame
  int startScene = 0;
  std::string dataDir;  // empty: DefaultDataDir()
  std::optional<std::uint32_t> seed;
  int width = 720;
  int height = 1280;
  bool sizeGiven = false;  // --width or --height was passed
  bool launchedByRun = false;
  bool verbose = false;   // every log line on the terminal, not only warnings and errors
  std::string assetsDir;  // the packaged assets (sprites/, ...)
  bool help = false;

  // False with `error` set on an unknown option or a bad value; `out` keeps what was read.
  static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
  static std::string Usage();
  // $XDG_DATA_HOME/dragoncrawl, else $HOME/.local/share/dragoncrawl; "" when neither is set.
  static std::string DefaultDataDir();
};

}  // namespace engine
