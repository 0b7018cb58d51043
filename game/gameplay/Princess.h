#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"

namespace engine {
class Canvas;
class SkeletonAnimation;
}  // namespace engine

class Dragon;
class PrincessBuff;

// Stands at the end of the dragons' paths: warns of danger, loses health while attacked and
// reports the loss; with a single dragon she flees ahead of it from stop to stop.
class Princess : public engine::Component {
 public:
  enum class ANIM_PRINCESS : std::int32_t { DIE, FALL, IDLE, LAUGH, RUN, SCARY_IDLE, VICTORY, STAND_UP, RUN_SMILE };

  static constexpr float DANGER_PROGRESS = 0.9f;
  static constexpr float LOOK_AHEAD_VALUE = 0.05f;
  static constexpr float DISTANCE = 0.15f;     // progress gap at which she flees
  static constexpr float DMG_PER_SEC = 0.35f;  // health lost per second while attacked
  static constexpr engine::Vector3 OFFSET{1.f, 0.1f, 0.f};
  static constexpr std::array<engine::Vector3, 2> HEAD_ROTATION{{{0, 0, 0}, {0, 180, 0}}};
  static constexpr std::array<engine::Vector3, 2> HEAD_ROTATION_RUN{{{0, 180, 0}, {0, 0, 0}}};

  // Called by the level after the dragons' set-up.
  void InitPrincess(const std::vector<engine::Ref<Dragon>>& dragons);
  // Contact (a dragon attacks) or release; the latest report of any dragon decides.
  void UpdatePrincessCondition(bool isBeingAttack);
  void Revive();
  void OnVictory(bool isVictory);
  void OnReset();
  void EnableFreeze();
  void TriggerFreeze();
  // 3 s during which a contact is deferred.
  void TriggerInvincible();
  void SetAnimPrincess(ANIM_PRINCESS anim);
  void PlayAnimation(const std::string& animationName, bool loop);

  float ProgressPrincess() const { return _progressPrincess; }
  float Health() const { return _health; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_anim" (@SkeletonAnimation with "Die", "Fall", "Idle", "Idle_Ice", "Laugh", "Run",
  // "Scary_Idle", "Victory", "StandUp", "Skill_Ice"), "_pathPoints" (stops as progress values, at
  // least one in a single-dragon level), "_speedBase" (seconds per run), "_canvas" (@Canvas, world
  // space), "_isFlipped" (bool). The PrincessBuff sits on the same object.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void ShowWarningFrame(bool isShow);
  // The queued loop after a stand-up or a skill: the freeze skill's idle, else by danger.
  const char* IdleAnimation(bool byDanger) const;
  void CheckDanger();
  // Largest progress of the level's dragons, dead ones included; 0 with none.
  float GetDragonsProgress() const;
  void CheckDistanceDragon();
  void MoveProgress();
  engine::Routine RunProgress(std::function<void()> callback);
  void UpdateProgress();
  void CheckOffset();

  engine::Ref<engine::SkeletonAnimation> _anim;
  std::shared_ptr<const engine::Spline> _path;  // the single dragon's path
  std::vector<float> _pathPoints;               // stops as progress values, in order
  float _speedBase = 1.f;                       // seconds of one run between stops
  engine::Ref<engine::Canvas> _canvas;
  bool _isFlipped = false;  // the last step aside goes to +x
  std::vector<engine::Ref<Dragon>> _dragons;
  bool _isMoving = false;
  int _numberPointsPassed = 0;
  bool _isStatic = false;
  float _targetProgress = 1.f;
  float _distance = 0.f;
  engine::Vector3 _direction;
  float _health = 1.f;
  bool _isBeingAttack = false;
  bool _isAlive = false;
  bool _isDanger = false;
  bool _isInvincile = false;
  engine::Ref<PrincessBuff> _buffs;
  bool _enableFreeze = false;
  float _progressPrincess = 0.f;
};
