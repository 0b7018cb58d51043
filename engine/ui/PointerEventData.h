#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

// One pointer gesture as the event system routes it. Positions are screen pixels, y down.
struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;                   // since the previous event of this gesture
  Ref<GameObject> pointerCurrent;  // the topmost raycast target under the pointer
  Ref<GameObject> pointerPress;    // the object that took the press
  bool dragging = false;
};

// Interfaces a component implements to receive UI pointer events. The event system sends each to
// the first object up the hierarchy from the hit that has an enabled handler, and to every such
// handler on that object. A class that also keeps Component::OnPointerDown (presses on colliders)
// should add `using Component::OnPointerDown;`.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Press and release on the same object, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
