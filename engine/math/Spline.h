#pragma once
#include "engine/math/Vector.h"

#include <cstddef>
#include <vector>

namespace engine {

// An open path through authored knots. Curved paths are centripetal Catmull-Rom (alpha 0.5), which
// never forms cusps or loops between unevenly spaced knots; the linear flag draws straight segments.
// t is normalised by arc length over the whole path and clamped to [0,1]. Evaluation never allocates;
// changing the knots or the flag rebuilds the arc-length table.
class Spline {
 public:
  Spline() = default;
  explicit Spline(std::vector<Vector3> knots, bool linear = false);

  void SetKnots(std::vector<Vector3> knots);
  const std::vector<Vector3>& Knots() const { return knots_; }
  void SetLinear(bool linear);
  bool Linear() const { return linear_; }

  // Point at fraction t of the path's length. No knots: the origin; one knot or no length: that knot.
  Vector3 EvaluatePosition(float t) const;
  // The same point, its search started at `hint`, a place in the path the caller keeps between
  // calls (any value is safe; 0 to begin). Far cheaper while t moves little from call to call.
  Vector3 EvaluatePosition(float t, std::size_t& hint) const;
  // Unit direction of travel at t; (1,0,0) where the path has no direction.
  Vector3 EvaluateTangent(float t) const;
  // Arc length in world units (0 for fewer than two distinct knots).
  float CalculateLength() const;

 private:
  // p(u) = ((a u + b) u + c) u + d for u in [0,1].
  struct Segment {
    Vector3 a, b, c, d;
    Vector3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vector3 Derivative(float u) const { return (a * (3.f * u) + b * 2.f) * u + c; }
  };
  static constexpr int kSamplesPerSegment = 32;

  void Rebuild();
  void BuildSegments(const std::vector<Vector3>& points);
  void BuildArcLengths();
  bool Degenerate() const;
  const Segment& Locate(float t, float& u) const;
  const Segment& Locate(float t, float& u, std::size_t& hint) const;
  float LocateTarget(float t) const;
  const Segment& SegmentAt(std::size_t i, float target, float& u) const;

  std::vector<Vector3> knots_;
  bool linear_ = false;
  std::vector<Segment> segments_;
  std::vector<float> arcLengths_;  // cumulative length at each sample, kSamplesPerSegment per segment
  Vector3 start_;
  mutable bool warnedDegenerate_ = false;
  mutable bool warnedNaN_ = false;
};

}  // namespace engine
