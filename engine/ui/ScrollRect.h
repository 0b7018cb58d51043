#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Drags its content inside the viewport with the pointer, along the enabled axes, clamped so the
// content never leaves a gap (content smaller than the viewport stays where its pivot puts it).
// After a release the content glides on and slows down when inertia is on.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Event<Vector2> onValueChanged;  // the normalised position after each move

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible area; this object's rectangle when unset.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the speed kept after one second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // 0..1 per axis: (0, 0) shows the content's bottom-left, (0, 1) its top-left.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

  // Fields: "content", "viewport" ("@id" of rectangles), "horizontal", "vertical", "movementType"
  // ("Unrestricted" | "Clamped"), "inertia", "decelerationRate".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  struct Bounds {
    Vector2 min, max;
  };
  Bounds ViewBounds() const;
  // The content's rectangle in the viewport's space, grown around its pivot to at least the view.
  Bounds ContentBounds() const;
  Vector2 ClampOffset(Vector2 delta) const;
  bool PointerInContentParent(Vector2 screen, Vector2& out) const;
  void MoveContent(Vector2 anchoredPosition);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 previousPosition_{};
};

}  // namespace engine
