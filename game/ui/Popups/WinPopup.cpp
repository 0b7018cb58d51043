/*
 * Runs the win screen from its opening to the next level or scene. InitWinGame blocks claims,
 * fills the labels, starts the animation and lets claims through once the scale-in ends. A claim
 * takes the click, pays through WinReward, starts the flying icons and then one of two delayed
 * routines, which hide the popup and move on. The double claim makes a detour through the rewarded
 * choice and rejoins the same path in Claim.
 */
#include "game/ui/Popups/WinPopup.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Levels.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/WinReward.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/LevelPopupSteps.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RewardedChoice.h"
#include "sdk/VL_Data.h"

const PopupRegistration<WinPopup> WinPopup::REGISTRATION{
    "WinPopup",
    {.opening = PopupOpening::ScaleIn, .pauses = false, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickClaim", &WinPopup::OnClickClaim}}};

namespace {

constexpr const char* ACTIVE_ANIMATION = "active";
constexpr const char* IDLE_ANIMATION = "idle";

// The fallback is dereferenced unchecked, so callers must pass a live transform; Claim passes the
// popup's own.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& icon, const engine::Transform* fallback) {
  if (const engine::Transform* t = icon.Get()) return t->Position();
  return fallback->Position();
}

}  // namespace

void WinPopup::InitWinGame() {
  // Subscribed before the animation starts, so that its completion can lead into the idle loop.
  ListenAnimation(true);
  _isClick = true;
  if (engine::Text* ball = _txtBall.Get()) ball->SetText(std::to_string(CURRENT_BALL));
  if (engine::Text* coin = _txtCoin.Get()) coin->SetText(std::to_string(CURRENT_COIN));
  PlayAnimation(ACTIVE_ANIMATION, false);
  if (GameManager* manager = GameManager::Instance()) manager->SetIsCompletedLevel(true);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
  CheckLayout();
  // The weak reference covers a popup destroyed during its opening: the callback then does
  // nothing.
  OnScaleIn([self = engine::Ref<WinPopup>(this)] {
    WinPopup* popup = self.Get();
    if (!popup) return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowTopBar(1, 3);
    LevelPopupSteps::AskInterstitial("enable_inter_win");
    popup->_isClick = false;
  });
}

void WinPopup::CheckLayout() {
  engine::HorizontalLayoutGroup* buttons = _buttons.Get();
  engine::GameObject* x2 = _btnX2.Get();
  bool reverse = false;
  bool showX2 = true;
  bool keepOrder = false;
  // Level 2 is current here when level 1 was just won. Layout 0 shows the double claim in normal
  // order, 1 shows it reversed, and another value, say 2, hides it and leaves the arrangement
  // untouched. After other levels the button is shown in normal order.
  if (UserData::CurrentLevel() == 2) {
    const int layout = VelmoraSDK::VL_Data::GetIntData("win_layout_lv1");
    reverse = layout == 1;
    showX2 = layout == 0 || layout == 1;
    keepOrder = !showX2;
  }
  if (buttons && !keepOrder) buttons->SetReverseArrangement(reverse);
  if (x2) x2->SetActive(showX2);
}

void WinPopup::PlayAnimation(const std::string& animationName, bool loop) {
  if (engine::SkeletonGraphic* anim = _anim.Get()) anim->GetAnimationState().SetAnimation(0, animationName, loop);
}

void WinPopup::OnAnimationComplete(engine::TrackEntry* entry) {
  // The name check keeps completions of the idle animation from restarting it.
  if (entry && entry->AnimationName() == ACTIVE_ANIMATION) PlayAnimation(IDLE_ANIMATION, true);
}

void WinPopup::OnClickClaim(bool isX2) {
  if (!TakeClick(_isClick)) return;
  const int backHome = VelmoraSDK::VL_Data::GetIntData("level_back_home");
  if (!isX2) {
    Claim(CURRENT_COIN, FLY_COIN_ICONS, backHome);
    return;
  }
  // ClaimX2 takes no arguments, so the value read at the press waits in this field until the
  // reward is earned.
  _backHome = backHome;
  ShowRewardedChoice(this, &WinPopup::_isClick, &WinPopup::ClaimX2);
}

void WinPopup::ClaimX2() { Claim(X2_COIN, X2_FLY_COIN_ICONS, _backHome); }

void WinPopup::Claim(int coin, int flyCoins, int backHome) {
  // Paid before the effects and the delay, so the reward depends on neither. The orb count is the
  // same for both claims; only the coins double.
  WinReward::Collect(coin, CURRENT_BALL);
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowFlyItemEffect(Configs::FLY_ITEM_TYPE::COIN, PositionOf(_coinIcon, transform()), flyCoins);
    ui->ShowFlyItemEffect(Configs::FLY_ITEM_TYPE::DRAGON_ORB, PositionOf(_dragonOrbIcon, transform()), CURRENT_BALL);
  }
  // Zero turns the way home off. Subtracting 1 gives the level just won: with backHome 5, winning
  // level 4 goes on to the next level, while winning level 5 (current level 6) goes home.
  if (backHome != 0 && UserData::CurrentLevel() - 1 >= backHome) {
    StartRoutine(DelayCloseHome());
  } else {
    StartRoutine(DelayClose());
  }
}

engine::Routine WinPopup::DelayClose() {
  co_await engine::WaitForSeconds(MOVE_ON_DELAY);
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ShowTopBar(3);
  OnClickHide(true, nullptr);
  if (!ui) co_return;
  // The callback captures nothing, so it does not rely on the popup outliving its hiding. At
  // current level 5 the next level loads in place; from 6 on that needs the "PrincessPassIntro"
  // key, and without it the home scene loads.
  ui->ShowSwitchScene(true, false, [] {
    if (UserData::CurrentLevel() < PASS_INTRO_LEVEL || UserData::CheckUniqueKey("PrincessPassIntro")) {
      if (GameController* controller = GameController::Instance()) controller->LoadLevel(Configs::LOAD_TYPE::START);
    } else if (GameManager* manager = GameManager::Instance()) {
      manager->LoadScene(Configs::SCENE_INDEX::HOME, true);
    }
  });
}

engine::Routine WinPopup::DelayCloseHome() {
  engine::Log::Warning("DelayCloseHome");
  co_await engine::WaitForSeconds(MOVE_ON_DELAY);
  OnClickHide(true, [] {
    engine::Log::Warning("show back Home");
    if (GameManager* manager = GameManager::Instance()) manager->LoadScene(Configs::SCENE_INDEX::HOME, true);
  });
}

void WinPopup::ListenAnimation(bool on) {
  if (on == _listening) return;
  engine::SkeletonGraphic* anim = _anim.Get();
  if (!anim) return;
  // Set only once the skeleton is found, so a call made without one can be repeated later. The
  // flag also keeps a second InitWinGame from subscribing twice.
  _listening = on;
  if (on) {
    anim->GetAnimationState().Complete.Add(this, &WinPopup::OnAnimationComplete);
  } else {
    anim->GetAnimationState().Complete.Remove(this, &WinPopup::OnAnimationComplete);
  }
}

void WinPopup::OnDestroy() {
  ListenAnimation(false);
  Popup::OnDestroy();
}

void WinPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_txtCoin));
  context.Read(fields, FIELD(_txtBall));
  context.Read(fields, FIELD(_light));
  context.Read(fields, FIELD(_anim));
  context.Read(fields, FIELD(_coinIcon));
  context.Read(fields, FIELD(_dragonOrbIcon));
  context.Read(fields, FIELD(_buttons));
  context.Read(fields, FIELD(_btnX2));
}
