/*
 * Runs the gameplay scene around one level instance: it loads the template for the saved level
 * number, connects it to the HUD and popups, and handles wins, losses, boosters and touch effects.
 * A load passes through StartLoad, an asynchronous instantiate, OnTemplateLoaded and
 * SetUpLoadedLevel. A missing test template falls back to the plain one, and a missing plain one
 * moves on to the next level number. _loadSerial ties a pending completion to the load that asked
 * for it, so results of superseded loads are released. A win advances the saved number but loads
 * nothing; the next load has to come through LoadLevel.
 */
#include "game/gameplay/GameController.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Levels.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Configs/Sounds.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/IBooster.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/LevelStatistics.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/core/WinReward.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/gameplay/TestingLevelAddOn.h"
#include "game/gameplay/TestingLevelData.h"
#include "sdk/VL_Data.h"

namespace {

constexpr int kWinVibration = 80;

// Throws when the key has no text, when the text does not parse, or when the JSON does not fit T,
// so a caller needs a single catch for every way a remote value can be unusable.
template <typename T>
T ReadRemoteJson(const std::string& key) {
  const std::optional<std::string> text = VelmoraSDK::VL_Data::GetStringData(key);
  if (!text) throw std::runtime_error("no text for " + key);
  return engine::JsonText::ParseOrThrow(*text).get<T>();
}

// If GetMapId returns "12", the key is "Level_12"; a test load appends its suffix to this same
// key.
std::string PlainKey(int level) { return "Level_" + Utils::GetMapId(level); }

}  // namespace

LevelController* GameController::Level() const { return _level.Get(); }

void GameController::Awake() {
  // The base registers the singleton first, because level setup reads GameController::Instance()
  // to learn about test mode.
  Singleton<GameController>::Awake();
  LoadLevel(Configs::LOAD_TYPE::START);
}

void GameController::OnEnable() {
  EventManager::OnWinLose.Add(this, &GameController::OnWinLose);
  EventManager::OnRemoteFetched.Add(this, &GameController::OnRemoteFetched);
}

void GameController::OnDisable() {
  EventManager::OnWinLose.Remove(this, &GameController::OnWinLose);
  EventManager::OnRemoteFetched.Remove(this, &GameController::OnRemoteFetched);
}

// The two lists are read in separate try blocks, so a broken add-on document costs only the custom
// suffixes and leaves the list of test levels in use.
void GameController::InitTestLevelData() {
  try {
    _listAbTestLevel = ReadRemoteJson<TestingLevelData>("enable_testing_level").data;
  } catch (const std::exception& error) {
    engine::Log::Warningf("Error reading testing data: {}", error.what());
    // An empty list rather than an unset one: StartLoad dereferences the optional right after this
    // call, and an unset value would also repeat the read on each load.
    _listAbTestLevel = std::vector<int>{};
  }
  try {
    auto addOn = ReadRemoteJson<TestingLevelAddOn>("enable_testing_level_addon");
    engine::Log::Infof("Testing level addon data: {}", engine::Json(addOn.data).dump());
    _listTestLevelConfig = std::move(addOn.data);
  } catch (const std::exception& error) {
    engine::Log::Warningf("Error reading addon testing data: {}", error.what());
    _listTestLevelConfig.clear();
  }
}

// The fresh lists take effect at the next StartLoad; a level already running or loading keeps the
// template chosen for it.
void GameController::OnRemoteFetched() { InitTestLevelData(); }

void GameController::LoadLevel(Configs::LOAD_TYPE type) {
  // Start of a new skip: the level to restore and the set of tried ids are reset here and not in
  // StartLoad, since SkipMissingTemplate re-enters StartLoad and needs both to survive.
  _skipStartLevel = UserData::CurrentLevel();
  _triedMapIds.clear();
  StartLoad(type);
}

void GameController::StartLoad(Configs::LOAD_TYPE type) {
  // The first load can come from Awake, before any remote fetch has been reported, so the lists
  // are read on demand.
  if (!_listAbTestLevel) InitTestLevelData();
  // During a skip _level is already null here, so one retry or reload request is counted once
  // however many templates are tried.
  DiscardLevel(type);

  const int level = UserData::CurrentLevel();
  _triedMapIds.insert(Utils::GetIdMapInt(level));
  std::string key = PlainKey(level);
  const bool isTestLoad =
      std::find(_listAbTestLevel->begin(), _listAbTestLevel->end(), level) != _listAbTestLevel->end();
  if (isTestLoad) {
    auto entry = std::find_if(_listTestLevelConfig.begin(), _listTestLevelConfig.end(),
                              [level](const TestingLevelConfig& c) { return c.levelId == level; });
    // A test level with an add-on entry takes that entry's suffix, and one without takes "a",
    // giving for instance "Level_12a".
    key += entry != _listTestLevelConfig.end() ? entry->suffix : "a";
  }

  // Each request takes a new serial and its completion carries a copy. If a second load starts
  // while the first is pending, the first returns with serial 1 against a current 2 and is
  // dropped.
  const int serial = ++_loadSerial;
  AssetsManager::InstantiateAsynch(
      key, [self = engine::Ref<GameController>(this), serial, key, isTestLoad, type](engine::GameObject* instance) {
        GameController* controller = self.Get();
        if (!controller || controller->_loadSerial != serial) {
          // A stale instance was never stored in _level, so nothing else would release it.
          if (instance) AssetsManager::ReleaseAddressable(instance);
          return;
        }
        controller->OnTemplateLoaded(instance, key, isTestLoad, type);
      });
}

void GameController::DiscardLevel(Configs::LOAD_TYPE type) {
  LevelController* level = _level.Get();
  if (!level) return;
  // A level that is already won has cleared its valid flag, so replacing it adds nothing to the
  // retry or reload count.
  if (level->IsValid() && level->LevelStatistics()) {
    ::LevelStatistics* stats = level->LevelStatistics();
    if (type == Configs::LOAD_TYPE::RETRY) stats->SetRetryCount(stats->RetryCount() + 1);
    if (type == Configs::LOAD_TYPE::RELOAD) stats->SetReloadCount(stats->ReloadCount() + 1);
  }
  AssetsManager::ReleaseAddressable(level->gameObject());
  _level = nullptr;
}

// Ends a load in one of three ways: set up the instance, request the plain template after a failed
// test load, or skip ahead after a failed plain load.
void GameController::OnTemplateLoaded(engine::GameObject* instance, const std::string& key, bool isTestLoad,
                                      Configs::LOAD_TYPE type) {
  if (instance) {
    instance->SetName(key);
    SetUpLoadedLevel(instance);
    return;
  }
  engine::Log::Warning("Failed to load level: " + key);
  if (!isTestLoad) {
    SkipMissingTemplate(type);
    return;
  }
  // The fallback is a request of its own with its own serial, so a LoadLevel call made while it is
  // pending outdates it too.
  const int serial = ++_loadSerial;
  AssetsManager::InstantiateAsynch(PlainKey(UserData::CurrentLevel()), [self = engine::Ref<GameController>(this),
                                                                        serial, key, type](engine::GameObject* plain) {
    GameController* controller = self.Get();
    if (!controller || controller->_loadSerial != serial) {
      if (plain) AssetsManager::ReleaseAddressable(plain);
      return;
    }
    controller->OnPlainFallbackLoaded(plain, key, type);
  });
}

void GameController::OnPlainFallbackLoaded(engine::GameObject* instance, const std::string& testKey,
                                           Configs::LOAD_TYPE type) {
  if (instance) {
    // The instance is named after the test key although its content is the plain template; the map
    // label and the log lines show that name.
    instance->SetName(testKey);
    SetUpLoadedLevel(instance);
    return;
  }
  engine::Log::Warning("Failed to load level: " + PlainKey(UserData::CurrentLevel()));
  SkipMissingTemplate(type);
}

void GameController::SkipMissingTemplate(Configs::LOAD_TYPE type) {
  // With level 7 saved and templates missing for 7 and 8, the saved level moves to 8, then 9, and
  // stays at 9 once that template loads. The skip ends when the next level maps to an id already
  // in the set.
  const int next = UserData::CurrentLevel() + 1;
  if (_triedMapIds.contains(Utils::GetIdMapInt(next))) {
    // A broken catalogue must not spin for ever nor carry the saved level away.
    UserData::SetCurrentLevel(_skipStartLevel);
    engine::Log::Errorf("No level template could be loaded after trying {} templates; CurrentLevel stays {}",
                        _triedMapIds.size(), _skipStartLevel);
    return;
  }
  UserData::SetCurrentLevel(next);
  StartLoad(type);
}

void GameController::SetUpLoadedLevel(engine::GameObject* instance) {
  LevelController* level = instance->GetComponent<LevelController>();
  if (!level) {
    engine::Log::Error("Level template " + instance->Name() + " has no LevelController");
    AssetsManager::ReleaseAddressable(instance);
    return;
  }
  _enableInteractBox = true;
  // Assigned before SetUpLevel, so code reached during the start, such as listeners of
  // LEVEL_START, already finds this level through Level() and GetEmptySlot().
  _level = level;
  instance->transform()->SetLocalPosition({0.f, 0.f, 0.f});
  ScreenRequests::Hud& hud = ScreenRequests::HudSide();
  {
    // What a level's start stores (its statistics, the start's marks) reaches the disk in one commit.
    UserData::Transaction start;
    level->SetUpLevel();
    hud.HideAllUI(false);
    // A negative phase marks a level without a tutorial.
    if (level->TutorialPhase() >= 0) ScreenRequests::GuideSide().ShowTutorial(level->TutorialPhase());
    EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);
  }
  hud.ShowWarningFrame(false);
  // Opening the cover while a scene change away waits behind it would strand that change.
  const GameManager* game = GameManager::Instance();
  const bool leaving = game && game->SceneIndex() != Configs::SCENE_INDEX::GAMEPLAY;
  if (!leaving) ScreenRequests::PopupsSide().ShowSwitchScene(false, true, nullptr);
  if (engine::Text* label = _textMapName.Get()) label->SetText(instance->Name());
}

void GameController::OnWinLose(bool isWin) {
  if (isWin) {
    WinStep();
  } else {
    LossStep();
  }
}

void GameController::WinStep() {
  Utils::Vibrate(kWinVibration);
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::WIN, 1.f);
  {
    UserData::Transaction win;
    if (UserData::GetPrincessPassState() == Configs::PRINCESS_PASS_STATE::ONGOING)
      UserData::SetPrincessPassLevel(
          std::clamp(UserData::PrincessPassLevel() + 1, 0, Configs::PRINCESS_PASS_MAX_LEVEL));
    // Taken before the advance, because the reward belongs to the level just finished: winning 12
    // stores 13 as current and owes the reward for 12.
    const int won = UserData::CurrentLevel();
    UserData::SetCurrentLevel(won + 1);
    WinReward::Owe(won);
  }
  ScreenRequests::PopupsSide().ShowWinPopup();
  // The speed outlives the level, so a win at double speed has to be reset or the next level would
  // start fast.
  if (_levelTimeScale != 2.f) return;
  if (ScreenRequests::Hud& hud = ScreenRequests::HudSide(); hud.IsUp()) {
    hud.ChangeSpeed();
  } else {
    UpdateLevelTimeScale(1.f);
  }
}

void GameController::LossStep() {
  // A locked slot still in the level is what a revive could open, so the popup is told whether one
  // exists; with no level loaded the answer is false.
  const bool isEnableUnlock = _level && _level->CheckEnableUnlockSlot();
  ScreenRequests::PopupsSide().ShowContinuePopup(isEnableUnlock);
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::LOSE, 1.f);
}

void GameController::UseTool(Configs::TYPE_TOOL type, int payment, float customDuration) {
  // A negative enum value turns into a huge size_t, so the one comparison with the size rejects
  // both ends of the range.
  const auto index = static_cast<std::size_t>(type);
  engine::GameObject* holder = index < _boosters.size() ? _boosters[index].Get() : nullptr;
  if (IBooster* booster = holder ? holder->GetComponent<IBooster>() : nullptr) {
    booster->StartBooster(customDuration);
  } else {
    engine::Log::Warningf("No booster object for {}", Configs::ToString(type));
  }
  if (payment < 0) return;
  if (LevelController* level = _level.Get(); level && level->LevelStatistics()) {
    ::LevelStatistics* stats = level->LevelStatistics();
    stats->SetBoosterUsed(stats->BoosterUsed() + 1);
  }
  if (LevelAnalyticsHandler* analytics = LevelAnalyticsHandler::Instance()) analytics->LogBooster(type, payment);
}

void GameController::UpdateLevelTimeScale(float value) {
  // Stored before the event goes out, so a listener that reads LevelTimeScale() gets the new
  // speed.
  _levelTimeScale = value;
  EventManager::EmitEvent(EventManager::EVENT_TYPE::UPDATE_LEVEL_TIME_SCALE);
}

void GameController::ToggleInteractBox(bool isEnable) { _enableInteractBox = isEnable; }

CannonSlot* GameController::GetEmptySlot() const {
  LevelController* level = _level.Get();
  return level ? level->GetEmptySlot() : nullptr;
}

void GameController::Update() {
  if (engine::Input::GetMouseButtonDown(0)) ShowTouchEffect();
}

void GameController::ShowTouchEffect() {
  // The camera assigned in the prefab wins; the main camera is used when none is set or the
  // assigned one is gone.
  engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
  VFXManager* vfx = VFXManager::Instance();
  if (!camera || !vfx) return;
  const engine::Vector2 screen = engine::Input::MousePosition();
  engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
  // The converted point can carry the camera's depth, so it is flattened onto the plane z = 0.
  world.z = 0.f;
  vfx->ShowUserTouch(world);
}

void GameController::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_camera));
  context.Read(fields, FIELD(_testGlobalConfig));
  context.Read(fields, FIELD(_testCustomConfig));
  context.Read(fields, FIELD(_testMode));
  context.Read(fields, FIELD(_boosters));
  context.Read(fields, FIELD(_textMapName));
}
