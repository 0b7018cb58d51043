#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Opacity and input switches for a whole subtree. Nested groups multiply their alpha and AND their
// switches, up to a group that ignores its parents.
class CanvasGroup final : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // What the enabled groups on `object` and above allow.
  static float AlphaAt(const GameObject* object);
  static bool InteractableAt(const GameObject* object);
  static bool BlocksRaycastsAt(const GameObject* object);

  // Fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
