#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/PrefabContext.h"
#include "engine/render/Sprite.h"

// Readers shared by the data-asset records. An absent member keeps its default; a member of the
// wrong kind or an unknown enum name throws, so the loader rejects the whole file with its name.
namespace DataJson {

template <typename T>
void Read(const engine::Json& json, std::string_view key, T& out) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number() && !engine::FitsInteger<T>(*it))
      throw std::invalid_argument("'" + std::string(key) + "' is out of range: " + it->dump());
  }
  it->get_to(out);
}

// A member given by name ("SLIP") or by number within the names.
template <typename E, std::size_t N>
void ReadEnum(const engine::Json& json, std::string_view key, E& out, const std::array<std::string_view, N>& names) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  if (it->is_number_integer()) {
    const auto value = it->get<long long>();
    if (value >= 0 && static_cast<std::size_t>(value) < N) {
      out = static_cast<E>(value);
      return;
    }
  } else if (it->is_string()) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == it->get_ref<const std::string&>()) {
        out = static_cast<E>(i);
        return;
      }
    }
  }
  throw std::invalid_argument("'" + std::string(key) + "' is not a known value: " + it->dump());
}

// The atlas sprite of that name; none for "".
engine::Sprite ToSprite(const std::string& name);
// The entry at `index`, or none outside the list.
engine::Sprite SpriteAt(const std::vector<std::string>& names, int index);

}  // namespace DataJson
