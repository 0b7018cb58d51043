// The shipped clips as a phone would play them: levels, what survives a small speaker, music under
// the effects, clean loops. The figures are computed from the synthesised samples, so a change to
// a clip description that breaks the mix fails here.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "engine/core/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;

constexpr float kMusicMixLevel = 0.45f;  // the music source's "mixLevel" in the LOAD scene
constexpr float kLsb = 1.f / 32768.f;

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

float Peak(const std::vector<float>& s) {
  float peak = 0.f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

// Second-order Butterworth high-pass: a rough small phone speaker.
std::vector<float> HighPass(const std::vector<float>& in, int rate, double hz) {
  const double k = std::tan(std::numbers::pi * hz / rate), q = std::numbers::sqrt2 / 2.0;
  const double norm = 1.0 / (1.0 + k / q + k * k);
  const double a0 = norm, a1 = -2.0 * norm, a2 = norm;
  const double b1 = 2.0 * (k * k - 1.0) * norm, b2 = (1.0 - k / q + k * k) * norm;
  std::vector<float> out(in.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const double y = a0 * in[i] + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
    x2 = x1, x1 = in[i], y2 = y1, y1 = y;
    out[i] = static_cast<float>(y);
  }
  return out;
}

double Energy(const std::vector<float>& s) {
  double e = 0;
  for (float x : s) e += static_cast<double>(x) * x;
  return e;
}

// RMS of the loudest 50 ms window: how loud a sound is heard.
double LoudestRms(const std::vector<float>& s, int rate, float gain = 1.f) {
  const std::size_t window = static_cast<std::size_t>(rate / 20);
  if (s.size() <= window) return std::sqrt(Energy(s) / std::max<std::size_t>(s.size(), 1)) * gain;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window)) * gain;
}

bool IsMusic(const std::string& name) { return name == "HOME" || name == "GAME_PLAY"; }

class MixTest : public testing::Test {
 protected:
  MixTest() { engine::Resources::SetRoot(DC_ASSETS_DIR); }
  std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    auto clip = AudioClip::Get(name);
    EXPECT_TRUE(clip) << name;
    return clip;
  }
  engine::TestHost host;
};

TEST_F(MixTest, EffectsPeakNearFullScaleAndCarryThroughASmallSpeaker) {
  for (const std::string& name : AudioClip::DescribedNames()) {
    if (IsMusic(name)) continue;
    SCOPED_TRACE(name);
    auto clip = Clip(name);
    ASSERT_TRUE(clip);
    const std::vector<float>& s = clip->Samples();
    const double peak = Db(Peak(s));
    EXPECT_GE(peak, -6.0);
    EXPECT_LE(peak, -1.0);
    // A speaker that plays nothing under 500 Hz must still leave most of the sound: at most 6 dB lost.
    const double kept = Energy(HighPass(s, clip->SampleRate(), 500.0)) / Energy(s);
    EXPECT_GE(kept, 0.25) << "energy above 500 Hz: " << kept;
  }
}

TEST_F(MixTest, EffectsSitWellAboveTheMusicOnFullRangeAndSmallSpeakers) {
  for (const std::string track : {"HOME", "GAME_PLAY"}) {
    auto music = Clip(track);
    ASSERT_TRUE(music);
    const int rate = music->SampleRate();
    const double musicLoud = Db(LoudestRms(music->Samples(), rate, kMusicMixLevel));
    const double musicSmall = Db(LoudestRms(HighPass(music->Samples(), rate, 500.0), rate, kMusicMixLevel));
    for (const std::string& name : AudioClip::DescribedNames()) {
      if (IsMusic(name)) continue;
      SCOPED_TRACE(track + " under " + name);
      auto clip = Clip(name);
      ASSERT_TRUE(clip);
      const double loud = Db(LoudestRms(clip->Samples(), clip->SampleRate()));
      const double small = Db(LoudestRms(HighPass(clip->Samples(), clip->SampleRate(), 500.0), clip->SampleRate()));
      EXPECT_GE(loud - musicLoud, 6.0);
      EXPECT_GE(small - musicSmall, 3.0);
    }
  }
}

TEST_F(MixTest, FourCannonsFiringWithExplosionsOverTheMusicDoNotClip) {
  auto shot = Clip("GUN_SHOOT"), burst = Clip("EXPLODE"), music = Clip("GAME_PLAY");
  ASSERT_TRUE(shot && burst && music);
  const int rate = engine::kDeviceSampleRate;
  ASSERT_EQ(shot->SampleRate(), rate);
  ASSERT_EQ(burst->SampleRate(), rate);
  // The worst case of the firing order: four cannons a frame apart, each shot hitting a node
  // about 0.1 s later, over the loudest stretch of the level music.
  std::vector<float> mix(static_cast<std::size_t>(rate), 0.f);
  auto add = [&](const std::vector<float>& s, double at, float gain) {
    const auto start = static_cast<std::size_t>(at * rate);
    for (std::size_t i = 0; i < s.size() && start + i < mix.size(); ++i) mix[start + i] += s[i] * gain;
  };
  for (int cannon = 0; cannon < 4; ++cannon) {
    add(shot->Samples(), cannon / 60.0, 1.f);
    add(burst->Samples(), 0.1 + cannon / 60.0, 1.f);
  }
  float musicPeak = 0.f;
  for (float x : music->Samples()) musicPeak = std::max(musicPeak, std::fabs(x));
  for (float& x : mix) x = std::fabs(x) + musicPeak * kMusicMixLevel;
  EXPECT_LT(Peak(mix), 1.f) << "stacked peak " << Db(Peak(mix)) << " dBFS";
}

TEST_F(MixTest, MusicIsAuthoredAtTheDeviceRateStartsFromSilenceAndLoopsSeamlessly) {
  for (const std::string track : {"HOME", "GAME_PLAY"}) {
    SCOPED_TRACE(track);
    auto music = Clip(track);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->SampleRate(), engine::kDeviceSampleRate) << "a resampled loop ticks at its seam";
    const std::vector<float>& s = music->Samples();
    ASSERT_GT(s.size(), 2u);
    EXPECT_LE(std::fabs(s.front()), 2 * kLsb);
    // The jump from the last sample back to the first is no larger than a step inside the track.
    float largestStep = 0.f;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), std::max(largestStep * 0.25f, 4 * kLsb));
    // Music stays under the effects' headroom too.
    EXPECT_LE(Db(Peak(s)), -1.0);
  }
}

}  // namespace
