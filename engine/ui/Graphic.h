#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <array>

namespace engine {

class Canvas;
class DrawList;
class RectTransform;

// Something a canvas draws and the event system can hit: images and texts.
class Graphic : public Component {
 public:
  struct DrawContext {
    const Canvas* canvas = nullptr;  // maps world points to the screen
    float alpha = 1.f;               // the canvas groups above, multiplied
    float pixelsPerUnit = 1.f;       // screen pixels per canvas unit at the canvas root
  };

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Receives UI raycasts (and so blocks what lies below it).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplies the colour while drawing; button transitions use it so the authored colour stays.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  RectTransform* GetRectTransform() const;
  // The nearest enabled canvas at or above this object; null outside a canvas.
  Canvas* GetCanvas() const;

  virtual void Draw(const DrawContext& context, DrawList& list) = 0;
  // Whether a point in local space hits this graphic; the rectangle by default.
  virtual bool HitTest(Vector2 localPoint) const;

  void Awake() override { EnsureRectTransform(); }

 protected:
  void EnsureRectTransform();
  Color DrawColor(const DrawContext& context) const;
  // Screen pixels of a local rectangle's top-left, top-right, bottom-right and bottom-left corners.
  std::array<Vector2, 4> ScreenCorners(const DrawContext& context, Rect local) const;
  // "color", "raycastTarget".
  void ReadGraphicFields(const Json& fields, PrefabContext& context);

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
