/*
 * Finds which canvas governs a UI tree, fits screen-space canvases to the screen and converts
 * between world and screen points. Two walks up the parents serve different needs: RootCanvas
 * stops at a canvas that overrides sorting and decides on raycasts, while TopCanvas goes on to the
 * outermost one, which supplies camera and scale. UpdateRootPlacement writes the rectangle, scale
 * and position of an outermost screen-space canvas, and runs on enabling and whenever the render
 * mode or camera is set.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

constexpr std::array<EnumName<Canvas::RenderMode>, 3> kRenderModes = {
    {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
     {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
     {"WorldSpace", Canvas::RenderMode::WorldSpace}}};

// Starts at the parent, so it never returns the canvas itself, and passes over disabled canvases
// to the next enabled one.
const Canvas* CanvasAbove(const Canvas& canvas) {
  const GameObject* go = canvas.gameObject();
  for (const GameObject* o = go ? go->Parent() : nullptr; o; o = o->Parent())
    if (const auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

// Ignores overrideSorting_, so a nested canvas with its own sorting still shares the outermost
// camera and scale.
const Canvas& TopCanvas(const Canvas& canvas) {
  const Canvas* top = &canvas;
  while (const Canvas* above = CanvasAbove(*top)) top = above;
  return *top;
}

// Compares squared lengths: vectors less than 1e-5 apart count as equal.
bool NearlyEqual(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
}  // namespace

Canvas::Canvas() : serial_(NextSerial()) {}

void Canvas::Awake() {
  GameObject* go = gameObject();
  // GetRectTransform gives null for a plain transform, and UpdateRootPlacement then does nothing.
  if (go && !dynamic_cast<RectTransform*>(go->transform())) go->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (!Engine::HasCurrent()) return;
  CanvasSystem::Get().Track(this);
  UpdateRootPlacement();
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateRootPlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  UpdateRootPlacement();
}

void Canvas::SetSortingLayerName(std::string name) {
  // The value has to be looked up before the name is moved away.
  sortingLayerValue_ = SortingLayer::NameToValue(name);
  sortingLayerName_ = std::move(name);
}

bool Canvas::ReceivesRaycasts() const {
  const Canvas* root = RootCanvas();
  // An explicit setting wins over the render mode's default. Both are read from the root, so the
  // setting of a nested canvas has no effect unless it overrides sorting.
  return root->raycasts_.value_or(root->renderMode_ != RenderMode::WorldSpace);
}

bool Canvas::IsRootCanvas() const { return overrideSorting_ || CanvasAbove(*this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
  // CanvasAbove cannot be null inside the loop, since a canvas with none above it is already a
  // root.
  const Canvas* c = this;
  while (!c->IsRootCanvas()) c = CanvasAbove(*c);
  return const_cast<Canvas*>(c);
}

RectTransform* Canvas::GetRectTransform() const {
  return gameObject() ? detail::ComponentCast<RectTransform>(gameObject()->transform()) : nullptr;
}

Camera* Canvas::EffectiveCamera() const {
  const Canvas& top = TopCanvas(*this);
  switch (top.renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return top.worldCamera_.Get();
    case RenderMode::WorldSpace: return top.worldCamera_ ? top.worldCamera_.Get() : Camera::Main();
  }
  return nullptr;
}

float Canvas::ScaleFactor() const {
  const Canvas& top = TopCanvas(*this);
  if (top.renderMode_ == RenderMode::WorldSpace) return 1.f;
  const auto* scaler = top.gameObject() ? top.gameObject()->GetComponent<CanvasScaler>() : nullptr;
  if (!scaler || !scaler->Enabled()) return 1.f;
  return scaler->ComputeScaleFactor(Input::ScreenSize());
}

float Canvas::WorldPixelsPerUnit() const {
  const Camera* camera = EffectiveCamera();
  return camera ? camera->PixelsPerUnit() : 1.f;
}

float Canvas::PixelsPerCanvasUnit() const {
  const Canvas& top = TopCanvas(*this);
  const RectTransform* rt = top.GetRectTransform();
  const float scale = rt ? std::fabs(rt->LossyScale().y) : 1.f;
  // For an unparented camera canvas at 100 pixels per unit and a scaler factor of 2, the root
  // scale is 0.02 and the result 100 * 0.02 = 2, the same as for an overlay. The lower bound keeps
  // the result positive when the scale is zero.
  return std::max(WorldPixelsPerUnit() * scale, 1e-4f);
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (const Camera* camera = EffectiveCamera()) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Without a camera, world units are pixels with y up, so y is flipped: on a screen 1080 high,
  // world y 1000 becomes 80. ScreenToWorld flips it back the same way.
  return {world.x, Input::ScreenSize().y - world.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen, float planeZ) const {
  if (const Camera* camera = EffectiveCamera()) {
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return {w.x, w.y, planeZ};
  }
  return {screen.x, Input::ScreenSize().y - screen.y, planeZ};
}

void Canvas::UpdateRootPlacement() {
  // Tests for a canvas above rather than IsRootCanvas, so a nested canvas that overrides sorting
  // keeps its own rectangle.
  if (renderMode_ == RenderMode::WorldSpace || CanvasAbove(*this)) return;
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Vector2 screen = Input::ScreenSize();
  // This canvas is its own top, so ScaleFactor() and EffectiveCamera() reduce to its own fields
  // without walking its parents twice more (it runs for every root twice a frame).
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  const float factor = scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : 1.f;
  Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.f};
  float scale = factor;
  if (const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr) {
    const Vector3 eye = camera->transform()->Position();
    position = {eye.x, eye.y, eye.z + planeDistance_};
    // Dividing by pixels per unit turns pixels into world units. A 1920x1080 screen with factor 2
    // gives a 960x540 rectangle; at 100 pixels per unit the scale is 0.02, so it spans 19.2x10.8
    // units, again 1920x1080 pixels.
    scale = factor / std::max(camera->PixelsPerUnit(), 1e-4f);
  }
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({screen.x / factor, screen.y / factor});
  // Scale, rotation and position are written only when they differ, so the frequent runs leave a
  // canvas already in place alone.
  if (!NearlyEqual(rt->LocalScale(), {scale, scale, 1.f})) rt->SetLocalScale({scale, scale, 1.f});
  if (const Quaternion r = rt->Rotation(); r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1)
    rt->SetRotation(Quaternion::Identity());
  if (!NearlyEqual(rt->Position(), position)) rt->SetPosition(position);
}

void Canvas::Deserialize(const Json& fields, PrefabContext& context) {
  context.ReadEnum(fields, "renderMode", renderMode_, std::span<const EnumName<RenderMode>>(kRenderModes));
  context.Read(fields, "worldCamera", worldCamera_);
  context.Read(fields, "sortingOrder", sortingOrder_);
  // Goes through the setter so that the layer's sorting value changes along with its name.
  if (std::string layer; context.Read(fields, "sortingLayer", layer)) SetSortingLayerName(std::move(layer));
  context.Read(fields, "overrideSorting", overrideSorting_);
  context.Read(fields, "planeDistance", planeDistance_);
  // Stays unset when the field is absent, which leaves the choice to the render mode in
  // ReceivesRaycasts.
  if (bool on = false; context.Read(fields, "raycasts", on)) raycasts_ = on;
}

}  // namespace engine
