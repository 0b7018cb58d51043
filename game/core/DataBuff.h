#pragma once
#include "engine/content/ComponentRegistry.h"

// An item carried by a dragon node.
struct DataBuff {
  int IdBuff = 0;  // index into the item templates; out of range gives no item
  int Point = 0;   // running number of the node within its dragon, from 1
};

void from_json(const engine::Json& json, DataBuff& buff);
void to_json(engine::Json& json, const DataBuff& buff);
