/*
 * Checks clip synthesis from the JSON descriptions to the finished samples. The AudioClipTest
 * cases go through AudioClip::Get with the real assets and look at loudness, edges, sharing and
 * missing clips. The AudioSynthTest cases call AudioSynth directly with small inline descriptions,
 * where pitch, length and silence can be worked out by hand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/content/Resources.h"
#include "engine/core/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using engine::AudioClip;
using engine::AudioSynth;
using engine::Json;

class AudioClipTest : public testing::Test {
 protected:
  AudioClipTest() { engine::Resources::SetRoot(DC_ASSETS_DIR); }
  engine::TestHost host;
};

TEST_F(AudioClipTest, EveryGameClipIsSynthesisedAudibleAndWithinRange) {
  for (const std::string& name : AudioClip::DescribedNames()) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), name);
    // The two looping tracks are told apart by name, so a new music clip has to be added here or
    // it is held to the limits for effects.
    const bool music = name == "HOME" || name == "GAME_PLAY";
    if (music) {
      EXPECT_GT(clip->Length(), 8.f);
    } else {
      EXPECT_GT(clip->Length(), 0.03f);
      EXPECT_LT(clip->Length(), 2.5f);
    }
    float peak = 0;
    double energy = 0;
    for (float s : clip->Samples()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.95f);  // headroom: soft-limited, never at full scale
    // Root mean square over the whole clip: a clip can keep its peak under 0.95 and still fail
    // here by being dense throughout.
    const double rms = std::sqrt(energy / static_cast<double>(clip->SampleCount()));
    EXPECT_LT(rms, 0.35);
    if (music) {
      // Loops join without a jump.
      EXPECT_LT(std::fabs(clip->Samples().front() - clip->Samples().back()), 0.05f);
    } else {
      // Effects fade in and out instead of clicking.
      EXPECT_LT(std::fabs(clip->Samples().front()), 0.02f);
      EXPECT_LT(std::fabs(clip->Samples().back()), 0.02f);
    }
  }
  EXPECT_EQ(AudioClip::Get("COIN"), AudioClip::Get("COIN"));  // shared
  EXPECT_FALSE(host.HasLog("AudioClip"));
}

// Clips are made on their own threads; what they make must not depend on where it ran.
TEST_F(AudioClipTest, ClipsSynthesisedInTheBackgroundEqualTheSameSynthesisOnThisThread) {
  // One effect and one music track, so both a short and a long synthesis are compared.
  for (const std::string& name : {std::string("COIN"), std::string("HOME")}) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::Get(name);
    ASSERT_TRUE(clip);
    const auto text = engine::Resources::ReadFile("audio/" + name + ".json");
    ASSERT_TRUE(text);
    const auto here = AudioSynth::Render(Json::parse(*text), name);
    EXPECT_EQ(clip->SampleRate(), here.sampleRate);
    // Stops here on a length mismatch, since comparing the samples would then say nothing more.
    ASSERT_EQ(clip->SampleCount(), here.samples.size());
    EXPECT_TRUE(clip->Samples() == here.samples);  // bit for bit
  }
}

TEST_F(AudioClipTest, UnknownClipIsNoneWithOneWarning) {
  EXPECT_FALSE(AudioClip::Get("NOT_A_SOUND"));
  // The second request must fail as well, yet add no second warning.
  EXPECT_FALSE(AudioClip::Get("NOT_A_SOUND"));
  EXPECT_EQ(host.CountLog("no description audio/NOT_A_SOUND.json"), 1);
}

TEST(AudioSynthTest, PitchNames) {
  struct Case {
    Json pitch;
    float hz;
  };
  // Sharps and flats meet (C#5 equals Db5), the octave may be negative, and a plain number is
  // taken as hertz. Octaves change at C, so B-1 lies a semitone below C0.
  const Case cases[] = {{"A4", 440.f},     {"A5", 880.f},    {"C4", 261.626f}, {"C#5", 554.365f},
                        {"Db5", 554.365f}, {"E6", 1318.51f}, {"B-1", 15.434f}, {330.5, 330.5f}};
  for (const auto& c : cases) {
    auto hz = AudioSynth::PitchToHz(c.pitch);
    ASSERT_TRUE(hz) << c.pitch.dump();
    // The tolerance is relative, 0.01 percent: about 0.044 Hz at A4 but 0.13 Hz at E6.
    EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.pitch.dump();
  }
  // Rejected: a letter that is no note, a missing octave, trailing characters, a negative
  // frequency and null.
  for (const Json& bad : {Json("H4"), Json("C"), Json("C4x"), Json(""), Json(-3), Json(nullptr)})
    EXPECT_FALSE(AudioSynth::PitchToHz(bad)) << bad.dump();
}

TEST(AudioSynthTest, PatternsFollowTheTempoAndLoopsReleaseBeforeTheirEnd) {
  // Four sixteenths at 120 bpm: half a second; the note in the last step is shortened so its
  // release ends with the loop instead of wrapping to the start.
  const Json loop = Json::parse(R"({ "sampleRate": 8000, "tempo": 120, "loop": true, "gain": 1,
      "voices": [ { "wave": "sine", "gain": 0.5, "attack": 0.001, "release": 0.1, "pattern": ". . . A4" } ] })");
  auto made = AudioSynth::Render(loop, "test");
  // A beat is 0.5 s and a sixteenth 0.125 s, so four steps at 8000 Hz make 4000 samples and the A4
  // starts at sample 3000.
  ASSERT_EQ(made.samples.size(), 4000u);
  float startEnergy = 0, lastStepEnergy = 0;
  // The first 400 samples are 50 ms; a 0.1 s release wrapped past the end would sound here.
  for (int i = 0; i < 400; ++i) startEnergy += std::fabs(made.samples[static_cast<std::size_t>(i)]);
  for (int i = 3000; i < 4000; ++i) lastStepEnergy += std::fabs(made.samples[static_cast<std::size_t>(i)]);
  EXPECT_EQ(startEnergy, 0.f);  // starts from silence
  EXPECT_GT(lastStepEnergy, 10.f);
  EXPECT_LT(std::fabs(made.samples.back()), 1e-3f);  // and ends there, so the seam is silent

  Json once = loop;
  once["loop"] = false;
  made = AudioSynth::Render(once, "test");
  // Without the loop the release runs on after the step: 0.375 s start + 0.125 s step + 0.1 s
  // release = 0.6 s, about 4800 samples.
  EXPECT_EQ(made.samples.size(), static_cast<std::size_t>((0.375f + 0.125f + 0.1f) * 8000));
  EXPECT_EQ(made.samples.front(), 0.f);
}

TEST(AudioSynthTest, DescriptionsWithoutVoicesOrNotesMakeNothing) {
  engine::TestHost host;
  EXPECT_TRUE(AudioSynth::Render(Json::parse(R"({ "gain": 1 })"), "a").samples.empty());
  EXPECT_TRUE(AudioSynth::Render(Json::parse(R"({ "voices": [ { "notes": [] } ] })"), "b").samples.empty());
  EXPECT_TRUE(host.HasLog("a has no \"voices\" array"));
  EXPECT_TRUE(host.HasLog("b has no notes"));
}

}  // namespace
