/*
 * Plays sound effects and background music through two separate audio sources, reading the
 * player's settings from UserData when a request comes in. An index is resolved to a clip by
 * ClipAt, and a missing clip or source ends the request quietly. Volume changes run as tweens in
 * FadeMusic, while delayed sounds run as routines of this component. CheckMusic listens to
 * EventManager::OnSoundChanged from Awake until OnDisable, and it shares StopAllRoutines with the
 * fading PlayMusic, so either one drops sounds still waiting.
 */
#include "game/core/Manager/SFXManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"

SFXManager::SFXManager() : _currentMusicIndex(Configs::MUSIC_INDEX::GAME_PLAY) {}

namespace {

constexpr float FADE_DURATION = 0.5f;
constexpr float QUIET_BGM_VOL = 0.25f;

// Takes an enum or a plain int. With three clips, 0 to 2 give their entry while -1 and 3 give
// null; an entry in range can be null as well.
template <typename Index>
std::shared_ptr<const engine::AudioClip> ClipAt(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips,
                                                Index index) {
  const auto at = static_cast<int>(index);
  if (at < 0 || static_cast<std::size_t>(at) >= clips.size()) return nullptr;
  return clips[static_cast<std::size_t>(at)];
}

// An empty or unknown name still takes a null slot, so later clips keep their index: in {"a", "",
// "c"} the clip "c" stays at 2.
std::vector<std::shared_ptr<const engine::AudioClip>> LoadClips(const engine::Json& fields, const char* key,
                                                                engine::PrefabContext& context) {
  std::vector<std::string> names;
  context.Read(fields, key, names);
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (const auto& name : names) {
    clips.push_back(name.empty() ? nullptr : engine::AudioClip::Get(name));
    if (!name.empty() && !clips.back()) context.Warn("unknown audio clip '" + name + "'");
  }
  return clips;
}

}  // namespace

void SFXManager::Awake() {
  _currentMusicIndex = Configs::MUSIC_INDEX::GAME_PLAY;
  EventManager::OnSoundChanged.Add(this, &SFXManager::CheckMusic);
  _listening = true;
}

void SFXManager::OnDisable() {
  if (!_listening) return;
  EventManager::OnSoundChanged.Remove(this, &SFXManager::CheckMusic);
  _listening = false;
}

void SFXManager::OnDestroy() {
  // The event was given this pointer, so the registration must not outlive the component. After an
  // earlier OnDisable the flag makes this call do nothing.
  OnDisable();
  StopAllRoutines();
}

void SFXManager::PlaySound(Configs::SOUND_INDEX soundIndex, float volume) {
  if (!UserData::IsSound()) return;
  auto clip = ClipAt(_listSound, soundIndex);
  if (clip && _soundAudio) _soundAudio->PlayOneShot(clip, volume);
}

void SFXManager::PlayMusic(Configs::MUSIC_INDEX music) {
  if (music == _currentMusicIndex) return;
  // Recorded before the source and the setting are looked at, so CurrentMusicIndex reports the
  // selection even when nothing plays.
  _currentMusicIndex = music;
  engine::AudioSource* source = _musicAudio.Get();
  if (!source) return;
  // Set with music off too, so a later CheckMusic starts the selected clip.
  source->SetClip(ClipAt(_listBGMusic, music));
  if (UserData::IsMusic()) {
    source->Play();
  } else {
    source->Stop();
  }
}

void SFXManager::CheckMusic() {
  StopAllRoutines();
  engine::AudioSource* source = _musicAudio.Get();
  if (!source) return;
  if (UserData::IsMusic()) {
    source->Play();
  } else {
    source->Stop();
  }
}

void SFXManager::PlayDelayedSound(Configs::SOUND_INDEX soundIndex, float delay) {
  // The setting is read at the request; DelayedSound does not read it again after the wait.
  if (!UserData::IsSound()) return;
  StartRoutine(DelayedSound(soundIndex, delay));
}

void SFXManager::PlayInterval(Configs::SOUND_INDEX soundIndex, int count, float intervalThreshold, float delay) {
  // Count 3, interval 0.2 and delay 1 play at 1.0, 1.2 and 1.4 seconds, each in its own routine. A
  // count of 0 or less plays nothing.
  for (int i = 0; i < count; ++i) PlayDelayedSound(soundIndex, delay + static_cast<float>(i) * intervalThreshold);
}

void SFXManager::PlayMusic(bool isPlaying) {
  StopAllRoutines();
  FadeMusic(isPlaying ? MAX_BGM_VOL : QUIET_BGM_VOL);
}

void SFXManager::SwitchMusic(int index) {
  // Checked before the fade, so an index without a clip leaves the current music untouched.
  if (!ClipAt(_listBGMusic, index)) return;
  // The fade belongs to the music source, which may outlive this manager, so the callback holds a
  // Ref and tests it.
  engine::Ref<SFXManager> self(this);
  FadeMusic(0.f, [self, index] {
    if (self) self->AfterSwitchFade(index);
  });
}

void SFXManager::StopSFXAudio() {
  if (_soundAudio) _soundAudio->Stop();
}

void SFXManager::PauseAudio(bool isPause) {
  for (engine::AudioSource* source : {_soundAudio.Get(), _musicAudio.Get()}) {
    if (!source) continue;
    if (isPause) {
      source->Pause();
    } else {
      source->UnPause();
    }
  }
  if (isPause) {
    PauseSoundFX.Emit();
  } else {
    UnPauseSoundFX.Emit();
  }
}

void SFXManager::ReplayAudio() {
  if (UserData::IsSound()) {
    PlaySoundFX.Emit();
  } else {
    StopSoundFX.Emit();
  }
}

void SFXManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  // An absent field must not reach LoadClips, whose empty result would replace the list already
  // held.
  if (fields.contains("_listSound")) _listSound = LoadClips(fields, "_listSound", context);
  if (fields.contains("_listBGMusic")) _listBGMusic = LoadClips(fields, "_listBGMusic", context);
  context.Read(fields, FIELD(_soundAudio));
  context.Read(fields, FIELD(_musicAudio));
}

engine::Routine SFXManager::DelayedSound(Configs::SOUND_INDEX soundIndex, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Clip and source are looked up after the wait, since either may have changed meanwhile.
  auto clip = ClipAt(_listSound, soundIndex);
  if (clip && _soundAudio) _soundAudio->PlayOneShot(clip, 1.f);
}

// The fade is bound to the music source, so it ends with it.
void SFXManager::FadeMusic(float volume, std::function<void()> then) {
  engine::Ref<engine::AudioSource> source = _musicAudio;
  if (!source) return;
  // Ends a fade still running on this source, so that two tweens do not write its volume in turn.
  engine::Tweens::Kill(engine::Ref<engine::Object>(source), false);
  auto fade = engine::Tweens::To(
      engine::Ref<engine::Object>(source), [source] { return source ? source->Volume() : 0.f; },
      [source](float value) {
        if (source) source->SetVolume(value);
      },
      volume, FADE_DURATION);
  if (then) fade.OnComplete(std::move(then));
}

void SFXManager::AfterSwitchFade(int index) {
  engine::AudioSource* source = _musicAudio.Get();
  if (!source) return;
  if (index != 0) {
    // The volume stays where the fade left it, at 0.
    source->Stop();
    return;
  }
  source->SetClip(ClipAt(_listBGMusic, 0));
  // Needs the new clip in place first, and starts it only when music is on.
  CheckMusic();
  FadeMusic(MAX_BGM_VOL);
}
