#pragma once
#include <array>
#include <string_view>

// The project's layers. Prefabs and cameras name them, physics queries mask by them; the engine
// knows them only once InstallLayers has handed it LAYER_NAMES.
namespace Configs {

inline constexpr const char* LAYER_DEFAULT = "Default";
inline constexpr const char* LAYER_BOX = "AmmoBox";
inline constexpr const char* LAYER_UI = "UI";
inline constexpr const char* LAYER_PATH = "Path";
inline constexpr const char* LAYER_DRAGON_NODE = "DragonNode";
inline constexpr const char* LAYER_CANNON_SLOT = "CannonSlot";

// Indexed by layer; "" leaves an index unnamed. The engine leaves index 2 out of default raycasts.
inline constexpr std::array<std::string_view, 12> LAYER_NAMES{
    LAYER_DEFAULT, "TransparentFX",   "Ignore Raycast",  "",           "Water", LAYER_UI, LAYER_BOX,
    LAYER_PATH,    LAYER_DRAGON_NODE, LAYER_CANNON_SLOT, "Projectile", "Effect"};

// Names the engine's layers after LAYER_NAMES; before it every layer name is unknown.
void InstallLayers();

}  // namespace Configs
