#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;

// Where a screen-space batch is drawn: by a camera, sorted with that camera's sprites by
// (sorting layer, order), or, without a camera, in the overlay drawn after every camera.
struct ScreenLayer {
  Ref<Camera> camera;
  int sortingLayer = 0;  // SortingLayer::NameToValue
  int sortingOrder = 0;
};

// The render phase: for each enabled camera by depth, clears, then draws the sprite renderers on
// layers in its culling mask together with the screen batches bound to it, sorted by (sorting
// layer, sorting order, creation); then the overlay batches; then presents. Owned by the engine.
class Renderer final : public EngineSystem {
 public:
  // What was drawn last frame, in draw order (tests, tools).
  struct DrawnSprite {
    ObjectId renderer;
    ObjectId camera;
    Rect screenBounds;  // pixels, y down
  };
  using ScreenSource = std::function<void(Renderer&)>;
  using ScreenSourceHandle = std::shared_ptr<ScreenSource>;

  Renderer();
  ~Renderer() override;
  // The current engine's renderer (created on first use).
  static Renderer& Get();

  // Replaces the backend (the null backend by default). Never null.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& Backend() { return *backend_; }

  // A batch drawn this frame at `layer`; fill it any time before the render phase, or from a screen
  // source. The reference is valid until the end of this frame's render phase.
  DrawList& Submit(const ScreenLayer& layer);
  // Called at the start of every render phase to submit batches; stays registered while the
  // returned handle lives.
  [[nodiscard]] ScreenSourceHandle AddScreenSource(ScreenSource source);

  // Saves a PNG of the next frame drawn (before it is presented).
  void RequestScreenshot(std::string path);
  // Result of the last requested screenshot: true once written.
  bool LastScreenshotWritten() const { return lastScreenshotOk_; }

  // A headless run draws only the frames something sees: a requested screenshot, or a backend
  // with pixels. Other frames still run the screen sources (canvas layout feeds presses) but
  // project no sprite, so LastFrame() and ScreenQuadsLastFrame() are empty on them.
  void SetHeadless(bool headless) { headless_ = headless; }
  bool Headless() const { return headless_; }
  // False on a headless frame nothing sees: screen sources may skip what only the drawing reads.
  bool DrawsThisFrame() const;

  const std::vector<DrawnSprite>& LastFrame() const { return lastFrame_; }
  int ScreenQuadsLastFrame() const { return screenQuadsLastFrame_; }

  void Render() override;

  // Called by SpriteRenderer when it is made and enabled, and by Camera when it becomes enabled.
  void Track(SpriteRenderer* renderer);
  void Track(Camera* camera);
  // By depth, then creation. Valid until the next call.
  const std::vector<Camera*>& EnabledCameras();

 private:
  struct Batch {
    ScreenLayer layer;
    DrawList list;
    std::uint64_t sequence;
  };
  struct Impl;
  void RunScreenSources();
  void DrawCamera(Camera& camera);
  void DrawOverlay();
  void FinishFrame();

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<Impl> impl_;
  std::uint64_t serial_ = 0;  // tells this renderer's tracked sprites from another engine's
  // This frame's batches are the first batchCount_; the rest keep their storage for later frames.
  // Held by pointer so Submit's references stay put.
  std::vector<std::unique_ptr<Batch>> batches_;
  std::size_t batchCount_ = 0;
  std::vector<const Batch*> batchOrder_;
  std::vector<Camera*> enabledCameras_;
  std::vector<std::weak_ptr<ScreenSource>> sources_;
  std::vector<DrawnSprite> lastFrame_;
  int screenQuadsLastFrame_ = 0;
  std::string screenshotPath_;
  bool lastScreenshotOk_ = false;
  bool headless_ = false;
};

}  // namespace engine
