#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

// One cubic piece of a Bézier path: it starts where the previous piece (or the mover) ends.
struct BezierSegment {
  Vector3 control1;
  Vector3 control2;
  Vector3 end;
};

// Moves a point along a path that starts where the mover stands when the tween starts: straight
// segments through waypoints, or cubic Bézier pieces sampled 10 times each. Progress is spread
// by arc length, so the speed along the path is even.
class PathTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;
  static constexpr int kBezierSamples = 10;

  PathTween(Ref<Object> target, Getter get, Setter set, std::vector<Vector3> waypoints, float duration);
  PathTween(Ref<Object> target, Getter get, Setter set, std::vector<BezierSegment> segments, float duration);

 protected:
  bool Begin() override;
  void Evaluate(float eased, float linear) override;
  float Distance() const override { return lengths_.empty() ? 0.f : lengths_.back(); }
  bool StartIsFinite() const override;
  bool EndIsFinite() const override;

 private:
  void AddPoint(Vector3 p);
  void BuildBezier(Vector3 start, Vector3 offset);
  Vector3 PointAt(float distance) const;

  Getter get_;
  Setter set_;
  std::vector<Vector3> waypoints_;
  std::vector<BezierSegment> segments_;
  std::vector<Vector3> points_;  // polyline from the start
  std::vector<float> lengths_;   // cumulative length at each point
};

}  // namespace engine
