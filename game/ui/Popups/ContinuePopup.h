#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Offered when a level is lost: revive for 200 coins or a rewarded ad, or decline to the lose
// popup. A level with a locked cannon slot shows the variant that tells a revive also unlocks one.
class ContinuePopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<ContinuePopup> REGISTRATION;

  static inline int CURRENT_COIN = 200;

  void InitContinue(bool isEnableUnlock);
  void OnClickClose();
  void OnClickUnLockCoin();
  void OnClickUnLockFree();
  void ReviveLevel();

  bool IsClick() const { return _isClick; }

  // Fields: "_displayGroup" (@objects: the locked-slot variant, then the plain one), "_txtCoin"
  // (@Text), and the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // Revive, log the ad use and close: the step of a watched ad.
  void ReviveByAd();

  std::vector<engine::Ref<engine::GameObject>> _displayGroup;
  engine::Ref<engine::Text> _txtCoin;
  bool _isClick = false;
};
