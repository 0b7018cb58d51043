/*
 * The source keeps only voice ids, one for the main clip and a list for the one-shots, and asks
 * the backend what they are doing. Ids mean something only to the backend that issued them, so
 * generation_ records which one that was. Play and PlayOneShot move to a new backend after
 * dropping old ids, while the other methods go through LiveBackend and leave stale voices alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

AudioBackend* AudioSource::LiveBackend() const {
  if (!Engine::HasCurrent()) return nullptr;
  AudioSystem* system = Engine::Current().FindSystem<AudioSystem>();
  if (!system || system->BackendGeneration() != generation_) return nullptr;
  return &system->Backend();
}

float AudioSource::EffectiveVolume(float scale) const {
  if (mute_) return 0.f;
  const AudioSystem* system = Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
  // The clamp comes before the mix level: volume 0.8 with scale 2 becomes 1, and a mix level of
  // 0.5 gives 0.5, not 0.8.
  return std::clamp(volume_ * scale, 0.f, 1.f) * mixLevel_ * (system ? system->MasterVolume() : 1.f);
}

void AudioSource::Forget() {
  main_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Play() {
  if (!Engine::HasCurrent()) return;
  AudioSystem& system = AudioSystem::Get();
  AudioBackend& backend = system.Backend();
  // Ids from an earlier backend could match unrelated voices here, so they are dropped without
  // being stopped.
  if (generation_ != system.BackendGeneration()) {
    Forget();
    generation_ = system.BackendGeneration();
  }
  // This resumes paused one-shots too, and needs generation_ to be current already, or LiveBackend
  // would return null.
  if (paused_) UnPause();
  if (main_) backend.Stop(main_);
  main_ = clip_ ? backend.Play(clip_, EffectiveVolume(1.f), loop_) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !Engine::HasCurrent()) return;
  AudioSystem& system = AudioSystem::Get();
  AudioBackend& backend = system.Backend();
  if (generation_ != system.BackendGeneration()) {
    Forget();
    generation_ = system.BackendGeneration();
  }
  // Ended voices are pruned here so the list does not keep growing; paused ones count as playing
  // and stay.
  std::erase_if(oneShots_, [&](const auto& v) { return !backend.IsPlaying(v.first); });
  if (AudioBackend::VoiceId id = backend.Play(clip, EffectiveVolume(volumeScale), false)) {
    // A one-shot started on a paused source waits for UnPause with the others.
    if (paused_) backend.SetPaused(id, true);
    oneShots_.emplace_back(id, volumeScale);
  }
}

void AudioSource::Stop() {
  if (AudioBackend* backend = LiveBackend()) {
    if (main_) backend->Stop(main_);
    for (const auto& [id, scale] : oneShots_) backend->Stop(id);
  }
  // Runs even without a live backend, so the paused flag is cleared as well.
  Forget();
}

void AudioSource::Pause() {
  AudioBackend* backend = LiveBackend();
  if (!backend) return;
  paused_ = true;
  if (main_) backend->SetPaused(main_, true);
  for (const auto& [id, scale] : oneShots_) backend->SetPaused(id, true);
}

void AudioSource::UnPause() {
  AudioBackend* backend = LiveBackend();
  paused_ = false;
  if (!backend) return;
  if (main_) backend->SetPaused(main_, false);
  for (const auto& [id, scale] : oneShots_) backend->SetPaused(id, false);
}

bool AudioSource::IsPlaying() const {
  const AudioBackend* backend = LiveBackend();
  // The backend reports paused voices as playing, so the flag has to be checked separately.
  if (!backend || paused_) return false;
  if (main_ && backend->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& v) { return backend->IsPlaying(v.first); });
}

int AudioSource::PlayingOneShots() const {
  const AudioBackend* backend = LiveBackend();
  if (!backend) return 0;
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const auto& v) { return backend->IsPlaying(v.first); }));
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  AudioBackend* backend = LiveBackend();
  if (!backend) return;
  if (main_) backend->SetVolume(main_, EffectiveVolume(1.f));
  // Each one-shot keeps its own scale, so a volume change preserves their balance.
  for (const auto& [id, scale] : oneShots_) backend->SetVolume(id, EffectiveVolume(scale));
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  // volume_ keeps its value; the call only pushes the new effective volume, 0 when muted, to live
  // voices.
  SetVolume(volume_);
}

void AudioSource::OnEnable() {
  // Disabling stops the voices, so enabling again starts the clip from its beginning.
  if (playOnAwake_) Play();
}

void AudioSource::Deserialize(const Json& fields, PrefabContext& context) {
  if (std::string name; context.Read(fields, "clip", name)) {
    clip_ = AudioClip::Get(name);
    if (!clip_) context.Warn("unknown audio clip '" + name + "'");
  }
  context.Read(fields, "loop", loop_);
  // Reading into a copy lets an absent field keep the current volume.
  if (float v = volume_; context.Read(fields, "volume", v)) volume_ = std::clamp(v, 0.f, 1.f);
  if (float v = mixLevel_; context.Read(fields, "mixLevel", v)) mixLevel_ = std::clamp(v, 0.f, 1.f);
  context.Read(fields, "mute", mute_);
  context.Read(fields, "playOnAwake", playOnAwake_);
}

}  // namespace engine
