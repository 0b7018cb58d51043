#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The project's named layers (0..31). Masks are bit sets of layer indices.
struct Layers {
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string_view LayerToName(int layer);  // "" when unknown
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace engine
