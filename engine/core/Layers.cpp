/*
 * Keeps one process-wide table of layer names, indexed by layer number, and translates between
 * names, numbers and bit masks. Lookups see what SetNames stored last; until then every name is
 * empty.
 */
#include "engine/core/Layers.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names;
  return names;
}
}  // namespace

void Layers::SetNames(std::span<const std::string_view> names) {
  if (names.size() > Names().size())
    Log::Errorf("Layers: {} names given for {} layers; the rest are left out", names.size(), Names().size());
  // Walks the whole table rather than the input, so a shorter second list blanks the names a
  // longer first one left.
  for (std::size_t i = 0; i < Names().size(); ++i)
    Names()[i] = i < names.size() ? std::string(names[i]) : std::string();
}

int Layers::NameToLayer(std::string_view name) {
  // An empty name would match the first unnamed layer, so it skips the search and counts as
  // unknown.
  if (!name.empty())
    for (std::size_t i = 0; i < Names().size(); ++i)
      if (Names()[i] == name) return static_cast<int>(i);
  Log::Errorf("Layers: unknown layer '{}'", name);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

// Names at layers 0 and 3 give 1 | 8 = 9; repeating a name changes nothing.
std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
