#pragma once
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Singleton.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A whole game in a headless world: the real scenes, prefabs, levels and local services over a
// fresh data folder. Taps go through the engine's pointer and press path like a player's finger.
class FlowFixture : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    PrepareDataDir();
    Launch();
  }

  // Files a flow puts into the fresh data folder before the first launch.
  virtual void PrepareDataDir() {}
  void WriteDataFile(const std::string& name, const std::string& text) const {
    std::ofstream(dataDir_ / name, std::ios::trunc) << text;
  }

  void TearDown() override { TearDownWorldKeepingData(); }

  // Starts the app like the player does: the profile in the data folder, then LOAD.
  void Launch() {
    // One process plays several runs: the once-per-run singletons start afresh.
    engine::StaticResets::RunAll();
    VelmoraSDK::MediationManager::ResetAdStateForTests();
    host_ = std::make_unique<engine::TestHost>();
    engine::Input::Reset();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    PrepareScreenshots();
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir_.string()));
    if (!std::filesystem::exists(dataDir_ / "services.json")) testsupport::WriteTestServices(dataDir_);
    InstallGame(dataDir_.string(), false);
    InstallServices();
    EventManager::OnWinLose.Add({this, 1}, [this](bool win) { outcomes_.push_back(win); });
    engine::SceneManager::LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
  }

  // Replaces platform services before the first scene, e.g. with scriptable fakes.
  virtual void InstallServices() {}

  // Ends the world as a closed app would; the data folder stays for the next Launch.
  void TearDownWorldKeepingData() {
    host_.reset();
    testsupport::ResetRunState();
  }

  // With DC_FLOW_SCREENSHOTS=DIR set, a flow can save what the player would see (for looking at a
  // scripted moment by eye; tests never depend on it).
  static const char* ScreenshotDir() { return std::getenv("DC_FLOW_SCREENSHOTS"); }
  static void PrepareScreenshots() {
    if (!ScreenshotDir()) return;
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
    engine::Input::SetScreenSize({720, 1280});
  }
  void MaybeScreenshot(const std::string& name) {
    if (!ScreenshotDir()) return;
    engine::Renderer::Get().RequestScreenshot(std::string(ScreenshotDir()) + "/" + name + ".png");
    Step();
  }

  engine::TestHost& Host() { return *host_; }
  // Virtual so that a bench playing a session through these helpers can time each frame.
  virtual void Step(int frames = 1) { host_->Step(frames); }

  // Steps until `done` or `seconds` of game time; true when it became true.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static bool InScene(Configs::SCENE_INDEX scene) {
    auto* active = engine::SceneManager::GetActiveScene();
    return active && active->BuildIndex() == static_cast<int>(scene);
  }

  // The scene transition has opened again (or the scene has none): what is under it takes taps.
  static bool TransitionOpen() {
    UIManager* ui = UIManager::Instance();
    SwitchScene* transition = ui ? ui->GetSwitchScene() : nullptr;
    return ui && (!transition || !transition->gameObject()->ActiveSelf());
  }

  static LevelController* RunningLevel() {
    GameController* controller = GameController::Instance();
    LevelController* level = controller ? controller->Level() : nullptr;
    return level && level->IsValid() ? level : nullptr;
  }

  // Presses and releases the pointer over a world position, seen through the main camera.
  void TapWorld(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Input::SetPointer({screen.x, screen.y}, true);
    Step();
    engine::Input::SetPointer({screen.x, screen.y}, false);
    Step();
  }

  // The first active object of that name in the loaded scenes, popups included.
  static engine::GameObject* FindActive(const std::string& name) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->Name() == name && t->gameObject()->ActiveInHierarchy()) return t->gameObject();
    return nullptr;
  }

  // Presses and releases the pointer over the centre of a UI object as a finger would: whatever is
  // drawn on top there takes the tap. False when no such object is shown.
  // `path` is an object's name, optionally followed by the path below it ("ShopPopup/Panel/...").
  bool TapUI(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* object = FindActive(path.substr(0, slash));
    if (object && slash != std::string::npos) {
      engine::Transform* below = object->transform()->Find(path.substr(slash + 1));
      object = below && below->gameObject()->ActiveInHierarchy() ? below->gameObject() : nullptr;
    }
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) return false;
    const auto corners = rect->WorldCorners();
    const engine::Vector2 screen = canvas->RootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    engine::Input::SetPointer(screen, true);
    Step();
    engine::Input::SetPointer(screen, false);
    Step();
    return true;
  }

  std::vector<engine::Ref<AmmoBox>> BoxesOnBoard() const {
    std::vector<engine::Ref<AmmoBox>> boxes;
    for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>())
      if (box->Interactable()) boxes.emplace_back(box);
    return boxes;
  }

  // Taps the boxes still on the board, one every half second, until the level ends.
  bool PlayByTapping(float seconds) {
    const int rounds = static_cast<int>(seconds * 2.f);
    for (int round = 0; round < rounds && outcomes_.empty(); ++round) {
      auto boxes = BoxesOnBoard();
      if (!boxes.empty()) {
        engine::Ref<AmmoBox> box = boxes[static_cast<std::size_t>(round) % boxes.size()];
        if (box) TapWorld(box->transform()->Position());
      }
      Step(28);
    }
    return !outcomes_.empty();
  }

  testsupport::TempFolder dataFolder_{"dc_flow"};
  const std::filesystem::path dataDir_ = dataFolder_.Path();
  std::unique_ptr<engine::TestHost> host_;
  std::vector<bool> outcomes_;
};
