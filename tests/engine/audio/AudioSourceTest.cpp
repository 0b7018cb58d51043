/*
 * Drives AudioSource through play, pause, stop, one-shots, volume and enabling, and reads the
 * outcome from the source and from the backend's voices. Most cases use the silent backend, whose
 * time moves only when the host steps, so durations are counted in frames of 0.25 s. Clips are
 * constant tones or SlowClips, whose samples arrive when the test calls Finish. The device cases
 * at the end switch AudioSystem to a real SDL driver before creating their own host.
 */
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// At 1000 samples per second a sample is a millisecond: Tone(0.5f) holds 500. The content is a
// constant, as only the length matters here.
std::shared_ptr<const AudioClip> Tone(float seconds) {
  return AudioClip::FromSamples("tone", std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f), 1000);
}

// A clip whose synthesis finishes when the test says so.
struct SlowClip {
  // Has to be declared before clip, whose initializer takes the future from it.
  std::promise<AudioClip::Synthesis> done;
  std::shared_ptr<const AudioClip> clip = std::make_shared<const AudioClip>("slow", done.get_future().share());
  // Call at most once per SlowClip: a promise accepts one value and throws on a second.
  void Finish(float seconds) {
    done.set_value({std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f), 1000, {}});
  }
};

// Quarter-second frames on the silent backend, whose clock follows the frames.
class AudioSourceTest : public testing::Test {
 protected:
  // host is declared first, so the engine is up before this body creates objects. The cast gives
  // null for another backend, which the first test checks.
  AudioSourceTest() {
    source = engine::GameObject::Create("sound")->AddComponent<AudioSource>();
    backend = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::Get().Backend());
  }
  void Frames(int n) { host.Step(n, 0.25f); }

  engine::TestHost host;
  AudioSource* source = nullptr;
  engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, TestsRunOnTheSilentBackend) {
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(engine::AudioSystem::Get().IsSilent());
  EXPECT_FALSE(host.HasLog("No audio device"));  // silence was asked for, not a fallback
}

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthUnlessItLoops) {
  source->SetClip(Tone(1.f));
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Three frames are 0.75 s of a 1 s clip; two more make 1.25 s, past its end.
  Frames(3);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  // 3 s, three times the clip's length.
  Frames(12);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(backend->ActiveVoices(), 0);
}

// Play must not wait for the synthesis thread; the voice keeps the clock it would have had.
TEST_F(AudioSourceTest, AClipStillBeingSynthesisedPlaysWithoutWaitingAndEndsOnTime) {
  SlowClip slow;
  source->SetClip(slow.clip);
  source->Play();
  EXPECT_FALSE(slow.clip->Ready());
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_TRUE(source->IsPlaying());  // the length is not known yet
  slow.Finish(1.f);
  Frames(1);
  EXPECT_TRUE(source->IsPlaying());
  // The fourth frame since Play brings the clock to exactly 1 s, which already counts as ended.
  // Counting from Finish would give only 0.5 s.
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());  // a second after Play, as for a ready clip
  EXPECT_EQ(backend->ActiveVoices(), 0);

  struct Case {
    bool loop;
    float seconds;
    bool playingAfter;
  };
  for (const Case c : {Case{true, 1.f, true}, Case{true, 0.f, false}, Case{false, 0.f, false}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.seconds << " s");
    SlowClip next;
    source->SetClip(next.clip);
    source->SetLoop(c.loop);
    source->Play();
    next.Finish(c.seconds);
    // 2 s, twice the longest clip here, so what still plays is really looping.
    Frames(8);
    EXPECT_EQ(source->IsPlaying(), c.playingAfter);  // a silent result ends its voice, even a loop
  }
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfLayering) {
  source->SetClip(Tone(1.f));
  source->Play();
  Frames(2);
  source->Play();
  EXPECT_EQ(backend->ActiveVoices(), 1);
  // 0.75 s after the restart but 1.25 s after the first Play, so a voice that had kept its old
  // clock would have ended.
  Frames(3);
  EXPECT_TRUE(source->IsPlaying());  // restarted half a second in
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndUnPauseResumes) {
  source->SetClip(Tone(1.f));
  source->Play();
  Frames(2);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // 2 s pass while paused, twice the clip's length. Played time stays at 0.5 s, so one more frame
  // gives 0.75 s and two after that end it.
  Frames(8);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
  auto shot = Tone(0.5f);
  source->PlayOneShot(shot);
  Frames(1);
  source->PlayOneShot(shot, 0.5f);
  source->PlayOneShot(shot);
  EXPECT_EQ(source->PlayingOneShots(), 3);
  EXPECT_TRUE(source->IsPlaying());
  // The first shot reaches its 0.5 s here, while the two later ones are at 0.25 s.
  Frames(1);
  EXPECT_EQ(source->PlayingOneShots(), 2);  // the first ended
  Frames(2);
  EXPECT_EQ(source->PlayingOneShots(), 0);
  EXPECT_FALSE(source->IsPlaying());

  source->PlayOneShot(shot);
  source->PlayOneShot(shot);
  source->Stop();
  EXPECT_EQ(source->PlayingOneShots(), 0);
  EXPECT_EQ(backend->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoices) {
  source->SetClip(Tone(5.f));
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(Tone(5.f), 0.5f);
  // Voices are numbered from 1 in starting order: 1 is the clip, 2 the one-shot, whose own 0.5 is
  // multiplied by the source's 0.5.
  EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.5f);
  EXPECT_FLOAT_EQ(backend->VolumeOf(2), 0.25f);
  source->SetVolume(1.f);  // a fade ending
  EXPECT_FLOAT_EQ(backend->VolumeOf(1), 1.f);
  EXPECT_FLOAT_EQ(backend->VolumeOf(2), 0.5f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.f);
  // Muting silences the voices without ending them.
  EXPECT_TRUE(source->IsPlaying());
  source->SetVolume(3.f);
  // Volumes above 1 are clamped.
  EXPECT_EQ(source->Volume(), 1.f);
}

TEST_F(AudioSourceTest, TheMixLevelScalesWhatPlaysWhileTheVolumeStaysTheGamesOwn) {
  // The component type has to be registered before the prefab can be turned into an AudioSource by
  // its name.
  engine::RegisterAudioComponents();
  auto prefab = engine::Prefab::Parse(
      R"({"name": "music", "components": [{"type": "AudioSource", "fields": {"loop": true, "mixLevel": 0.45}}]})");
  ASSERT_TRUE(prefab);
  auto* music = engine::Instantiate<AudioSource>(*prefab);
  ASSERT_TRUE(music);
  music->SetClip(Tone(5.f));
  music->Play();
  EXPECT_FLOAT_EQ(music->Volume(), 1.f);
  EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.45f);
  music->SetVolume(0.25f);  // the quiet level of a fade
  // Mix level and volume multiply: 0.45 * 0.25 = 0.1125, while Volume() reported 1 before the
  // fade, not 0.45.
  EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.45f * 0.25f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
  source->SetClip(Tone(5.f));
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_EQ(backend->ActiveVoices(), 0);

  source->gameObject()->SetActive(true);
  source->SetPlayOnAwake(true);
  source->gameObject()->SetActive(false);
  source->gameObject()->SetActive(true);  // play on awake plays at every enable
  EXPECT_TRUE(source->IsPlaying());
  engine::Object::Destroy(source->gameObject());
  Frames(1);
  EXPECT_EQ(backend->ActiveVoices(), 0);
}

TEST(AudioDeviceTest, AMissingDeviceFallsBackToSilenceWithOneInfoLine) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because the pointer from getenv may no longer hold the old value once setenv changes
  // the variable.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::AudioSystem::SetUseDevice(true);
  {
    engine::TestHost host;
    auto* source = engine::GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(Tone(1.f));
    source->Play();
    source->PlayOneShot(Tone(1.f));
    EXPECT_TRUE(engine::AudioSystem::Get().IsSilent());
    EXPECT_TRUE(source->IsPlaying());
    // Two sounds were started, yet the fallback is reported once.
    EXPECT_EQ(host.CountLog("No audio device: running silent"), 1);
  }
  engine::AudioSystem::SetUseDevice(false);
  if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDeviceTest, TheMixerBackendPlaysAndStopsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::AudioSystem::SetUseDevice(true);
  {
    engine::TestHost host;
    auto* source = engine::GameObject::Create("music")->AddComponent<AudioSource>();
    if (engine::AudioSystem::Get().IsSilent()) GTEST_SKIP() << "no dummy audio driver here";
    source->SetClip(Tone(2.f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Tone(0.2f));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine::AudioSystem::Get().Backend().ActiveVoices(), 0);

    // A clip still being synthesised waits as a voice and starts once its samples exist.
    SlowClip slow;
    source->SetClip(slow.clip);
    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    // Finished after Pause on purpose: the voice must become playable without starting to sound.
    slow.Finish(2.f);
    host.Step(1, 0.1f);
    // Numbers are not reused after Stop: the loop was 1, the one-shot 2, so this clip is 3.
    EXPECT_TRUE(engine::AudioSystem::Get().Backend().IsPaused(3));  // the third voice, paused as asked
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_EQ(engine::AudioSystem::Get().Backend().ActiveVoices(), 0);
    SlowClip dropped;
    source->SetClip(dropped.clip);
    source->Play();
    source->Stop();
    dropped.Finish(2.f);
    // Gives the backend a frame in which it could wrongly start the finished clip.
    host.Step(1, 0.1f);
    EXPECT_EQ(engine::AudioSystem::Get().Backend().ActiveVoices(), 0);  // stopped while waiting: never starts
  }
  engine::AudioSystem::SetUseDevice(false);
}

}  // namespace
