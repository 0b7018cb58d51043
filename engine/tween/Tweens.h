#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// Creates tweens in the running engine's tween manager. Transform tweens are bound to the
// transform; generic ones to the given target (null: bound to nothing). A missing transform or no
// running engine gives a dead handle and a warning.
struct Tweens {
  static TweenHandle Move(Transform* transform, Vector3 end, float duration);
  static TweenHandle LocalMove(Transform* transform, Vector3 end, float duration);
  static TweenHandle MoveX(Transform* transform, float x, float duration);
  static TweenHandle MoveY(Transform* transform, float y, float duration);
  static TweenHandle LocalMoveX(Transform* transform, float x, float duration);
  static TweenHandle LocalMoveY(Transform* transform, float y, float duration);
  static TweenHandle Scale(Transform* transform, Vector3 end, float duration);
  static TweenHandle Scale(Transform* transform, float end, float duration);
  // Euler angles in degrees; the Z forms keep x and y as they are.
  static TweenHandle Rotate(Transform* transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform* transform, Vector3 euler, float duration,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle RotateZ(Transform* transform, float z, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotateZ(Transform* transform, float z, float duration, RotateMode mode = RotateMode::Fast);

  // Straight segments from where the transform stands through `points`.
  static TweenHandle Path(Transform* transform, std::vector<Vector3> points, float duration);
  static TweenHandle LocalPath(Transform* transform, std::vector<Vector3> points, float duration);
  static TweenHandle BezierPath(Transform* transform, std::vector<BezierSegment> segments, float duration);
  static TweenHandle LocalBezierPath(Transform* transform, std::vector<BezierSegment> segments, float duration);
  static TweenHandle Jump(Transform* transform, Vector3 end, float power, int jumps, float duration);
  static TweenHandle LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration);

  // Shakes of the local position or scale; they end exactly where they started.
  static TweenHandle ShakePosition(Transform* transform, float duration, ShakeParams params = {});
  static TweenHandle ShakePosition(Transform* transform, float duration, float strength, int vibrato = 10,
                                   float randomness = 90.f, bool fadeOut = true);
  static TweenHandle ShakeScale(Transform* transform, float duration, ShakeParams params = {});
  static TweenHandle ShakeScale(Transform* transform, float duration, float strength, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true);
  static TweenHandle PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.f);
  static TweenHandle PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.f);

  // Any value through a getter and a setter; components build their own shortcuts on these.
  static TweenHandle To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration);
  static TweenHandle To(Ref<Object> target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                        float duration);
  static TweenHandle To(Ref<Object> target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                        float duration);
  static TweenHandle To(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration);
  static TweenHandle TweenFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
                                float end, float duration) {
    return To(target, std::move(get), std::move(set), end, duration);
  }

  static SequenceHandle MakeSequence(Ref<Object> target = nullptr);
  // Runs `fn` after `seconds`, unless `owner` is destroyed first.
  static TweenHandle DelayedCall(Ref<Object> owner, float seconds, std::function<void()> fn,
                                 bool ignoreTimeScale = false);

  static int Kill(Ref<Object> target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(Ref<Object> target);
};

}  // namespace engine
