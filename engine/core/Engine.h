#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// The running world: scenes, objects, the update list, routines, systems and the frame loop.
// One at a time; the player and every test host create it and tear it down.
class Engine {
 public:
  Engine();
  ~Engine();
  static Engine& Current();
  static bool HasCurrent();

  // One frame in the documented order (see Engine.cpp).
  void Tick(float unscaledDelta);

  template <typename T>
  T& GetOrAddSystem() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>());
    systemIndex_[typeid(T)] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <typename T>
  T* FindSystem() {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Scenes in search order: the loaded scene first, then the one that survives loads.
  Scene* ActiveScene() const { return active_.get(); }
  Scene* PersistentScene() const { return persistent_.get(); }

  // Nothing reaches a suspended game (a phone delivers nothing to an app behind an ad).
  void BroadcastApplicationFocus(bool hasFocus);
  void BroadcastApplicationPause(bool paused);

  // What a phone does to an app behind a full-screen ad, for the stand-ins that draw the ad in the
  // window: while suspended the game's clocks stand still (real time goes on) and no Start,
  // update, routine, tween, physics step or scene swap runs, except on the trees kept running (the
  // platform's own screens). Completions still arrive and frames are still drawn. Counted.
  void SuspendGame() { ++suspended_; }
  void ResumeGame() {
    if (suspended_ > 0) --suspended_;
  }
  bool GameSuspended() const { return suspended_ > 0; }
  // `root` and everything under it keep running while the game is suspended.
  void KeepRunningWhileSuspended(const GameObject* root);

  RoutineScheduler& Routines() { return *routines_; }

  // Destroys every object now (end of a run or of a test).
  void DestroyAll();
  // Scene swap used by the scene manager: destroys the loaded scene's objects, installs the new one.
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);

 private:
  friend class Object;
  friend class Component;
  friend class GameObject;
  friend class SceneManager;

  void RegisterBehaviour(Component* c);
  void UnregisterBehaviour(Component* c);
  void QueueDestroy(Object* o, float delay);
  void FlushDestroyQueue();
  void DestroyNow(Object* o);
  void RunUpdates();
  void RunLateUpdates();
  bool Runs(const Component* c) const;
  void CompactBehaviours();

  // Behaviours in creation order, null where one left: every one (for the broadcasts), those not
  // started yet, and those whose Update or LateUpdate is not the empty base hook (found out on its
  // first call). The frame walks only the list of its phase.
  enum BehaviourList : std::size_t { kAllBehaviours, kToStart, kToUpdate, kToLateUpdate, kBehaviourLists };
  struct Behaviours {
    std::vector<Component*> items;
    // A bit per item, clear where it left or where the frame found it unable to run (inactive, or
    // not started yet): the walk passes over those a word at a time without touching them, until
    // the component's OnEnable or Start wakes it. Hidden screens keep hundreds listed.
    std::vector<std::uint64_t> awake;
    std::size_t live = 0;
    bool Awake(std::size_t i) const { return (awake[i / 64] >> (i % 64)) & 1u; }
    void SetAwake(std::size_t i, bool on);
    // The first awake item in [from, end), else `end`.
    std::size_t NextAwake(std::size_t from, std::size_t end) const;
  };
  void Unlist(BehaviourList list, Component* c);
  void Wake(Component* c);
  bool MayRun(BehaviourList list, std::size_t i);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::array<Behaviours, kBehaviourLists> behaviours_;
  struct Pending {
    ObjectId id;
    double remaining;
  };
  std::vector<Pending> delayed_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, std::size_t> systemIndex_;
  std::unique_ptr<RoutineScheduler> routines_;
  int suspended_ = 0;
  std::vector<ObjectId> keptRunning_;
};

// First active component of type T in the loaded scenes, in hierarchy order; null when none.
template <typename T>
T* FindFirstObjectOfType() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Scene* scene : {Engine::Current().ActiveScene(), Engine::Current().PersistentScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->Roots())
      if (T* t = root->GetComponentInChildren<T>(false)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  if (!Engine::HasCurrent()) return out;
  for (Scene* scene : {Engine::Current().ActiveScene(), Engine::Current().PersistentScene()}) {
    if (!scene) continue;
    for (const auto& root : scene->Roots())
      for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
