#pragma once
#include <cstdint>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Dragon;

// Sits at the start of its dragon's path and asks for the next section of nodes whenever the
// start is clear, until nothing is left and the tail shows.
class DragonLengthChecker : public engine::Component {
 public:
  static constexpr float INTERVAL_CHECK_TIME = 0.025f;  // seconds between probes
  static constexpr float CHECK_RADIUS = 0.05f;          // world radius of the probe

  // One probe of the path start.
  void CheckLength();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Fields: "_dragon" (@Dragon whose path start this checker watches).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine DelayCheckLength();
  engine::Routine CheckLengthInterval();
  // The probe itself: true when the path start is to be probed again after the interval.
  bool Probe();

  engine::Ref<Dragon> _dragon;
  std::uint32_t _nodeMask = 0;  // the "DragonNode" layer
};
