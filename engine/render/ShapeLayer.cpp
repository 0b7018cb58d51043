/*
 * Turns JSON layer descriptions into shapes defined by a signed distance, and works out their
 * colour at a point. Parse reads geometry and paint into one base layer, then stamps a placed and
 * rotated copy for each grid cell; a "face" is first expanded into plain layers that go back
 * through Parse. Distance gives how far a point lies from the outline, negative inside, and Shade
 * turns that distance into a colour with a smooth edge. Y grows downwards, and JSON angles are in
 * degrees but stored in radians.
 */
#include "engine/render/ShapeLayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A single number fills both parts, so 8 means {8, 8}. In an array, entries after the second are
// ignored.
std::optional<Vector2> Vec(const Json& v) {
  if (v.is_number()) return Vector2{v.get<float>(), v.get<float>()};
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
  return Vector2{v[0].get<float>(), v[1].get<float>()};
}

// A missing key and a value that is not a number both give the fallback, without an error.
float Num(const Json& layer, const char* key, float fallback) {
  auto it = layer.find(key);
  return it != layer.end() && it->is_number() ? it->get<float>() : fallback;
}

std::optional<Color> ParseColor(const Json& v, const Json& palette) {
  if (!v.is_string()) return std::nullopt;
  std::string s = v.get<std::string>();
  // Follows "$name" through the palette for at most four steps, so names that refer to each other
  // in a circle end the loop. Such a string still starts with '$' and fails the '#' test below.
  for (int depth = 0; depth < 4 && !s.empty() && s[0] == '$'; ++depth) {
    auto it = palette.is_object() ? palette.find(s.substr(1)) : palette.end();
    if (palette.is_object() && it != palette.end() && it->is_string()) {
      s = it->get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  // The cast matters because isxdigit is undefined for negative char values.
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  return Color::FromHex(s.c_str());
}

// Outside, the length of the overshoot; inside, the negative distance to the nearest side. With
// half {2, 1}, point (5, 5) overshoots by (3, 4) and gives 5, while the centre gives -1.
float BoxDistance(Vector2 p, Vector2 half) {
  Vector2 q{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
  Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 pa = p - a, ba = b - a;
  float len2 = Vector2::Dot(ba, ba);
  // Position of the nearest point along the segment, held to its ends. A segment of zero length
  // counts as the point `a`.
  float h = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return Length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge, and flips the sign at each edge that a ray from
// `p` crosses: an odd number of crossings means inside. Needs at least one point; ParseGeometry
// insists on three.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  const std::size_t n = v.size();
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vector2 e = v[j] - v[i], w = p - v[i];
    // The tiny lower bound avoids a division by zero when two neighbouring points coincide.
    float t = std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f), 0.f, 1.f);
    Vector2 b = w - e * t;
    d = std::min(d, Vector2::Dot(b, b));
    // One comparison includes equality and the other does not, so a vertex level with `p` is not
    // counted for both of its edges.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<Vector2> StarPoints(float outer, float innerRatio, int spikes) {
  std::vector<Vector2> pts;
  for (int i = 0; i < spikes * 2; ++i) {
    float r = i % 2 == 0 ? outer : outer * innerRatio;
    // Starts at -90 degrees, which is straight up. Five spikes give ten points, 36 degrees apart,
    // alternating between the outer and inner radius.
    float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(spikes);
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

std::vector<Vector2> HeartPoints(Vector2 half) {
  std::vector<Vector2> pts;
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / kSteps;
    float s = std::sin(t);
    float x = 16 * s * s * s;
    float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
    // Scales the curve to fill `half`: its x spans -16 to 16, and its y about -12 to 17, which the
    // shift by 2.5 and division by 14.5 bring to about -1 to 1.
    pts.push_back({x / 16.f * half.x, (y - 2.5f) / 14.5f * half.y});
  }
  return pts;
}

// Points right and is centred on the origin. With length 100 and head 30, the shaft runs from -50
// to 20 and the tip is at 50.
std::vector<Vector2> ArrowPoints(float length, float headWidth, float shaft, float head) {
  float x0 = -length / 2, x1 = length / 2, xh = x1 - head;
  return {{x0, -shaft / 2},    {xh, -shaft / 2}, {xh, -headWidth / 2}, {x1, 0},
          {xh, headWidth / 2}, {xh, shaft / 2},  {x0, shaft / 2}};
}

// Share of a pixel covered at distance `d`: 1 well inside, 0.5 on the outline, 0 outside. The
// plain edge is one pixel wide; a larger `soften` spreads it over that many pixels with an eased
// curve. With soften 4 and d 1, t is 0.25 and the result about 0.16.
float Coverage(float d, float soften) {
  if (soften <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
  float t = std::clamp(0.5f - d / soften, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
}  // namespace

bool ShapeLayer::Parse(const Json& layer, const Frame& frame, const Json& palette, std::vector<ShapeLayer>& out,
                       std::string& error) {
  const Vector2 spriteSize = frame.size;
  const float spriteRotation = frame.rotation;
  // Must come before value() is called, which throws on anything but an object.
  if (!layer.is_object()) {
    error = "a layer is not an object";
    return false;
  }
  if (layer.value("shape", "") == "face") return ParseFace(layer, frame, palette, out, error);
  ShapeLayer base;
  Vector2 center = spriteSize * 0.5f;
  if (auto it = layer.find("center"); it != layer.end()) {
    auto c = Vec(*it);
    if (!c) {
      error = "layer center is not [x, y]";
      return false;
    }
    center = *c;
  }
  if (auto it = layer.find("offset"); it != layer.end())
    if (auto o = Vec(*it)) center += *o;
  // Nothing has been added to `out` yet, so an ordinary layer that fails leaves it unchanged.
  if (!base.ParseGeometry(layer, spriteSize, error) || !base.ParsePaint(layer, palette, error)) return false;

  int cols = 1, rows = 1;
  Vector2 spacing{};
  if (auto g = layer.find("grid"); g != layer.end() && g->is_object()) {
    cols = std::max(1, g->value("cols", 1));
    rows = std::max(1, g->value("rows", 1));
    if (auto s = g->find("spacing"); s != g->end()) spacing = Vec(*s).value_or(Vector2{});
  }
  // The shape turns by its own angle plus the sprite's, while its position below follows the
  // sprite's angle alone.
  const float rot = Num(layer, "rotate", 0.f) + spriteRotation;
  const Vector2 mid = spriteSize * 0.5f;
  const float sc = std::cos(spriteRotation * kDeg), ss = std::sin(spriteRotation * kDeg);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      ShapeLayer copy = base;
      // Centres the grid on the layer's centre: three columns with spacing 10 sit at -10, 0 and
      // 10.
      Vector2 p = center + Vector2{(static_cast<float>(c) - (cols - 1) * 0.5f) * spacing.x,
                                   (static_cast<float>(r) - (rows - 1) * 0.5f) * spacing.y};
      Vector2 rel = p - mid;
      // Swings the position around the middle of the sprite, then moves it to where the frame
      // starts.
      copy.center_ = frame.origin + mid + Vector2{rel.x * sc - rel.y * ss, rel.x * ss + rel.y * sc};
      copy.cos_ = std::cos(rot * kDeg);
      copy.sin_ = std::sin(rot * kDeg);
      // Reads the sine and cosine, so it has to follow them.
      copy.FinishBounds();
      out.push_back(std::move(copy));
    }
  }
  return true;
}

bool ShapeLayer::ParseGeometry(const Json& layer, Vector2 spriteSize, std::string& error) {
  const std::string shape = layer.value("shape", "");
  Vector2 size = spriteSize;
  if (auto it = layer.find("size"); it != layer.end()) {
    auto s = Vec(*it);
    if (!s) {
      error = "layer size is not [w, h]";
      return false;
    }
    size = *s;
  } else if (layer.contains("inset")) {
    // Taken off both sides: a sprite 100 wide with inset 8 leaves 84. It is ignored when "size" is
    // given.
    float inset = Num(layer, "inset", 0.f);
    size = {spriteSize.x - 2 * inset, spriteSize.y - 2 * inset};
  }
  half_ = size * 0.5f;
  round_ = Num(layer, "round", 0.f);
  radius_ = Num(layer, "radius", std::min(half_.x, half_.y));
  width_ = Num(layer, "width", 4.f);
  if (shape == "rect") {
    kind_ = Kind::Rect;
  } else if (shape == "roundbox") {
    kind_ = Kind::RoundBox;
    // Distance shrinks the box by this radius, so a larger one would turn its half size negative.
    radius_ = std::clamp(radius_, 0.f, std::min(half_.x, half_.y));
  } else if (shape == "circle") {
    kind_ = Kind::Circle;
    half_ = {radius_, radius_};
  } else if (shape == "ellipse") {
    kind_ = Kind::Ellipse;
  } else if (shape == "polygon") {
    kind_ = Kind::Polygon;
    // Entries that are not points are dropped; the count is checked at the end.
    for (const auto& p : layer.value("points", Json::array()))
      if (auto v = Vec(p)) points_.push_back(*v);
  } else if (shape == "star") {
    kind_ = Kind::Polygon;
    points_ = StarPoints(std::min(half_.x, half_.y), Num(layer, "inner", 0.5f), std::max(3, layer.value("spikes", 5)));
  } else if (shape == "heart") {
    kind_ = Kind::Polygon;
    points_ = HeartPoints(half_);
  } else if (shape == "arrow") {
    kind_ = Kind::Polygon;
    // The height of the layer is the width of the head. By default the shaft takes 45% of it, and
    // the head is 80% of it long.
    points_ = ArrowPoints(size.x, size.y, Num(layer, "shaft", size.y * 0.45f), Num(layer, "head", size.y * 0.8f));
  } else if (shape == "arc") {
    kind_ = Kind::Arc;
    from_ = Num(layer, "from", 0.f) * kDeg;
    to_ = Num(layer, "to", 360.f) * kDeg;
  } else if (shape == "capsule") {
    kind_ = Kind::Capsule;
    // Ends are relative to the layer's centre. Without them the capsule runs straight across the
    // full width.
    a_ = Vec(layer.value("from", Json::array({-half_.x, 0}))).value_or(Vector2{});
    b_ = Vec(layer.value("to", Json::array({half_.x, 0}))).value_or(Vector2{});
  } else {
    error = "unknown shape '" + shape + "'";
    return false;
  }
  if (kind_ == Kind::Polygon && points_.size() < 3) {
    error = "a polygon needs at least 3 points";
    return false;
  }
  return true;
}

bool ShapeLayer::ParsePaint(const Json& layer, const Json& palette, std::string& error) {
  if (auto it = layer.find("fill"); it != layer.end()) {
    if (it->is_object()) {
      const bool linear = it->contains("linear");
      // "linear" wins if both are present. The two branches differ in kind, so the result is a
      // temporary copy, which the const reference keeps alive.
      const Json& pair = linear ? (*it)["linear"] : it->value("radial", Json());
      auto c0 = pair.is_array() && pair.size() == 2 ? ParseColor(pair[0], palette) : std::nullopt;
      auto c1 = pair.is_array() && pair.size() == 2 ? ParseColor(pair[1], palette) : std::nullopt;
      if (!c0 || !c1) {
        error = "a gradient needs two colours: " + it->dump();
        return false;
      }
      fill_ = linear ? Fill::Linear : Fill::Radial;
      color0_ = *c0;
      color1_ = *c1;
      // An offset from the shape's centre that moves the middle of a radial gradient.
      if (auto f = it->find("focus"); f != it->end()) focus_ = Vec(*f).value_or(Vector2{});
    } else {
      auto c = ParseColor(*it, palette);
      if (!c) {
        error = "bad fill colour " + it->dump();
        return false;
      }
      fill_ = Fill::Solid;
      color0_ = *c;
    }
  }
  if (auto it = layer.find("stroke"); it != layer.end()) {
    auto c = it->is_object() ? ParseColor(it->value("color", Json()), palette) : std::nullopt;
    if (!c) {
      error = "bad stroke " + it->dump();
      return false;
    }
    stroke_ = *c;
    strokeWidth_ = std::max(0.f, Num(*it, "width", 3.f));
  }
  // A stroke of zero width shows nothing, so on its own it does not count as paint.
  if (fill_ == Fill::None && strokeWidth_ <= 0) {
    error = "a layer needs a fill or a stroke";
    return false;
  }
  // At least one pixel, the width of the plain antialiased edge.
  soften_ = std::max(1.f, Num(layer, "soften", 1.f));
  opacity_ = std::clamp(Num(layer, "opacity", 1.f), 0.f, 1.f);
  clip_ = layer.value("clip", false);
  erase_ = layer.value("erase", false);
  return true;
}

// Works out `extent_`, a radius around the centre that holds the shape at any rotation, and
// `vertical_`, its half height as rotated. Bounds and the radial fill use the first, the linear
// fill the second.
void ShapeLayer::FinishBounds() {
  float ext = 0, vert = 0;
  auto rotY = [&](Vector2 v) { return std::fabs(v.x * sin_ + v.y * cos_); };
  switch (kind_) {
    case Kind::Rect:
    case Kind::RoundBox:
    case Kind::Ellipse:
      ext = Length(half_);
      // Half height of the rotated box: half {30, 10} turned by 90 degrees gives 30. For an
      // ellipse this is an upper limit.
      vert = std::fabs(half_.x * sin_) + std::fabs(half_.y * cos_);
      break;
    case Kind::Circle: ext = vert = radius_; break;
    case Kind::Polygon:
      for (Vector2 p : points_) {
        ext = std::max(ext, Length(p));
        vert = std::max(vert, rotY(p));
      }
      break;
    case Kind::Arc: ext = vert = radius_ + width_ * 0.5f; break;
    case Kind::Capsule:
      ext = std::max(Length(a_), Length(b_)) + width_ * 0.5f;
      vert = std::max(rotY(a_), rotY(b_)) + width_ * 0.5f;
      break;
  }
  extent_ = ext + round_;
  // The minimum keeps FillAt from dividing by zero on a flat shape.
  vertical_ = std::max(vert + round_, 0.5f);
}

Rect ShapeLayer::Bounds() const {
  // The margin leaves room for the soft edge, which reaches beyond the outline.
  float r = extent_ + soften_ + 2.f;
  return {center_.x - r, center_.y - r, 2 * r, 2 * r};
}

float ShapeLayer::Distance(Vector2 p) const {
  Vector2 q = p - center_;
  // Turns the point back by the shape's angle, so that each formula below can treat the shape as
  // upright and centred on the origin.
  Vector2 l{q.x * cos_ + q.y * sin_, -q.x * sin_ + q.y * cos_};
  float d = 0;
  switch (kind_) {
    case Kind::Rect: d = BoxDistance(l, half_); break;
    // Measures to a box smaller by the radius, then grows it back, which rounds the corners.
    case Kind::RoundBox: d = BoxDistance(l, {half_.x - radius_, half_.y - radius_}) - radius_; break;
    case Kind::Circle: d = Length(l) - radius_; break;
    case Kind::Ellipse: {
      Vector2 h{std::max(half_.x, 1e-3f), std::max(half_.y, 1e-3f)};
      float k0 = Length({l.x / h.x, l.y / h.y});
      float k1 = Length({l.x / (h.x * h.x), l.y / (h.y * h.y)});
      // An approximation, exact on the outline: the scaled length is divided by its slope to give
      // roughly pixels. At the very centre the slope vanishes, so the shorter half axis is used.
      d = k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(h.x, h.y);
      break;
    }
    case Kind::Polygon: d = PolygonDistance(l, points_); break;
    case Kind::Arc: {
      float span = to_ - from_;
      // Angle past the start of the arc, brought into one turn; the added 4 pi keeps fmod's input
      // positive for usual start angles. For an arc from 30 to 150 degrees, a point at 90 gives
      // 60, within the span of 120.
      float rel = std::fmod(std::atan2(l.y, l.x) - from_ + 4 * kPi, 2 * kPi);
      if (span >= 2 * kPi - 1e-4f || rel <= span) {
        d = std::fabs(Length(l) - radius_) - width_ * 0.5f;
      } else {
        // Beyond the sweep, the nearer end point counts, which gives the arc round ends.
        Vector2 e0{radius_ * std::cos(from_), radius_ * std::sin(from_)};
        Vector2 e1{radius_ * std::cos(to_), radius_ * std::sin(to_)};
        d = std::min(Length(l - e0), Length(l - e1)) - width_ * 0.5f;
      }
      break;
    }
    case Kind::Capsule: d = SegmentDistance(l, a_, b_) - width_ * 0.5f; break;
  }
  // Moves the outline outwards by `round_`, which also rounds outer corners.
  return d - round_;
}

Color ShapeLayer::FillAt(Vector2 p) const {
  switch (fill_) {
    case Fill::Solid: return color0_;
    case Fill::Linear: {
      // Uses the point before it is turned into the shape's space, so the gradient runs from top
      // to bottom even on a rotated shape. With centre 50 and half height 20, y = 30 gives 0, 50
      // gives 0.5 and 70 gives 1.
      float t = std::clamp((p.y - (center_.y - vertical_)) / (2 * vertical_), 0.f, 1.f);
      return Color::Lerp(color0_, color1_, t);
    }
    case Fill::Radial: {
      float t = std::clamp(Length(p - (center_ + focus_)) / std::max(extent_, 0.5f), 0.f, 1.f);
      return Color::Lerp(color0_, color1_, t);
    }
    case Fill::None: break;
  }
  return Color::Clear();
}

// `d` has to be Distance for the same point; taking it as an argument avoids computing it again.
Color ShapeLayer::Shade(Vector2 p, float d) const {
  const float cov = Coverage(d, soften_);
  if (cov <= 0.f) return Color::Clear();
  Color c;
  float alpha;
  if (strokeWidth_ > 0.f) {
    if (fill_ != Fill::None) {
      // The stroke lies inside the outline. With width 3, d = -1 gives 0 and shows the stroke, d =
      // -3 gives an even mix, and d = -5 gives 1 and shows the fill.
      float inner = Coverage(d + strokeWidth_, 1.f);
      c = Color::Lerp(stroke_, FillAt(p), inner);
      alpha = cov * c.a;
    } else {
      c = stroke_;
      // Coverage of the whole shape minus that of its inside leaves just the ring.
      alpha = std::max(0.f, cov - Coverage(d + strokeWidth_, 1.f)) * c.a;
    }
  } else {
    c = FillAt(p);
    alpha = cov * c.a;
  }
  return c.WithAlpha(alpha * opacity_);
}

bool ShapeLayer::ParseFace(const Json& layer, const Frame& frame, const Json& palette, std::vector<ShapeLayer>& out,
                           std::string& error) {
  const Vector2 spriteSize = frame.size;
  Vector2 center = Vec(layer.value("center", Json())).value_or(spriteSize * 0.5f);
  if (auto o = Vec(layer.value("offset", Json()))) center += *o;
  // Width of the face in pixels; the positions and sizes of the parts are fractions of it.
  const float s = Vec(layer.value("size", Json())).value_or(Vector2{spriteSize.x * 0.6f, 0}).x;
  const float rot = Num(layer, "rotate", 0.f);
  const std::string mood = layer.value("mood", "happy");
  const Json pupil = layer.value("eyes", Json("#2B2B3A"));
  const Json ink = layer.value("ink", Json("#2B2B3A"));
  const float cr = std::cos(rot * kDeg), sr = std::sin(rot * kDeg);
  // Places a part relative to the face's centre and turns it with the face. The sprite's own
  // rotation is left out, since Parse applies it to each part.
  auto at = [&](float x, float y) {
    Vector2 v{x * s, y * s};
    return Json::array({center.x + v.x * cr - v.y * sr, center.y + v.x * sr + v.y * cr});
  };
  // The same turn without the centre, for capsule ends, which are offsets from their layer's
  // centre.
  auto rel = [&](float x, float y) {
    Vector2 v{x * s, y * s};
    return Json::array({v.x * cr - v.y * sr, v.x * sr + v.y * cr});
  };
  Json parts = Json::array();
  // Handles the left and right side alike, mirrored by the sign. Parts are added from back to
  // front: eye white, pupil, then highlight.
  for (float side : {-1.f, 1.f}) {
    const float ex = 0.24f * side, ey = -0.02f;
    parts.push_back({{"shape", "ellipse"},
                     {"center", at(ex, ey)},
                     {"size", {0.26f * s, 0.32f * s}},
                     {"rotate", rot},
                     {"fill", "#FFFFFF"},
                     {"stroke", {{"color", ink}, {"width", std::max(1.5f, 0.03f * s)}}}});
    parts.push_back(
        {{"shape", "circle"}, {"center", at(ex + 0.02f, ey + 0.03f)}, {"radius", 0.085f * s}, {"fill", pupil}});
    parts.push_back(
        {{"shape", "circle"}, {"center", at(ex - 0.01f, ey - 0.005f)}, {"radius", 0.03f * s}, {"fill", "#FFFFFF"}});
    if (mood == "happy")
      parts.push_back({{"shape", "ellipse"},
                       {"center", at(0.36f * side, 0.18f)},
                       {"size", {0.16f * s, 0.09f * s}},
                       {"fill", "#FF7A93"},
                       {"opacity", 0.55f},
                       {"soften", std::max(1.f, 0.04f * s)}});
    // The inner end is lower than the outer one, -0.17 against -0.27 with y down, so the brows
    // slope towards the middle.
    if (mood == "angry")
      parts.push_back({{"shape", "capsule"},
                       {"center", at(0, 0)},
                       {"from", rel(0.36f * side, -0.27f)},
                       {"to", rel(0.1f * side, -0.17f)},
                       {"width", 0.065f * s},
                       {"fill", ink}});
  }
  // With "mouth" set to false, nothing is added.
  if (!layer.value("mouth", true)) {
  } else if (mood == "angry") {
    // With y down, 215 to 325 degrees is the top of the circle, a mouth that curves downwards. The
    // face's rotation is added to the angles, as the part has no "rotate".
    parts.push_back({{"shape", "arc"},
                     {"center", at(0, 0.4f)},
                     {"radius", 0.15f * s},
                     {"from", 215 + rot},
                     {"to", 325 + rot},
                     {"width", 0.055f * s},
                     {"fill", ink}});
  } else {
    // The arc from 30 to 150 degrees is the bottom of the circle, a smile; "calm" makes it about
    // half as large.
    const float r = mood == "calm" ? 0.08f : 0.15f;
    parts.push_back({{"shape", "arc"},
                     {"center", at(0, 0.14f)},
                     {"radius", r * s},
                     {"from", 30 + rot},
                     {"to", 150 + rot},
                     {"width", 0.055f * s},
                     {"fill", ink}});
  }
  // None of the parts is a face, so this goes only one level deep. If a part fails, for instance
  // over a bad "ink" colour, the parts before it stay in `out`.
  for (const Json& part : parts)
    if (!Parse(part, frame, palette, out, error)) return false;
  return true;
}

}  // namespace engine
