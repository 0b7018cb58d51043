#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

class DragonNode;
class DragonSkinSO;
class DragonTail;
class LevelController;

// A dragon's head crawling along its path from progress 0 to the princess at 1. The body nodes
// and the tail follow through OnUpdate, OnDespawnNode and OnResetDragon.
class Dragon : public engine::Component {
 public:
  enum class DRAGON_STATE : std::int32_t { MOVE, ATTACK, DEAD, FREEZE };

  static constexpr float SPEED_BASE = 0.35f;  // world units per second
  static constexpr float SPACING = 0.35f;     // world distance between neighbouring nodes
  static constexpr float START_SPEED = 7.5f;  // weight of the speed curve
  static constexpr float SPEED_PUSH = -0.2f;  // progress per second while pushed back
  static constexpr float PERCENT_SLOW = 0.25f;
  static constexpr float LOOK_AHEAD_VALUE = 0.05f;
  // Element 1 when heading to +x, element 0 otherwise.
  static constexpr std::array<engine::Vector3, 2> HEAD_ROTATION{{{0, 0, 0}, {0, 180, 0}}};

  engine::Event<float> OnUpdate;  // after every head placement, with the progress
  engine::Event<> OnDespawnNode;  // the body's order changed
  engine::Event<> OnResetDragon;  // end of a push back: followers snap to their places

  void EnableDragon(LevelController* level);
  // Room for `count` more nodes in the body and the followers' events, so spawning them in play
  // grows no list.
  void ReserveNodes(std::size_t count);
  // Appends one node per colour id behind the last node.
  void SpawnNode(const std::vector<int>& nodeData);
  // Removes the node and pulls the head back to close the gap.
  void DespawnNode(DragonNode* node);
  void UpdateDragonState(DRAGON_STATE state);
  void PushEntireDragon(float target);
  void ItemRepel();
  void ItemSlow(bool isSlow);
  void UpdateTimeScale();
  void FreezeDragon(bool isFreeze, bool isAnimate);
  void StartSort();
  void SortDragonByColor();
  // Revive: drops claimed nodes and nodes owed to the level, then pushes back.
  void ClearAndPushBack();
  void ResetDragon();
  // Places the head at Progress(), notifies the followers and derives the state.
  void UpdateProgress();
  void CalculateCurrentSpeed();
  void ToggleMove(bool isMove);
  // False once nothing is left to generate and the tail was shown.
  bool CheckDragonLength();

  float Progress() const { return _progress; }
  DRAGON_STATE State() const { return _state; }
  bool IsFreeze() const { return _isFreeze; }
  bool IsMoving() const { return _isMoving; }
  int CompletedNode() const { return _completedNode; }
  // Progress covered by the last pull-back frame; the followers slide by it.
  float RegressSpeed() const { return _regressSpeed; }
  const std::shared_ptr<const DragonSkinSO>& SkinData() const { return _skinData; }
  // Children of the body, the tail object included.
  int NodeCount() const;
  // The path in world space; authored knots are local to the dragon's object.
  std::shared_ptr<const engine::Spline> Path() const;
  float Spacing() const { return _spacing; }
  float Speed() const { return _currenSpeed; }

  // A follower's place sliding towards its resting place: down by four thirds of the head's last
  // pull-back step per frame (in places), never below it; a larger resting place is taken at once.
  static float SlidePlace(float index, float targetIndex, float regressSpeed, float spacing);
  // World rotation turning the right axis along `direction` in the plane; none for a zero direction.
  static engine::Quaternion RightAxisRotation(engine::Vector3 direction);
  // HEAD_ROTATION's element for the heading, as a rotation.
  static const engine::Quaternion& HeadRotation(bool towardsPositiveX);

  void Update() override;
  void OnDisable() override;

  // Fields: "_headNode" (@transform), "_tailNode" (@DragonTail), "_animation" (@SkeletonAnimation),
  // "_dragonBody" (@transform whose first child is the tail object), "_path" ({"knots": [[x, y], ...],
  // "linear": false} or just the knot array, local to this object), "_curve" ([[time, value], ...] or
  // [[time, value, inTangent, outTangent], ...] over progress 0..1).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine RegressProgress();
  engine::Routine PushBackToStart(float target);
  void PlayHead(const char* animation, bool loop);
  void SubscribeBus();
  void UnsubscribeBus();
  float CruiseSpeed() const;
  void DespawnAll(const std::vector<DragonNode*>& nodes);

  engine::Ref<engine::Transform> _headNode;
  engine::Ref<DragonTail> _tailNode;
  engine::Ref<engine::SkeletonAnimation> _animation;
  engine::Ref<engine::Transform> _dragonBody;     // first child is the tail object, then the nodes
  mutable std::shared_ptr<engine::Spline> _path;  // built in world space on first use
  engine::AnimationCurve _curve;                  // speed over progress

  float _speedModifier = 1.f;
  float _acceleration = 0.f;
  float _constantSpeed = 0.f;  // progress per second
  float _currenSpeed = 0.f;
  float _timeScale = 1.f;  // level speed multiplier
  float _spacing = 0.f;    // progress between neighbouring nodes
  float _pathLength = 0.f;
  bool _isRegress = false;
  bool _isPushBack = false;
  float _targetProgress = 0.f;
  engine::Vector3 _direction;
  engine::Ref<LevelController> _level;
  bool _isSort = false;
  int _totalNode = 0;  // nodes ever spawned into this dragon

  float _progress = 0.f;
  DRAGON_STATE _state = DRAGON_STATE::MOVE;
  bool _isFreeze = false;
  bool _isMoving = false;
  int _completedNode = 0;
  float _regressSpeed = 0.f;
  std::shared_ptr<const DragonSkinSO> _skinData;

  std::size_t _headPlace = 0;               // where on the path the head was last found
  std::size_t _aheadPlace = 0;              // and the point it looks ahead to
  std::vector<engine::Vector3> _pathKnots;  // as authored, local to this object
  bool _pathLinear = false;
  bool _isSubscribed = false;
};
