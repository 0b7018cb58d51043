/*
 * Converts the per-level item tables to and from JSON; a document without the key leaves the list
 * untouched.
 */
#include "game/core/DataBuffLevel.h"

#include <nlohmann/json.hpp>

void from_json(const engine::Json& json, DataBuffLevel& table) {
  if (auto it = json.find("BuffDaragon"); it != json.end()) table.BuffDaragon = it->get<std::vector<::BuffDaragon>>();
}

void to_json(engine::Json& json, const DataBuffLevel& table) {
  json = engine::Json{{"BuffDaragon", table.BuffDaragon}};
}
