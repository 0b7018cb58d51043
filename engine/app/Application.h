#pragma once
#include "engine/app/AppOptions.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The player: window (or headless offscreen target), event pump, frame pacing, the engine and its
// renderer, the preferences store in the data folder, screenshots. One per process.
class Application {
 public:
  using Bootstrap = std::function<void(Application&)>;

  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Parses argv (usage on error or --help), then runs with `bootstrap`. The exit code.
  static int Main(int argc, char** argv, Bootstrap bootstrap, std::string assetsDir);
  // The running application; null outside Run.
  static Application* Current();

  // Called once the engine, renderer, sprites and preferences are up and before the first scene
  // loads: the place to register scenes and components.
  void SetBootstrap(Bootstrap bootstrap) { bootstrap_ = std::move(bootstrap); }
  // Runs until the window closes, Quit() or --frames; the exit code (non-zero when a requested
  // screenshot could not be written or nothing could be shown).
  int Run();
  // Ends the loop after the current frame (plus one frame for --screenshot).
  void Quit() { quit_ = true; }

  const AppOptions& Options() const { return options_; }
  // The folder holding the player's data (created at start-up).
  const std::string& DataDir() const { return dataDir_; }
  bool Headless() const { return headless_; }

 private:
  struct Platform;
  bool StartPlatform();
  bool PrepareDataDir();
  void StartWorld();
  void Loop();
  // Headless runs draw only their last frame.
  bool DrawsFirstFrame() const;
  int Finish();

  AppOptions options_;
  Bootstrap bootstrap_;
  std::string dataDir_;
  bool headless_ = false;
  bool quit_ = false;
  std::unique_ptr<Platform> platform_;
};

}  // namespace engine
