/*
 * Runs the program from command line to exit code. Main parses the options and calls Run, which
 * prepares the data folder, gets a window or settles on headless, builds the world, loops over
 * frames and tears everything down. StartPlatform decides headless_, and the backend, screen size,
 * frame timing and screenshot handling follow from it. The loop ends on a quit request or the
 * frame limit, and a wanted screenshot is taken on its last frame. Engine, window and SDL live in
 * Platform, so resetting platform_ closes them together.
 */
#include "engine/app/Application.h"

#include "engine/app/EventPump.h"
#include "engine/app/FramePacer.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"

#include <SDL.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {
Application* g_current = nullptr;
constexpr int kNoDisplayFrames = 600;  // 10 s at 60 fps
constexpr float kHeadlessDelta = 1.f / 60.f;

bool HasDisplayEnvironment() {
  auto set = [](const char* n) {
    const char* v = std::getenv(n);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// A GPU renderer when there is one, else our own rasteriser into the window's surface, else SDL's
// software renderer. Headless runs draw nothing until a frame is to be saved.
std::unique_ptr<RenderBackend> CreateBackend(SDL_Window* window) {
  if (!window) return std::make_unique<NullRenderBackend>();
  if (auto gpu = SdlRenderBackend::CreateForWindow(window, false)) return gpu;
  if (auto own = SoftwareRenderBackend::CreateForWindow(window)) return own;
  return SdlRenderBackend::CreateForWindow(window, true);
}

std::string TempScreenshotPath() {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  return (dir / ("dragoncrawl-" + std::to_string(::getpid()) + ".png")).string();
}
}  // namespace

struct Application::Platform {
  SDL_Window* window = nullptr;
  bool sdlVideo = false;
  EventPump events;
  FramePacer pacer;
  std::unique_ptr<Engine> engine;
  bool screenshotFailed = false;

  // The engine must go while the window and SDL are still up. Left to member destruction it would
  // go after this body, when both are closed.
  ~Platform() {
    engine.reset();
    if (window) SDL_DestroyWindow(window);
    if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
  if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

// The exit code is 2 for a bad command line, 0 for --help, else what Run returns.
int Application::Main(int argc, char** argv, Bootstrap bootstrap, std::string assetsDir) {
#if defined(__GLIBC__)
  // Start-up work runs on many short threads (sprites, clips); an arena each would keep what they
  // freed resident for the whole run (some 15 MB). Two arenas cost them no measurable time.
  mallopt(M_ARENA_MAX, 2);
#endif
  AppOptions options;
  std::string error;
  if (!AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "dragoncrawl: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(AppOptions::Usage().c_str(), stdout);
    return 0;
  }
  // A player's terminal shows what went wrong; --verbose shows the whole log.
  Log::SetTerminalLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
  if (options.assetsDir.empty()) options.assetsDir = std::move(assetsDir);
  Application app(std::move(options));
  app.SetBootstrap(std::move(bootstrap));
  return app.Run();
}

int Application::Run() {
  g_current = this;
  platform_ = std::make_unique<Platform>();
  PrepareDataDir();
  if (!StartPlatform()) {
    // Shuts SDL's video down again if it came up but the window didn't.
    platform_.reset();
    g_current = nullptr;
    return 1;
  }
  StartWorld();
  Loop();
  return Finish();
}

bool Application::PrepareDataDir() {
  dataDir_ = options_.dataDir.empty() ? AppOptions::DefaultDataDir() : options_.dataDir;
  // With no --data-dir and neither XDG_DATA_HOME nor HOME set, the data goes under the working
  // directory.
  if (dataDir_.empty()) dataDir_ = (std::filesystem::current_path() / "dragoncrawl-data").string();
  // Says once what is wrong with the folder; everything that writes into it then stays quiet.
  return OutsideFile::PrepareFolder(dataDir_);
}

// Settles headless_ and, unless headless, leaves an open window in platform_. With no display,
// only a run started with --launched-by-run goes on, as headless; others fail with a message.
bool Application::StartPlatform() {
  Platform& p = *platform_;
  headless_ = options_.headless;
  if (!headless_) {
    std::string why;
    if (!HasDisplayEnvironment()) {
      why = "DISPLAY and WAYLAND_DISPLAY are not set";
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      why = SDL_GetError();
    } else {
      p.sdlVideo = true;
    }
    if (!p.sdlVideo) {
      std::printf("dragoncrawl: no display available (%s)%s\n", why.c_str(),
                  options_.launchedByRun ? "; running headless for 10 seconds" : "; use --headless");
      std::fflush(stdout);
      if (!options_.launchedByRun) return false;
      headless_ = true;
      // Filled in only where the player gave nothing. Without a limit a headless loop would run
      // until Quit.
      if (options_.frames < 0) options_.frames = kNoDisplayFrames;
      if (options_.screenshot.empty()) options_.screenshot = TempScreenshotPath();
    }
  }
  if (headless_) return true;
  // The pacer in Loop times the frames, so the renderer should not wait for vsync as well. The
  // hint has to be in place before CreateBackend makes the renderer.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  int w = options_.width, h = options_.height;
  SDL_Rect usable;
  // With a usable height of 1000, the default 720 x 1280 becomes 540 x 960: 720 * 960 / 1280 =
  // 540. A size given by the player is kept.
  if (!options_.sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
    // Keep the portrait shape on screens shorter than the phone-sized window.
    w = w * (usable.h - 40) / h;
    // Changed after w, whose formula needs the old h.
    h = usable.h - 40;
  }
  p.window = SDL_CreateWindow("Dragon Crawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!p.window) {
    std::printf("dragoncrawl: cannot open a window (%s)\n", SDL_GetError());
    return false;
  }
  return true;
}

void Application::StartWorld() {
  Platform& p = *platform_;
  p.engine = std::make_unique<Engine>();
  // A given seed of 0 counts, since the option tells unset from zero. Otherwise the low 32 bits of
  // the clock serve.
  Random::InitState(options_.seed
                        ? *options_.seed
                        : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Renderer& renderer = Renderer::Get();
  renderer.SetHeadless(headless_);
  std::unique_ptr<RenderBackend> backend = CreateBackend(p.window);
  if (backend) {
    renderer.SetBackend(std::move(backend));
  } else {
    Log::Error("No renderer could be created; drawing nothing");
    renderer.SetBackend(std::make_unique<NullRenderBackend>());
  }
  if (p.window) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p.window, &ww, &wh);
    Vector2 out = renderer.Backend().OutputSize();
    // Output pixels per window unit: a 720-wide window with a 1440-pixel output gives 2. The check
    // avoids dividing by zero.
    if (ww > 0 && wh > 0) p.events.SetPixelScale({out.x / static_cast<float>(ww), out.y / static_cast<float>(wh)});
    p.events.onResize = [](int w, int h) { Input::SetScreenSize({static_cast<float>(w), static_cast<float>(h)}); };
    Input::SetScreenSize(out);
  } else {
    Input::SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  }
  if (!options_.assetsDir.empty()) {
    const std::string cache = (std::filesystem::path(dataDir_) / "cache" / "sprites.atlas").string();
    Sprites::LoadDirectory(options_.assetsDir + "/sprites", cache);
  }
  // The copies the first frame resizes are made ahead while the scene loads, when that frame is drawn.
  if (DrawsFirstFrame()) Sprites::PrepareFirstFrame();
  RegisterRenderComponents();
  PreferencesStore::SetCurrent(PreferencesStore::Open(dataDir_));
  // Scenes are registered here, so it has to run before the HasScene check.
  if (bootstrap_) bootstrap_(*this);
  if (SceneManager::HasScene(options_.startScene)) {
    SceneManager::LoadScene(options_.startScene);
  } else {
    Log::Errorf("No scene is registered at build index {}", options_.startScene);
  }
}

void Application::Loop() {
  Platform& p = *platform_;
  Renderer& renderer = Renderer::Get();
  // Headless frames use a fixed step of 1/60 s with no waiting or event polling, so only the frame
  // limit or Quit ends them.
  for (int frame = 0;; ++frame) {
    float dt = kHeadlessDelta;
    if (!headless_) {
      dt = p.pacer.WaitNextFrame(Time::TargetFrameRate());
      p.events.Poll();
      if (p.events.QuitRequested()) quit_ = true;
    }
    // A quit still draws one more frame when that frame is to be saved.
    if (quit_ && options_.screenshot.empty()) break;
    // With --frames 3 the last frame is index 2, as 2 + 1 >= 3.
    const bool last = quit_ || (options_.frames > 0 && frame + 1 >= options_.frames);
    if (last && !options_.screenshot.empty()) {
      if (headless_) {
        // Only the saved frame needs pixels; rasterising every frame would cost most of the run.
        if (auto offscreen = SoftwareRenderBackend::CreateOffscreen(options_.width, options_.height))
          renderer.SetBackend(std::move(offscreen));
      }
      // Asked for before the tick that draws the frame; the result is read after it.
      renderer.RequestScreenshot(options_.screenshot);
    }
    p.engine->Tick(dt);
    if (frame == 0 && DrawsFirstFrame()) Sprites::FirstFrameDrawn();
    if (last) {
      if (!options_.screenshot.empty() && !renderer.LastScreenshotWritten()) p.screenshotFailed = true;
      break;
    }
  }
}

// In a headless run the first frame counts as drawn only if it is also the saved one, that is with
// --frames 1 and a screenshot.
bool Application::DrawsFirstFrame() const {
  return !headless_ || (options_.frames == 1 && !options_.screenshot.empty());
}

int Application::Finish() {
  // Read before platform_ is destroyed below. The path is printed only when headless was the
  // fallback for a missing display, not asked for.
  const bool failed = platform_->screenshotFailed;
  const bool printPath = options_.launchedByRun && headless_ && !options_.headless && !failed;
  // The engine goes down first, while the preferences store and Current() are still there for
  // objects that end with it.
  platform_.reset();
  PreferencesStore::ResetCurrent();
  g_current = nullptr;
  if (printPath) std::printf("dragoncrawl: screenshot written to %s\n", options_.screenshot.c_str());
  if (failed)
    std::fprintf(stderr, "dragoncrawl: the screenshot %s could not be written\n", options_.screenshot.c_str());
  return failed ? 1 : 0;
}

}  // namespace engine
