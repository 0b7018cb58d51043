#pragma once
#include "engine/core/Ref.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class RectTransform;
}

// The booster shop: rows of boosters for coins (ItemShopBooter).
class ShopPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<ShopPopup> REGISTRATION;

  // Run by the UI root on every show: the list starts at its top.
  void SetupShopPopup(bool isShowCoin);
  // Gives the top bars back to the screen or popup beneath, then closes.
  void OnClickClose();

  // Fields: the popup base's, "_content" (@RectTransform of the scrolling list).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::RectTransform> _content;
};
