#pragma once
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DataBooterSO.h"

namespace engine {
class Text;
}

// One booster-shop row: one booster of a fixed kind for a fixed coin price.
class ItemShopBooter : public engine::Component {
 public:
  // The kind and the price text from the row's data asset; a price of 0 keeps the authored text.
  void InitData();
  // Buys one booster when the coins cover the price; a toast says how it went.
  void OnclickBuy();
  // Adds the bought booster to its stock.
  void CheckData();

  Configs::TYPE_TOOL TypeTool() const { return _type_tool; }
  int Price() const { return _datapackS0 ? _datapackS0->Prices() : 0; }

  void Awake() override;

  // Fields: "_datapackS0" ("data:DataBooterSO" with "_datapackIndex", the row of that list),
  // "_txtPrices" (@Text).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::optional<DataBooterSO> _datapackS0;
  engine::Ref<engine::Text> _txtPrices;
  Configs::TYPE_TOOL _type_tool = Configs::TYPE_TOOL::SLIP;
};
