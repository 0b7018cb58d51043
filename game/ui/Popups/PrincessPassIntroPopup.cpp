/*
 * Registers the pass introduction, which leaves the heart and coin bars on, and lets its button
 * close it and open the pass popup.
 */
#include "game/ui/Popups/PrincessPassIntroPopup.h"

#include "game/core/UIHelpers.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"

const PopupRegistration<PrincessPassIntroPopup> PrincessPassIntroPopup::REGISTRATION{
    "PrincessPassIntroPopup",
    {.opening = PopupOpening::Pop,
     .pauses = false,
     .canvas = PopupCanvas::Popups,
     .topBars = PopupInfo::HEART_AND_COIN_BARS},
    {{"OnClickViewPass", &PrincessPassIntroPopup::OnClickViewPass}}};

void PrincessPassIntroPopup::OnClickViewPass() {
  UIHelpers::PlayClickSound();
  // This only starts the scale-down; the pass is requested right after, without waiting for the
  // close to finish.
  OnClickHide(false, nullptr);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPopup();
}

void PrincessPassIntroPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
}
