#pragma once
#include <vector>

#include "game/ui/Popups/Popup.h"
#include "engine/core/Ref.h"

class SettingButton;

// The level's pause: music, sound and vibration switches, resume, and home after a give-up
// confirmation.
class PausePopup : public Popup {
 public:
  void SetupPausePopup();
  void OnClickResume();
  void OnClickHome();

  // Fields: "_settingBtnArray" (@SettingButton list), and the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<engine::Ref<SettingButton>> _settingBtnArray;
};
