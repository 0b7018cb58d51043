#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->SampleCount() == 0) return 0;
  const VoiceId id = next_++;
  voices_[id] = {clip->Length(), 0.f, volume, loop, false};
  return id;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.f : it->second.volume;
}

void NullAudioBackend::Update(float unscaledDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += unscaledDelta;
    if (!v.loop && v.position >= v.length)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
