#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/BoosterDataSO.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

// Sells one booster of the kind pressed in the level HUD, for its coin price or a rewarded ad, and
// starts it at once.
class GetMoreBoosterPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<GetMoreBoosterPopup> REGISTRATION;

  // Run by the UI root on every show: the booster's name, picture, description and price.
  void SetupGetMoreBooster(Configs::TYPE_TOOL type);
  // The coin button's look: [0] when the coins fall short of the price, [1] when they cover it.
  void CheckBtnBuyCoinState();
  void OnClickBuyCoin();
  void OnClickReward();
  void OnClickClose();

  Configs::TYPE_TOOL BoosterType() const { return _boosterType; }
  int BoosterPrice() const { return _boosterPrice; }
  bool IsClicked() const { return _isClicked; }

  // Fields: the popup base's, "_boosterName", "_boosterDescription", "_priceText" (@Text),
  // "_boosterImg", "_buyCoinImg" (@Image), "_boosterdataSO" ("data:BoosterDataSO"), "_buyCoinBg"
  // (two sprite names).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // One more of the shown booster, the popup closes, then the booster starts with that payment.
  void GrantAndUse(int payment);
  void GrantByAd();

  engine::Ref<engine::Text> _boosterName;
  engine::Ref<engine::Text> _boosterDescription;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::UIImage> _boosterImg;
  std::shared_ptr<const std::vector<BoosterDataSO>> _boosterdataSO;
  engine::Ref<engine::UIImage> _buyCoinImg;
  std::vector<std::string> _buyCoinBg;
  int _boosterPrice = 0;
  Configs::TYPE_TOOL _boosterType = Configs::TYPE_TOOL::SLIP;
  bool _isClicked = false;
};
