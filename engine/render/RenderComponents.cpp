/*
 * Ties the names "SpriteRenderer" and "Camera" to their component types in ComponentRegistry when
 * RegisterRenderComponents is called.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<Camera>("Camera");
}

}  // namespace engine
