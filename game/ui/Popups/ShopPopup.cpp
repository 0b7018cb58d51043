/*
 * Opens the shop list at its top and, on closing, decides which top bars to show again. The shop's
 * registration asks for the heart and coin bars, so the screen beneath needs its own set back.
 * That set follows from the scene and from the popup still open under the shop.
 */
#include "game/ui/Popups/ShopPopup.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Configs/Scenes.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/WinPopup.h"

const PopupRegistration<ShopPopup> ShopPopup::REGISTRATION{"ShopPopup",
                                                           {.opening = PopupOpening::FadeIn,
                                                            .pauses = false,
                                                            .canvas = PopupCanvas::Popups,
                                                            .topBars = PopupInfo::HEART_AND_COIN_BARS},
                                                           {{"OnClickClose", &ShopPopup::OnClickClose}}};

namespace {

// Created by the UI root and active in the scene.
bool IsOpen(const Popup* popup) { return popup && popup->gameObject()->ActiveInHierarchy(); }

// At home the daily popup is asked before the pass popup, so it decides if both are open. Without
// a GameManager the branch for the other scenes runs.
void RestoreTopBars(UIManager& ui) {
  const GameManager* manager = Singleton<GameManager>::Instance();
  const bool atHome = manager && manager->SceneIndex() == Configs::SCENE_INDEX::HOME;
  if (atHome) {
    if (IsOpen(ui.DailyPopup())) {
      ui.ShowTopBar(3);
    } else if (IsOpen(ui.PrincessPassPopup())) {
      ui.ShowTopBar(2, 3);
    } else {
      ui.ShowTopBar(true);
    }
    return;
  }
  if (IsOpen(ui.WinGamePopup())) {
    ui.ShowTopBar(1, 3);
  } else {
    ui.ShowTopBar(3);
  }
}

}  // namespace

// The argument has no effect; the reset undoes any scrolling from an earlier showing.
void ShopPopup::SetupShopPopup(bool /*isShowCoin*/) {
  if (engine::RectTransform* content = _content.Get()) content->SetAnchoredPosition({0.f, 0.f});
}

void ShopPopup::OnClickClose() {
  PlayClickSound();
  // Without a UIManager the bars stay as they are, but the popup still closes.
  if (UIManager* ui = Singleton<UIManager>::Instance()) RestoreTopBars(*ui);
  OnClickHide(true, nullptr);
}

void ShopPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_content));
}
