#pragma once
#include "game/ui/Popups/Popup.h"
#include "engine/content/ComponentRegistry.h"

// The one-time introduction of the pass; its button leads to the pass itself.
class PrincessPassIntroPopup : public Popup {
 public:
  void OnClickViewPass();

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
};
