#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

// Sound effects and background music behind the player's sound and music settings. One manager
// lasts the run, so the music last selected survives scene loads. Its validity flag is never set.
class SFXManager : public Singleton<SFXManager> {
 public:
  SFXManager();
  static constexpr float MAX_BGM_VOL = 1.0f;

  // Hooks raised by PauseAudio and ReplayAudio for scene-authored listeners.
  engine::Event<> PauseSoundFX;
  engine::Event<> UnPauseSoundFX;
  engine::Event<> PlaySoundFX;
  engine::Event<> StopSoundFX;

  // Once, when sound is on; an index without a clip plays nothing.
  void PlaySound(Configs::SOUND_INDEX soundIndex, float volume = 1.f);
  // Selects and starts (music on) or stops (music off) that clip; the music already selected is
  // left alone, even when the setting changed since.
  void PlayMusic(Configs::MUSIC_INDEX music);
  // Cancels waiting delayed sounds, then plays or stops the music by the setting.
  void CheckMusic();
  // When sound is on, plays the clip once after `delay` seconds of scaled time.
  void PlayDelayedSound(Configs::SOUND_INDEX soundIndex, float delay);
  void PlayInterval(Configs::SOUND_INDEX soundIndex, int count, float intervalThreshold, float delay);
  // Fades the music to full (true) or a quarter (false) volume over 0.5 s of scaled time.
  void PlayMusic(bool isPlaying);
  // Fades the music out; clip 0 then fades back in, any other index leaves the music stopped.
  void SwitchMusic(int index);
  void StopSFXAudio();
  void PauseAudio(bool isPause);
  void ReplayAudio();

  Configs::MUSIC_INDEX CurrentMusicIndex() const { return _currentMusicIndex; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fields: "_listSound" and "_listBGMusic" (clip names by SOUND_INDEX and MUSIC_INDEX),
  // "_soundAudio" and "_musicAudio" ("@id" or "@id/componentId" audio sources).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine DelayedSound(Configs::SOUND_INDEX soundIndex, float delay);
  void FadeMusic(float volume, std::function<void()> then = nullptr);
  void AfterSwitchFade(int index);

  std::vector<std::shared_ptr<const engine::AudioClip>> _listSound;
  std::vector<std::shared_ptr<const engine::AudioClip>> _listBGMusic;
  engine::Ref<engine::AudioSource> _soundAudio;
  engine::Ref<engine::AudioSource> _musicAudio;
  Configs::MUSIC_INDEX _currentMusicIndex;  // GAME_PLAY, set by the constructor
  bool _listening = false;
};
