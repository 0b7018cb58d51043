/*
 * Makes AudioSource available to prefabs under that name through one registration call.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
