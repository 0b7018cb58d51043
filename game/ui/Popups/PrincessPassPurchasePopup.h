#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/ui/Popups/Popup.h"

// The premium track of the pass for 5000 coins. Its buy button takes one press per showing: a
// second quick press cannot charge twice.
class PrincessPassPurchasePopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<PrincessPassPurchasePopup> REGISTRATION;

  static constexpr int COST_COIN = 5000;

  // Run at every showing: the buy button takes a press again.
  void SetupPurchasePopup();
  void OnClickBuyCoin();
  void ReceiveReward();

  bool IsClick() const { return _isClick; }

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  bool _isClick = false;
};
