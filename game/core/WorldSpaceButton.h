#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Relays a press on its collider (not over UI) to an authored event.
class WorldSpaceButton : public engine::Component {
 public:
  engine::Event<>& OnClick() { return _onClick; }

  void OnPointerDown() override;

  // Fields: "_onClick" (authored calls, see engine/ui/AuthoredCalls.h).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Event<> _onClick;
};
