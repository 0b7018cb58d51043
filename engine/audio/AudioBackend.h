#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

// Clips are authored at the device's rate, so nothing is resampled (a resampled loop ticks at its seam).
inline constexpr int kDeviceSampleRate = 44100;
// 512 frames keep the output delay near 12 ms; a driver that refuses it gets the old 1024.
inline constexpr int kDeviceBufferFrames = 512;

// Where voices play. A voice is one clip playing once or looping; its id stays valid (and reads as
// not playing) after it ends. Main thread only.
class AudioBackend {
 public:
  using VoiceId = std::uint32_t;  // 0 is none

  virtual ~AudioBackend() = default;
  // True for the backend that makes no sound.
  virtual bool IsSilent() const = 0;
  // 0 when the voice could not start.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
  // Started and not yet ended (paused voices count).
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  virtual int ActiveVoices() const = 0;
  // Once per frame: ends finished voices (the silent backend moves its clock by `unscaledDelta`).
  virtual void Update(float unscaledDelta) = 0;
};

}  // namespace engine
