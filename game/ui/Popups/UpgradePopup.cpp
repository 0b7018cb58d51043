/*
 * Fills the upgrade list with a row for each step and rebinds those rows on later calls.
 * SetupUpgradePopup instantiates rows only while the content transform has no children and
 * otherwise hands over to UpdateUpgradeItem, so the children themselves record that the build took
 * place. UpdateUpgradeItem matches rows to steps by child index, so the order of the children
 * matters.
 */
#include "game/ui/Popups/UpgradePopup.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/UIHelpers.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/UpgradeItem.h"

const PopupRegistration<UpgradePopup> UpgradePopup::REGISTRATION{
    "UpgradePopup",
    {.opening = PopupOpening::FadeIn, .pauses = false, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickBack", &UpgradePopup::OnClickBack}}};

void UpgradePopup::SetupUpgradePopup() {
  // Done ahead of the early returns, so the top bar is asked for even when there is no list to
  // fill.
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(1);
  engine::Transform* content = _content.Get();
  if (!content || !_dataSO) return;
  if (content->ChildCount() > 0) {
    UpdateUpgradeItem();
    return;
  }
  if (!_upgradeItem_Pref) return;
  for (const UpgradeDataSO& step : *_dataSO) {
    UpgradeItem* row = engine::Instantiate<UpgradeItem>(*_upgradeItem_Pref, content);
    if (!row) continue;
    row->transform()->SetParent(content, false);
    row->SetupUpgradeItem(step, this);
  }
}

void UpgradePopup::UpdateUpgradeItem() {
  engine::Transform* content = _content.Get();
  if (!content || !_dataSO) return;
  // The smaller count bounds both lookups: with 5 children and 4 steps, children 0 to 3 are
  // rebound and the last is left as it is.
  const int rows = std::min(content->ChildCount(), static_cast<int>(_dataSO->size()));
  for (int i = 0; i < rows; ++i)
    if (UpgradeItem* row = content->GetChild(i)->gameObject()->GetComponent<UpgradeItem>())
      row->SetupUpgradeItem((*_dataSO)[static_cast<std::size_t>(i)], this);
}

void UpgradePopup::OnClickBack() {
  UIHelpers::PlayClickSound();
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(true);
  OnClickHide(true, nullptr);
}

void UpgradePopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_upgradeItem_Pref));
  context.Read(fields, FIELD(_content));
  context.Read(fields, FIELD(_dataSO));
}
