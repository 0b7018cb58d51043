/*
 * Times how long sprites take to draw: a fixed scene run as whole frames through a TestHost and
 * the Renderer, and one frame-sized quad handed straight to the software backend. The two scene
 * benchmarks share Frame300Sprites and differ only in the backend they pass in, so their times
 * compare directly. Objects, backends and sprites are set up before the timed loops, which hold
 * nothing but the step or draw being measured.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {
using namespace engine;

// The sprite's path doubles as the object's name. Nothing is returned: the object stays in the
// scene for the rest of the run.
void Place(const std::string& sprite, Vector2 at, float scale, float angle, int order) {
  GameObject* go = GameObject::Create(sprite);
  go->transform()->SetPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetEulerAngles({0, 0, angle});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprites::Get(sprite));
  r->SetSortingOrder(order);
}

// A heavy level: 150 dragon nodes turning along their path, 100 boxes, 30 cannons, 20 bullets,
// plus a HUD of 24 screen quads, drawn into a 720 x 1280 surface by `backend`.
void Frame300Sprites(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
  // The library may call a benchmark function several times to settle on an iteration count, and
  // each call builds its host and scene anew. As the first local, the host is destroyed after the
  // others.
  TestHost host;
  Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  Input::SetScreenSize({720, 1280});
  Renderer& renderer = Renderer::Get();
  renderer.SetBackend(std::move(backend));
  GameObject* cam = GameObject::Create("cam");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(6.74f);
  const char* colors[] = {"yellow", "green", "red", "blue", "pink", "cyan", "brown", "purple"};
  const char* sizes[] = {"small", "medium", "large"};
  const char* aligns[] = {"horizontal", "vertical", "diagonal"};
  for (int i = 0; i < 150; ++i) {
    float t = static_cast<float>(i) * 0.045f;
    // x runs right and wraps after 6.4 units while y keeps falling: node 83 is near the right end,
    // and node 84 (t * 1.7 = 6.426) starts again at x = -3.174. The order -i puts node 0 highest
    // and node 149 lowest.
    Place(std::string("dragon/node/") + colors[i % 8], {-3.2f + std::fmod(t * 1.7f, 6.4f), 6.f - t * 0.9f}, 0.7f,
          static_cast<float>(i * 17 % 360), -i);
  }
  // Ten to a row. Box 10 is "box/red/medium/horizontal" at x = -3, y = -1.55. Size changes with
  // each box and alignment with every third, so with eight colours the names repeat only after 72
  // boxes.
  for (int i = 0; i < 100; ++i)
    Place(fmt::format("box/{}/{}/{}", colors[i % 8], sizes[i % 3], aligns[i / 3 % 3]),
          {-3.f + static_cast<float>(i % 10) * 0.66f, -1.f - static_cast<float>(i / 10) * 0.55f}, 0.6f, 0, 1);
  // i % 6 gives six positions along one line, so five cannons are stacked on each.
  for (int i = 0; i < 30; ++i)
    Place(fmt::format("cannon/{}/{}", colors[i % 8], sizes[i % 3]), {-3.f + static_cast<float>(i % 6) * 1.2f, 0.5f},
          0.8f, 0, 2);
  for (int i = 0; i < 20; ++i)
    Place(std::string("bullet/") + colors[i % 8], {-2.f + static_cast<float>(i) * 0.2f, 2.f}, 1.f, 0, 3);
  Sprite frame = Sprites::Get("frame/booster");
  Sprite icon = Sprites::Get("icon/booster/freeze");
  // The lambda holds frame and icon by reference, so both must outlive every Step that calls it.
  auto hud = renderer.AddScreenSource([&](Renderer& r) {
    DrawList& list = r.Submit({});
    list.AddSliced(Sprites::Get("panel/dark"), {12, 12, 696, 88});
    for (int i = 0; i < 4; ++i) {
      list.AddSliced(frame, {66.f + i * 152.f, 1130, 132, 132});
      list.AddSprite(icon, {84.f + i * 152.f, 1144, 96, 96});
    }
  });
  // One untimed frame first, so that work done only on the first frame stays out of the
  // measurement.
  host.Step();
  for (auto _ : state) host.Step();
  // Both counters describe the last frame drawn, not a sum over the iterations.
  state.counters["sprites"] = static_cast<double>(renderer.LastFrame().size());
  state.counters["screenQuads"] = renderer.ScreenQuadsLastFrame();
}

// One quad covering the 720 x 1280 frame, drawn straight into the software backend: opaque, a
// translucent dim layer (a popup's backdrop), a tinted sprite, and a tinted translucent sprite.
void BM_SoftwareFullScreenLayer(benchmark::State& state) {
  TestHost host;
  Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  auto backend = SoftwareRenderBackend::CreateOffscreen(720, 1280);
  const Sprite white = Sprites::Get("ui/white");
  RenderQuad quad;
  quad.corners = {Vector2{0, 0}, Vector2{720, 0}, Vector2{720, 1280}, Vector2{0, 1280}};
  switch (state.range(0)) {
    case 0: quad.color = Color{0.2f, 0.3f, 0.4f, 1.f}; break;
    case 1: quad.color = Color{0.f, 0.f, 0.f, 0.6f}; break;
    case 2: quad.color = Color{0.4f, 0.8f, 1.f, 1.f}; break;
    default: quad.color = Color{0.4f, 0.8f, 1.f, 0.6f}; break;
  }
  // Cases 0 and 1 stay untextured. The quad keeps a bare pointer, so the texture has to live until
  // the last DrawQuads.
  if (state.range(0) >= 2) {
    quad.texture = white.GetTexture().get();
    quad.source = white.TextureRect();
  }
  static const char* names[] = {"opaque", "translucent", "tinted", "tinted translucent"};
  // The benchmark's argument indexes names directly: a new case needs a name here and a wider
  // DenseRange, whose two ends are both included.
  state.SetLabel(names[state.range(0)]);
  // Frames until the layer draws as it does while a popup stays open (its resized copy built).
  for (int frame = 0; frame < 8; ++frame) {
    backend->BeginFrame();
    backend->Clear(Color{0.5f, 0.5f, 0.5f, 1.f});
    backend->DrawQuads({&quad, 1});
    backend->EndFrame();
  }
  // BeginFrame and EndFrame stay outside the timing. Without a Clear between iterations, a
  // translucent quad blends over what the one before it left.
  backend->BeginFrame();
  for (auto _ : state) backend->DrawQuads({&quad, 1});
  backend->EndFrame();
}
BENCHMARK(BM_SoftwareFullScreenLayer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The player's headless and no-GPU path: our own rasteriser.
void BM_SoftwareFrame300Sprites(benchmark::State& state) {
  Frame300Sprites(state, SoftwareRenderBackend::CreateOffscreen(720, 1280));
}
BENCHMARK(BM_SoftwareFrame300Sprites)->Unit(benchmark::kMillisecond);

// The same frame through SDL's own software renderer, for comparison.
void BM_SdlSoftwareRendererFrame300Sprites(benchmark::State& state) {
  Frame300Sprites(state, SdlRenderBackend::CreateOffscreen(720, 1280));
}
BENCHMARK(BM_SdlSoftwareRendererFrame300Sprites)->Unit(benchmark::kMillisecond);
}  // namespace
