#include "game/ui/Popups/PrincessPassIntroPopup.h"

#include "game/ui/Manager/UIManager.h"
#include "game/core/UIHelpers.h"

void PrincessPassIntroPopup::OnClickViewPass() {
  UIHelpers::PlayClickSound();
  OnClickHide(false, nullptr);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPopup();
}

void PrincessPassIntroPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
}
