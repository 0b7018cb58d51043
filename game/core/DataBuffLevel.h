#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/BuffDaragon.h"

// Document of the remote text "DataBuffLevel": per-level item tables.
struct DataBuffLevel {
  std::vector<::BuffDaragon> BuffDaragon;
};

void from_json(const engine::Json& json, DataBuffLevel& table);
void to_json(engine::Json& json, const DataBuffLevel& table);
