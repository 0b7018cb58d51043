/*
 * Chooses the sound output on first use, falling back to the silent backend, and passes frame time
 * on to it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// One flag for the whole process, shared by all engines; changing it does not affect a backend
// already chosen.
bool& UseDeviceFlag() {
  static bool on = false;
  return on;
}
}  // namespace

AudioSystem& AudioSystem::Get() { return Engine::Current().GetOrAddSystem<AudioSystem>(); }

void AudioSystem::SetUseDevice(bool on) { UseDeviceFlag() = on; }
bool AudioSystem::UseDevice() { return UseDeviceFlag(); }

AudioBackend& AudioSystem::Backend() {
  if (backend_) return *backend_;
  if (UseDeviceFlag()) backend_ = SdlAudioBackend::Open();
  if (!backend_) {
    if (UseDeviceFlag()) Log::Info("No audio device: running silent");
    backend_ = std::make_unique<NullAudioBackend>();
  }
  ++generation_;
  return *backend_;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Passing null makes the next Backend call choose again.
  backend_ = std::move(backend);
  ++generation_;
}

void AudioSystem::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.f, 1.f); }

void AudioSystem::SampleInput() {
  // Tests backend_ directly, because calling Backend here would open a device before anything
  // plays.
  if (backend_) backend_->Update(Time::UnscaledDeltaTime());
}

}  // namespace engine
