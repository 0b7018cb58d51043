#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Mono PCM samples (-1..1). The game's clips are synthesised on first use from the descriptions in
// <assets>/audio/<name>.json (format in AudioSynth.h) and shared for the process; immutable.
// Synthesis runs on the start-up worker pool, so asking for clips costs the main thread nothing until
// their samples are first read (which waits for them).
class AudioClip {
 public:
  // The named clip; null with one warning per name when it has no description or it fails.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // The names of the clips described under <assets>/audio/ (the game's own sound table names
  // them), sorted; empty when the folder is missing.
  static std::vector<std::string> DescribedNames();
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return Made().sampleRate; }
  const std::vector<float>& Samples() const { return Made().samples; }
  std::size_t SampleCount() const { return Made().samples.size(); }
  float Length() const;  // seconds
  // True once the samples can be read without waiting.
  bool Ready() const;
  // Unique per clip for the process (backends key their converted copies by it).
  std::uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  struct Synthesis {
    std::vector<float> samples;
    int sampleRate = 44100;
    std::vector<std::string> warnings;  // logged by the first reader, on its thread
  };
  AudioClip(std::string name, std::shared_future<Synthesis> synthesis);

 private:
  const Synthesis& Made() const;

  std::string name_;
  std::shared_future<Synthesis> made_;
  mutable std::once_flag reported_;
  std::uint64_t id_;
};

}  // namespace engine
