#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Mono PCM samples (-1..1). The game's clips are synthesised on first use from the descriptions in
// <assets>/audio/<name>.json (format in AudioSynth.h) and shared for the process; immutable.
class AudioClip {
 public:
  // The named clip; null with one warning per name when it has no description or it fails.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // The names of the clips the game ships (effects, then music).
  static const std::vector<std::string>& GameClipNames();
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  std::size_t SampleCount() const { return samples_.size(); }
  float Length() const;  // seconds
  // Unique per clip for the process (backends key their converted copies by it).
  std::uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  std::uint64_t id_;
};

}  // namespace engine
