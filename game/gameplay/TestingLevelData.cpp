#include "game/gameplay/TestingLevelData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

// A document without `data` is an error for its reader, not an empty list.
void from_json(const engine::Json& json, TestingLevelData& levels) {
  if (!json.is_object() || !json.contains("data")) throw std::invalid_argument("no data member");
  levels.data = json.at("data").get<std::vector<int>>();
}
