/*
 * Shows one stored on/off setting and flips it on a press. CheckState and OnClickBtn both read
 * UserData and pass the value to ChangeState, so the row keeps no on/off copy of its own.
 * Deserialize only fills the fields; the stored value appears once CheckState runs.
 */
#include "game/ui/UIElement/SettingButton.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "game/core/Configs/Settings.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/PrefabEnumNames.h"
#include "game/core/UserData.h"
#include "game/core/Vibration.h"

namespace {

using Setting = Configs::SETTING_BUTTON;
constexpr std::int64_t kToggleVibrationMs = 50;

constexpr auto kSettingNames = PrefabEnumNames<Setting>(Configs::SETTING_BUTTON_NAMES);

void SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(isShown);
}

}  // namespace

void SettingButton::CheckState() {
  switch (state) {
    case Setting::MUSIC: ChangeState(UserData::IsMusic()); break;
    case Setting::SOUND: ChangeState(UserData::IsSound()); break;
    case Setting::VIBRATE: ChangeState(UserData::IsVibrate()); break;
  }
}

void SettingButton::ChangeState(bool isOn) {
  // Each element is checked separately, so a list with one label or none still works. For a
  // setting that is on, element 0 is hidden and element 1 shown.
  if (_listTextOnOff.size() > 0) SetShown(_listTextOnOff[0], !isOn);
  if (_listTextOnOff.size() > 1) SetShown(_listTextOnOff[1], isOn);
}

void SettingButton::OnClickBtn() {
  SFXManager* sfx = Singleton<SFXManager>::Instance();
  switch (state) {
    case Setting::MUSIC:
      UserData::SetIsMusic(!UserData::IsMusic());
      // The value is read back from the profile after the write, so the label shows what was
      // stored rather than what was requested.
      ChangeState(UserData::IsMusic());
      // CheckMusic must follow the write, as the music setting has only now changed.
      if (sfx) sfx->CheckMusic();
      break;
    case Setting::SOUND:
      UserData::SetIsSound(!UserData::IsSound());
      ChangeState(UserData::IsSound());
      break;
    case Setting::VIBRATE:
      UserData::SetIsVibrate(!UserData::IsVibrate());
      ChangeState(UserData::IsVibrate());
      Vibration::Vibrate(kToggleVibrationMs);
      break;
  }
  if (sfx) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
}

void SettingButton::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.ReadEnum(fields, FIELD(state), kSettingNames);
  context.Read(fields, FIELD(_listTextOnOff));
}
