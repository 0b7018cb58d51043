#pragma once
#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Voices on SDL2_mixer channels. Clips are converted to the device's format once and kept while
// the backend lives. Each voice owns one channel until the mixer reports it finished. A clip still
// being synthesised does not hold up Play: its voice waits (and counts as playing) until the
// samples exist, then starts from the clip's beginning.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; null when there is none (the caller falls back to silence).
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool IsSilent() const override { return false; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  int ActiveVoices() const override;
  void Update(float unscaledDelta) override;

 private:
  SdlAudioBackend() = default;
  struct Waiting {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false, paused = false;
  };
  // The channel it plays on, or -1.
  int Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;
  int FreeChannel();

  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the id unique while the chunk is cached
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::uint64_t, Converted> chunks_;
  std::vector<VoiceId> channels_;  // owner voice per channel, 0 when free
  std::map<VoiceId, Waiting> waiting_;
  VoiceId next_ = 1;
};

}  // namespace engine
