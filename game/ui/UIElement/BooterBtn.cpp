/*
 * Drives a booster button whose label and click both depend on the owned count of one tool type.
 * The count is read from UserData anew at each check or click, so no copy is kept here.
 */
#include "game/ui/UIElement/BooterBtn.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DataJson.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"

namespace {

std::optional<int> OwnedCount(Configs::TYPE_TOOL type) {
  switch (type) {
    case Configs::TYPE_TOOL::SLIP: return UserData::SlipTool();
    case Configs::TYPE_TOOL::SORT: return UserData::SortTool();
    case Configs::TYPE_TOOL::SNIPER: return UserData::SniperTool();
    case Configs::TYPE_TOOL::FREEZE: return UserData::FreezeTool();
  }
  // No value differs from a count of zero: CheckState then leaves the label alone, while a click
  // still leads to the get-more popup.
  return std::nullopt;
}

}  // namespace

void BooterBtn::CheckState() {
  if (const auto count = OwnedCount(_type)) ChangeState(*count);
}

void BooterBtn::ChangeState(int number) {
  // A count of 3 shows "3"; zero or less shows "+".
  if (engine::Text* text = _numberText.Get()) text->SetText(number <= 0 ? std::string("+") : std::to_string(number));
}

void BooterBtn::OnClickBooterBtn() {
  PlayClickSound();
  const auto count = OwnedCount(_type);
  if (count && *count >= 1) {
    if (GameController* controller = GameController::Instance()) controller->UseTool(_type, 0, 0.f);
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->ShowGetMoreBoosterPopup(_type);
}

void BooterBtn::IntroduceButton() {
  engine::Tweens::Kill(engine::Ref<engine::Object>(transform()));
  transform()->SetLocalScale({0.f, 0.f, 0.f});
  engine::Tweens::Scale(transform(), 1.f, INTRO_TIME).SetEase(engine::Ease::OutBack).SetDelay(INTRO_DELAY);
}

void BooterBtn::OnDisable() {
  engine::Tweens::Kill(engine::Ref<engine::Object>(transform()));
  // Restores full size, since a button disabled during its introduction would otherwise stay at
  // the scale the stopped tween had reached.
  transform()->SetLocalScale({1.f, 1.f, 1.f});
}

void BooterBtn::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  // A type that cannot be read becomes a warning, so the label reference below is still loaded.
  try {
    DataJson::ReadEnum(fields, "_type", _type, Configs::TYPE_TOOL_NAMES);
  } catch (const std::exception& e) {
    context.Warn(e.what());
  }
  context.Read(fields, FIELD(_numberText));
}
