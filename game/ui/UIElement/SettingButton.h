#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Settings.h"

namespace engine {
class GameObject;
}

// One settings row bound to a stored sound setting. The profile is the truth: the row only shows
// what is stored and flips it on a press.
class SettingButton : public engine::Component {
 public:
  // Shows the stored value of the row's setting; an unknown setting shows nothing.
  void CheckState();
  // Element 0 of _listTextOnOff while off, element 1 while on.
  void ChangeState(bool isOn);
  // Flips the setting, then plays the button sound under the new setting.
  void OnClickBtn();

  Configs::SETTING_BUTTON State() const { return state; }

  // Fields: "state" (MUSIC | SOUND | VIBRATE or its number), "_listTextOnOff" ([@off, @on]).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  Configs::SETTING_BUTTON state = Configs::SETTING_BUTTON::MUSIC;
  std::vector<engine::Ref<engine::GameObject>> _listTextOnOff;
};
