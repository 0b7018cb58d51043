#include "engine/ui/CanvasSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {
// The camera of a canvas with no canvas above it: EffectiveCamera without walking the parents again.
const Camera* TopCamera(const Canvas& c) {
  switch (c.GetRenderMode()) {
    case Canvas::RenderMode::ScreenSpaceOverlay: return nullptr;
    case Canvas::RenderMode::ScreenSpaceCamera: return c.WorldCamera();
    case Canvas::RenderMode::WorldSpace: return c.WorldCamera() ? c.WorldCamera() : Camera::Main();
  }
  return nullptr;
}

// Overlays after every camera; then camera depth, sorting layer, order, creation. A root that does
// not override the sorting has no canvas above it, so it is its own top.
auto DrawKey(const Canvas& c) {
  const Camera* camera = c.OverrideSorting() ? c.EffectiveCamera() : TopCamera(c);
  return std::make_tuple(camera ? 0 : 1, camera ? camera->Depth() : 0.f, c.SortingLayerValue(), c.SortingOrder(),
                         c.CreationSerial());
}
}  // namespace

CanvasSystem& CanvasSystem::Get() { return Engine::Current().GetOrAddSystem<CanvasSystem>(); }

void CanvasSystem::Track(Canvas* canvas) {
  EnsureSource();
  Engine::Current().GetOrAddSystem<EventSystem>();
  for (const auto& ref : canvases_)
    if (ref == canvas) return;
  canvases_.emplace_back(canvas);
}

void CanvasSystem::EnsureSource() {
  if (source_) return;
  source_ = Renderer::Get().AddScreenSource([this](Renderer& renderer) { Submit(renderer); });
}

const std::vector<Canvas*>& CanvasSystem::RootCanvasesInDrawOrder() { return Roots(RootSet::All); }

const std::vector<Canvas*>& CanvasSystem::Roots(RootSet set) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*>& out = order_;
  out.clear();
  for (const auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c->IsActiveAndEnabled()) continue;
    // A world canvas is never placed; it matters to the frame's pass only when it holds layout.
    if (set != RootSet::All && c->GetRenderMode() == Canvas::RenderMode::WorldSpace &&
        (set == RootSet::Placed || !LayoutRebuilder::InBranches(*c->gameObject(), layoutBranches_)))
      continue;
    if (c->IsRootCanvas()) out.push_back(c);
  }
  // Stable, like std::stable_sort, without its buffer: an insertion sort over the few roots. Each
  // key is taken once. A subset sorted so keeps the order the roots have among all of them.
  orderKeys_.clear();
  for (Canvas* c : out) orderKeys_.push_back(DrawKey(*c));
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    const auto key = orderKeys_[i];
    std::size_t j = i;
    for (; j > 0 && key < orderKeys_[j - 1]; --j) {
      out[j] = out[j - 1];
      orderKeys_[j] = orderKeys_[j - 1];
    }
    out[j] = c;
    orderKeys_[j] = key;
  }
  return out;
}

void CanvasSystem::PlaceRoots() {
  for (Canvas* c : Roots(RootSet::Placed)) c->UpdateRootPlacement();
}

void CanvasSystem::PrepareFrame() {
  if (preparedFrame_ == Time::FrameCount()) return;
  preparedFrame_ = Time::FrameCount();
  LayoutRebuilder::CollectBranches(layoutBranches_);
  // A copy: the layout pass runs components' own code, which may ask for the order again.
  const auto& order = Roots(RootSet::Prepared);
  drawing_.assign(order.begin(), order.end());
  for (Canvas* c : drawing_) {
    c->UpdateRootPlacement();
    LayoutRebuilder::Rebuild(*c->gameObject(), layoutBranches_);
  }
}

void CanvasSystem::DrawCanvas(const Canvas& canvas, DrawList& list) {
  DrawEntries(canvas, CanvasGraphics::Collect(canvas), list);
}

void CanvasSystem::DrawEntries(const Canvas& canvas, const std::vector<CanvasGraphics::Entry>& entries,
                               DrawList& list) {
  Graphic::DrawContext context;
  context.canvas = &canvas;
  context.pixelsPerUnit = canvas.PixelsPerCanvasUnit();
  // Texts first, all together: a screen shown for the first time rasterises its labels on several
  // threads instead of one by one inside their draws.
  static std::vector<Text*> texts;
  texts.clear();
  for (const CanvasGraphics::Entry& e : entries)
    if (!e.clip || (e.clip->width > 0 && e.clip->height > 0))
      if (auto* text = dynamic_cast<Text*>(e.graphic)) texts.push_back(text);
  Text::PrepareRasters(texts, context.pixelsPerUnit);
  for (const CanvasGraphics::Entry& e : entries) {
    context.alpha = e.alpha;
    if (e.clip) {
      if (e.clip->width <= 0 || e.clip->height <= 0) continue;
      list.PushClip(*e.clip);
    }
    e.graphic->Draw(context, list);
    if (e.clip) list.PopClip();
  }
}

void CanvasSystem::Submit(Renderer& renderer) {
  PrepareFrame();
  if (renderer.Backend().IsNull()) return;
  // A copy: drawing runs graphics' own code, which may ask for the order again.
  const auto& order = RootCanvasesInDrawOrder();
  drawing_.assign(order.begin(), order.end());
  for (Canvas* c : drawing_) {
    ScreenLayer layer;
    layer.camera = c->EffectiveCamera();
    layer.sortingLayer = c->SortingLayerValue();
    layer.sortingOrder = c->SortingOrder();
    CanvasGraphics::Collect(*c, entries_);
    DrawEntries(*c, entries_, renderer.Submit(layer));
  }
}

}  // namespace engine
