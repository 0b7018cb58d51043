#include "TestLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A crowded level: 400 dragon nodes crawling a little every frame past the cannons' target box.
// Each iteration times one physics step (syncing the 400 moved transforms, the broad phase and the
// trigger table); the moves themselves are the game's cost and are left out of the timing.
void BM_PhysicsStep400CirclesOneTrigger(benchmark::State& state) {
  testsupport::TestLayers layers;
  engine::TestHost host;
  const int nodeLayer = engine::Layers::NameToLayer("DragonNode");
  std::vector<engine::Transform*> nodes;
  for (int i = 0; i < 400; ++i) {
    auto* go = engine::GameObject::Create("node");
    go->SetLayer(nodeLayer);
    const float x = -10.f + static_cast<float>(i % 40) * 0.5f;
    const float y = -5.f + static_cast<float>(i / 40) * 1.f;
    go->transform()->SetPosition(engine::Vector3{x, y, 0});
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    nodes.push_back(go->transform());
  }
  auto* target = engine::GameObject::Create("target");
  auto* box = target->AddComponent<engine::BoxCollider2D>();
  box->SetSize({6, 2.5f});
  box->SetIsTrigger(true);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();

  float phase = 0.f;
  for (auto _ : state) {
    state.PauseTiming();
    phase += 0.05f;
    const float dx = 0.02f * std::sin(phase);
    for (engine::Transform* t : nodes) t->Translate({dx, 0.01f * std::cos(phase), 0});
    state.ResumeTiming();
    world.StepPhysics(1.f / 60.f);
  }
  benchmark::DoNotOptimize(world.TriggerPairCount());
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_PhysicsStep400CirclesOneTrigger)->Unit(benchmark::kMicrosecond);

}  // namespace
