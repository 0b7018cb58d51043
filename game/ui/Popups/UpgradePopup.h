#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/DataAssets/UpgradeDataSO.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

// The princess's upgrade ladder, one row per step, bought in order with dragon orbs. Rows are
// built at the first opening and refreshed from the stored princess level afterwards.
class UpgradePopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<UpgradePopup> REGISTRATION;

  void SetupUpgradePopup();
  void UpdateUpgradeItem();
  void OnClickBack();

  // Fields: "_upgradeItem_Pref" ("prefab:" row template), "_content" (@transform), "_dataSO"
  // ("data:" list of steps in ladder order), plus the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::shared_ptr<const engine::Prefab> _upgradeItem_Pref;
  engine::Ref<engine::Transform> _content;
  std::shared_ptr<const std::vector<UpgradeDataSO>> _dataSO;
};
