#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

#include <memory>

namespace engine {

// The current engine's sound output. The backend is chosen on first use: the SDL2_mixer device when
// the player asked for one (SetUseDevice) and it opens, otherwise silence with one info line. Tests
// and headless runs stay silent without asking.
class AudioSystem final : public EngineSystem {
 public:
  // The current engine's (created on first use).
  static AudioSystem& Get();
  // Whether later backends try the sound device; off by default. The player turns it on.
  static void SetUseDevice(bool on);
  static bool UseDevice();

  AudioBackend& Backend();
  // Replaces the backend (tests, tools); voices of the old one end with it.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  bool IsSilent() { return Backend().IsSilent(); }

  // Multiplies every voice; applied to voices started afterwards and by sources on volume changes.
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  // Bumps whenever the backend is replaced, so sources can forget voices of the old one.
  std::uint64_t BackendGeneration() const { return generation_; }

  void SampleInput() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.f;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
