#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Popups/Popup.h"

class CannonSlot;

namespace engine {
class Text;
class UIImage;
}  // namespace engine

// Opens a locked cannon slot for coins or a rewarded ad.
class UnlockSlotPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<UnlockSlotPopup> REGISTRATION;

  static inline int CURRENT_COIN = 400;

  // Run by the UI root on every show with the slot that was pressed.
  void InitData(CannonSlot* cannonSlot);
  // The coin button's look against the price, taken once per show.
  void CheckBtnBuyCoinState();
  void OnClickUnLockCoin();
  void OnClickUnLockFree();
  void OnClickClose();

  CannonSlot* Slot() const;
  bool IsClick() const { return _isClick; }

  // Fields: the popup base's, "_txtCoin" (@Text), "_buyCoinImg" (@Image), "_buyCoinBg" (two
  // sprite names).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // Unlocks the slot (when it still exists) and closes.
  void UnlockAndClose();

  engine::Ref<engine::Text> _txtCoin;
  engine::Ref<engine::UIImage> _buyCoinImg;
  std::vector<std::string> _buyCoinBg;
  bool _isClick = false;
  engine::Ref<CannonSlot> _cannonSlot;
};
