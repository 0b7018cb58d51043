/*
 * Closes the intro with the scale-down animation and asks UIManager for the pass popup straight
 * away, without waiting for the close to finish.
 */
#include "UI/Popups/PrincessPassIntroPopup.h"

#include "Manager/UIManager.h"
#include "Utils/UIHelpers.h"

void PrincessPassIntroPopup::OnClickViewPass() {
  UIHelpers::PlayClickSound();
  OnClickHide(false, nullptr);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPopup();
}

void PrincessPassIntroPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
}
