#pragma once
#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

// Makes no sound and needs no device, but keeps time: a voice ends when its clip would have. A clip
// still being synthesised does not hold up Play: its voice learns the length once the samples exist.
class NullAudioBackend final : public AudioBackend {
 public:
  bool IsSilent() const override { return true; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override { return voices_.count(voice) > 0; }
  bool IsPaused(VoiceId voice) const override;
  int ActiveVoices() const override { return static_cast<int>(voices_.size()); }
  void Update(float unscaledDelta) override;

  // The volume a voice plays at; -1 when it is not playing (tests).
  float VolumeOf(VoiceId voice) const;

 private:
  struct Voice {
    float length = 0, position = 0, volume = 1;
    bool loop = false, paused = false;
    std::shared_ptr<const AudioClip> waiting;  // set until the clip's samples are ready
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
