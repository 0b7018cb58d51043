#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class RectTransform;

// The root of a UI tree. Screen-space canvases size their rectangle to the screen (divided by the
// scaler's factor); world-space ones keep their authored rectangle and sit among the sprites.
// A canvas below another one is part of it, unless it overrides the sorting.
class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  Canvas();

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a camera or world canvas; a camera canvas without one draws as an overlay and a
  // world canvas without one uses the main camera.
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int SortingLayerValue() const { return sortingLayerValue_; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  // World distance in front of the camera of a camera canvas.
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }

  // Whether UI raycasts (presses, IsPointerOverUI) see this canvas; screen-space canvases do by
  // default, world-space ones (labels among the sprites) only when set.
  bool ReceivesRaycasts() const;
  void SetReceivesRaycasts(bool on) { raycasts_ = on; }

  // True for a canvas drawn on its own: no canvas above it, or it overrides the sorting.
  bool IsRootCanvas() const;
  // The canvas that draws this one (itself when root).
  Canvas* RootCanvas() const;
  RectTransform* GetRectTransform() const;
  // The camera that maps this canvas to the screen; null for overlays.
  Camera* EffectiveCamera() const;
  // Screen pixels per canvas unit (the scaler's factor on screen-space canvases).
  float ScaleFactor() const;
  // Screen pixels per unit of this canvas's world space (1 for overlays).
  float WorldPixelsPerUnit() const;
  // Screen pixels per canvas unit at the canvas root, for rasterising text sharply.
  float PixelsPerCanvasUnit() const;

  // Screen pixels (y down) of a world point of this canvas.
  Vector2 WorldToScreen(Vector3 world) const;
  // The world point under a screen pixel, on the plane z = `planeZ`.
  Vector3 ScreenToWorld(Vector2 screen, float planeZ) const;

  // Fits a screen-space root to the screen; nothing for world canvases or nested ones.
  void UpdateRootPlacement();
  std::uint64_t CreationSerial() const { return serial_; }

  // Fields: "renderMode" ("ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace"),
  // "worldCamera" ("@id" of a camera), "sortingOrder", "sortingLayer" (name), "overrideSorting",
  // "planeDistance", "raycasts".
  void Deserialize(const Json& fields, PrefabContext& context);

  void Awake() override;
  void OnEnable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  int sortingLayerValue_ = 0;
  bool overrideSorting_ = false;
  float planeDistance_ = 100.f;
  std::optional<bool> raycasts_;
  std::uint64_t serial_;
};

}  // namespace engine
