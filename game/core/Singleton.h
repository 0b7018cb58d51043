#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

// Base of the single-instance scene components: reaches "the" T without holding a reference and
// keeps a per-type liveness flag for callers that run while scenes are torn down. It never creates,
// keeps alive or removes an object; placing one live T in the right scene is scene data.
template <typename T>
class Singleton : public engine::Component {
 public:
  // The registered T, searching the loaded scenes when none is alive; null when there is none.
  static T* Instance() {
    if (!Exists()) FindInstance();
    return instance_.Get();
  }
  // A live T is registered; does not search.
  static bool Exists() { return instance_.IsAlive(); }

  // True from a base Awake of a T until any T is destroyed.
  static bool IsValid() { return isValid_; }
  static void SetIsValid(bool isValid) {
    NoteUse();
    isValid_ = isValid;
  }

  virtual void SetValid(bool isValid) {
    NoteUse();
    isValid_ = isValid;
  }
  // Forgets the registered T, so the next Instance searches again.
  void Reset() { instance_.Reset(); }

  // Tests share one process: start each from a fresh run's state. Every T the program uses adds
  // its own (a T may replace this one to reset more) to engine::StaticResets.
  static void ResetStaticsForTests() {
    instance_.Reset();
    isValid_ = false;
  }

  // Subclasses that declare their own Awake/OnDestroy replace these.
  void Awake() override {
    FindInstance();
    SetValid(true);
  }
  void OnDestroy() override {
    NoteUse();
    isValid_ = false;
    StopAllRoutines();
  }

 protected:
  static void FindInstance() {
    NoteUse();
    instance_ = engine::FindFirstObjectOfType<T>();
  }

 private:
  // Every path that changes the statics reads resetAdded_, so each T in use is in the list.
  static void NoteUse() { (void)resetAdded_; }

  static inline engine::Ref<T> instance_;
  static inline bool isValid_ = false;
  static inline const bool resetAdded_ = engine::StaticResets::Add(&T::ResetStaticsForTests);
};
