/*
 * Reports the input system's screen size and restarts the per-frame quad count.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/Input.h"

namespace engine {

Vector2 NullRenderBackend::OutputSize() const { return Input::ScreenSize(); }

void NullRenderBackend::BeginFrame() { quads_ = 0; }

}  // namespace engine
