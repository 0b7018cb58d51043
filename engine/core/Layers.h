#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace engine {

// The project's named layers (0..31). Masks are bit sets of layer indices. The names are the
// project's settings, which the game installs at start-up; the engine itself names none.
struct Layers {
  static constexpr int kCount = 32;
  // Names layers 0.. after `names` ("" leaves one unnamed) and forgets the earlier names; names
  // past kCount are refused with an error line.
  static void SetNames(std::span<const std::string_view> names);
  static int NameToLayer(std::string_view name);   // -1, with an error line, when unknown
  static std::string_view LayerToName(int layer);  // "" when unnamed
  // A bit per name; an unknown name adds none and logs an error, so a typo is seen, not masked.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace engine
