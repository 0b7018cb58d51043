#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/WinReward.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class GameObject;
class HorizontalLayoutGroup;
class SkeletonGraphic;
class Text;
class TrackEntry;
class Transform;
}  // namespace engine

// The popup of a won level. CurrentLevel has already moved past the level just won. It ends the
// level's effects, pays 40 coins and one dragon orb (80 coins after a rewarded ad) and, 2 s after
// the claim, loads the next level in place or goes home.
class WinPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<WinPopup> REGISTRATION;

  static constexpr int CURRENT_COIN = WinReward::LEVEL_COIN;
  static constexpr int CURRENT_BALL = WinReward::LEVEL_ORB;
  static constexpr int X2_COIN = 2 * CURRENT_COIN;
  static constexpr int FLY_COIN_ICONS = 10;
  static constexpr int X2_FLY_COIN_ICONS = 20;
  static constexpr float MOVE_ON_DELAY = 2.f;
  // The level from which the next level only loads in place once the pass introduction was shown.
  static constexpr int PASS_INTRO_LEVEL = 6;

  void InitWinGame();
  // Claim (false) or double claim through a rewarded ad (true); both wait for the opening.
  void OnClickClaim(bool isX2);
  // The buttons' order and the double claim's visibility after the first level ("win_layout_lv1").
  void CheckLayout();
  void PlayAnimation(const std::string& animationName, bool loop);
  void OnAnimationComplete(engine::TrackEntry* entry);

  bool IsClick() const { return _isClick; }

  void OnDestroy() override;

  // Fields: "_txtCoin", "_txtBall" (@Text), "_light", "_coinIcon", "_dragonOrbIcon" (@transform),
  // "_anim" (@SkeletonGraphic), "_buttons" (@HorizontalLayoutGroup), "_btnX2" (@object), and the
  // popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // Pays one claim and moves on; `backHome` is "level_back_home" read at the press.
  void Claim(int coin, int flyCoins, int backHome);
  // The doubled claim, once the ad (or the alternative offer's) is earned.
  void ClaimX2();
  engine::Routine DelayClose();
  engine::Routine DelayCloseHome();
  void ListenAnimation(bool on);

  engine::Ref<engine::Text> _txtCoin;
  engine::Ref<engine::Text> _txtBall;
  engine::Ref<engine::Transform> _light;
  engine::Ref<engine::SkeletonGraphic> _anim;
  engine::Ref<engine::Transform> _coinIcon;
  engine::Ref<engine::Transform> _dragonOrbIcon;
  engine::Ref<engine::HorizontalLayoutGroup> _buttons;
  engine::Ref<engine::GameObject> _btnX2;
  bool _isClick = false;
  int _backHome = 0;
  bool _listening = false;
};
