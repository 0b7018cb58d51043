#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGraphics.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {

class Canvas;
class DrawList;
class GameObject;

// Keeps the canvases of the current engine: fits screen-space roots to the screen, runs the layout
// pass once per frame, and draws every root canvas into the renderer's screen batches (overlays
// after the cameras; camera and world canvases with their camera's sprites).
class CanvasSystem final : public EngineSystem {
 public:
  // The current engine's (created on first use).
  static CanvasSystem& Get();

  // Called by a canvas when it becomes enabled.
  void Track(Canvas* canvas);
  // Enabled root canvases, the first drawn first. Valid until the next call.
  const std::vector<Canvas*>& RootCanvasesInDrawOrder();
  // Fits the screen-space roots to the current screen size.
  void PlaceRoots();
  // Placement and the layout pass, once per frame however often it is asked for.
  void PrepareFrame();
  // One canvas into a draw list (the renderer's batch, or a test's).
  static void DrawCanvas(const Canvas& canvas, DrawList& list);

  void SampleInput() override { PlaceRoots(); }
  void Render() override { PrepareFrame(); }

 private:
  // Every enabled root; those placement changes (the screen-space ones); or those placement and the
  // layout pass change: those and the roots holding a fitter or a group. The others' placement and
  // pass do nothing.
  enum class RootSet { All, Placed, Prepared };
  const std::vector<Canvas*>& Roots(RootSet set);
  void Submit(Renderer& renderer);
  void EnsureSource();
  static void DrawEntries(const Canvas& canvas, const std::vector<CanvasGraphics::Entry>& entries, DrawList& list);

  std::vector<Ref<Canvas>> canvases_;
  Renderer::ScreenSourceHandle source_;
  std::int64_t preparedFrame_ = -1;
  // Kept for their storage, so a frame allocates nothing.
  std::vector<Canvas*> order_;
  std::vector<std::tuple<int, float, int, int, std::uint64_t>> orderKeys_;  // of order_, by place
  std::vector<Canvas*> drawing_;
  std::vector<CanvasGraphics::Entry> entries_;
  std::vector<const GameObject*> layoutBranches_;  // LayoutRebuilder::CollectBranches, this frame
};

}  // namespace engine
