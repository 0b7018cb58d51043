/*
 * Builds the game from a blank profile under the temp folder, then drives it one frame at a time:
 * waits, taps and rounds all come down to stepping the host. The constructor replaces process-wide
 * state (statics, input, resource root, preferences, handlers), so two worlds must not be alive at
 * once. EnterLevel comes first, then PlayRound until Ended; outcomes arrive through a win/lose
 * handler, not by polling the level.
 */
#pragma once
// The whole game in a headless world, as the player runs it: the real scenes, prefabs, levels and
// local services over a fresh data folder; taps go through the engine's pointer path.
#include "engine/content/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/services/Services.h"
#include "game/app/GameBootstrap.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/Manager/HomeUI.h"
#include "sdk/VL_Singleton.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class GameWorld {
 public:
  // `backend` null keeps the null backend of a headless run.
  explicit GameWorld(std::unique_ptr<engine::RenderBackend> backend = nullptr)
      : dataDir_(std::filesystem::temp_directory_path() / ("dc_bench_" + std::to_string(::getpid()))) {
    // The name holds just the process id, so a later world in the same process gets the same path;
    // clearing it keeps one run's saves from the next.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    std::ofstream(dataDir_ / "services.json") << R"({"country_url": "", "time_url": ""})";
    engine::StaticResets::RunAll();
    host_ = std::make_unique<engine::TestHost>();
    engine::Input::Reset();
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    if (backend) {
      engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
      engine::Renderer::Get().SetBackend(std::move(backend));
    }
    engine::Input::SetScreenSize({720, 1280});
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir_.string()));
    InstallGame(dataDir_.string(), false);
    // The handler captures this, so it must be gone before outcomes_ is; the destructor clears the
    // handlers in its body, ahead of the members.
    EventManager::OnWinLose.Add({this, 1}, [this](bool win) { outcomes_.push_back(win); });
  }
  ~GameWorld() {
    host_.reset();
    EventManager::ClearAllHandlers();
    engine::Services::Reset();
    engine::PreferencesStore::ResetCurrent();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor, which would
    // end the process.
    std::filesystem::remove_all(dataDir_, ec);
  }

  void Step(int frames = 1) { host_->Step(frames); }
  // Tests before each frame and once more after the last, so a condition met by the final step
  // still counts. A limit of 10 s allows 600 steps; zero seconds gives one test and no step.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.f); i < n; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static bool InScene(Configs::SCENE_INDEX scene) {
    auto* active = engine::SceneManager::GetActiveScene();
    return active && active->BuildIndex() == static_cast<int>(scene);
  }
  static LevelController* RunningLevel() {
    GameController* controller = GameController::Instance();
    LevelController* level = controller ? controller->Level() : nullptr;
    return level && level->IsValid() ? level : nullptr;
  }

  // From LOAD into `level` the way a player gets there (level 1 straight, others through Play).
  bool EnterLevel(int level) {
    UserData::SetCurrentLevel(level);
    engine::SceneManager::LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
    if (level != 1) {
      if (!RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 10.f)) return false;
      Step(2);
      HomeUI::Instance()->OnClickPlay();
    }
    return RunUntil([] { return RunningLevel() != nullptr; }, 15.f);
  }

  // Press and release fall in separate frames, so code that reads input per frame can see both.
  // Without a main camera nothing is stepped.
  void TapWorld(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Input::SetPointer({screen.x, screen.y}, true);
    Step();
    engine::Input::SetPointer({screen.x, screen.y}, false);
    Step();
  }

  // One tap on a box still on the board, chosen by `round`, then the rest of half a second.
  void PlayRound(int round) {
    std::vector<engine::Ref<AmmoBox>> boxes;
    for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>())
      if (box->Interactable()) boxes.emplace_back(box);
    if (!boxes.empty()) {
      // Wraps the round over the boxes left: round 7 with 3 boxes takes index 1.
      engine::Ref<AmmoBox> box = boxes[static_cast<std::size_t>(round) % boxes.size()];
      if (box) TapWorld(box->transform()->Position());
    }
    Step(28);
  }

  bool Ended() const { return !outcomes_.empty(); }
  // The first outcome decides; later ones don't change it.
  bool Won() const { return !outcomes_.empty() && outcomes_.front(); }

 private:
  std::filesystem::path dataDir_;
  // A pointer, so the host can be made after the static resets and dropped before the services.
  std::unique_ptr<engine::TestHost> host_;
  std::vector<bool> outcomes_;
};

}  // namespace bench
