#pragma once
#include <functional>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class InputField;
class Text;
class Transform;
class UIImage;
}  // namespace engine

class ButtonPrincessPass;
class PrincessAnim;

// The home screen: level numbers around the player's place on the path, the princess and her walk
// after a won level, the automatic daily-reward, pass-introduction and rating popups, Play, which
// spends a heart and opens the level, and the round buttons to the shop, upgrades and daily reward.
class HomeUI : public Singleton<HomeUI> {
 public:
  static constexpr float LINE_REST_FILL = 0.4f;
  static constexpr float WALK_DELAY = 1.f;
  static constexpr float WALK_TIME = 1.5f;

  // The level behind the player, the player's level and the one after it.
  void UpdateText();
  // The daily button stays while rewards are left to claim.
  void EnableDailyRewardBtn();
  // The daily badge while a reward is due, and the daily popup by itself at most once per UTC day
  // from level 3 on.
  void CheckDailyReward();
  // The pass introduction, once, on the first visit with the pass running; then the pass button.
  void CheckPrincessPass();
  // Once per home visit: a second press while the scene changes does nothing. With no heart left
  // it opens the refill popup instead.
  void OnClickPlay();
  void OnClickUpgrade();
  void OnClickDailyReward();
  void OnClickShop();
  void OnClickChallenge();
  // Debug: jumps to the typed level without spending a heart; other text changes nothing.
  void OnTestLevel();

  bool IsClickPlay() const { return _isClickPlay; }

  void Start() override;
  void OnDisable() override;

  // Fields: "_currentLevelText", "_nextLevelText", "_moreLevelText" (@Text), "_princessHolder"
  // (@object), "_listPath" (@objects), "_lineGreen" (@Image), "_princessAnim" (@PrincessAnim),
  // "_dailyRewardBtn", "_notiDaily" (@object), "_testLevel" (@InputField), "_princessPassBtn"
  // (@ButtonPrincessPass).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine CheckShowVictoryAnim();
  void StopCheckShowVictoryAnim();
  engine::Routine ShowPrincessMove();
  void MovePrincess(std::vector<engine::Vector3> path, float time, std::function<void()> callback);
  void CheckRate();

  engine::Ref<engine::Text> _currentLevelText;
  engine::Ref<engine::Text> _nextLevelText;
  engine::Ref<engine::Text> _moreLevelText;
  engine::Ref<engine::Transform> _princessHolder;
  std::vector<engine::Ref<engine::Transform>> _listPath;
  engine::Ref<engine::UIImage> _lineGreen;
  engine::Ref<PrincessAnim> _princessAnim;
  engine::Ref<engine::GameObject> _dailyRewardBtn;
  engine::Ref<engine::GameObject> _notiDaily;
  engine::Ref<ButtonPrincessPass> _princessPassBtn;
  engine::Ref<engine::InputField> _testLevel;
  bool _isClickPlay = false;
  engine::RoutineHandle _checkShowVictoryAnim;
};
