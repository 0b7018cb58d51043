#include "UI/Popups/PrincessPassIntroPopup.h"

#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"

void PrincessPassIntroPopup::OnClickViewPass() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
  OnClickHide(false, nullptr);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPopup();
}

void PrincessPassIntroPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
}
