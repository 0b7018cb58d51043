/*
 * Simulates playback by advancing a position per voice. Play creates the entry, Update moves it on
 * and removes it once it reaches the clip's length, and the remaining methods look it up by id and
 * tolerate ids that are gone.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  const bool ready = clip->Ready();
  if (ready && clip->SampleCount() == 0) return 0;
  const VoiceId id = next_++;
  // An unready clip is stored with length 0 as a placeholder, and the shared pointer keeps it
  // alive until Update reads the real length.
  voices_[id] = {ready ? clip->Length() : 0.f, 0.f, volume, loop, false, ready ? nullptr : clip};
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
    if (v.waiting && v.waiting->Ready()) {
      v.length = v.waiting->Length();
      if (v.waiting->SampleCount() == 0) v.loop = false;  // nothing to play: ends now
      v.waiting.reset();
    }
    if (!v.paused) v.position += unscaledDelta;
    // The waiting test stops the placeholder length from ending a voice at once. Looping voices
    // stay until Stop.
    if (!v.waiting && !v.loop && v.position >= v.length) it = voices_.erase(it);
    else ++it;
  }
}

}  // namespace engine
