#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/DataBuff.h"

// The items of one level's dragon nodes. The name's spelling is the stored JSON's.
struct BuffDaragon {
  int Level = 0;
  std::vector<::DataBuff> DataBuff;
};

void from_json(const engine::Json& json, BuffDaragon& entry);
void to_json(engine::Json& json, const BuffDaragon& entry);
