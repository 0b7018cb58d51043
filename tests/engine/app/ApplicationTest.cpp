/*
 * Runs whole Application objects and judges them by exit code, files written and counts left
 * behind by small components. Each test builds options with Headless, registers scene 3 in the
 * bootstrap callback and calls Run, which loads that scene and steps it until the frame limit or
 * Quit. The components count in static fields because the scene is out of reach once Run returns,
 * so a test must reset the field it reads before running.
 */
#include "engine/app/Application.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {
using testsupport::ScopedEnv;

// Counts frames, as Update runs once per frame on its single instance in the scene.
struct Counter final : Component {
  static inline int updates = 0;
  void Update() override { ++updates; }
};

// Which frames of a run had a backend that draws pixels.
struct BackendProbe final : Component {
  static inline std::vector<bool> drawing;
  void Update() override { drawing.push_back(!Renderer::Get().Backend().IsNull()); }
};

// Asks the running application to quit in its third update. The count has to start from 0, or the
// comparison with 3 is met at the wrong frame or not at all.
struct Quitter final : Component {
  static inline int updates = 0;
  void Update() override {
    if (++updates == 3) Application::Current()->Quit();
  }
};

// A box over a plain dark background, so a frame that was really drawn holds at least two colours.
void BuildScene(Scene&) {
  GameObject* cam = GameObject::Create("cam");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetBackgroundColor(Color::FromHex("#102040"));
  GameObject* box = GameObject::Create("box");
  box->AddComponent<SpriteRenderer>()->SetSprite(Sprites::Get("box/yellow/large/horizontal"));
  box->transform()->SetLocalScale({2, 2, 1});
  box->AddComponent<Counter>();
}

// Packs red, green and blue into one number and leaves alpha out: #102040 becomes 0x402010. The
// loop stops at the second colour found, and an image with no pixels counts as a single colour.
bool IsSingleColour(const Image& img) {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img.rgba.size() && colours.size() < 2; i += 4)
    colours.insert(img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16);
  return colours.size() < 2;
}

// Keeps the data folder and screenshot under the test's own folder and uses a small frame size.
// The start scene is 3, so a bootstrap has to register that number.
AppOptions Headless(const fs::path& dir, int frames) {
  AppOptions o;
  o.headless = true;
  o.frames = frames;
  o.width = 180;
  o.height = 320;
  o.dataDir = (dir / "data").string();
  o.screenshot = (dir / "shot.png").string();
  o.assetsDir = DC_ASSETS_DIR;
  o.startScene = 3;
  o.seed = 7;
  return o;
}

}  // namespace

TEST(ApplicationTest, AHeadlessRunBootstrapsLoadsTheSceneAndWritesTheLastFrame) {
  const fs::path dir = testsupport::UniqueTempPath("app_headless");
  Application app(Headless(dir, 5));
  int bootstraps = 0;
  bool preferencesReady = false;
  // Runs inside Run, when the application is already current and the preferences have a path, but
  // before the start scene is loaded. That is why the scene can still be registered here.
  app.SetBootstrap([&](Application& a) {
    ++bootstraps;
    EXPECT_EQ(Application::Current(), &a);
    preferencesReady = !PreferencesStore::Current().Path().empty();
    SceneManager::RegisterScene(3, "TEST", BuildScene);
  });
  Counter::updates = 0;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(bootstraps, 1);
  EXPECT_TRUE(preferencesReady);
  EXPECT_EQ(Counter::updates, 5);  // one per frame: the scene was built before the first
  EXPECT_TRUE(app.Headless());
  EXPECT_EQ(app.DataDir(), (dir / "data").string());
  EXPECT_TRUE(fs::is_directory(dir / "data"));
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
  auto shot = PngFile::Load((dir / "shot.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 180);
  EXPECT_EQ(shot->height, 320);
  EXPECT_FALSE(IsSingleColour(*shot));
  // Run clears the current application before it returns, even though app itself is still alive.
  EXPECT_EQ(Application::Current(), nullptr);
  fs::remove_all(dir);
}

TEST(ApplicationTest, WithoutADisplayOnlyTheRunScriptFallsBackToHeadless) {
  // All three variables are taken away, so a display on the machine running the tests cannot
  // change the outcome.
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const fs::path dir = testsupport::UniqueTempPath("app_nodisplay");
  AppOptions plain = Headless(dir, 2);
  plain.headless = false;
  plain.screenshot.clear();
  // A player who asked for a window gets a failure code, not a silent switch to headless.
  EXPECT_EQ(Application(plain).Run(), 1);

  AppOptions byRun = plain;
  byRun.launchedByRun = true;
  // The player's own default name, not a test folder: it carries the player's process id.
  const fs::path temp = fs::temp_directory_path() / ("dragoncrawl-" + std::to_string(::getpid()) + ".png");
  // Removes a leftover file, so that finding it later proves this run wrote it.
  fs::remove(temp);
  Application app(byRun);
  app.SetBootstrap([](Application&) { SceneManager::RegisterScene(3, "TEST", BuildScene); });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.Headless());
  // The fallback keeps the frame limit it was given and fills in just the empty screenshot path.
  EXPECT_EQ(app.Options().frames, 2);
  EXPECT_EQ(app.Options().screenshot, temp.string());
  EXPECT_TRUE(fs::exists(temp));
  fs::remove(temp);
  fs::remove_all(dir);
}

TEST(ApplicationTest, AnUnwritableScreenshotFailsTheRun) {
  const fs::path dir = testsupport::UniqueTempPath("app_badshot");
  AppOptions o = Headless(dir, 1);
  // The parent folders do not exist, so the file cannot be written, and the run must report that
  // in its exit code.
  o.screenshot = (dir / "missing" / "folder" / "shot.png").string();
  Application app(o);
  app.SetBootstrap([](Application&) { SceneManager::RegisterScene(3, "TEST", BuildScene); });
  EXPECT_EQ(app.Run(), 1);
  fs::remove_all(dir);
}

TEST(ApplicationTest, QuitEndsARunWithoutAFrameLimit) {
  const fs::path dir = testsupport::UniqueTempPath("app_quit");
  AppOptions o = Headless(dir, 1);
  // A limit of -1 means none, so Quit is the only thing that ends this run.
  o.frames = -1;
  o.screenshot.clear();
  Application app(o);
  app.SetBootstrap([](Application&) {
    SceneManager::RegisterScene(3, "QUIT", [](Scene&) { GameObject::Create("q")->AddComponent<Quitter>(); });
  });
  Quitter::updates = 0;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(Quitter::updates, 3);
  fs::remove_all(dir);
}

TEST(ApplicationTest, HeadlessFramesDrawNothingButTheOneSaved) {
  const fs::path dir = testsupport::UniqueTempPath("app_nodraw");
  // Returns a copy of the recorded flags, so the clear in the second run does not touch the first
  // result.
  auto run = [&](bool screenshot) {
    AppOptions o = Headless(dir, 4);
    if (!screenshot) o.screenshot.clear();
    Application app(o);
    app.SetBootstrap([](Application&) {
      SceneManager::RegisterScene(3, "PROBE", [](Scene& scene) {
        BuildScene(scene);
        GameObject::Create("probe")->AddComponent<BackendProbe>();
      });
    });
    BackendProbe::drawing.clear();
    EXPECT_EQ(app.Run(), 0);
    return BackendProbe::drawing;
  };
  EXPECT_EQ(run(false), (std::vector<bool>{false, false, false, false}));
  // Four frames run, and a backend that draws is present just for the fourth, the one that is
  // saved.
  EXPECT_EQ(run(true), (std::vector<bool>{false, false, false, true}));
  auto shot = PngFile::Load((dir / "shot.png").string());
  ASSERT_TRUE(shot);
  // The scene must appear in full although the drawing backend arrived only for the last frame.
  EXPECT_FALSE(IsSingleColour(*shot));
  fs::remove_all(dir);
}
