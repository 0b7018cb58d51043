/*
 * Shared groundwork for drawable UI components: finding the rectangle and canvas, hit testing, and
 * turning local geometry and colour into what is drawn. Lookups go through the game object on each
 * call and are not stored here, so they follow changes in the hierarchy.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::GetCanvas() const {
  // Starts at this object, so a canvas beside the graphic counts; a disabled one is passed over
  // and the walk goes on upwards.
  for (const GameObject* o = gameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

bool Graphic::HitTest(Vector2 localPoint) const {
  const RectTransform* rt = GetRectTransform();
  return rt && rt->GetRect().Contains(localPoint);
}

void Graphic::EnsureRectTransform() {
  GameObject* go = gameObject();
  // Adds one only when the transform is not already a RectTransform, so repeated calls change
  // nothing.
  if (go && !dynamic_cast<RectTransform*>(go->transform())) go->AddComponent<RectTransform>();
}

Color Graphic::DrawColor(const DrawContext& context) const {
  // Works on a copy: the authored colour and the tint stay as set, and the group alpha scales only
  // the result.
  Color c = color_ * tint_;
  c.a *= context.alpha;
  return c;
}

std::array<Vector2, 4> Graphic::ScreenCorners(const DrawContext& context, Rect local) const {
  const RectTransform* rt = GetRectTransform();
  auto toScreen = [&](float x, float y) {
    // Without a RectTransform the local point is taken as a world point, and without a canvas
    // world x and y are used as screen pixels.
    Vector3 world = rt ? rt->TransformPoint({x, y, 0}) : Vector3{x, y, 0};
    return context.canvas ? context.canvas->WorldToScreen(world) : Vector2{world.x, world.y};
  };
  // Local y points up, so the top corners are the ones at y + height.
  return {toScreen(local.x, local.y + local.height), toScreen(local.x + local.width, local.y + local.height),
          toScreen(local.x + local.width, local.y), toScreen(local.x, local.y)};
}

void Graphic::ReadGraphicFields(const Json& fields, PrefabContext& context) {
  context.Read(fields, "color", color_);
  context.Read(fields, "raycastTarget", raycastTarget_);
}

}  // namespace engine
