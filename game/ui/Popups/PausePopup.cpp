/*
 * Runs the pause window's buttons on top of the base popup. Both click handlers check the click
 * guard, play the click sound and request a fading close. Going home chains its work through
 * callbacks: close, give-up popup, then the RESET event, the scene load and the ad request.
 */
#include "game/ui/Popups/PausePopup.h"

#include "engine/content/PrefabContext.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/LevelPopupSteps.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/SettingButton.h"

const PopupRegistration<PausePopup> PausePopup::REGISTRATION{
    "PausePopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickResume", &PausePopup::OnClickResume}, {"OnClickHome", &PausePopup::OnClickHome}}};

void PausePopup::SetupPausePopup() {
  for (const auto& ref : _settingBtnArray)
    if (SettingButton* button = ref.Get()) button->CheckState();
}

void PausePopup::OnClickResume() {
  // Tested before the sound, so a press the close would ignore stays silent too.
  if (!IsAllowClick()) return;
  PlayClickSound();
  OnClickHide(true, nullptr);
}

void PausePopup::OnClickHome() {
  if (!IsAllowClick()) return;
  PlayClickSound();
  // Runs once this popup is inactive and has given its pause back. It captures nothing, so it does
  // not depend on the popup.
  OnClickHide(true, [] {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowGiveUpPopup([] {
      EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
      if (GameManager* manager = GameManager::Instance()) manager->LoadScene(Configs::SCENE_INDEX::HOME, true);
      LevelPopupSteps::AskInterstitial("enable_show_ads_backhome");
    });
  });
}

void PausePopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_settingBtnArray));
}
