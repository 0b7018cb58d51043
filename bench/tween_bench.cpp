/*
 * Measures two costs of the tween system: advancing 500 running tweens by a frame, and creating
 * 500 short-lived ones. Each benchmark owns an Engine, takes the TweenManager from it and drives
 * it by hand, setting the clock with Time::BeginFrame before AdvanceTweens.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A plain float for the getter and setter tween to read and write.
struct Gauge {
  float value = 0.f;
};

// A busy level's worth of animation: boxes moving, popups scaling, bars filling, icons flying.
void Populate(int count, std::vector<Gauge>& gauges) {
  using namespace engine;
  Transform* root = GameObject::Create("root")->transform();
  // Sized once, before the loop: case 3 captures pointers to elements, which a later resize could
  // leave dangling. The caller owns the vector, so it outlives this call.
  gauges.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Transform* t = GameObject::Create("item", root)->transform();
    const auto f = static_cast<float>(i);
    // Five kinds in turn, so 500 items give 100 of each. All ask for -1 loops, which keeps the
    // load constant however many iterations run.
    switch (i % 5) {
      case 0: Tweens::Move(t, {f, 5, 0}, 1.f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 1.3f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo).SetUpdate(true); break;
      case 2: Tweens::LocalMoveX(t, f, 2.f).SetEase(Ease::Linear).SetLoops(-1); break;
      case 3: {
        Gauge* g = &gauges[static_cast<std::size_t>(i)];
        Tweens::To(
            t, [g] { return g->value; }, [g](float v) { g->value = v; }, 1.f, 1.f)
            .SetLoops(-1);
        break;
      }
      default:
        Tweens::BezierPath(t, {{{f, -2, 0}, {f + 3, 4, 0}, {f + 3, 4, 0}}}, 1.f)
            .SetEase(Ease::InSine)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
}

void BM_Advance500Tweens(benchmark::State& state) {
  engine::Engine engine;
  std::vector<Gauge> gauges;
  Populate(500, gauges);
  auto& manager = engine.GetOrAddSystem<engine::TweenManager>();
  for (auto _ : state) {
    // A fixed step of 1/60 s makes each iteration's work independent of real time.
    engine::Time::BeginFrame(1.f / 60.f);
    manager.AdvanceTweens();
  }
  state.counters["running"] = static_cast<double>(manager.ActiveCount());
  // Counts tweens rather than iterations, so the reported rate is tweens per second.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Advance500Tweens)->Unit(benchmark::kMicrosecond);

// Creation cost: a popup opening builds a handful of tweens; a level start builds hundreds.
void BM_Create500Tweens(benchmark::State& state) {
  engine::Engine engine;
  engine::Transform* t = engine::GameObject::Create("target")->transform();
  auto& manager = engine.GetOrAddSystem<engine::TweenManager>();
  for (auto _ : state) {
    // Zero duration lets the single advance below finish the batch, so tweens don't pile up
    // between iterations. That advance is part of the measured time.
    for (int i = 0; i < 500; ++i) engine::Tweens::Move(t, {1, 1, 0}, 0.f);
    engine::Time::BeginFrame(1.f / 60.f);
    manager.AdvanceTweens();
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Create500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
