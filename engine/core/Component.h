#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstddef>

namespace engine {

class GameObject;
class Transform;
class Collider2D;

// A behaviour attached to a game object. Hooks are virtual and a subclass's override replaces the
// base's entirely (bases never rely on being called).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // Behaviour switch; OnEnable/OnDisable follow real transitions of "enabled and active".
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine synchronously up to its first wait; it is owned by this component and stops
  // when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle hooks, in the engine's frame order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty base hooks note that this component has none, so the frame stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnPointerDown() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Transform-like components replace the object's transform instead of adding a second one.
  virtual bool IsTransform() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  void Attach(GameObject* owner);
  void RunAwake();
  void RunEnable();
  void RunDisable();

  GameObject* gameObject_ = nullptr;  // owner outlives the component
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  std::array<std::size_t, 4> listSlots_{};  // place in each of the engine's behaviour lists
};

}  // namespace engine
