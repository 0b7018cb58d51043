#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Popups/Popup.h"

class SettingButton;

// The level's pause: music, sound and vibration switches, resume, and home after a give-up
// confirmation.
class PausePopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<PausePopup> REGISTRATION;

  void SetupPausePopup();
  void OnClickResume();
  void OnClickHome();

  // Fields: "_settingBtnArray" (@SettingButton list), and the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<engine::Ref<SettingButton>> _settingBtnArray;
};
