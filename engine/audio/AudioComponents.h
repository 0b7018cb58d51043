#pragma once

namespace engine {

// Registers "AudioSource" with the component registry for prefabs.
void RegisterAudioComponents();

}  // namespace engine
