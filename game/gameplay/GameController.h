#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"
#include "game/gameplay/TestingLevelConfig.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

class CannonSlot;
class LevelController;

// Owns the running level of the gameplay scene: loads level templates in place, reacts to the
// outcome, starts boosters, and holds the level speed and the gate for taps on boxes and slots.
class GameController : public Singleton<GameController> {
 public:
  // Discards the running level and loads the template of UserData::CurrentLevel().
  void LoadLevel(Configs::LOAD_TYPE type);
  // payment: 0 owned stock, 1 coins, 2 rewarded ad, 3 tutorial, -1 princess skill (not counted).
  // customDuration 0 keeps the booster's own duration.
  void UseTool(Configs::TYPE_TOOL type, int payment, float customDuration);
  // Stores the level speed (1 or 2) and emits UPDATE_LEVEL_TIME_SCALE.
  void UpdateLevelTimeScale(float value);
  void ToggleInteractBox(bool isEnable);
  // The running level's first free unlocked slot; null while no level is loaded.
  CannonSlot* GetEmptySlot() const;
  // Re-reads the remote A/B test level lists.
  void InitTestLevelData();

  bool TestMode() const { return _testMode; }
  const std::string& TestGlobalConfig() const { return _testGlobalConfig; }
  const std::string& TestCustomConfig() const { return _testCustomConfig; }
  // Null between a discard and the next completed load.
  LevelController* Level() const;
  bool EnableInteractBox() const { return _enableInteractBox; }
  float LevelTimeScale() const { return _levelTimeScale; }

  // Registers like the base, then loads the current level.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // One load of the current level; LoadLevel also starts a new bounded skip of missing templates.
  void StartLoad(Configs::LOAD_TYPE type);
  void DiscardLevel(Configs::LOAD_TYPE type);
  void OnTemplateLoaded(engine::GameObject* instance, const std::string& key, bool isTestLoad, Configs::LOAD_TYPE type);
  void OnPlainFallbackLoaded(engine::GameObject* instance, const std::string& testKey, Configs::LOAD_TYPE type);
  // A missing plain template: advance to the next level, unless every template id was tried.
  void SkipMissingTemplate(Configs::LOAD_TYPE type);
  void SetUpLoadedLevel(engine::GameObject* instance);
  void OnWinLose(bool isWin);
  void WinStep();
  void LossStep();
  void OnRemoteFetched();
  void ShowTouchEffect();

  engine::Ref<engine::Camera> _camera;
  std::string _testGlobalConfig;  // local section tables, read in test mode
  std::string _testCustomConfig;
  bool _testMode = false;
  std::vector<engine::Ref<engine::GameObject>> _boosters;  // indexed by Configs::TYPE_TOOL
  engine::Ref<engine::Text> _textMapName;
  std::optional<std::vector<int>> _listAbTestLevel;  // none until first read
  std::vector<TestingLevelConfig> _listTestLevelConfig;

  engine::Ref<LevelController> _level;
  bool _enableInteractBox = false;
  float _levelTimeScale = 1.f;  // kept across in-place level loads

  int _loadSerial = 0;         // a completion of an older load is stale
  int _skipStartLevel = 0;     // the level first asked for by the running skip
  std::set<int> _triedMapIds;  // template ids tried by the running skip
};
