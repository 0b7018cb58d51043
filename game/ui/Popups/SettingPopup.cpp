/*
 * Shows the settings rows: at each showing SetupSettingPopup has the linked buttons run
 * CheckState, and the close button plays the click sound and fades the popup out.
 */
#include "game/ui/Popups/SettingPopup.h"

#include "engine/content/PrefabContext.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/SettingButton.h"

const PopupRegistration<SettingPopup> SettingPopup::REGISTRATION{
    "SettingPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickClose", &SettingPopup::OnClickClose}}};

void SettingPopup::SetupSettingPopup() {
  // A row whose button is missing is skipped, so the others still update.
  for (const auto& row : _settingBtnArray)
    if (SettingButton* button = row.Get()) button->CheckState();
}

void SettingPopup::OnClickClose() {
  PlayClickSound();
  OnClickHide(true, nullptr);
}

void SettingPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_settingBtnArray));
}
