#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/PrefabContext.h"

// A Configs name table (indexed by value) in the form the prefab readers take.
template <typename E, std::size_t N>
constexpr std::array<engine::EnumName<E>, N> PrefabEnumNames(const std::array<std::string_view, N>& names) {
  std::array<engine::EnumName<E>, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {names[i], static_cast<E>(static_cast<std::int32_t>(i))};
  return out;
}
