/*
 * Converts points between world units, screen pixels and viewport fractions for an orthographic
 * view, and reads the view's settings from prefab JSON. The conversions derive from the
 * transform's position, orthographicSize_ (half the visible height) and the current screen size;
 * nothing is cached, so a resize or move shows in the next call. Enabling registers the camera
 * with the Renderer, whose list then answers Main and AllCameras.
 */
#include "engine/render/Camera.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>

namespace engine {
namespace {
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

constexpr std::array<EnumName<Camera::ClearFlags>, 3> kClearFlags = {{{"SolidColor", Camera::ClearFlags::SolidColor},
                                                                      {"Depth", Camera::ClearFlags::Depth},
                                                                      {"Nothing", Camera::ClearFlags::Nothing}}};

std::optional<std::uint32_t> MaskFromJson(const Json& v, PrefabContext& ctx) {
  // Bits are kept as they are, so -1 becomes 0xFFFFFFFF, every layer.
  if (v.is_number_integer()) return static_cast<std::uint32_t>(v.get<std::int64_t>());
  if (v.is_string()) {
    if (v == "Everything") return Layers::kAll;
    if (v == "Nothing") return 0u;
  }
  // No value means a wrong type, which is distinct from a valid mask of 0; a lone layer name
  // outside an array ends here too.
  if (!v.is_array()) return std::nullopt;
  std::uint32_t mask = 0;
  for (const auto& name : v) {
    int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0) {
      ctx.Warn("unknown layer in a culling mask: " + name.dump());
      continue;
    }
    // Layers 0 and 3 give 1 | 8 = 9; an unknown name is skipped without losing the others.
    mask |= 1u << layer;
  }
  return mask;
}
}  // namespace

Camera::Camera() : serial_(NextSerial()) {}

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  const auto& cameras = Renderer::Get().EnabledCameras();
  // The first tagged camera in the Renderer's order wins, else the first enabled one.
  for (Camera* c : cameras)
    if (c->gameObject()->Tag() == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllCameras() {
  if (!Engine::HasCurrent()) return {};
  return Renderer::Get().EnabledCameras();
}

void Camera::OnEnable() {
  if (Engine::HasCurrent()) Renderer::Get().Track(this);
}

Vector2 Camera::PixelSize() const { return Input::ScreenSize(); }

float Camera::Aspect() const {
  Vector2 s = PixelSize();
  return s.y > 0 ? s.x / s.y : 1.f;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or flipping the view.
  float size = std::max(orthographicSize_, 1e-4f);
  return PixelSize().y / (2.f * size);
}

Rect Camera::WorldRect() const {
  Vector3 p = transform()->Position();
  float h = orthographicSize_ * 2.f, w = h * Aspect();
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 cam = transform()->Position();
  Vector2 size = PixelSize();
  float ppu = PixelsPerUnit();
  // Screen y grows downward, hence the subtraction. At 1920x1080 with size 5 a unit is 108 pixels,
  // so (1, 1) seen from the origin lands on (1068, 432).
  return {(world.x - cam.x) * ppu + size.x * 0.5f, size.y * 0.5f - (world.y - cam.y) * ppu, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 cam = transform()->Position();
  Vector2 size = PixelSize();
  float ppu = PixelsPerUnit();
  return {cam.x + (screen.x - size.x * 0.5f) / ppu, cam.y + (size.y * 0.5f - screen.y) / ppu, cam.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Rect r = WorldRect();
  // Viewport y grows upward from the rect's lowest corner, so nothing is flipped here.
  return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, world.z - transform()->Position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Rect r = WorldRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, transform()->Position().z + viewport.z};
}

void Camera::Deserialize(const Json& fields, PrefabContext& context) {
  context.Read(fields, "orthographicSize", orthographicSize_);
  context.Read(fields, "backgroundColor", backgroundColor_);
  context.ReadEnum(fields, "clearFlags", clearFlags_, std::span<const EnumName<ClearFlags>>(kClearFlags));
  context.Read(fields, "depth", depth_);
  if (auto it = fields.find("cullingMask"); it != fields.end()) {
    if (auto mask = MaskFromJson(*it, context)) {
      cullingMask_ = *mask;
    } else {
      context.Warn("cullingMask has the wrong type: " + it->dump());
    }
  }
  // Must follow cullingMask, since it clears bits from the result: 15 excluding 2 leaves 13.
  if (auto it = fields.find("cullingMaskExclude"); it != fields.end())
    if (auto mask = MaskFromJson(*it, context)) cullingMask_ &= ~*mask;
}

}  // namespace engine
