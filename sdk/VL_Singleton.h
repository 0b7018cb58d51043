#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

namespace VelmoraSDK {

namespace detail {
// "VelmoraSDK::FirebaseManager" -> "FirebaseManager".
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

// Base of the SDK's managers. Unlike the game's Singleton it creates its instance on demand, and
// once any T has been destroyed it hands out nothing for the rest of the run, so late callers
// during teardown never resurrect a manager. It never marks its object to survive scene loads.
template <typename T>
class VL_Singleton : public engine::Component {
 public:
  // The stored T, else the first active one in the loaded scenes, else a new object named after
  // the type carrying a new T. Null once a T was destroyed, or without a running engine.
  static T* Instance() {
    NoteUse();
    if (isQuit_) return nullptr;
    if (T* live = instance_.Get()) return live;
    T* found = engine::FindFirstObjectOfType<T>();
    if (!found) found = Create();
    instance_ = found;
    return found;
  }
  // The stored instance is live; does not search.
  static bool Exists() { return instance_.IsAlive(); }
  // Forgets the stored instance.
  void Reset() { instance_.Reset(); }

  void OnDestroy() override {
    NoteUse();
    isQuit_ = true;
  }

  // Tests share one process: start each from a fresh run's state. Every T the program uses adds
  // its own (a T may replace this one to reset more) to engine::StaticResets.
  static void ResetStaticsForTests() {
    instance_.Reset();
    isQuit_ = false;
  }

 private:
  // Every path that changes the statics reads resetAdded_, so each T in use is in the list.
  static void NoteUse() { (void)resetAdded_; }

  static T* Create() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(detail::ShortTypeName(typeid(T)));
    return object->AddComponent<T>();
  }

  static inline engine::Ref<T> instance_;
  static inline bool isQuit_ = false;
  static inline const bool resetAdded_ = engine::StaticResets::Add(&T::ResetStaticsForTests);
};

}  // namespace VelmoraSDK
