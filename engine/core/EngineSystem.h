#pragma once

namespace engine {

class Object;

// A facility that takes part in the frame (input, physics, tweens, rendering). Systems are owned by
// the engine and live as long as it does; each phase is called in registration order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void SampleInput() {}
  virtual void StepPhysics(float /*scaledDelta*/) {}
  virtual void DispatchPresses() {}
  virtual void AdvanceTweens() {}
  virtual void Render() {}
  // Before an object is freed (its handle still resolves).
  virtual void OnObjectDestroyed(Object& /*object*/) {}
};

}  // namespace engine
