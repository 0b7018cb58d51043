#include "game/gameplay/TestingLevelAddOn.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

// A document without `data` is an error for its reader, not an empty list.
void from_json(const engine::Json& json, TestingLevelAddOn& addOn) {
  if (!json.is_object() || !json.contains("data")) throw std::invalid_argument("no data member");
  addOn.data = json.at("data").get<std::vector<TestingLevelConfig>>();
}
