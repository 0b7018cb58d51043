// Each segment is stored as a cubic in its local parameter u. The arc-length table holds the
// cumulative length at 32 evenly spaced u per segment (each interval integrated with 3-point
// Gauss-Legendre on the speed); a lookup binary-searches the table for t * length and interpolates
// u linearly inside the interval, which keeps equal steps of t at equal distances along the path.
#include "engine/math/Spline.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinKnotDistanceSqr = 1e-10f;
constexpr float kMinPathLength = 1e-6f;
constexpr Vector3 kFallbackTangent{1, 0, 0};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Authored knots without non-finite entries (warned) and without repeats, which would give a zero
// knot interval.
std::vector<Vector3> CleanKnots(const std::vector<Vector3>& knots) {
  std::vector<Vector3> points;
  points.reserve(knots.size());
  bool warned = false;
  for (Vector3 k : knots) {
    if (!IsFinite(k)) {
      if (!warned) Log::Warning("Spline: ignored knots that are not finite");
      warned = true;
      continue;
    }
    if (!points.empty() && (k - points.back()).SqrMagnitude() < kMinKnotDistanceSqr) continue;
    points.push_back(k);
  }
  return points;
}

float KnotInterval(Vector3 from, Vector3 to) { return std::sqrt((to - from).Magnitude()); }

}  // namespace

Spline::Spline(std::vector<Vector3> knots, bool linear) : knots_(std::move(knots)), linear_(linear) { Rebuild(); }

void Spline::SetKnots(std::vector<Vector3> knots) {
  knots_ = std::move(knots);
  Rebuild();
}

void Spline::SetLinear(bool linear) {
  if (linear == linear_) return;
  linear_ = linear;
  Rebuild();
}

void Spline::Rebuild() {
  segments_.clear();
  arcLengths_.clear();
  warnedDegenerate_ = false;
  warnedNaN_ = false;
  std::vector<Vector3> points = CleanKnots(knots_);
  start_ = points.empty() ? Vector3{} : points.front();
  if (points.size() < 2) return;
  BuildSegments(points);
  BuildArcLengths();
}

void Spline::BuildSegments(const std::vector<Vector3>& p) {
  size_t n = p.size();
  segments_.reserve(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 p1 = p[i], p2 = p[i + 1];
    if (linear_) {
      segments_.push_back({{}, {}, p2 - p1, p1});
      continue;
    }
    // Mirrored phantom knots at the open ends make the end tangents point along the first/last chord.
    Vector3 p0 = i > 0 ? p[i - 1] : p1 * 2.f - p2;
    Vector3 p3 = i + 2 < n ? p[i + 2] : p2 * 2.f - p1;
    float d0 = KnotInterval(p0, p1), d1 = KnotInterval(p1, p2), d2 = KnotInterval(p2, p3);
    Vector3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    Vector3 a = p1 * 2.f - p2 * 2.f + m1 + m2;
    Vector3 b = p1 * -3.f + p2 * 3.f - m1 * 2.f - m2;
    segments_.push_back({a, b, m1, p1});
  }
}

void Spline::BuildArcLengths() {
  constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
  constexpr float kOuterWeight = 5.f / 9.f, kInnerWeight = 8.f / 9.f;
  constexpr float kStep = 1.f / kSamplesPerSegment;
  arcLengths_.reserve(segments_.size() * kSamplesPerSegment + 1);
  arcLengths_.push_back(0.f);
  float total = 0.f;
  for (const Segment& s : segments_) {
    for (int j = 0; j < kSamplesPerSegment; ++j) {
      float mid = (static_cast<float>(j) + 0.5f) * kStep, half = 0.5f * kStep;
      float speed = kOuterWeight * s.Derivative(mid - half * kNode).Magnitude() +
                    kInnerWeight * s.Derivative(mid).Magnitude() +
                    kOuterWeight * s.Derivative(mid + half * kNode).Magnitude();
      total += half * speed;
      arcLengths_.push_back(total);
    }
  }
}

bool Spline::Degenerate() const {
  if (!arcLengths_.empty() && arcLengths_.back() > kMinPathLength) return false;
  if (!warnedDegenerate_) {
    Log::Warning(knots_.empty() ? "Spline: no knots, evaluating to the origin"
                                : "Spline: path has no length, evaluating to its first knot");
  }
  warnedDegenerate_ = true;
  return true;
}

float Spline::LocateTarget(float t) const {
  if (std::isnan(t)) {
    if (!warnedNaN_) Log::Warning("Spline: evaluated at NaN, using the path start");
    warnedNaN_ = true;
    t = 0.f;
  }
  return std::clamp(t, 0.f, 1.f) * arcLengths_.back();
}

const Spline::Segment& Spline::SegmentAt(std::size_t i, float target, float& u) const {
  float from = arcLengths_[i], to = arcLengths_[i + 1];
  float f = to > from ? std::clamp((target - from) / (to - from), 0.f, 1.f) : 0.f;
  size_t segment = i / kSamplesPerSegment;
  u = (static_cast<float>(i % kSamplesPerSegment) + f) / kSamplesPerSegment;
  return segments_[segment];
}

const Spline::Segment& Spline::Locate(float t, float& u) const {
  float target = LocateTarget(t);
  auto above = std::upper_bound(arcLengths_.begin() + 1, arcLengths_.end() - 1, target);
  return SegmentAt(static_cast<size_t>(above - arcLengths_.begin()) - 1, target, u);
}

// The interval the binary search above finds: the last i in [0, n-2] that is 0 or has
// arcLengths_[i] <= target. Walking from the hint to it gives that same i.
const Spline::Segment& Spline::Locate(float t, float& u, std::size_t& hint) const {
  float target = LocateTarget(t);
  const size_t last = arcLengths_.size() - 2;
  size_t i = std::min(hint, last);
  while (i < last && arcLengths_[i + 1] <= target) ++i;
  while (i > 0 && arcLengths_[i] > target) --i;
  hint = i;
  return SegmentAt(i, target, u);
}

Vector3 Spline::EvaluatePosition(float t) const {
  if (Degenerate()) return start_;
  float u = 0.f;
  const Segment& s = Locate(t, u);
  return s.Position(u);
}

Vector3 Spline::EvaluatePosition(float t, std::size_t& hint) const {
  if (Degenerate()) return start_;
  float u = 0.f;
  const Segment& s = Locate(t, u, hint);
  return s.Position(u);
}

Vector3 Spline::EvaluateTangent(float t) const {
  if (Degenerate()) return kFallbackTangent;
  float u = 0.f;
  const Segment& s = Locate(t, u);
  Vector3 direction = s.Derivative(u);
  if (direction.SqrMagnitude() < 1e-10f) direction = s.Position(1.f) - s.d;
  if (direction.SqrMagnitude() < 1e-10f) return kFallbackTangent;
  return direction.Normalized();
}

float Spline::CalculateLength() const { return arcLengths_.empty() ? 0.f : arcLengths_.back(); }

}  // namespace engine
