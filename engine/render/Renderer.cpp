/*
 * Turns the scene's sprites and the frame's submitted batches into ordered runs of textured quads
 * for a backend. Render first runs the screen sources, which may still submit batches, then
 * collects and sorts the sprites once. Each enabled camera merges that sorted list with its own
 * batches, and batches without a camera are drawn on top at the end. Quads wait in one shared list
 * that is sent whenever the clip changes, so the order of emission is the order of drawing.
 * Batches, quads and sort lists keep their storage between frames, and FinishFrame hands the
 * batches back for reuse.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

namespace engine {
namespace {
// Generation goes in the high 32 bits and slot in the low ones: generation 2, slot 5 gives
// 0x200000005. Two ids that share a slot but differ in generation therefore get different keys.
std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.generation) << 32) | id.slot; }

// Draw order: layer, then order, then sequence. std::sort is not stable, so the sequence is what
// keeps ties in the same order from frame to frame. Sprites put their creation serial there and
// batches their submission number, so a sprite's key is not compared with a batch's through this
// operator.
struct SortKey {
  int layer;
  int order;
  std::uint64_t sequence;
  bool operator<(const SortKey& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    return sequence < o.sequence;
  }
};

// World-to-screen mapping of one camera, hoisted out of the per-sprite loop.
struct View {
  Vector3 position;
  float ppu;
  Vector2 half;
  // World y points up and screen y down, hence the subtraction. With the camera at the origin, ppu
  // 100 and half {400, 300}, world (1, 1) lands on pixel (500, 200).
  Vector2 Project(Vector3 w) const { return {(w.x - position.x) * ppu + half.x, half.y - (w.y - position.y) * ppu}; }
};
}  // namespace

struct Renderer::Impl {
  struct Live {
    SpriteRenderer* renderer;
    SortKey key;
    int layer;
  };
  // Every sprite renderer of this engine until it is destroyed, disabled ones too: a pooled
  // sprite shown again costs no new entry. Each knows it is listed (SpriteRenderer::trackedBy_).
  std::vector<Ref<SpriteRenderer>> sprites;
  // Frames that draw nothing never walk `sprites`; Track lets go of the destroyed ones when the
  // list has doubled since it last did.
  std::size_t pruneAt = 256;
  std::vector<Ref<Camera>> cameras;
  // Keys of the cameras listed above. A key must leave together with its entry, or a camera
  // enabled again would not be listed.
  std::unordered_set<std::uint64_t> trackedCameras;
  std::vector<Live> live;
  // Quads emitted but not yet sent; they all belong to the current `clip`.
  std::vector<RenderQuad> quads;
  // The clip the backend was last given, kept so that an unchanged clip costs no extra draw call.
  std::optional<Rect> clip;
  std::uint64_t nextBatch = 1;
  Vector2 screen;

  void CollectSprites();
  void PruneSprites();
  void EmitSprite(const Live& item, const View& view, ObjectId camera, std::vector<DrawnSprite>& drawn);
  bool EmitQuad(const Texture* texture, Rect source, const std::array<Vector3, 4>& world, Color color, const View& view,
                Rect& bounds);
};

Renderer::Renderer() : backend_(std::make_unique<NullRenderBackend>()), impl_(std::make_unique<Impl>()) {
  // Counting starts at 1, so a serial of 0 belongs to no renderer.
  static std::uint64_t renderers = 0;
  serial_ = ++renderers;
}
// Defined here because unique_ptr can only delete Impl where the type is complete.
Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return Engine::Current().GetOrAddSystem<Renderer>(); }

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // Falling back to the null backend lets the other methods use backend_ without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

DrawList& Renderer::Submit(const ScreenLayer& layer) {
  // The pool grows only when every batch is taken: after a frame with three batches, the next
  // frame's first three submits allocate no Batch.
  if (batchCount_ == batches_.size()) batches_.push_back(std::make_unique<Batch>());
  Batch& b = *batches_[batchCount_++];
  b.layer = layer;
  b.list.Clear();
  // Keeps rising across frames; batches with equal layer and order are drawn in the order they
  // were submitted.
  b.sequence = impl_->nextBatch++;
  return b.list;
}

Renderer::ScreenSourceHandle Renderer::AddScreenSource(ScreenSource source) {
  auto handle = std::make_shared<ScreenSource>(std::move(source));
  // Only a weak reference is stored, so dropping the returned handle is what unregisters the
  // source.
  sources_.push_back(handle);
  return handle;
}

void Renderer::RequestScreenshot(std::string path) {
  // The path doubles as the pending flag: while it is not empty, DrawsThisFrame is true. A second
  // request before the next frame replaces the first.
  screenshotPath_ = std::move(path);
  lastScreenshotOk_ = false;
}

void Renderer::Track(SpriteRenderer* renderer) {
  if (renderer->trackedBy_ == serial_) return;
  renderer->trackedBy_ = serial_;
  Impl& m = *impl_;
  // Pruning only at the threshold keeps the average cost of tracking low. If 200 sprites survive a
  // prune, the next one comes at 400 entries; if 50 survive, at 256.
  if (m.sprites.size() >= m.pruneAt) {
    m.PruneSprites();
    m.pruneAt = std::max<std::size_t>(256, m.sprites.size() * 2);
  }
  m.sprites.emplace_back(renderer);
}

void Renderer::Track(Camera* camera) {
  if (impl_->trackedCameras.insert(Key(camera->Id())).second) impl_->cameras.emplace_back(camera);
}

const std::vector<Camera*>& Renderer::EnabledCameras() {
  std::vector<Camera*>& out = enabledCameras_;
  out.clear();
  auto& list = impl_->cameras;
  // A camera that is destroyed or disabled is replaced by the last entry, and `i` stays put so
  // that the moved entry is examined too. The order this disturbs does not matter, as the result
  // is sorted below. A disabled camera is forgotten and has to be tracked again when enabled.
  for (std::size_t i = 0; i < list.size();) {
    Camera* c = list[i].Get();
    if (!c || !c->IsActiveAndEnabled()) {
      // Uses the stored id, since the camera itself may be gone, and must come before the entry is
      // overwritten.
      impl_->trackedCameras.erase(Key(list[i].Id()));
      list[i] = list.back();
      list.pop_back();
      continue;
    }
    out.push_back(c);
    ++i;
  }
  // Lower depth is drawn first, so a higher depth ends up on top.
  std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
    return a->CreationSerial() < b->CreationSerial();
  });
  return out;
}

void Renderer::RunScreenSources() {
  // The count is taken up front: a source registered by a running source is first called next
  // frame. Indexing also survives the vector growing meanwhile.
  const std::size_t n = sources_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The locked pointer keeps the function alive even if it drops its own handle while running.
    auto source = sources_[i].lock();
    if (!source || !*source) continue;
    // One failing source does not stop the others; batches it submitted before throwing are still
    // drawn.
    try {
      (*source)(*this);
    } catch (const std::exception& e) {
      Log::Errorf("A screen draw source failed: {}", e.what());
    }
  }
  std::erase_if(sources_, [](const std::weak_ptr<ScreenSource>& w) { return w.expired(); });
}

void Renderer::Impl::PruneSprites() {
  std::erase_if(sprites, [](const Ref<SpriteRenderer>& r) { return !r.Get(); });
}

void Renderer::Impl::CollectSprites() {
  live.clear();
  live.reserve(sprites.size());
  for (std::size_t i = 0; i < sprites.size();) {
    SpriteRenderer* r = sprites[i].Get();
    // Only destroyed sprites leave the list; those skipped below stay, as they may be shown again.
    if (!r) {
      sprites[i] = sprites.back();
      sprites.pop_back();
      continue;
    }
    ++i;
    if (!r->IsActiveAndEnabled() || !r->GetSprite() || r->GetColor().a <= 0.f) continue;
    // The key and layer are copied once so that sorting and each camera's mask test need not ask
    // the sprite again. The raw pointer is meant for this Render call only.
    live.push_back({r, {r->SortingLayerValue(), r->SortingOrder(), r->CreationSerial()}, r->gameObject()->Layer()});
  }
  std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.key < b.key; });
}

// Projects four world corners, widens `bounds` by them and queues the quad unless it is off
// screen. The result tells whether it was queued.
bool Renderer::Impl::EmitQuad(const Texture* texture, Rect source, const std::array<Vector3, 4>& world, Color color,
                              const View& view, Rect& bounds) {
  RenderQuad q{texture, source, {}, color};
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = view.Project(world[i]);
    lo = {std::min(lo.x, q.corners[i].x), std::min(lo.y, q.corners[i].y)};
    hi = {std::max(hi.x, q.corners[i].x), std::max(hi.y, q.corners[i].y)};
  }
  Rect b = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
  // A `bounds` of zero size means nothing has been merged yet, so the first quad replaces it
  // instead of stretching it to the origin. This runs before the off-screen test, so hidden pieces
  // of a sliced sprite still count towards its bounds.
  bounds = bounds.width > 0 || bounds.height > 0
               ? Rect::MinMaxRect(std::min(bounds.x, b.x), std::min(bounds.y, b.y), std::max(bounds.Max().x, b.Max().x),
                                  std::max(bounds.Max().y, b.Max().y))
               : b;
  // Tests the bounding box, so a rotated quad near a corner may be kept without showing. A quad
  // that just touches the edge is kept.
  if (hi.x < 0 || hi.y < 0 || lo.x > screen.x || lo.y > screen.y) return false;
  quads.push_back(q);
  return true;
}

void Renderer::Impl::EmitSprite(const Live& item, const View& view, ObjectId camera, std::vector<DrawnSprite>& drawn) {
  SpriteRenderer& r = *item.renderer;
  const Sprite& sprite = r.GetSprite();
  Transform* t = r.transform();
  const Vector3 pos = t->Position();
  const Quaternion rot = t->Rotation();
  const Vector3 scale = t->LossyScale();
  // World vectors for one local unit along x and y. A flip negates the axis, which mirrors the
  // sprite about its pivot.
  const Vector3 ax = rot * Vector3{scale.x * (r.FlipX() ? -1.f : 1.f), 0, 0};
  const Vector3 ay = rot * Vector3{0, scale.y * (r.FlipY() ? -1.f : 1.f), 0};
  auto toWorld = [&](float lx, float ly) { return pos + ax * lx + ay * ly; };

  const Vector2 size = r.LocalSize();
  const Vector2 pivot = sprite.Pivot();
  // Local edges with the pivot at the origin: size 2 x 1 with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 1.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  const Rect src = sprite.TextureRect();
  const Texture* tex = sprite.GetTexture().get();
  Rect bounds{};
  bool any = false;

  if (r.GetDrawMode() != SpriteRenderer::DrawMode::Sliced || !sprite.HasBorder()) {
    // Corners run top-left, top-right, bottom-right, bottom-left, matching the corners of the
    // source rectangle.
    any = EmitQuad(tex, src, {toWorld(x0, y1), toWorld(x1, y1), toWorld(x1, y0), toWorld(x0, y0)}, r.GetColor(), view,
                   bounds);
  } else {
    const SpriteBorder b = sprite.Border();
    const float ppu = sprite.PixelsPerUnit();
    float l = b.left / ppu, rr = b.right / ppu, top = b.top / ppu, bot = b.bottom / ppu;
    // Borders wider than the sprite shrink in proportion so they meet without overlapping. With
    // width 1, left 0.9 and right 0.6, k is 2/3 and they become 0.6 and 0.4, leaving no middle
    // column. The source cuts below keep the full border, so the corners are squeezed, not
    // cropped.
    if (l + rr > size.x && l + rr > 0) {
      float k = size.x / (l + rr);
      l *= k;
      rr *= k;
    }
    if (top + bot > size.y && top + bot > 0) {
      float k = size.y / (top + bot);
      top *= k;
      bot *= k;
    }
    const float lx[4] = {x0, x0 + l, x1 - rr, x1};
    const float ly[4] = {y1, y1 - top, y0 + bot, y0};  // top row first, like texture rows
    const float sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    const float sy[4] = {src.y, src.y + b.top, src.y + src.height - b.bottom, src.y + src.height};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        // Skips cells without area, such as the middle column after shrinking or a side with no
        // border.
        if (lx[col + 1] <= lx[col] || ly[row + 1] >= ly[row] || sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row])
          continue;
        Rect s = Rect::MinMaxRect(sx[col], sy[row], sx[col + 1], sy[row + 1]);
        any |= EmitQuad(tex, s,
                        {toWorld(lx[col], ly[row]), toWorld(lx[col + 1], ly[row]), toWorld(lx[col + 1], ly[row + 1]),
                         toWorld(lx[col], ly[row + 1])},
                        r.GetColor(), view, bounds);
      }
  }
  if (any) drawn.push_back({r.Id(), camera, bounds});
}

void Renderer::DrawCamera(Camera& camera) {
  Impl& m = *impl_;
  // With other clear flags, what earlier cameras drew stays visible underneath.
  if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) backend_->Clear(camera.BackgroundColor());
  const View view{camera.transform()->Position(), camera.PixelsPerUnit(), m.screen * 0.5f};

  // The buffer is shared with DrawOverlay, so its contents last only until the next camera or the
  // overlay refills it.
  std::vector<const Batch*>& mine = batchOrder_;
  mine.clear();
  for (std::size_t i = 0; i < batchCount_; ++i)
    if (batches_[i]->layer.camera.Get() == &camera) mine.push_back(batches_[i].get());
  std::sort(mine.begin(), mine.end(), [](const Batch* a, const Batch* b) {
    return SortKey{a->layer.sortingLayer, a->layer.sortingOrder, a->sequence} <
           SortKey{b->layer.sortingLayer, b->layer.sortingOrder, b->sequence};
  });

  auto flush = [&] {
    if (m.quads.empty()) return;
    backend_->DrawQuads(m.quads);
    m.quads.clear();
  };
  auto setClip = [&](const std::optional<Rect>& clip) {
    if (clip == m.clip) return;
    // Pending quads were emitted under the old clip, so they must go out before it changes.
    flush();
    m.clip = clip;
    backend_->SetClip(clip);
  };
  auto drawBatch = [&](const Batch& b) {
    for (const DrawList::Item& item : b.list.Items()) {
      setClip(item.clip);
      m.quads.push_back({item.texture.get(), item.source, item.corners, item.color});
    }
    screenQuadsLastFrame_ += static_cast<int>(b.list.Items().size());
    // Lifts the clip so that sprites drawn after this batch are not cut by it.
    setClip(std::nullopt);
  };

  // Merges two sorted lists. A batch at layer 0, order 5 is drawn before a sprite of order 6 but
  // after one of order 5. The batches left over follow the last sprite.
  std::size_t bi = 0;
  for (const Impl::Live& item : m.live) {
    // Batches that sort before (or at a tie, after) this sprite.
    while (bi < mine.size() &&
           (mine[bi]->layer.sortingLayer < item.key.layer ||
            (mine[bi]->layer.sortingLayer == item.key.layer && mine[bi]->layer.sortingOrder < item.key.order)))
      drawBatch(*mine[bi++]);
    if (!camera.Sees(item.layer)) continue;
    m.EmitSprite(item, view, camera.Id(), lastFrame_);
  }
  while (bi < mine.size()) drawBatch(*mine[bi++]);
  // Must happen before the next camera, whose clear goes straight to the backend.
  flush();
}

void Renderer::DrawOverlay() {
  Impl& m = *impl_;
  std::vector<const Batch*>& overlay = batchOrder_;
  overlay.clear();
  // Tests the id, not the live camera, so a batch bound to a camera that is not drawn this frame
  // does not slip into the overlay.
  for (std::size_t i = 0; i < batchCount_; ++i)
    if (!batches_[i]->layer.camera.Id()) overlay.push_back(batches_[i].get());
  std::sort(overlay.begin(), overlay.end(), [](const Batch* a, const Batch* b) {
    return SortKey{a->layer.sortingLayer, a->layer.sortingOrder, a->sequence} <
           SortKey{b->layer.sortingLayer, b->layer.sortingOrder, b->sequence};
  });
  for (const Batch* b : overlay) {
    for (const DrawList::Item& item : b->list.Items()) {
      // The clip carries over from one batch to the next, so neighbours with equal clips share a
      // draw call.
      if (item.clip != m.clip) {
        if (!m.quads.empty()) backend_->DrawQuads(m.quads);
        m.quads.clear();
        m.clip = item.clip;
        backend_->SetClip(item.clip);
      }
      m.quads.push_back({item.texture.get(), item.source, item.corners, item.color});
    }
    screenQuadsLastFrame_ += static_cast<int>(b->list.Items().size());
  }
  if (!m.quads.empty()) backend_->DrawQuads(m.quads);
  m.quads.clear();
}

bool Renderer::DrawsThisFrame() const { return !headless_ || !backend_->IsNull() || !screenshotPath_.empty(); }

void Renderer::Render() {
  Impl& m = *impl_;
  // Comes before DrawsThisFrame is asked, because a source may request a screenshot.
  RunScreenSources();
  lastFrame_.clear();
  screenQuadsLastFrame_ = 0;
  if (!DrawsThisFrame()) {
    // Nothing looks at this frame: sorting and projecting every sprite would be read by no one.
    EnabledCameras();  // lets go of destroyed cameras as a drawn frame would
    backend_->BeginFrame();
    FinishFrame();
    return;
  }
  m.screen = backend_->OutputSize();
  backend_->BeginFrame();
  // The remembered clip and the backend's are reset together; if they differed, a needed clip
  // change could be skipped.
  m.clip.reset();
  backend_->SetClip(std::nullopt);
  m.CollectSprites();
  const std::vector<Camera*>& cameras = EnabledCameras();
  // Sized with what is tracked, so a sprite coming into view does not grow the list mid-play.
  lastFrame_.reserve(m.sprites.size() * std::max<std::size_t>(cameras.size(), 1));
  // No camera would clear the frame, and the overlay is still drawn on it.
  if (cameras.empty()) backend_->Clear(Color::Black());
  for (Camera* c : cameras) DrawCamera(*c);
  DrawOverlay();
  FinishFrame();
}

void Renderer::FinishFrame() {
  if (!screenshotPath_.empty()) {
    Image frame;
    // Pixels are read before EndFrame presents the frame.
    if (backend_->ReadPixels(frame)) {
      lastScreenshotOk_ = PngFile::Save(frame, screenshotPath_);
      if (lastScreenshotOk_) Log::Infof("Screenshot written to {}", screenshotPath_);
    } else {
      Log::Errorf("No screenshot: this renderer draws no pixels ({})", screenshotPath_);
    }
    // Cleared after a failure too, so a failed request is not repeated each frame.
    screenshotPath_.clear();
  }
  backend_->EndFrame();
  // Textures are let go now, as before; the lists keep their storage.
  for (std::size_t i = 0; i < batchCount_; ++i) batches_[i]->list.Clear();
  // Returns the batches to the pool, which ends the validity of the references Submit gave out.
  batchCount_ = 0;
  impl_->clip.reset();
}

}  // namespace engine
