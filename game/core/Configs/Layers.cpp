/*
 * Passes the project's layer name table to the engine's layer registry.
 */
#include "game/core/Configs/Layers.h"

#include "engine/core/Layers.h"

namespace Configs {

void InstallLayers() { engine::Layers::SetNames(LAYER_NAMES); }

}  // namespace Configs
