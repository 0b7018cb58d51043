#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Plays clips: one main clip (Play, optionally looping) and any number of overlapping one-shots.
// Stop, Pause and UnPause act on all of them; disabling or destroying the source stops them.
// Sound ignores the time scale.
class AudioSource final : public Component {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // The clip the next Play uses; what is playing keeps playing.
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }  // takes effect at the next Play
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1, applied to what is playing
  // The source's fixed place in the mix (music sits under the effects), independent of the
  // volume that the game fades and switches.
  float MixLevel() const { return mixLevel_; }
  bool Mute() const { return mute_; }
  void SetMute(bool on);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Restarts the main clip from its beginning (and resumes a paused source).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Something of this source is sounding (paused voices do not count).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Plays `clip` once at volume x `volumeScale`, over whatever else plays.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.f);
  // One-shots still sounding.
  int PlayingOneShots() const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

  // Fields: "clip" (a clip name such as "HOME"), "loop", "volume", "mixLevel", "mute", "playOnAwake".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  AudioBackend* LiveBackend() const;  // null when nothing of this source can be playing
  float EffectiveVolume(float scale) const;
  void Forget();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.f;
  float mixLevel_ = 1.f;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool paused_ = false;
  AudioBackend::VoiceId main_ = 0;
  std::vector<std::pair<AudioBackend::VoiceId, float>> oneShots_;  // voice, volume scale
  std::uint64_t generation_ = 0;                                   // of the backend the voices belong to
};

}  // namespace engine
