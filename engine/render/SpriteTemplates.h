#pragma once
#include "engine/content/ComponentRegistry.h"

#include <string>
#include <vector>

namespace engine {

// Expands sprite descriptions with "for" into one description per combination of set keys
// (see SpriteRasterizer.h for the substitution rules).
struct SpriteTemplates {
  static std::vector<Json> Expand(const Json& sprite, const Json& sets, std::vector<std::string>& errors);
};

}  // namespace engine
