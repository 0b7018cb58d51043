#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

// Switches its object off a while after each time it is switched on (the hard-level banner, which
// would otherwise cover the top of the board for the whole level). Scaled time.
class HideAfter : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // "_seconds": how long the object stays on (2.5 by default).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  float _seconds = 2.5f;
};
