#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace engine {

// Orthographic camera looking down -z from its transform's position (rotation is ignored: the
// game never turns its cameras). Screen points are pixels with y down, like Input::MousePosition;
// their z is the distance in front of the camera.
class Camera final : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera();

  // The enabled camera tagged "MainCamera" (lowest depth first), else the lowest-depth enabled
  // camera; null when there is none. Valid within the current call.
  static Camera* Main();
  // Enabled cameras in draw order (depth, then creation).
  static std::vector<Camera*> AllCameras();

  float OrthographicSize() const { return orthographicSize_; }  // half the visible height, world units
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  ClearFlags GetClearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  std::uint32_t CullingMask() const { return cullingMask_; }  // bit per layer (Layers::GetMask)
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  float Depth() const { return depth_; }  // higher draws later (on top)
  void SetDepth(float depth) { depth_ = depth; }

  float Aspect() const;  // screen width / height
  Vector2 PixelSize() const;
  float PixelsPerUnit() const;  // screen pixels per world unit
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
  // Visible world rectangle (x, y = bottom-left).
  Rect WorldRect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Viewport: 0..1 from the bottom-left, like the design's engine.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  std::uint64_t CreationSerial() const { return serial_; }

  // Fields: "orthographicSize", "backgroundColor", "clearFlags" ("SolidColor" | "Depth" | "Nothing"),
  // "cullingMask" (number, layer names, "Everything" or "Nothing"), "cullingMaskExclude" (layer
  // names taken out of the mask), "depth".
  void Deserialize(const Json& fields, PrefabContext& context);

  void OnEnable() override;

 private:
  float orthographicSize_ = 5.f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.f};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  float depth_ = 0.f;
  std::uint64_t serial_;
};

}  // namespace engine
