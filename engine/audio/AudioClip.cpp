/*
 * Get looks a name up in a per-process cache and, on a miss, Load parses the description on the
 * calling thread and queues the synthesis on the worker pool. The clip holds a shared future, and
 * the accessors that need samples go through Made, which waits for it. Clips built from ready
 * samples use the same path with a future that is already fulfilled.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSynth.h"
#include "engine/content/JsonText.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>

namespace engine {
namespace {
// Atomic, so clips built on different threads still get distinct ids; the first is 1.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

struct Cache {
  std::uint64_t generation = 0;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> failed;
};

// A new resource generation empties both the clips and the failed names, so a name that failed
// before is tried again. Clips that callers still hold stay alive through their shared pointers.
Cache& Clips() {
  static Cache cache;
  if (cache.generation != Resources::Generation()) {
    cache = {};
    cache.generation = Resources::Generation();
  }
  return cache;
}

std::shared_ptr<const AudioClip> Load(std::string_view name) {
  const std::string path = "audio/" + std::string(name) + ".json";
  auto text = Resources::ReadFile(path);
  if (!text) {
    Log::Warningf("AudioClip: no description {} for '{}'", path, name);
    return nullptr;
  }
  std::string error;
  const auto description = JsonText::Parse(*text, &error);
  if (!description) {
    Log::Warningf("AudioClip: {} is not valid JSON: {}", path, error);
    return nullptr;
  }
  // On the start-up pool: the task owns its copies, and the clip only keeps the future.
  auto synthesis = WorkerPool::Startup().Async([description = *description, path] {
    AudioClip::Synthesis out;
    AudioSynth::Result made = AudioSynth::Render(description, path, out.warnings);
    if (made.samples.empty()) out.warnings.push_back(fmt::format("AudioClip: {} made no sound", path));
    out.samples = std::move(made.samples);
    out.sampleRate = made.sampleRate > 0 ? made.sampleRate : 44100;
    return out;
  });
  // A clip comes back even if its synthesis later yields no samples; only a missing or unparsable
  // description gives null.
  return std::make_shared<const AudioClip>(std::string(name), synthesis.share());
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), id_(NextId()) {
  std::promise<Synthesis> ready;
  ready.set_value({std::move(samples), sampleRate > 0 ? sampleRate : 44100, {}});
  made_ = ready.get_future().share();
}

AudioClip::AudioClip(std::string name, std::shared_future<Synthesis> synthesis)
    : name_(std::move(name)), made_(std::move(synthesis)), id_(NextId()) {}

const AudioClip::Synthesis& AudioClip::Made() const {
  // Blocks until the synthesis is done, and rethrows if the task threw.
  const Synthesis& made = made_.get();
  // However many threads read the clip, its warnings are logged once.
  std::call_once(reported_, [&made] {
    for (const std::string& w : made.warnings) Log::Warning(w);
  });
  return made;
}

// A zero wait only polls the future, so this does not block.
bool AudioClip::Ready() const { return made_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

float AudioClip::Length() const {
  const Synthesis& made = Made();
  // For example, 22050 samples at 44100 Hz last 0.5 seconds.
  return static_cast<float>(made.samples.size()) / static_cast<float>(made.sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view name) {
  Cache& cache = Clips();
  if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
  // Remembering failures keeps a bad name from being read and warned about at each request.
  if (cache.failed.count(name)) return nullptr;
  auto clip = Load(name);
  if (!clip) {
    cache.failed.emplace(name);
    return nullptr;
  }
  cache.clips.emplace(std::string(name), clip);
  return clip;
}

std::vector<std::string> AudioClip::DescribedNames() {
  std::vector<std::string> names;
  const auto folder = Resources::Locate("audio");
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return names;
  // The error_code overloads end the listing on a file system error instead of throwing.
  for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->path().extension() == ".json" && it->is_regular_file(kind)) names.push_back(it->path().stem().string());
  }
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
