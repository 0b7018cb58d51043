// Box2D's shape tests keep a fixed skin (b2_polygonRadius, 0.01) around polygons: a cast stops
// that far short and an overlap test counts shapes that close as touching. Every test here runs
// in a frame centred on the struck shape and scaled by 16 (exact in binary floating point), so the
// skin shrinks below what the game can see while coordinates stay small and precise.
#include "engine/physics/ShapeQueries.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <variant>

namespace engine {
namespace {

constexpr float kScale = 16.f;

struct Frame {
  Vector2 origin;
  b2Vec2 In(Vector2 p) const { return {(p.x - origin.x) * kScale, (p.y - origin.y) * kScale}; }
  Vector2 Out(b2Vec2 p) const { return {p.x / kScale + origin.x, p.y / kScale + origin.y}; }
};

// Owns the Box2D shape for one test.
class LocalShape {
 public:
  LocalShape(const ColliderShape& s, const Frame& f) {
    if (s.kind == ColliderShape::Kind::Circle) {
      b2CircleShape c;
      c.m_p = f.In(s.center);
      c.m_radius = s.radius * kScale;
      shape_ = c;
      return;
    }
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) points[i] = f.In(s.corners[static_cast<std::size_t>(i)]);
    b2PolygonShape p;
    p.Set(points, 4);
    shape_ = p;
  }
  const b2Shape* Get() const {
    return std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape_);
  }

 private:
  std::variant<b2CircleShape, b2PolygonShape> shape_;
};

b2Transform Identity() {
  b2Transform t;
  t.SetIdentity();
  return t;
}

}  // namespace

bool ShapeQueries::Overlap(const ColliderShape& a, const ColliderShape& b) {
  if (!a.IsValid() || !b.IsValid()) return false;
  if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) return false;
  const Frame f{b.center};
  const LocalShape sa(a, f), sb(b, f);
  return b2TestOverlap(sa.Get(), 0, sb.Get(), 0, Identity(), Identity());
}

bool ShapeQueries::Contains(const ColliderShape& shape, Vector2 point) {
  if (!shape.IsValid()) return false;
  if (point.x < shape.min.x || point.x > shape.max.x || point.y < shape.min.y || point.y > shape.max.y) return false;
  const Frame f{shape.center};
  return LocalShape(shape, f).Get()->TestPoint(Identity(), f.In(point));
}

std::optional<ShapeQueries::Hit> ShapeQueries::RayCast(const ColliderShape& target, Vector2 origin, Vector2 direction,
                                                       float maxDistance) {
  if (!target.IsValid()) return std::nullopt;
  if (Contains(target, origin)) return Hit{0.f, origin, -direction};
  // No need to trace further than the far side of the target.
  const float length = std::min(maxDistance, Vector2::Distance(origin, target.center) + target.Extent() + 1.f);
  if (length <= 0.f) return std::nullopt;
  const Frame f{target.center};
  b2RayCastInput input;
  input.p1 = f.In(origin);
  input.p2 = f.In(origin + direction * length);
  input.maxFraction = 1.f;
  b2RayCastOutput output;
  if (!LocalShape(target, f).Get()->RayCast(&output, input, Identity(), 0)) return std::nullopt;
  const float distance = output.fraction * length;
  if (distance > maxDistance) return std::nullopt;
  return Hit{distance, origin + direction * distance, Vector2{output.normal.x, output.normal.y}.Normalized()};
}

std::optional<ShapeQueries::Hit> ShapeQueries::ShapeCast(const ColliderShape& moving, Vector2 direction,
                                                         float maxDistance, const ColliderShape& target) {
  if (!moving.IsValid() || !target.IsValid()) return std::nullopt;
  if (Overlap(moving, target)) return Hit{0.f, moving.center, -direction};
  const float length =
      std::min(maxDistance, Vector2::Distance(moving.center, target.center) + moving.Extent() + target.Extent() + 1.f);
  if (length <= 0.f) return std::nullopt;
  const Frame f{target.center};
  const LocalShape a(target, f), b(moving, f);
  b2ShapeCastInput input;
  input.proxyA.Set(a.Get(), 0);
  input.proxyB.Set(b.Get(), 0);
  input.transformA = Identity();
  input.transformB = Identity();
  input.translationB = {direction.x * length * kScale, direction.y * length * kScale};
  b2ShapeCastOutput output;
  if (!b2ShapeCast(&output, &input)) return std::nullopt;
  const float distance = output.lambda * length;
  if (distance > maxDistance) return std::nullopt;
  return Hit{distance, f.Out(output.point), Vector2{output.normal.x, output.normal.y}.Normalized()};
}

}  // namespace engine
