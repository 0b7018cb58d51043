/*
 * Moves a dragon along a spline by a progress from 0 to 1 and reports each placement through
 * OnUpdate. Update normally advances _targetProgress and copies it to _progress; UpdateProgress
 * then places the head and chooses between MOVE and ATTACK. Removing a node lowers the target, and
 * a routine takes over from Update until _progress has come back to it. A push instead leaves
 * Update in charge at SPEED_PUSH while a routine waits for the target to fall far enough.
 * EnableDragon prepares the speeds and the spacing as fractions of the path length, so it has to
 * run before the dragon can move properly.
 */
#include "game/gameplay/Dragon.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/DragonTail.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"

namespace {

constexpr float kRegressStep = 0.75f;     // of one spacing per removal
constexpr float kRegressFactor = 3.f;     // times the current speed while pulling back
constexpr float kPlacementLimit = 0.95f;  // past it the heading is kept as it was
constexpr float kRepelTarget = 0.25f;
constexpr float kSortCap = 0.98f;
constexpr int kPrincessSlowLevel = 9;
constexpr float kPrincessSlowFactor = 0.8f;

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

std::vector<engine::Vector3> ReadKnots(const engine::Json& value) {
  std::vector<engine::Vector3> knots;
  if (!value.is_array()) return knots;
  for (const auto& element : value)
    if (auto knot = engine::PrefabContext::ToVector3(element)) knots.push_back(*knot);
  return knots;
}

// Accepts [time, value], optionally followed by both tangents, or an object with those names.
// [0.5, 2] gives value 2 at time 0.5 with flat tangents; a lone third element is ignored, and a
// field that is not a number counts as 0.
std::optional<engine::Keyframe> ReadKey(const engine::Json& value) {
  auto number = [](const engine::Json& v) { return v.is_number() ? v.get<float>() : 0.f; };
  if (value.is_array() && value.size() >= 2) {
    engine::Keyframe key{number(value[0]), number(value[1]), 0.f, 0.f};
    if (value.size() >= 4) {
      key.inTangent = number(value[2]);
      key.outTangent = number(value[3]);
    }
    return key;
  }
  if (value.is_object()) {
    return engine::Keyframe{number(value.value("time", engine::Json(0))), number(value.value("value", engine::Json(0))),
                            number(value.value("inTangent", engine::Json(0))),
                            number(value.value("outTangent", engine::Json(0)))};
  }
  return std::nullopt;
}

}  // namespace

void Dragon::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_headNode));
  context.Read(fields, FIELD(_tailNode));
  context.Read(fields, FIELD(_animation));
  context.Read(fields, FIELD(_dragonBody));
  if (auto it = fields.find("_path"); it != fields.end()) {
    // The path may be a bare array of knots or an object that also carries the "linear" flag.
    const engine::Json& knots = it->is_object() ? it->value("knots", engine::Json::array()) : *it;
    _pathKnots = ReadKnots(knots);
    if (it->is_object())
      if (auto linear = it->find("linear"); linear != it->end() && linear->is_boolean())
        _pathLinear = linear->get<bool>();
    if (_pathKnots.size() < 2) context.Warn("_path needs at least two knots");
    // Drops the cached spline so that the next Path() call builds one from the new knots.
    _path.reset();
  }
  if (auto it = fields.find("_curve"); it != fields.end() && it->is_array()) {
    std::vector<engine::Keyframe> keys;
    for (const auto& element : *it)
      if (auto key = ReadKey(element)) keys.push_back(*key);
    _curve = engine::AnimationCurve(std::move(keys));
  }
}

// Knots are turned into world points once, on the first call. Moving the dragon's own transform
// later does not move the path until the cache is reset.
std::shared_ptr<const engine::Spline> Dragon::Path() const {
  if (_path) return _path;
  std::vector<engine::Vector3> world;
  world.reserve(_pathKnots.size());
  for (const auto& knot : _pathKnots) world.push_back(transform()->TransformPoint(knot));
  _path = std::make_shared<engine::Spline>(std::move(world), _pathLinear);
  return _path;
}

// Eases an index down to a lower target and jumps straight to a higher one. With index 5, target
// 4, regressSpeed 0.003 and spacing 0.02 the step is 0.006 / 0.03 = 0.2, giving 4.8. A spacing of
// 0, as on a path without length, also jumps and so avoids the division.
float Dragon::SlidePlace(float index, float targetIndex, float regressSpeed, float spacing) {
  if (index == targetIndex) return index;
  if (targetIndex > index || spacing <= 0.f) return targetIndex;
  return std::max(targetIndex, index + 2.f * regressSpeed / (-1.5f * spacing));
}

engine::Quaternion Dragon::RightAxisRotation(engine::Vector3 direction) {
  if (direction.x == 0.f && direction.y == 0.f) return engine::Quaternion::Identity();
  // Euler(0, 0, z) without working out its two zero turns: each is exactly the identity.
  constexpr engine::Quaternion kNoTurn = engine::Quaternion::Identity();
  return kNoTurn * kNoTurn *
         engine::Quaternion::AngleAxis(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg, {0.f, 0.f, 1.f});
}

const engine::Quaternion& Dragon::HeadRotation(bool towardsPositiveX) {
  static const std::array<engine::Quaternion, 2> rotations{engine::Quaternion::Euler(HEAD_ROTATION[0]),
                                                           engine::Quaternion::Euler(HEAD_ROTATION[1])};
  return rotations[towardsPositiveX ? 1 : 0];
}

int Dragon::NodeCount() const { return _dragonBody ? _dragonBody->ChildCount() : 0; }

void Dragon::EnableDragon(LevelController* level) {
  _totalNode = 0;
  UpdateTimeScale();
  SubscribeBus();

  _pathLength = Path()->CalculateLength();
  if (_pathLength <= 0.f) {
    engine::Log::Warning("Dragon: the path has no length; the dragon stays at its start");
    _constantSpeed = 0.f;
    _spacing = 0.f;
  } else {
    // From here on speeds and distances are shares of the path: on a path 50 units long, 1 unit is
    // 0.02 of progress.
    _constantSpeed = SPEED_BASE / _pathLength;
    if (UserData::PrincessLevel() >= kPrincessSlowLevel) _constantSpeed *= kPrincessSlowFactor;
    _spacing = SPACING / _pathLength;
  }

  if (AssetsManager* assets = AssetsManager::Instance()) _skinData = assets->GetDragonSkin();

  _isMoving = true;
  // The tail stays hidden until CheckDragonLength finds that the level has no more dragon to
  // generate.
  if (DragonTail* tail = _tailNode.Get()) tail->gameObject()->SetActive(false);
  // Set before the state change, because UpdateDragonState passes the new state on to the level.
  _level = level;
  UpdateDragonState(DRAGON_STATE::MOVE);
}

void Dragon::SubscribeBus() {
  // EnableDragon may run more than once; the flag keeps each handler from being added twice.
  if (_isSubscribed) return;
  _isSubscribed = true;
  EventManager::OnUpdateItemRepel.Add(this, &Dragon::ItemRepel);
  EventManager::OnUpdateItemSlow.Add(this, &Dragon::ItemSlow);
  EventManager::OnUpdateLevelTimeScale.Add(this, &Dragon::UpdateTimeScale);
}

void Dragon::UnsubscribeBus() {
  if (!_isSubscribed) return;
  _isSubscribed = false;
  EventManager::OnUpdateItemRepel.Remove(this, &Dragon::ItemRepel);
  EventManager::OnUpdateItemSlow.Remove(this, &Dragon::ItemSlow);
  EventManager::OnUpdateLevelTimeScale.Remove(this, &Dragon::UpdateTimeScale);
}

void Dragon::OnDisable() { UnsubscribeBus(); }

// The slow item and the level time scale act on the second term only. If both terms are 1 and
// _constantSpeed is 0.02, halving the modifier lowers the speed from 0.04 to 0.03, not to 0.02.
float Dragon::CruiseSpeed() const {
  return _constantSpeed * (_acceleration * START_SPEED + _speedModifier * _timeScale);
}

void Dragon::Update() {
  // RegressProgress places the head and emits by itself during a pull-back; advancing the target
  // here as well would work against it.
  if (_isRegress) return;
  if (!_isMoving || _state == DRAGON_STATE::DEAD) {
    // Listeners still get the current progress while the dragon stands still.
    OnUpdate.Emit(_progress);
    return;
  }
  if (_isPushBack) {
    _currenSpeed = SPEED_PUSH;
  } else {
    _acceleration = _curve.Evaluate(_progress);
    _currenSpeed = CruiseSpeed();
  }
  _targetProgress = Clamp01(_targetProgress + engine::Time::DeltaTime() * _currenSpeed);
  // Nothing moved, for example in a frame with zero delta time, so neither the placement nor the
  // event is repeated.
  if (_targetProgress == _progress) return;
  _progress = _targetProgress;
  UpdateProgress();
}

void Dragon::UpdateProgress() {
  engine::Transform* head = _headNode.Get();
  const auto& path = Path();
  if (head) {
    // The heading runs from the head's old position to a point ahead on the path, so it must be
    // taken before SetPosition. Near the end the old heading is kept, as there is little or no
    // path left to look ahead on.
    if (_progress < kPlacementLimit)
      _direction = path->EvaluatePosition(_progress + LOOK_AHEAD_VALUE, _aheadPlace) - head->Position();
    head->SetPosition(path->EvaluatePosition(_progress, _headPlace));
    head->SetLocalRotation(HeadRotation(_direction.x > 0.f));
  }
  OnUpdate.Emit(_progress);
  // A frozen, sorting or dead dragon is still placed and reported, but its state and _isMoving are
  // left to the code that stopped it.
  if (_isFreeze || _isSort || _state == DRAGON_STATE::DEAD) return;
  // Clamp01 returns exactly 1 at the end of the path, which is why an equality test is enough.
  _isMoving = _progress != 1.f;
  UpdateDragonState(_progress == 1.f ? DRAGON_STATE::ATTACK : DRAGON_STATE::MOVE);
}

void Dragon::PlayHead(const char* animation, bool loop) {
  if (engine::SkeletonAnimation* skeleton = _animation.Get())
    skeleton->GetAnimationState().SetAnimation(0, animation, loop);
}

void Dragon::UpdateDragonState(DRAGON_STATE state) {
  // DEAD is final: nothing revives a dragon within its level.
  if (state == _state || _state == DRAGON_STATE::DEAD) return;
  // Any real change of state ends a freeze; only the FREEZE case sets the flag again.
  _isFreeze = false;
  switch (state) {
    case DRAGON_STATE::FREEZE:
      PlayHead("freeze", false);
      _isFreeze = true;
      break;
    case DRAGON_STATE::DEAD:
      // Ends a running pull-back or push, so no routine goes on moving a dead dragon.
      StopAllRoutines();
      PlayHead("dead", false);
      _isMoving = false;
      if (DragonTail* tail = _tailNode.Get()) tail->OnDeath();
      break;
    case DRAGON_STATE::ATTACK: PlayHead("attack", true); break;
    case DRAGON_STATE::MOVE: PlayHead("idle", true); break;
  }
  _state = state;
  if (LevelController* level = _level.Get()) level->UpdatePrincessState(state);
}

void Dragon::ReserveNodes(std::size_t count) {
  if (engine::Transform* body = _dragonBody.Get())
    body->gameObject()->ReserveChildren(static_cast<std::size_t>(body->ChildCount()) + count);
  OnUpdate.Reserve(OnUpdate.Count() + count);
  OnDespawnNode.Reserve(OnDespawnNode.Count() + count);
  OnResetDragon.Reserve(OnResetDragon.Count() + count);
}

void Dragon::SpawnNode(const std::vector<int>& nodeData) {
  engine::Log::Info("nodeData: " + std::to_string(nodeData.size()));
  OnDespawnNode.Emit();
  AssetsManager* assets = AssetsManager::Instance();
  engine::Transform* body = _dragonBody.Get();
  if (!assets || !body) {
    engine::Log::Warning("Dragon: no node pool or no body; nodes not spawned");
    return;
  }
  for (int color : nodeData) {
    // Counts even when the pool yields no node, so numbers keep matching the positions in the
    // data. They continue over calls: after a batch of 10, the next one starts at 11, and buffs
    // are looked up by that number.
    ++_totalNode;
    DragonNode* node = assets->GetDragonNode();
    if (!node) continue;
    node->gameObject()->SetActive(true);
    node->transform()->SetParent(body, false);
    node->transform()->SetAsLastSibling();
    LevelController* level = _level.Get();
    node->SetInfo(color, this, _totalNode, level ? level->TakeAndRemoveBuffByPoint(_totalNode) : std::nullopt);
  }
  if (DragonTail* tail = _tailNode.Get()) tail->UpdateIndex();
}

void Dragon::DespawnNode(DragonNode* node) {
  engine::Transform* body = _dragonBody.Get();
  // Only direct children of the body can be removed, so a node that has already been detached is
  // ignored.
  if (!node || !body || node->transform()->Parent() != body) return;
  node->OnDiscard();
  if (!_isFreeze) {
    if (engine::SkeletonAnimation* skeleton = _animation.Get()) {
      skeleton->GetAnimationState().SetAnimation(0, "hit", false);
      skeleton->GetAnimationState().AddAnimation(0, "idle", true, 0.f);
    }
  }
  // During a push the whole dragon is already retreating, so a removal adds no pull-back of its
  // own.
  if (!_isPushBack) {
    StopAllRoutines();
    _isRegress = true;
    // Removals add up, since each one lowers the target and not the current progress. With a
    // spacing of 0.02, a target of 0.5 becomes 0.485 and, after a second removal, 0.47. The
    // routine is restarted so that only one runs at a time.
    _targetProgress = Clamp01(_targetProgress - kRegressStep * _spacing);
    StartRoutine(RegressProgress());
  }
  if (AssetsManager* assets = AssetsManager::Instance()) {
    assets->DiscardDragonNode(node);
  } else {
    // Detaching takes the node out of NodeCount at once, which the death check below relies on.
    node->transform()->SetParent(nullptr, true);
    node->gameObject()->SetActive(false);
    engine::Object::Destroy(node->gameObject());
  }
  OnDespawnNode.Emit();
  ++_completedNode;
  // Death comes with one child left under the body, not with none.
  if (NodeCount() <= 1) UpdateDragonState(DRAGON_STATE::DEAD);
}

engine::Routine Dragon::RegressProgress() {
  while (_progress > _targetProgress) {
    UpdateProgress();
    // Despite its name this is a distance for one frame. At a speed of 0.04 and a frame of 0.016 s
    // it is 0.00192, so a pull-back of 0.015 takes about 8 frames. The max below keeps the last
    // step from passing the target.
    _regressSpeed = kRegressFactor * engine::Time::DeltaTime() * _currenSpeed;
    _currenSpeed = CruiseSpeed();
    _progress = std::max(_targetProgress, _progress - _regressSpeed);
    co_await engine::NextFrame{};
  }
  _progress = _targetProgress;
  _currenSpeed = CruiseSpeed();
  // Places the dragon at its final progress. If it had stopped at the end of the path, this also
  // returns it to MOVE and sets _isMoving, unless it is frozen or sorting.
  UpdateProgress();
  _isRegress = false;
}

void Dragon::PushEntireDragon(float target) {
  if (_state == DRAGON_STATE::DEAD) return;
  StopAllRoutines();
  // The stopped RegressProgress can no longer clear this flag, and while it is set Update returns
  // early and the push would never advance.
  _isRegress = false;
  _isPushBack = true;
  _isMoving = true;
  UpdateDragonState(DRAGON_STATE::MOVE);
  StartRoutine(PushBackToStart(target));
}

// Only watches: Update does the moving while _isPushBack is set. A dragon already at or before the
// target skips the wait. The end of the push also cancels a slow effect, and the reset follows one
// frame later.
engine::Routine Dragon::PushBackToStart(float target) {
  while (_targetProgress > target) co_await engine::NextFrame{};
  _isRegress = false;
  _isPushBack = false;
  _speedModifier = 1.f;
  co_await engine::NextFrame{};
  ResetDragon();
}

void Dragon::ResetDragon() {
  // Snaps to the target so that listeners of the reset see no leftover distance between the two
  // values.
  _progress = _targetProgress;
  _acceleration = _curve.Evaluate(_progress);
  _currenSpeed = CruiseSpeed();
  OnResetDragon.Emit();
  OnDespawnNode.Emit();
  UpdateProgress();
}

void Dragon::ItemRepel() { PushEntireDragon(kRepelTarget); }

void Dragon::ItemSlow(bool isSlow) { _speedModifier = isSlow ? PERCENT_SLOW : 1.f; }

void Dragon::UpdateTimeScale() {
  GameController* controller = GameController::Instance();
  _timeScale = controller ? controller->LevelTimeScale() : 1.f;
}

void Dragon::FreezeDragon(bool isFreeze, bool isAnimate) {
  if (_state == DRAGON_STATE::DEAD || _isFreeze == isFreeze) return;
  if (isFreeze) {
    if (isAnimate) {
      UpdateDragonState(DRAGON_STATE::FREEZE);
    } else {
      // Without the animation the state is set directly, so the flag and the notice to the level
      // that UpdateDragonState would give have to be repeated here.
      _state = DRAGON_STATE::FREEZE;
      _isFreeze = true;
      if (LevelController* level = _level.Get()) level->UpdatePrincessState(DRAGON_STATE::FREEZE);
    }
    _isMoving = false;
    return;
  }
  UpdateDragonState(_progress == 1.f ? DRAGON_STATE::ATTACK : DRAGON_STATE::MOVE);
  // A thaw during a sort must not set the dragon moving; the sort holds it until
  // SortDragonByColor.
  if (!_isSort) _isMoving = true;
}

void Dragon::StartSort() {
  if (_state == DRAGON_STATE::DEAD) return;
  // Keeps progress below 1, so a dragon that was attacking falls back to MOVE in the call below.
  // That call may set _isMoving, so the flag is cleared only afterwards.
  _progress = std::min(_progress, kSortCap);
  UpdateProgress();
  _isMoving = false;
  _isSort = true;
}

void Dragon::DespawnAll(const std::vector<DragonNode*>& nodes) {
  // Despawning runs listeners and may destroy objects, so references are taken first and each is
  // checked again before use.
  std::vector<engine::Ref<DragonNode>> refs(nodes.begin(), nodes.end());
  for (const auto& ref : refs)
    if (DragonNode* node = ref.Get()) DespawnNode(node);
}

// Nodes keep their places and only the colours are dealt out again in ascending order: 3, 1, 2, 1
// along the body becomes 1, 1, 2, 3. Nodes with a projectile on its way are removed instead and
// their colours are left out.
void Dragon::SortDragonByColor() {
  std::vector<DragonNode*> inFlight;
  std::vector<engine::Ref<DragonNode>> kept;
  std::vector<int> colors;
  if (engine::Transform* body = _dragonBody.Get()) {
    for (int i = 0; i < body->ChildCount(); ++i) {
      DragonNode* node = body->GetChild(i)->gameObject()->GetComponent<DragonNode>();
      if (!node) continue;
      if (node->Projectile()) {
        inFlight.push_back(node);
      } else {
        kept.emplace_back(node);
        // Filled in step with kept, so both lists have the same length and one index serves both.
        colors.push_back(node->ColorId());
      }
    }
  }
  std::sort(colors.begin(), colors.end());
  DespawnAll(inFlight);
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (DragonNode* node = kept[i].Get()) node->SetColorId(colors[i]);
  _isSort = false;
  UpdateProgress();
  OnUpdate.Emit(_progress);
}

void Dragon::ClearAndPushBack() {
  if (_state == DRAGON_STATE::DEAD) return;
  // Collected first and removed afterwards, because removing a child while walking the body would
  // shift the indices and skip nodes.
  std::vector<DragonNode*> taken;
  LevelController* level = _level.Get();
  if (engine::Transform* body = _dragonBody.Get()) {
    for (int i = 0; i < body->ChildCount(); ++i) {
      DragonNode* node = body->GetChild(i)->gameObject()->GetComponent<DragonNode>();
      if (!node) continue;
      // The level is asked only about nodes that are not marked already.
      if (node->IsMarked() || (level && level->CheckRemove(node->ColorId()))) taken.push_back(node);
    }
  }
  DespawnAll(taken);
  if (_state != DRAGON_STATE::DEAD) PushEntireDragon(kRepelTarget);
}

void Dragon::CalculateCurrentSpeed() { _currenSpeed = CruiseSpeed(); }

void Dragon::ToggleMove(bool isMove) { _isMoving = isMove; }

// Returns true while the level still has dragon to generate, or when there is no level. The first
// false result is also what brings the tail in.
bool Dragon::CheckDragonLength() {
  LevelController* level = _level.Get();
  if (!level) return true;
  if (level->CheckGenerateDragon()) return true;
  if (DragonTail* tail = _tailNode.Get()) {
    tail->gameObject()->SetActive(true);
    tail->SetInfo();
  }
  return false;
}
