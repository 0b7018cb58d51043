/*
 * Draws a JSON sprite description into an 8-bit image with straight (not premultiplied) alpha.
 * Rasterize checks the fields, parses the layers, then composites them in list order onto one
 * float canvas whose colours stay premultiplied throughout. ToImage divides the alpha back out and
 * lets BleedColour fill in the colour of transparent pixels. A description refused on the way
 * returns nullopt with `error` set, before any canvas is allocated.
 */
#include "engine/render/SpriteRasterizer.h"

#include "engine/render/ShapeLayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// Limits the unturned design size; a turned canvas may be larger: 2048 x 2048 at 45 degrees needs
// 2897 each way.
constexpr int kMaxSide = 2048;

// Premultiplied float pixels while compositing.
struct Canvas {
  int w, h;
  std::vector<float> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_ * 4, 0.f) {}
  float* At(int x, int y) { return px.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

// Samples each pixel at its centre and blends source-over: alpha 0.5 over 0.5 gives 0.5 + 0.5 *
// 0.5 = 0.75. Bounds are rounded outwards, then cut to the canvas, so a layer hanging over the
// edge writes nothing outside it.
void Composite(Canvas& canvas, const ShapeLayer& layer) {
  Rect b = layer.Bounds();
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x))), y0 = std::max(0, static_cast<int>(std::floor(b.y)));
  const int x1 = std::min(canvas.w, static_cast<int>(std::ceil(b.x + b.width)));
  const int y1 = std::min(canvas.h, static_cast<int>(std::ceil(b.y + b.height)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      Color c = layer.Shade(p, layer.Distance(p));
      float* d = canvas.At(x, y);
      float a = c.a;
      // Clipping scales by the alpha gathered so far, so a clipping layer over an empty canvas
      // draws nothing.
      if (layer.ClipsToBelow()) a *= d[3];
      if (a <= 0.f) continue;
      const float keep = 1.f - a;
      // Colour is scaled along with alpha to keep the pixel premultiplied.
      if (layer.Erases()) {
        for (int k = 0; k < 4; ++k) d[k] *= keep;
        continue;
      }
      d[0] = c.r * a + d[0] * keep;
      d[1] = c.g * a + d[1] * keep;
      d[2] = c.b * a + d[2] * keep;
      d[3] = a + d[3] * keep;
    }
  }
}

// Transparent pixels take the colour of their opaque neighbours, so linear filtering at the
// edges blends towards the sprite's own colour instead of black.
void BleedColour(Image& img) {
  for (int pass = 0; pass < 2; ++pass) {
    // Reads come from a copy, so a pixel filled in this pass cannot feed its neighbours until the
    // next; the second pass also accepts transparent neighbours that have colour, which widens the
    // rim to two pixels.
    Image src = img;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (src.Pixel(x, y)[3] != 0) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            const std::uint8_t* q = src.Pixel(nx, ny);
            if (q[3] == 0 && !(pass > 0 && (q[0] | q[1] | q[2]))) continue;
            for (int k = 0; k < 3; ++k) sum[k] += q[k];
            ++n;
          }
        if (n == 0) continue;
        std::uint8_t* p = img.Pixel(x, y);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(sum[k] / n);
      }
    }
  }
}

Image ToImage(Canvas& canvas) {
  Image img(canvas.w, canvas.h);
  for (int y = 0; y < canvas.h; ++y)
    for (int x = 0; x < canvas.w; ++x) {
      const float* s = canvas.At(x, y);
      std::uint8_t* d = img.Pixel(x, y);
      const float a = std::clamp(s[3], 0.f, 1.f);
      // Stored 0.25 at alpha 0.5 is colour 0.5, written as 128. The test on `a` avoids dividing by
      // zero.
      for (int k = 0; k < 3; ++k)
        d[k] = a > 0 ? static_cast<std::uint8_t>(std::clamp(s[k] / a, 0.f, 1.f) * 255.f + 0.5f) : 0;
      d[3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
    }
  BleedColour(img);
  return img;
}

bool ReadPair(const Json& v, float& a, float& b) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  a = v[0].get<float>();
  b = v[1].get<float>();
  return true;
}
}  // namespace

std::optional<SpriteRasterizer::Result> SpriteRasterizer::Rasterize(const Json& sprite, const Json& palette,
                                                                    float defaultPpu, std::string& error) {
  float w = 0, h = 0;
  if (!ReadPair(sprite.value("size", Json()), w, h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    error = "size must be [w, h] in 1.." + std::to_string(kMaxSide);
    return std::nullopt;
  }
  Result r;
  r.pixelsPerUnit = sprite.value("ppu", defaultPpu);
  if (auto it = sprite.find("pivot"); it != sprite.end() && !ReadPair(*it, r.pivot.x, r.pivot.y)) {
    error = "pivot must be [x, y]";
    return std::nullopt;
  }
  if (auto it = sprite.find("border"); it != sprite.end()) {
    if (!it->is_array() || it->size() != 4) {
      error = "border must be [left, bottom, right, top]";
      return std::nullopt;
    }
    r.border = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  }
  // A turned sprite gets a canvas that holds its turned design frame.
  ShapeLayer::Frame frame{{std::round(w), std::round(h)}, {}, sprite.value("rotate", 0.f)};
  const float rad = frame.rotation * 3.14159265f / 180.f;
  // The box around the turned frame: 100 x 50 at 90 degrees needs 50 x 100.
  const float cw = std::fabs(frame.size.x * std::cos(rad)) + std::fabs(frame.size.y * std::sin(rad));
  const float ch = std::fabs(frame.size.x * std::sin(rad)) + std::fabs(frame.size.y * std::cos(rad));
  // sin and cos leave tiny errors, so a side meant to be 50 may come out just above it; the small
  // subtraction stops ceil from adding a pixel.
  const Vector2 canvasSize{std::ceil(cw - 1e-3f), std::ceil(ch - 1e-3f)};
  // May be negative: for that example it is (-25, 25), which keeps both centres together.
  frame.origin = (canvasSize - frame.size) * 0.5f;
  std::vector<ShapeLayer> layers;
  const Json& list = sprite.value("layers", Json::array());
  if (!list.is_array() || list.empty()) {
    error = "no layers";
    return std::nullopt;
  }
  for (const Json& layer : list)
    if (!ShapeLayer::Parse(layer, frame, palette, layers, error)) return std::nullopt;
  Canvas canvas(static_cast<int>(canvasSize.x), static_cast<int>(canvasSize.y));
  for (const ShapeLayer& layer : layers) Composite(canvas, layer);
  r.image = ToImage(canvas);
  return r;
}

}  // namespace engine
