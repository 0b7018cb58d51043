/*
 * Sells one booster from a row of shared shop data. Deserialize picks the row, InitData shows its
 * price on Awake, and OnclickBuy takes the coins and then adds the stock through CheckData. A row
 * left without data shows no price of its own and refuses the purchase with a warning.
 */
#include "game/ui/UIElement/ItemShopBooter.h"

#include <string>
#include <vector>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/ui/ClickSound.h"
#include "game/ui/CoinPayment.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/BoosterStock.h"

void ItemShopBooter::Awake() { InitData(); }

void ItemShopBooter::InitData() {
  if (!_datapackS0) return;
  _type_tool = _datapackS0->TypeTool();
  engine::Text* price = _txtPrices.Get();
  if (_datapackS0->Prices() != 0 && price) price->SetText(std::to_string(_datapackS0->Prices()));
}

void ItemShopBooter::OnclickBuy() {
  PlayClickSound();
  if (!_datapackS0) {
    engine::Log::Warning("ItemShopBooter: row " + gameObject()->Name() + " sells nothing");
    return;
  }
  // Lives until the method returns, so the payment and the stock change both fall inside its
  // scope; keep it above PayCoins.
  UserData::Transaction purchase;
  if (!PayCoins(_datapackS0->Prices())) return;
  CheckData();
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowToast("Buy Success " + Configs::ToString(_type_tool));
}

void ItemShopBooter::CheckData() {
  if (_datapackS0) AddBoosterStock(_datapackS0->TypeTool());
}

void ItemShopBooter::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_txtPrices));
  std::shared_ptr<const std::vector<DataBooterSO>> rows;
  int index = 0;
  if (!context.Read(fields, "_datapackS0", rows) || !rows) return;
  context.Read(fields, "_datapackIndex", index);
  // With three rows the valid indices are 0 to 2; an index of 3 or -1 warns and leaves _datapackS0
  // empty.
  if (index < 0 || static_cast<std::size_t>(index) >= rows->size()) {
    context.Warn("_datapackIndex " + std::to_string(index) + " is outside the shop's rows");
    return;
  }
  // The row is copied, so this component does not depend on the list staying loaded.
  _datapackS0 = (*rows)[static_cast<std::size_t>(index)];
}
