// One frame of dragon and node placement in a heavy level: 4 dragons of 100 nodes each crawling along
// curved paths. Also counts heap allocations inside the measured frames; there must be none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Layers.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/DragonTail.h"
#include "game/gameplay/Manager/AssetsManager.h"

namespace {

// Times kNodesPerDragon this gives 400 nodes, the number the pool is primed with.
constexpr int kDragons = 4;
constexpr int kNodesPerDragon = 100;

// A serpentine of 400 knots, about 4000 world units long, so no dragon reaches its end.
std::string SerpentineKnots(float offsetY) {
  std::string knots = "[";
  for (int i = 0; i < 400; ++i) {
    const float x = static_cast<float>(i % 2 == 0 ? 0 : 10);
    // Knots swing between x 0 and 10 while y drops half a unit each time: knot 3 is [10, offsetY -
    // 1.5]. Each leg is just over 10 units, and 399 legs give the length.
    const float y = offsetY - static_cast<float>(i) * 0.5f;
    knots += (i ? ", [" : "[") + std::to_string(x) + ", " + std::to_string(y) + "]";
  }
  return knots + "]";
}

std::string DragonPrefab(float offsetY) {
  // The knot list is spliced in as a JSON array between two raw strings. An "@" value refers to
  // the object with that id in the same prefab, which is how the dragon gets its head, body and
  // tail, and the tail its dragon.
  return R"({"name": "Dragon", "id": "dragon",
    "components": [{"type": "Dragon", "fields": {"_headNode": "@head", "_tailNode": "@tail", "_dragonBody": "@body",
      "_path": {"knots": )" +
         SerpentineKnots(offsetY) + R"(}, "_curve": [[0, 0.2], [1, 0.2]]}}],
    "children": [{"name": "Head", "id": "head"},
      {"name": "Body", "id": "body", "children": [
        {"name": "Tail", "id": "tail", "components": [{"type": "DragonTail", "fields": {"_dragon": "@dragon"}}]}]}]})";
}

class HeavyLevel {
 public:
  // Order matters: layers, component types and the asset root must be known before a prefab is
  // instantiated, and the manager must exist before PrimePool hands it nodes.
  HeavyLevel() {
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    Configs::InstallLayers();
    engine::RegisterAnimComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::ComponentRegistry::Register<AssetsManager>("AssetsManager");
    engine::ComponentRegistry::Register<Dragon>("Dragon");
    engine::ComponentRegistry::Register<DragonTail>("DragonTail");
    engine::ComponentRegistry::Register<DragonNode>("DragonNode");
    auto manager = engine::Prefab::Parse(R"({"name": "AssetsManager",
      "components": [{"type": "AssetsManager", "fields": {"_dragonNodeContainer": "@nodes"}}],
      "children": [{"name": "Nodes", "id": "nodes"}]})");
    assets_ = engine::Instantiate(*manager)->GetComponent<AssetsManager>();
    // Pays for building 400 nodes during set-up, as many as the four SpawnNode calls below ask
    // for.
    PrimePool(kDragons * kNodesPerDragon);

    const std::vector<int> colors(kNodesPerDragon, static_cast<int>(Configs::COLOR::RED));
    for (int i = 0; i < kDragons; ++i) {
      // Paths start 20 units apart in y, at 0, 20, 40 and 60. Each is nearly 200 units tall, so
      // they overlap.
      auto prefab = engine::Prefab::Parse(DragonPrefab(static_cast<float>(i) * 20.f));
      Dragon* dragon = engine::Instantiate(*prefab)->GetComponent<Dragon>();
      dragon->EnableDragon(nullptr);
      dragon->SpawnNode(colors);
      dragons_.push_back(dragon);
    }
    // Placement depends only on progress: one long frame lays every chain out along its path.
    host_.Step(1, 60.f);
  }
  // Handlers live in EventManager, not in the level, so they would outlast its dragons.
  ~HeavyLevel() { EventManager::ClearAllHandlers(); }

  void Frame() {
    // Calls Update directly instead of stepping the host, so physics, rendering and other
    // components stay out of the figure.
    for (Dragon* dragon : dragons_) dragon->Update();
  }

 private:
  // Nodes as the shipped prefab makes them: a solid circle collider, the sprite on a child.
  void PrimePool(int count) {
    auto prefab = engine::Resources::LoadPrefab("prefabs/DragonNode");
    for (int i = 0; i < count; ++i)
      assets_->DiscardDragonNode(engine::Instantiate(*prefab)->GetComponent<DragonNode>());
  }

  // First member, so it exists before the constructor body creates objects and is destroyed last.
  engine::TestHost host_;
  AssetsManager* assets_ = nullptr;
  std::vector<Dragon*> dragons_;
};

void BM_DragonPlacementFrame(benchmark::State& state) {
  HeavyLevel level;
  long allocations = 0;
  for (auto _ : state) {
    allocation_counter::Scope counted;
    level.Frame();
    allocations += counted.Count();
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // One allocation in the whole run is enough to report an error, so the average above cannot hide
  // a rare one.
  if (allocations > 0) state.SkipWithError("dragon placement allocated during a frame");
}
BENCHMARK(BM_DragonPlacementFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
