/*
 * Measures one frame of five cannons shooting at a moving crowd, in time and in heap allocations.
 * BenchAssets writes a temporary asset root that joins the shipped data with small prefabs;
 * CannonScene instantiates them and owns the host that runs the engine. Frame moves the nodes and
 * steps the host, while Refill replaces boxes and bullets that are used up and is kept out of the
 * measurement. The benchmark warms the scene up with the same pattern before it counts.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/AnimComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/UIComponents.h"
#include "game/core/ColliderListener.h"
#include "game/core/Configs/Layers.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/TargetDetection.h"

namespace {

using engine::Json;

constexpr int CANNONS = 5;
constexpr int NODES = 400;
constexpr int LONG_FLIGHTS = 24;  // with the cannons' own bullets, about 30 in the air
constexpr float DT = 1.f / 60.f;
constexpr float RANGE_Y = -1.3f;  // the target box's centre for a container at y -3

// The shipped data and sprites, plus a bullet, a cannon slot and a box built for the benchmark.
class BenchAssets {
 public:
  BenchAssets() : root_(std::filesystem::temp_directory_path() / ("cannon_bench_" + std::to_string(::getpid()))) {
    const std::filesystem::path assets = DC_ASSETS_DIR;
    std::error_code error;
    std::filesystem::remove_all(root_, error);
    std::filesystem::create_directories(root_ / "bench");
    std::filesystem::create_directories(root_ / "anim");
    // Links rather than copies: the shipped files show up under the temporary root, and remove_all
    // later deletes the links without following them.
    for (const char* shipped : {"data", "sprites"})
      std::filesystem::create_directory_symlink(assets / shipped, root_ / shipped);
    Write("bench/Projectile.json",
          R"({"name": "Projectile", "components": [{"type": "SpriteRenderer"}, {"type": "Projectile"}]})");
    Write("anim/BenchCannon.json", R"({"skins": {"default": "cannon/yellow/small", "L/L_0": "cannon/yellow/large",
      "L/L_1": "cannon/green/large", "L/L_2": "cannon/red/large", "L/L_3": "cannon/blue/large", "L/L_4": "cannon/pink/large"},
      "animations": {"Transform": {"duration": 0.5}, "Shot": {"duration": 0.2, "motion": "pulse", "amplitude": 0.1},
      "Die": {"duration": 0.3}}})");
    Write("bench/CannonSlot.json", R"({"name": "CannonSlot", "layer": "CannonSlot",
      "components": [{"type": "BoxCollider2D"}, {"type": "CannonSlot", "fields": {"_animation": "@cannon", "_targetIK": "@aim"}}],
      "children": [{"name": "Cannon", "id": "cannon", "components": [{"type": "SkeletonAnimation", "fields": {"skeletonData": "BenchCannon"}}]},
                   {"name": "Aim", "id": "aim"}]})");
    Write("bench/AmmoBox.json", R"({"name": "AmmoBox", "id": "box", "layer": "AmmoBox",
      "components": [{"type": "AmmoBox", "fields": {"_collider": "@collider", "_boxSize": "LARGE_10"}}],
      "children": [{"name": "Collider", "id": "collider", "layer": "AmmoBox", "components": [{"type": "BoxCollider2D"}]}]})");
    engine::Resources::SetRoot(root_);
  }
  ~BenchAssets() {
    // Points the root back at the shipped assets before the folder behind the current one
    // disappears.
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

 private:
  // The temporary stream closes at the end of the statement, so the file is written out on return.
  // The folder must exist already; a failed open is silent.
  void Write(const std::string& path, const char* text) const { std::ofstream(root_ / path) << text; }
  std::filesystem::path root_;
};

// These names are the ones the JSON gives as "type", so this must run before a prefab is
// instantiated. DragonNode is absent because the scene adds it in code.
void RegisterTypes() {
  Configs::InstallLayers();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAnimComponents();
  engine::RegisterUIComponents();
  engine::ComponentRegistry::Register<AmmoBox>("AmmoBox");
  engine::ComponentRegistry::Register<AssetsManager>("AssetsManager");
  engine::ComponentRegistry::Register<CannonSlot>("CannonSlot");
  engine::ComponentRegistry::Register<LevelController>("LevelController");
  engine::ComponentRegistry::Register<Projectile>("Projectile");
  engine::ComponentRegistry::Register<TargetDetection>("TargetDetection");
}

Json Level() {
  Json slots = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < CANNONS; ++i) {
    const std::string id = "slot" + std::to_string(i);
    refs.push_back("@" + id);
    // Slots stand 2 units apart and centred on 0: x is -4, -2, 0, 2, 4.
    slots.push_back({{"prefab", "bench/CannonSlot"}, {"id", id}, {"transform", {{"position", {2 * i - 4, -2, 0}}}}});
  }
  return {{"name", "BenchLevel"},
          {"components",
           {{{"type", "LevelController"}, {"fields", {{"_cannonContainer", "@container"}, {"_cannonSlots", refs}}}}}},
          {"children",
           {{{"name", "Cannons"},
             {"id", "container"},
             {"transform", {{"position", {0, -3, 0}}}},
             {"components",
              {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}}}}, {{"type", "TargetDetection"}}}},
             {"children", slots}}}}};
}

// Five large cannons of five colours over a crowd of nodes sliding through the target box, and
// bullets on long flights so that about thirty are in the air.
class CannonScene {
 public:
  // The members files_ and host_ are already built here, so the asset root is in place and objects
  // have a host. Handlers and the manager singleton are static and outlive a scene, and the
  // benchmark library may call the function several times, so they are cleared first.
  CannonScene() {
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
    EventManager::ClearAllHandlers();
    Singleton<AssetsManager>::ResetStaticsForTests();
    RegisterTypes();
    auto manager = engine::Prefab::FromJson({{"name", "Assets"},
                                             {"components",
                                              {{{"type", "AssetsManager"},
                                                {"fields",
                                                 {{"_boxColor", "data:BoxColorSO"},
                                                  {"_cannonSkin", "data:CannonSkinSO"},
                                                  {"_prefProjectile", "prefab:bench/Projectile"},
                                                  {"_projectileContainer", "@pool"}}}}}},
                                             {"children", {{{"name", "Pool"}, {"id", "pool"}}}}});
    assets_ = engine::Instantiate(*manager)->GetComponent<AssetsManager>();
    level_ = engine::Instantiate(*engine::Prefab::FromJson(Level()));
    level_->GetComponent<LevelController>()->SetUpLevel();
    boxPrefab_ = engine::Resources::LoadPrefab("bench/AmmoBox");

    engine::Transform* body = engine::GameObject::Create("Body")->transform();
    const int layer = engine::Layers::NameToLayer(Configs::LAYER_DRAGON_NODE);
    for (int i = 0; i < NODES; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Node", body);
      go->SetLayer(layer);
      // x runs from -12 to 11.94. Row and colour both follow i % 5, so each colour has its own
      // row: node 0 has colour 0 at y -2.1, node 4 has colour 4 at y -0.5.
      go->transform()->SetPosition(
          {-12.f + 0.06f * static_cast<float>(i), RANGE_Y + 0.4f * static_cast<float>(i % 5 - 2), 0.f});
      go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
      auto* node = go->AddComponent<DragonNode>();
      node->SetColorId(i % CANNONS);
      nodes_.push_back(node);
    }
    // Comes last, since it needs the manager, the level, the box prefab and a non-empty node list
    // (the target index is taken modulo its size).
    Refill();
  }

  // One frame: the crowd moves (as the dragons would move it), then the engine runs.
  void Frame() {
    for (DragonNode* node : nodes_) {
      engine::Transform* t = node->transform();
      engine::Vector3 p = t->Position();
      // A node moves 1/30 unit a frame and goes back to -12 once past 12, about 720 frames for a
      // crossing, so the crowd keeps flowing through the target box.
      p.x = p.x > 12.f ? -12.f : p.x + 2.f * DT;
      t->SetPosition(p);
    }
    host_.Step(1, DT);
  }

  // Cannons that ran empty get a new box, as if it had just arrived; landed long flights take
  // off again.
  void Refill() {
    const auto slots = Slots();
    // Keeps the boxes noted earlier; entries added on the first call are empty, so nothing is
    // destroyed then.
    given_.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i]->AmmoBox()) continue;
      // A spent box would stay in the scene for good here (on a board it goes with the level).
      if (AmmoBox* spent = given_[i].Get()) engine::Object::DestroyImmediate(spent->gameObject());
      auto* box = engine::Instantiate(*boxPrefab_)->GetComponent<AmmoBox>();
      given_[i] = box;
      // The slot index serves as colour id, matching the nodes' ids 0 to 4. The colour is set
      // before the slot takes the box, and the box is deactivated after the cannon is active.
      box->SetColor(static_cast<int>(i));
      slots[i]->AssignBox(box);
      slots[i]->ActiveCannon();
      box->gameObject()->SetActive(false);
    }
    // Drops references whose bullet is gone as well as bullets that landed; the loop below then
    // tops the list up to 24.
    std::erase_if(longFlights_, [](const engine::Ref<Projectile>& p) { return !p || !p->InFlight(); });
    while (longFlights_.size() < LONG_FLIGHTS) {
      Projectile* bullet = assets_->GetProjectile();
      bullet->transform()->SetPosition({0.f, -100.f, 0.f});  // 20 s at 5 units a second
      // 37 shares no factor with 400, so 400 picks in a row hit 400 different nodes: 0, 37, 74 and
      // so on to 370, then 407 wraps to 7.
      bullet->AssignTarget(nodes_[(next_++ * 37) % nodes_.size()]);
      longFlights_.emplace_back(bullet);
    }
  }

  // A node holding a projectile counts once; the long flights are counted by list entry, and that
  // list is pruned in Refill.
  int BulletsInFlight() const {
    int count = 0;
    for (const DragonNode* node : nodes_) count += node->Projectile() != nullptr;
    return count + static_cast<int>(longFlights_.size());
  }

 private:
  std::vector<CannonSlot*> Slots() const { return level_->GetComponentsInChildren<CannonSlot>(); }

  // Declared first, so the asset root is set before the host is built and is restored after the
  // host is gone.
  BenchAssets files_;
  engine::TestHost host_;
  AssetsManager* assets_ = nullptr;
  engine::GameObject* level_ = nullptr;
  std::shared_ptr<const engine::Prefab> boxPrefab_;
  std::vector<DragonNode*> nodes_;
  std::vector<engine::Ref<Projectile>> longFlights_;
  std::vector<engine::Ref<AmmoBox>> given_;  // per slot, the box it was last given
  std::size_t next_ = 0;
};

// Budget: under 0.3 ms of gameplay update per frame, and no heap allocation in it (target picking
// once grew with the square of the node count).
void BM_CannonFrame(benchmark::State& state) {
  CannonScene scene;
  // Played as the counted frames are, until the pools and lists have grown to what the load needs.
  for (int i = 1; i <= 3000; ++i) {
    scene.Frame();
    // 30 frames are half a second, the same rhythm as in the timed loop; the whole warm-up covers
    // 50 s.
    if (i % 30 == 0) scene.Refill();
  }
  double bullets = 0;
  std::int64_t samples = 0;
  std::int64_t frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    {
      // The scope ends before Refill, whose instantiated boxes would otherwise count as per-frame
      // allocations.
      allocation_counter::Scope counted;
      scene.Frame();
      allocations += counted.Count();
    }
    if (++frame % 30 == 0) {
      state.PauseTiming();
      // Taken before the refill, so the average reflects the load the frames had, not the
      // topped-up one.
      bullets += scene.BulletsInFlight();
      ++samples;
      scene.Refill();
      state.ResumeTiming();
    }
  }
  // A run shorter than 30 frames takes no sample and reports 0.
  state.counters["bullets"] = samples ? bullets / static_cast<double>(samples) : 0.0;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frame);
}
BENCHMARK(BM_CannonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
