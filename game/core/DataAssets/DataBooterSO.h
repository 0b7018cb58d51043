#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/core/Configs/Boosters.h"

// One booster-shop row: the booster it sells and its coin price.
class DataBooterSO {
 public:
  DataBooterSO() = default;

  Configs::TYPE_TOOL TypeTool() const { return _type_tool; }
  int Prices() const { return _prices; }

  friend void from_json(const engine::Json& json, DataBooterSO& data);

 private:
  Configs::TYPE_TOOL _type_tool = Configs::TYPE_TOOL::SLIP;
  int _prices = 0;
};
