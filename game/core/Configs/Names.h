#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Configs::detail {

// Member name as users and services see it ("SLIP", "USE_COIN"); an undefined value gives its
// number, so a bad cast still yields readable text.
template <std::size_t N, typename E>
std::string NameOf(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<std::int32_t>(value);
  if (index < 0 || static_cast<std::size_t>(index) >= N) return std::to_string(index);
  return std::string(names[static_cast<std::size_t>(index)]);
}

}  // namespace Configs::detail
