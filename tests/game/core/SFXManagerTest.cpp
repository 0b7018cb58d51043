/*
 * Drives an SFXManager built from a small inline prefab with two real AudioSource children, one
 * for effects and one for music. The fixture writes short clip descriptions to a temporary folder
 * and points the resource root at it, so loading runs as it would in the game. Tests call the
 * manager, move time forward through the host and then read the two sources: the number of
 * one-shots for effects, and clip, volume and playing state for music. The sound and music
 * settings come from UserData, and the tests change them between calls to show when the manager
 * reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using Sound = Configs::SOUND_INDEX;
using Music = Configs::MUSIC_INDEX;

// Clip descriptions long enough that every sound of a test is still playing when it is checked.
class AudioFolder {
 public:
  AudioFolder() : root_("sfx_manager_test") {
    std::filesystem::create_directories(root_ / "audio");
    // An effect lasts 2 s, while the longest wait between a start and its last count is about 0.45
    // s, in the interval test. A shorter clip could end early and lower the counts.
    const char* tone =
        R"({"length": 2, "voices": [{"wave": "sine", "notes": [{"at": 0, "pitch": "A4", "length": 1.5}]}]})";
    const char* loop = R"({"length": 1, "loop": true, "voices": [{"wave": "triangle", "pattern": "C4 E4 G4 E4"}]})";
    for (const char* name : {"BUTTON_UI", "COIN"}) Write(name, tone);
    for (const char* name : {"HOME", "GAME_PLAY"}) Write(name, loop);
    engine::Resources::SetRoot(root_.Path());
  }
  // This body runs before `root_` is destroyed, so the resource root has already left the folder
  // when the folder goes.
  ~AudioFolder() { engine::Resources::SetRoot(DC_ASSETS_DIR); }

 private:
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything loads it.
  void Write(const std::string& name, const char* text) { std::ofstream(root_ / "audio" / (name + ".json")) << text; }
  testsupport::TempFolder root_;
};

class SFXManagerTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    // Each test starts with both settings on and switches off what it needs.
    UserData::SetIsSound(true);
    UserData::SetIsMusic(true);

    // Two effect clips only, so POPUP_APPEAR and later have none.
    auto prefab = engine::Prefab::Parse(R"({
      "name": "SFXManager",
      "components": [{"type": "SFXManager", "fields": {
        "_listSound": ["BUTTON_UI", "COIN"], "_listBGMusic": ["HOME", "GAME_PLAY"],
        "_soundAudio": "@sound", "_musicAudio": "@music"}}],
      "children": [
        {"name": "Sound", "id": "sound", "components": [{"type": "AudioSource"}]},
        {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "fields": {"loop": true}}]}
      ]
    })");
    // A prefab that fails to parse becomes a null root, and the ASSERT then ends SetUp; GoogleTest
    // skips the test body after a fatal failure there.
    GameObject* root = prefab ? engine::Instantiate(*prefab) : nullptr;
    ASSERT_NE(root, nullptr);
    manager_ = root->GetComponent<SFXManager>();
    sound_ = root->transform()->Find("Sound")->gameObject()->GetComponent<AudioSource>();
    music_ = root->transform()->Find("Music")->gameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(manager_ && sound_ && music_);
  }
  // With no clip selected this gives an empty name, so a comparison fails instead of dereferencing
  // null.
  std::string MusicClip() const { return music_->Clip() ? music_->Clip()->Name() : ""; }

  // Declaration order matters: the folder is built before the host and destroyed after it, so the
  // clips exist for as long as the host's objects do.
  AudioFolder folder_;
  engine::TestHost host;
  SFXManager* manager_ = nullptr;
  AudioSource* sound_ = nullptr;
  AudioSource* music_ = nullptr;
};

TEST_F(SFXManagerTest, EffectsPlayOnlyWithSoundOnAndAClipForTheIndex) {
  struct Case {
    bool soundOn;
    Sound index;
    // Expected number of one-shots after the call: 0 when the setting is off or when the index is
    // past the end of the two-clip list.
    int playing;
  };
  const Case cases[] = {{true, Sound::BUTTON_UI, 1},
                        {true, Sound::COIN, 1},
                        {false, Sound::COIN, 0},
                        {true, Sound::POPUP_APPEAR, 0},
                        {true, Sound::FROZEN_BREAK, 0}};
  for (const Case& c : cases) {
    // Clears the previous case's one-shot, otherwise the counts would add up across the table.
    sound_->Stop();
    UserData::SetIsSound(c.soundOn);
    manager_->PlaySound(c.index, 1.f);
    EXPECT_EQ(sound_->PlayingOneShots(), c.playing) << "sound " << c.soundOn << ", index " << static_cast<int>(c.index);
  }
}

TEST_F(SFXManagerTest, EffectsOverlap) {
  manager_->PlaySound(Sound::BUTTON_UI, 1.f);
  manager_->PlaySound(Sound::COIN, 0.5f);
  // The same clip again adds another one-shot instead of restarting the one already sounding,
  // hence 3 and not 2.
  manager_->PlaySound(Sound::COIN, 1.f);
  EXPECT_EQ(sound_->PlayingOneShots(), 3);
}

TEST_F(SFXManagerTest, DelayedSoundWaitsScaledTimeAndStartsNothingWithSoundOff) {
  manager_->PlayDelayedSound(Sound::COIN, 0.5f);
  // The checks fall on either side of the 0.5 s delay, at 0.4 s and 0.6 s.
  host.Advance(0.4f);
  EXPECT_EQ(sound_->PlayingOneShots(), 0);
  host.Advance(0.2f);
  EXPECT_EQ(sound_->PlayingOneShots(), 1);

  sound_->Stop();
  // Here the setting is already off when the request is made, so nothing is scheduled to sound
  // later.
  UserData::SetIsSound(false);
  manager_->PlayDelayedSound(Sound::COIN, 0.1f);
  host.Advance(0.5f);
  EXPECT_EQ(sound_->PlayingOneShots(), 0);
}

TEST_F(SFXManagerTest, WaitingSoundPlaysAfterSoundIsTurnedOffUnlessCheckMusicRan) {
  manager_->PlayDelayedSound(Sound::COIN, 0.3f);
  // Turned off after the request but before the 0.3 s are up: the setting counts at the time of
  // the call, so the sound still plays.
  UserData::SetIsSound(false);
  host.Advance(0.5f);
  EXPECT_EQ(sound_->PlayingOneShots(), 1) << "the setting is not tested again";

  sound_->Stop();
  UserData::SetIsSound(true);
  manager_->PlayDelayedSound(Sound::COIN, 0.3f);
  // The sound setting is on here, so only the cancelling in CheckMusic can explain the silence.
  manager_->CheckMusic();
  host.Advance(0.5f);
  EXPECT_EQ(sound_->PlayingOneShots(), 0) << "CheckMusic cancels waiting sounds";
}

TEST_F(SFXManagerTest, IntervalSpacesItsSoundsAfterTheDelay) {
  // The arguments after the index are count, spacing and first delay. The checks below fall at
  // 0.05, 0.15, 0.35 and 0.55 s, one before the first sound and one after each of them.
  manager_->PlayInterval(Sound::BUTTON_UI, 3, 0.2f, 0.1f);  // at 0.1, 0.3 and 0.5 s
  host.Advance(0.05f);
  EXPECT_EQ(sound_->PlayingOneShots(), 0);
  host.Advance(0.1f);
  EXPECT_EQ(sound_->PlayingOneShots(), 1);
  host.Advance(0.2f);
  EXPECT_EQ(sound_->PlayingOneShots(), 2);
  host.Advance(0.2f);
  EXPECT_EQ(sound_->PlayingOneShots(), 3);
}

TEST_F(SFXManagerTest, MusicFollowsTheSceneAndIgnoresTheSelectionAlreadyMade) {
  // The selection starts as GAME_PLAY although no clip is playing, so asking for GAME_PLAY first
  // looks like a repeat and is dropped. Another selection has to come in between before the level
  // music can start.
  EXPECT_EQ(manager_->CurrentMusicIndex(), Music::GAME_PLAY);
  manager_->PlayMusic(Music::GAME_PLAY);
  EXPECT_FALSE(music_->IsPlaying()) << "a fresh manager ignores a first request for the level music";

  manager_->PlayMusic(Music::HOME);
  EXPECT_EQ(MusicClip(), "HOME");
  EXPECT_TRUE(music_->IsPlaying());

  // Stopping the source behind the manager's back tells an ignored request apart from one that
  // restarts the clip.
  music_->Stop();
  manager_->PlayMusic(Music::HOME);
  EXPECT_FALSE(music_->IsPlaying()) << "the second request for the same music does nothing";

  manager_->PlayMusic(Music::GAME_PLAY);
  EXPECT_EQ(MusicClip(), "GAME_PLAY");
  EXPECT_TRUE(music_->IsPlaying());
}

TEST_F(SFXManagerTest, MusicOffSelectsTheClipSilentlyUntilCheckMusic) {
  manager_->PlayMusic(Music::HOME);
  UserData::SetIsMusic(false);
  // The new selection and its clip are taken over even with music off; only the playing is held
  // back.
  manager_->PlayMusic(Music::GAME_PLAY);
  EXPECT_EQ(MusicClip(), "GAME_PLAY");
  EXPECT_FALSE(music_->IsPlaying());

  UserData::SetIsMusic(true);
  // No new PlayMusic request is needed: CheckMusic starts the clip that was selected while music
  // was off.
  manager_->CheckMusic();
  EXPECT_TRUE(music_->IsPlaying());
  EXPECT_EQ(MusicClip(), "GAME_PLAY");
}

TEST_F(SFXManagerTest, SoundChangedReachesTheMusicUntilTheManagerIsDisabled) {
  manager_->PlayMusic(Music::HOME);
  UserData::SetIsMusic(false);
  // The event is what makes the manager act on the changed setting while a clip is playing.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::SOUND_CHANGED);
  EXPECT_FALSE(music_->IsPlaying());

  manager_->SetEnabled(false);
  // Disabling removes the manager's subscription, and the empty list shows nobody else was
  // listening. The event below therefore cannot restart the music even though the setting is on
  // again.
  EXPECT_TRUE(EventManager::OnSoundChanged.Empty());
  UserData::SetIsMusic(true);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::SOUND_CHANGED);
  EXPECT_FALSE(music_->IsPlaying());
}

TEST_F(SFXManagerTest, MusicVolumeFadesBetweenFullAndAQuarterInHalfASecond) {
  manager_->PlayMusic(Music::HOME);
  // This is the bool overload, not a music index: false fades down to a quarter of the volume and
  // true fades back to MAX_BGM_VOL. The clip keeps its place as the selection.
  manager_->PlayMusic(false);
  host.Advance(0.25f);
  EXPECT_GT(music_->Volume(), 0.25f);
  EXPECT_LT(music_->Volume(), 1.f);
  // Total 0.55 s, just past the half-second fade, so the volume must rest exactly at its target.
  host.Advance(0.3f);
  EXPECT_FLOAT_EQ(music_->Volume(), 0.25f);

  manager_->PlayMusic(true);
  host.Advance(0.6f);
  EXPECT_FLOAT_EQ(music_->Volume(), SFXManager::MAX_BGM_VOL);
}

TEST_F(SFXManagerTest, SwitchMusicFadesOutThenBackInOnlyForTheFirstClip) {
  manager_->PlayMusic(Music::HOME);
  // Leaves the second clip selected, so the change to HOME below can only come from SwitchMusic.
  manager_->PlayMusic(Music::GAME_PLAY);
  ASSERT_EQ(MusicClip(), "GAME_PLAY");

  manager_->SwitchMusic(0);
  // At 0.55 s the fade-out has ended, the clip has been swapped and the fade-in has run for only
  // about 0.05 s, so the volume is still low. Another 0.5 s completes it.
  host.Advance(0.55f);
  EXPECT_EQ(MusicClip(), "HOME");
  EXPECT_TRUE(music_->IsPlaying());
  EXPECT_LT(music_->Volume(), 0.5f) << "fading back in";
  host.Advance(0.5f);
  EXPECT_FLOAT_EQ(music_->Volume(), 1.f);

  // For index 1 the sequence ends after the fade-out: the source is stopped and its volume stays
  // at 0.
  manager_->SwitchMusic(1);
  host.Advance(0.6f);
  EXPECT_FALSE(music_->IsPlaying());
  EXPECT_FLOAT_EQ(music_->Volume(), 0.f);
}

TEST_F(SFXManagerTest, SwitchMusicToAMissingClipDoesNothing) {
  manager_->PlayMusic(Music::HOME);
  // The list holds two clips, so 0 and 1 are valid, 2 is the first index past the end and -1 lies
  // before the start.
  for (int index : {-1, 2, 7}) manager_->SwitchMusic(index);
  // Longer than one fade, so a fade started by mistake would have brought the volume down by now.
  host.Advance(0.6f);
  EXPECT_TRUE(music_->IsPlaying());
  EXPECT_FLOAT_EQ(music_->Volume(), 1.f);
}

TEST_F(SFXManagerTest, PauseAndReplayRaiseTheirHooks) {
  int paused = 0, resumed = 0, played = 0, stopped = 0;
  manager_->PauseSoundFX.Add({nullptr, 1}, [&paused] { ++paused; });
  manager_->UnPauseSoundFX.Add({nullptr, 2}, [&resumed] { ++resumed; });
  manager_->PlaySoundFX.Add({nullptr, 3}, [&played] { ++played; });
  manager_->StopSoundFX.Add({nullptr, 4}, [&stopped] { ++stopped; });

  manager_->PlayMusic(Music::HOME);
  manager_->PlaySound(Sound::COIN, 1.f);
  manager_->PauseAudio(true);
  EXPECT_TRUE(music_->IsPaused());
  EXPECT_TRUE(sound_->IsPaused());
  manager_->PauseAudio(false);
  EXPECT_TRUE(music_->IsPlaying());
  // Pausing holds the one-shot and resuming continues it; it is neither lost nor started twice.
  EXPECT_EQ(sound_->PlayingOneShots(), 1);

  // ReplayAudio picks its hook by the sound setting: the call with sound on counts as played, the
  // one with sound off as stopped.
  manager_->ReplayAudio();
  UserData::SetIsSound(false);
  manager_->ReplayAudio();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(stopped, 1);

  manager_->StopSFXAudio();
  EXPECT_EQ(sound_->PlayingOneShots(), 0);
}

}  // namespace
