#pragma once
#include <string_view>

namespace engine {

// Named sorting layers, drawn in rank order: "Default" (0) below "OverlayUI" (1).
struct SortingLayer {
  // Rank of the layer; an unknown name warns once and ranks as "Default".
  static int NameToValue(std::string_view name);
  static bool IsKnown(std::string_view name);
  static std::string_view ValueToName(int value);  // "" when unknown
};

}  // namespace engine
