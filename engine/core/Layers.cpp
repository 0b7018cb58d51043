#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
// The project's layer table (project settings of the game, not code of it).
constexpr std::array<std::string_view, 32> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "AmmoBox", "Path", "DragonNode",
    "CannonSlot", "Projectile", "Effect", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", ""};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kLayers.size())) return {};
  return kLayers[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
