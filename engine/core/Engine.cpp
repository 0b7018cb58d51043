#include "engine/core/Engine.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <exception>

namespace engine {
namespace {
Engine* g_current = nullptr;

template <typename Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} of {} failed: {}", hook, c->Name(), e.what());
  }
}

void CollectSubtree(GameObject* go, std::vector<ObjectId>& objects, std::vector<ObjectId>& components) {
  objects.push_back(go->Id());
  for (const auto& c : go->Components()) components.push_back(c->Id());
  for (const auto& child : go->Children()) CollectSubtree(child.get(), objects, components);
}

}  // namespace

void SceneManagerPollPending();   // SceneManager.cpp
void SceneManagerResetPending();  // SceneManager.cpp

Engine::Engine() {
  if (g_current) Log::Error("A second engine was created; the first one is replaced");
  g_current = this;
  Time::Reset();
  routines_ = std::make_unique<RoutineScheduler>();
  active_ = std::make_unique<Scene>(-2, "Untitled");
  persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
}

Engine::~Engine() {
  SceneManagerResetPending();  // a load requested in this world must not build in the next one
  DestroyAll();
  systems_.clear();
  routines_->Clear();
  if (g_current == this) g_current = nullptr;
  Time::Reset();
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

// One frame. The order is a contract the game relies on; tests are written against it.
void Engine::Tick(float unscaledDelta) {
  if (GameSuspended()) Time::BeginSuspendedFrame(unscaledDelta);
  else Time::BeginFrame(unscaledDelta);
  // 1) completions of async work (web, loader, services), then a pending scene swap
  MainThreadQueue::Drain();
  // A completion may have suspended or resumed the game: the rest of the frame follows it.
  const bool suspended = GameSuspended();
  if (!suspended) SceneManagerPollPending();
  // 2) input sampling
  Input::BeginFrame();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SampleInput();
  // 3) physics on scaled time, with trigger enter/exit; nothing moves while time is stopped
  if (Time::TimeScale() > 0.f && !suspended)
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->StepPhysics(Time::DeltaTime());
  // 4) presses on colliders (and the UI's); behind an ad its screen covers the window and takes them
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->DispatchPresses();
  // 5) Start for new components, then Update in creation order
  RunUpdates();
  // 6) routines resume
  if (!suspended) routines_->ResumeAll();
  // 7) tweens and delayed calls
  if (!suspended)
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AdvanceTweens();
  // 8) LateUpdate
  RunLateUpdates();
  // 9) render
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  // 10) end-of-frame destruction: last, because work this frame may expect the objects gone only now
  FlushDestroyQueue();
  CompactBehaviours();
}

namespace {
constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
}

void Engine::Behaviours::SetAwake(std::size_t i, bool on) {
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if (on) awake[i / 64] |= bit;
  else awake[i / 64] &= ~bit;
}

std::size_t Engine::Behaviours::NextAwake(std::size_t from, std::size_t end) const {
  if (from >= end) return end;
  std::size_t word = from / 64;
  std::uint64_t bits = awake[word] & (~std::uint64_t{0} << (from % 64));
  while (bits == 0) {
    if (++word * 64 >= end) return end;
    bits = awake[word];
  }
  return std::min(end, word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

void Engine::RegisterBehaviour(Component* c) {
  for (std::size_t list = 0; list < kBehaviourLists; ++list) {
    Behaviours& b = behaviours_[list];
    c->listSlots_[list] = b.items.size();
    b.items.push_back(c);
    if (b.awake.size() * 64 < b.items.size()) b.awake.push_back(0);
    b.SetAwake(b.items.size() - 1, true);
    ++b.live;
  }
}

void Engine::Wake(Component* c) {
  for (std::size_t list = kToStart; list < kBehaviourLists; ++list) {
    Behaviours& b = behaviours_[list];
    const std::size_t slot = c->listSlots_[list];
    if (slot < b.items.size() && b.items[slot] == c) b.SetAwake(slot, true);
  }
}

void Engine::Unlist(BehaviourList list, Component* c) {
  Behaviours& b = behaviours_[list];
  const std::size_t slot = c->listSlots_[list];
  if (slot < b.items.size() && b.items[slot] == c) {
    b.items[slot] = nullptr;
    b.SetAwake(slot, false);
    --b.live;
  }
  c->listSlots_[list] = kUnlisted;
}

void Engine::UnregisterBehaviour(Component* c) {
  for (std::size_t list = 0; list < kBehaviourLists; ++list) Unlist(static_cast<BehaviourList>(list), c);
}

void Engine::CompactBehaviours() {
  for (std::size_t list = 0; list < kBehaviourLists; ++list) {
    Behaviours& b = behaviours_[list];
    if (b.items.size() < 64 || b.live * 2 > b.items.size()) continue;
    std::size_t w = 0;
    for (std::size_t r = 0; r < b.items.size(); ++r) {
      if (!b.items[r]) continue;
      b.items[w] = b.items[r];
      b.SetAwake(w, b.Awake(r));  // w <= r: bit r is read before anything at or past it is written
      b.items[w]->listSlots_[list] = w;
      ++w;
    }
    b.items.resize(w);
    b.awake.resize((w + 63) / 64);
    if (w % 64 != 0) b.awake.back() &= (std::uint64_t{1} << (w % 64)) - 1;
  }
}

void Engine::KeepRunningWhileSuspended(const GameObject* root) {
  std::erase_if(keptRunning_, [](ObjectId id) { return !Object::Resolve(id); });
  if (root) keptRunning_.push_back(root->Id());
}

bool Engine::Runs(const Component* c) const {
  if (suspended_ == 0) return true;
  const Transform* root = c->transform() ? c->transform()->Root() : nullptr;
  return root && std::find(keptRunning_.begin(), keptRunning_.end(), root->gameObject()->Id()) != keptRunning_.end();
}

// Both passes see the behaviours listed when the frame's updates began: what Start creates waits
// for the next frame.
// Whether the item at `i` of `list` may run now; one that cannot is put to sleep. A component can
// only become able to run through its OnEnable or its Start, and both wake it.
bool Engine::MayRun(BehaviourList list, std::size_t i) {
  Behaviours& b = behaviours_[list];
  const Component* c = b.items[i];
  if (!c || (list == kToStart ? c->started_ : !c->started_) || !c->IsActiveAndEnabled()) {
    b.SetAwake(i, false);
    return false;
  }
  return true;
}

void Engine::RunUpdates() {
  const std::size_t toStart = behaviours_[kToStart].items.size();
  const std::size_t toUpdate = behaviours_[kToUpdate].items.size();
  for (std::size_t i = behaviours_[kToStart].NextAwake(0, toStart); i < toStart;
       i = behaviours_[kToStart].NextAwake(i + 1, toStart)) {
    if (!MayRun(kToStart, i)) continue;
    Component* c = behaviours_[kToStart].items[i];
    if (!Runs(c)) continue;
    c->started_ = true;
    Unlist(kToStart, c);
    Wake(c);
    Guarded(c, "Start", [&] { c->Start(); });
  }
  for (std::size_t i = behaviours_[kToUpdate].NextAwake(0, toUpdate); i < toUpdate;
       i = behaviours_[kToUpdate].NextAwake(i + 1, toUpdate)) {
    if (!MayRun(kToUpdate, i)) continue;
    Component* c = behaviours_[kToUpdate].items[i];
    if (!Runs(c)) continue;
    Guarded(c, "Update", [&] { c->Update(); });
    if (behaviours_[kToUpdate].items[i] == c && c->noUpdate_) Unlist(kToUpdate, c);
  }
}

void Engine::RunLateUpdates() {
  const std::size_t n = behaviours_[kToLateUpdate].items.size();
  for (std::size_t i = behaviours_[kToLateUpdate].NextAwake(0, n); i < n;
       i = behaviours_[kToLateUpdate].NextAwake(i + 1, n)) {
    if (!MayRun(kToLateUpdate, i)) continue;
    Component* c = behaviours_[kToLateUpdate].items[i];
    if (!Runs(c)) continue;
    Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    if (behaviours_[kToLateUpdate].items[i] == c && c->noLateUpdate_) Unlist(kToLateUpdate, c);
  }
}

void Engine::BroadcastApplicationFocus(bool hasFocus) {
  if (GameSuspended()) return;
  const std::vector<Component*>& all = behaviours_[kAllBehaviours].items;
  const std::size_t n = all.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = all[i]; c && c->IsActiveAndEnabled())
      Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
}

void Engine::BroadcastApplicationPause(bool paused) {
  if (GameSuspended()) return;
  const std::vector<Component*>& all = behaviours_[kAllBehaviours].items;
  const std::size_t n = all.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = all[i]; c && c->IsActiveAndEnabled())
      Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::QueueDestroy(Object* o, float delay) {
  if (delay > 0.f) {
    delayed_.push_back({o->Id(), delay});
    return;
  }
  if (o->destroying_) return;
  o->destroying_ = true;
  destroyQueue_.push_back(o->Id());
}

void Engine::FlushDestroyQueue() {
  if (!delayed_.empty()) {
    const double dt = Time::DeltaTime();
    std::vector<Pending> due;
    for (auto& p : delayed_) p.remaining -= dt;
    auto split =
        std::stable_partition(delayed_.begin(), delayed_.end(), [](const Pending& p) { return p.remaining > 0; });
    due.assign(split, delayed_.end());
    delayed_.erase(split, delayed_.end());
    for (const auto& p : due)
      if (Object* o = Object::Resolve(p.id)) QueueDestroy(o, 0.f);
  }
  // Destruction may queue more (OnDestroy destroying others): drain them in this flush too.
  for (int guard = 0; !destroyQueue_.empty() && guard < 64; ++guard) {
    std::vector<ObjectId> batch;
    batch.swap(destroyQueue_);
    for (ObjectId id : batch)
      if (Object* o = Object::Resolve(id)) DestroyNow(o);
  }
}

void Engine::DestroyNow(Object* o) {
  if (auto* c = dynamic_cast<Component*>(o)) {
    GameObject* owner = c->gameObject();
    if (!owner) return;
    if (c->IsTransform()) {
      DestroyNow(owner);
      return;
    }
    ObjectId id = c->Id();
    c->destroying_ = true;
    c->RunDisable();
    if (!Object::Resolve(id)) return;
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!Object::Resolve(id)) return;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*c);
    routines_->StopAll(id);
    owner->RemoveComponent(c);
    return;
  }
  auto* go = dynamic_cast<GameObject*>(o);
  if (!go) return;
  ObjectId rootId = go->Id();
  std::vector<ObjectId> objects, components;
  CollectSubtree(go, objects, components);
  for (ObjectId id : objects)
    if (Object* x = Object::Resolve(id)) x->destroying_ = true;
  // Deactivate the subtree: OnDisable for what was enabled, routines stop.
  go->RefreshActive();
  for (ObjectId id : components) {
    auto* c = static_cast<Component*>(Object::Resolve(id));
    if (!c) continue;
    c->destroying_ = true;
    if (c->awoken_ && !c->IsTransform()) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  for (ObjectId id : components)
    if (Object* x = Object::Resolve(id))
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*x);
  for (ObjectId id : objects)
    if (Object* x = Object::Resolve(id))
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*x);
  auto* root = static_cast<GameObject*>(Object::Resolve(rootId));
  if (!root) return;
  std::unique_ptr<GameObject> owned = root->Detach();
  owned.reset();
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  if (active_) {
    while (!active_->roots_.empty()) DestroyNow(active_->roots_.back().get());
  }
  active_ = std::move(scene);
}

void Engine::DestroyAll() {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
  }
  destroyQueue_.clear();
  delayed_.clear();
}

}  // namespace engine
