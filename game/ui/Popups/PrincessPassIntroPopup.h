#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/ui/Popups/Popup.h"

// The one-time introduction of the pass; its button leads to the pass itself.
class PrincessPassIntroPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<PrincessPassIntroPopup> REGISTRATION;

  void OnClickViewPass();

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
};
