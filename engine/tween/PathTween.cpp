/*
 * Flattens a path into a polyline and moves along it by distance. Begin fills points_ and lengths_
 * in step through AddPoint, from waypoints or from sampled Bézier pieces, and Evaluate turns eased
 * progress into a distance that PointAt looks up. The finite checks and Evaluate need the start
 * point that Begin adds.
 */
#include "engine/tween/PathTween.h"

#include "engine/tween/TweenValues.h"

#include <algorithm>

namespace engine {
namespace {

Vector3 Cubic(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float u) {
  const float v = 1.f - u;
  return p0 * (v * v * v) + c1 * (3.f * v * v * u) + c2 * (3.f * v * u * u) + p3 * (u * u * u);
}

}  // namespace

PathTween::PathTween(Ref<Object> target, Getter get, Setter set, std::vector<Vector3> waypoints, float duration)
    : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

PathTween::PathTween(Ref<Object> target, Getter get, Setter set, std::vector<BezierSegment> segments, float duration)
    : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), segments_(std::move(segments)) {}

bool PathTween::Begin() {
  if (!get_ || !set_) return false;
  const Vector3 start = get_();
  const Vector3 offset = IsRelative() ? start : Vector3{};
  points_.clear();
  lengths_.clear();
  AddPoint(start);
  if (!segments_.empty()) {
    BuildBezier(start, offset);
  } else {
    for (Vector3 p : waypoints_) AddPoint(p + offset);
  }
  return true;
}

// The offset is the mover's start for every piece, so relative pieces do not build on each other's
// ends. Samples stop at 9/10 and the end is added as given, free of the cubic's rounding.
void PathTween::BuildBezier(Vector3 start, Vector3 offset) {
  Vector3 from = start;
  for (const BezierSegment& s : segments_) {
    const Vector3 c1 = s.control1 + offset, c2 = s.control2 + offset, to = s.end + offset;
    for (int i = 1; i < kBezierSamples; ++i)
      AddPoint(Cubic(from, c1, c2, to, static_cast<float>(i) / static_cast<float>(kBezierSamples)));
    AddPoint(to);
    from = to;
  }
}

void PathTween::AddPoint(Vector3 p) {
  lengths_.push_back(points_.empty() ? 0.f : lengths_.back() + Vector3::Distance(points_.back(), p));
  points_.push_back(p);
}

Vector3 PathTween::PointAt(float distance) const {
  // A path with no waypoints has only its start, and the search range below would be invalid.
  if (points_.size() == 1) return points_.front();
  // First point whose cumulative length reaches the distance; back eases extrapolate the end segments.
  auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
  // The search bounds keep i between 1 and the last index. With lengths 0, 3, 7, distance 5 gives
  // i = 2 and u = 0.5, while distance 8 gives u = 1.25, past the end. Coinciding points have no
  // span, so u = 1 picks the later one.
  std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  const float span = lengths_[i] - lengths_[i - 1];
  const float u = span > 0.f ? (distance - lengths_[i - 1]) / span : 1.f;
  return Vector3::Lerp(points_[i - 1], points_[i], u);
}

void PathTween::Evaluate(float eased, float /*linear*/) {
  set_(eased == 1.f ? points_.back() : PointAt(eased * Distance()));
}

bool PathTween::StartIsFinite() const { return TweenValues::IsFinite(points_.front()); }

bool PathTween::EndIsFinite() const {
  return std::all_of(points_.begin() + 1, points_.end(), [](Vector3 p) { return TweenValues::IsFinite(p); });
}

}  // namespace engine
