/*
 * Builds the tweens and hands them to the running manager. The methods that drive a whole
 * transform property pick a Channel, a getter and setter pair, and pass it to a helper such as
 * MoveTo or ShakeOn, which rejects a null transform, creates the tween with the transform as its
 * target and calls Register. Register gives ownership to the manager and returns only a weak
 * pointer for the handle. A refused tween yields an empty handle, so callers can still chain
 * options on it.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStorage.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {
namespace {

using Vector3Get = std::function<Vector3()>;
using Vector3Set = std::function<void(Vector3)>;

// Without an engine the tween's reference dies on return, so the tween is destroyed and the caller
// gets an empty pointer.
template <typename T>
std::weak_ptr<T> Register(std::shared_ptr<T> tween) {
  TweenManager* manager = TweenManager::Current();
  if (!manager) {
    Log::Warning("A tween was created without a running engine and is ignored");
    return {};
  }
  // Taken before the move below, which leaves tween empty.
  std::weak_ptr<T> weak = tween;
  manager->Add(std::move(tween));
  return weak;
}

// The helpers call this before they read a channel or build a tween, so neither happens for a null
// transform.
bool Present(Transform* transform) {
  if (transform) return true;
  Log::Warning("A tween on a missing transform is ignored");
  return false;
}

// Accessors capture a weak handle only, so they stay small and never touch a freed transform.
struct Channel {
  Vector3Get get;
  Vector3Set set;
};

// Takes the read and write methods as template arguments, so the lambdas need to store only the
// weak handle. Once the transform is gone the getter returns a zero vector and the setter does
// nothing.
template <Vector3 (Transform::*Read)() const, void (Transform::*Write)(Vector3)>
Channel Access(Transform* t) {
  Ref<Transform> r(t);
  return {[r] {
            Transform* x = r.Get();
            return x ? (x->*Read)() : Vector3{};
          },
          [r](Vector3 v) {
            if (Transform* x = r.Get()) (x->*Write)(v);
          }};
}

Channel WorldPosition(Transform* t) { return Access<&Transform::Position, &Transform::SetPosition>(t); }
Channel LocalPosition(Transform* t) { return Access<&Transform::LocalPosition, &Transform::SetLocalPosition>(t); }
Channel LocalScale(Transform* t) { return Access<&Transform::LocalScale, &Transform::SetLocalScale>(t); }
Channel WorldEuler(Transform* t) { return Access<&Transform::EulerAngles, &Transform::SetEulerAngles>(t); }
Channel LocalEuler(Transform* t) { return Access<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(t); }

// Also serves scaling, since only the channel decides which property is driven. Passing t as the
// target binds the tween to the transform's lifetime.
TweenHandle MoveTo(Transform* t, Channel c, Vector3 end, float duration) {
  if (!Present(t)) return {};
  return TweenHandle(Register(MakeTween<ValueTween<Vector3>>(t, std::move(c.get), std::move(c.set), end, duration)));
}

// One axis (0 = x, 1 = y) of a position; the other axes are read fresh on every write. The
// accessors hold the weak handle and the axis only, so they fit in their std::function.
template <Vector3 (Transform::*Read)() const, void (Transform::*Write)(Vector3)>
TweenHandle MoveAxis(Transform* t, int axis, float end, float duration) {
  if (!Present(t)) return {};
  Ref<Transform> r(t);
  auto get = [r, axis] {
    Transform* x = r.Get();
    const Vector3 p = x ? (x->*Read)() : Vector3{};
    return axis == 0 ? p.x : p.y;
  };
  auto set = [r, axis](float v) {
    Transform* x = r.Get();
    if (!x) return;
    // Reading again here lets MoveX and MoveY run on one transform together: if another tween has
    // moved y to 3 meanwhile, writing x as 5 gives (5, 3) and does not bring back the old y.
    Vector3 p = (x->*Read)();
    (axis == 0 ? p.x : p.y) = v;
    (x->*Write)(p);
  };
  return TweenHandle(Register(MakeTween<ValueTween<float>>(t, get, set, end, duration)));
}

TweenHandle RotateTo(Transform* t, Channel c, Vector3 euler, float duration, RotateMode mode) {
  if (!Present(t)) return {};
  return TweenHandle(Register(MakeTween<RotateTween>(t, std::move(c.get), std::move(c.set), euler, duration, mode)));
}

TweenHandle RotateZTo(Transform* t, Channel c, float z, float duration, RotateMode mode) {
  if (!Present(t)) return {};
  // x and y are fixed when the tween is created, not when it starts: at angles (10, 20, 30) a z of
  // 90 asks for (10, 20, 90). The read must come before c is moved from.
  const Vector3 now = c.get();
  return RotateTo(t, std::move(c), {now.x, now.y, z}, duration, mode);
}

// Points is a list of plain points or of bezier segments, moved on to the matching PathTween
// constructor.
template <typename Points>
TweenHandle PathOn(Transform* t, Channel c, Points points, float duration) {
  if (!Present(t)) return {};
  return TweenHandle(
      Register(MakeTween<PathTween>(t, std::move(c.get), std::move(c.set), std::move(points), duration)));
}

TweenHandle JumpOn(Transform* t, Channel c, Vector3 end, float power, int jumps, float duration) {
  if (!Present(t)) return {};
  return TweenHandle(
      Register(MakeTween<JumpTween>(t, std::move(c.get), std::move(c.set), end, power, jumps, duration)));
}

TweenHandle ShakeOn(Transform* t, Channel c, float duration, ShakeParams params) {
  if (!Present(t)) return {};
  TweenManager* manager = TweenManager::Current();
  // The 1 is used only when there is no manager, and Register then discards the tween anyway.
  const std::uint32_t seed = manager ? manager->NextSeed() : 1u;
  return TweenHandle(Register(MakeTween<ShakeTween>(t, std::move(c.get), std::move(c.set), duration, params, seed)));
}

TweenHandle PunchOn(Transform* t, Channel c, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Present(t)) return {};
  return TweenHandle(
      Register(MakeTween<PunchTween>(t, std::move(c.get), std::move(c.set), punch, duration, vibrato, elasticity)));
}

template <typename T>
TweenHandle ValueTo(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  // An empty std::function throws when called, so both are checked before the tween exists. The
  // target is not checked: with a null id the tween is unbound and runs until it ends or is
  // killed.
  if (!get || !set) {
    Log::Warning("A tween without a getter or a setter is ignored");
    return {};
  }
  return TweenHandle(Register(MakeTween<ValueTween<T>>(target, std::move(get), std::move(set), end, duration)));
}

// Spreads one strength over the axes: 0.5 becomes (0.5, 0.5, 0.5).
ShakeParams Uniform(float strength, int vibrato, float randomness, bool fadeOut) {
  return {{strength, strength, strength}, vibrato, randomness, fadeOut};
}

}  // namespace

// A null t gets as far as MoveTo, since building the channel only wraps it and reads nothing.
TweenHandle Tweens::Move(Transform* t, Vector3 end, float d) { return MoveTo(t, WorldPosition(t), end, d); }
TweenHandle Tweens::LocalMove(Transform* t, Vector3 end, float d) { return MoveTo(t, LocalPosition(t), end, d); }
TweenHandle Tweens::MoveX(Transform* t, float x, float d) {
  return MoveAxis<&Transform::Position, &Transform::SetPosition>(t, 0, x, d);
}
TweenHandle Tweens::MoveY(Transform* t, float y, float d) {
  return MoveAxis<&Transform::Position, &Transform::SetPosition>(t, 1, y, d);
}
TweenHandle Tweens::LocalMoveX(Transform* t, float x, float d) {
  return MoveAxis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 0, x, d);
}
TweenHandle Tweens::LocalMoveY(Transform* t, float y, float d) {
  return MoveAxis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 1, y, d);
}
TweenHandle Tweens::Scale(Transform* t, Vector3 end, float d) { return MoveTo(t, LocalScale(t), end, d); }
// One number for the three axes: 2 aims at a scale of (2, 2, 2), not at twice the current one.
TweenHandle Tweens::Scale(Transform* t, float end, float d) { return MoveTo(t, LocalScale(t), {end, end, end}, d); }

TweenHandle Tweens::Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  return RotateTo(t, WorldEuler(t), euler, d, mode);
}
TweenHandle Tweens::LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  return RotateTo(t, LocalEuler(t), euler, d, mode);
}
TweenHandle Tweens::RotateZ(Transform* t, float z, float d, RotateMode mode) {
  return RotateZTo(t, WorldEuler(t), z, d, mode);
}
TweenHandle Tweens::LocalRotateZ(Transform* t, float z, float d, RotateMode mode) {
  return RotateZTo(t, LocalEuler(t), z, d, mode);
}

// The points are taken by value and moved down the chain, so a caller passing a temporary pays for
// no copy.
TweenHandle Tweens::Path(Transform* t, std::vector<Vector3> points, float d) {
  return PathOn(t, WorldPosition(t), std::move(points), d);
}
TweenHandle Tweens::LocalPath(Transform* t, std::vector<Vector3> points, float d) {
  return PathOn(t, LocalPosition(t), std::move(points), d);
}
TweenHandle Tweens::BezierPath(Transform* t, std::vector<BezierSegment> segments, float d) {
  return PathOn(t, WorldPosition(t), std::move(segments), d);
}
TweenHandle Tweens::LocalBezierPath(Transform* t, std::vector<BezierSegment> segments, float d) {
  return PathOn(t, LocalPosition(t), std::move(segments), d);
}
TweenHandle Tweens::Jump(Transform* t, Vector3 end, float power, int jumps, float d) {
  return JumpOn(t, WorldPosition(t), end, power, jumps, d);
}
TweenHandle Tweens::LocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
  return JumpOn(t, LocalPosition(t), end, power, jumps, d);
}

// Shakes the local position, so the motion of a parent still carries the object while it shakes.
TweenHandle Tweens::ShakePosition(Transform* t, float d, ShakeParams params) {
  return ShakeOn(t, LocalPosition(t), d, params);
}
TweenHandle Tweens::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeOn(t, LocalPosition(t), d, Uniform(strength, vibrato, randomness, fadeOut));
}
TweenHandle Tweens::ShakeScale(Transform* t, float d, ShakeParams params) {
  return ShakeOn(t, LocalScale(t), d, params);
}
TweenHandle Tweens::ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeOn(t, LocalScale(t), d, Uniform(strength, vibrato, randomness, fadeOut));
}
TweenHandle Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PunchOn(t, LocalPosition(t), punch, d, vibrato, elasticity);
}
TweenHandle Tweens::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PunchOn(t, LocalScale(t), punch, d, vibrato, elasticity);
}

// Separate overloads rather than a public template, because T cannot be deduced from a lambda
// passed as a std::function.
TweenHandle Tweens::To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
                       float d) {
  return ValueTo(target, std::move(get), std::move(set), end, d);
}
TweenHandle Tweens::To(Ref<Object> target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                       float d) {
  return ValueTo(target, std::move(get), std::move(set), end, d);
}
TweenHandle Tweens::To(Ref<Object> target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float d) {
  return ValueTo(target, std::move(get), std::move(set), end, d);
}
TweenHandle Tweens::To(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float d) {
  return ValueTo(target, std::move(get), std::move(set), end, d);
}

// Register keeps the Sequence type in its weak pointer, which SequenceHandle is built from.
SequenceHandle Tweens::MakeSequence(Ref<Object> target) {
  return SequenceHandle(Register(MakeTween<Sequence>(target)));
}

TweenHandle Tweens::DelayedCall(Ref<Object> owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  // The engine prefix is needed: inside this method the bare name means Tweens::DelayedCall
  // itself.
  auto call = MakeTween<engine::DelayedCall>(owner, seconds, std::move(fn));
  call->SetUpdate(ignoreTimeScale);
  return TweenHandle(Register(std::move(call)));
}

// Gives 0 without a running engine, and also for a null target, so unbound tweens cannot be ended
// this way.
int Tweens::Kill(Ref<Object> target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Kill(target.Id(), complete) : 0;
}

int Tweens::KillById(std::string_view id, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->KillById(id, complete) : 0;
}

void Tweens::KillAll(bool complete) {
  if (TweenManager* manager = TweenManager::Current()) manager->KillAll(complete);
}

// With an engine running, Current creates a missing manager, so even this query may add one.
bool Tweens::IsTweening(Ref<Object> target) {
  TweenManager* manager = TweenManager::Current();
  return manager && manager->IsTweening(target.Id());
}

}  // namespace engine
