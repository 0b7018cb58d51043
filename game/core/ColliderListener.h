#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// Relays a press on its collider (not over UI) to an authored event, and names the object that
// owns the collider (for a box, the box's object).
class ColliderListener : public engine::Component {
 public:
  engine::Event<> OnClick;

  // The authored root, else the listener's own object.
  engine::GameObject* Root() const;

  void OnPointerDown() override;

  // Fields: "_root" ("@id" of the owning object, a box's own object), "OnClick" (authored calls,
  // e.g. [{ "target": "@box", "call": "AmmoBox.OnClick" }]).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::GameObject> _root;
};
