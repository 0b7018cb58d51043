#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Popups/Popup.h"

class SettingButton;

// Music, sound effects and vibration, one toggle row each.
class SettingPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<SettingPopup> REGISTRATION;

  // Run by the UI root right after opening: every row shows its stored value.
  void SetupSettingPopup();
  void OnClickClose();

  // Fields: the popup base's, "_settingBtnArray" (@SettingButtons).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<engine::Ref<SettingButton>> _settingBtnArray;
};
