// A small additive synthesiser: each voice renders its notes with a band-limited oscillator, an
// attack/decay/sustain/release envelope and an optional one-pole low-pass, summed into one buffer.
// Loops end every note before the loop point, so they join without a click.
#include "engine/audio/AudioSynth.h"

#include "engine/audio/AudioBackend.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>

namespace engine {
namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// ReadVoice starts from these defaults, so a voice keeps them for keys its description omits or
// gives in the wrong type. Times are in seconds and filter cutoffs in Hz, where 0 turns the filter
// off.
struct Voice {
  Wave wave = Wave::Sine;
  float gain = 0.5f, duty = 0.5f;
  float attack = 0.01f, decay = 0.1f, sustain = 0.8f, release = 0.1f;
  float lowpass = 0.f, highpass = 0.f;
  float vibratoRate = 0.f, vibratoDepth = 0.f;
  float shift = 0.f;  // semitones
};

// Times are in seconds from the start of the clip. Both frequencies already include the voice's
// shift, so RenderNote must not apply it again; a slideHz of 0 means the pitch does not glide.
struct Note {
  float at = 0, hz = 440, length = 0.1f, slideHz = 0, gain = 1;
};

// A value of the wrong type gets the fallback just as a missing key does, so a malformed
// description does not throw here.
float Num(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

Voice ReadVoice(const Json& v) {
  Voice out;
  const std::string wave = v.contains("wave") && v["wave"].is_string() ? v["wave"].get<std::string>() : "sine";
  out.wave = wave == "triangle" ? Wave::Triangle
             : wave == "square" ? Wave::Square
             : wave == "saw"    ? Wave::Saw
             : wave == "noise"  ? Wave::Noise
                                : Wave::Sine;
  out.gain = Num(v, "gain", out.gain);
  // Staying off 0 and 1 keeps both levels of the square present in each cycle.
  out.duty = std::clamp(Num(v, "duty", out.duty), 0.05f, 0.95f);
  out.attack = std::max(Num(v, "attack", out.attack), 0.f);
  out.decay = std::max(Num(v, "decay", out.decay), 0.f);
  out.sustain = std::clamp(Num(v, "sustain", out.sustain), 0.f, 1.f);
  out.release = std::max(Num(v, "release", out.release), 0.f);
  out.lowpass = std::max(Num(v, "lowpass", 0.f), 0.f);
  out.highpass = std::max(Num(v, "highpass", 0.f), 0.f);
  if (auto it = v.find("vibrato");
      it != v.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    out.vibratoRate = (*it)[0].get<float>();
    out.vibratoDepth = (*it)[1].get<float>();
  }
  // Both keys add up: octave 1 with transpose -5 gives a shift of 7 semitones, a frequency factor
  // of 2^(7/12), about 1.498.
  out.shift = Num(v, "transpose", 0.f) + 12.f * Num(v, "octave", 0.f);
  return out;
}

std::vector<Note> ExplicitNotes(const Json& v, float shift) {
  std::vector<Note> notes;
  auto it = v.find("notes");
  if (it == v.end() || !it->is_array()) return notes;
  const float k = std::exp2(shift / 12.f);
  for (const Json& n : *it) {
    auto hz = n.is_object() && n.contains("pitch") ? AudioSynth::PitchToHz(n["pitch"]) : std::nullopt;
    // A note without a readable pitch is dropped, and the rest of the list still plays.
    if (!hz) continue;
    Note note;
    note.at = std::max(Num(n, "at", 0.f), 0.f);
    note.hz = *hz * k;
    note.length = std::max(Num(n, "length", note.length), 0.f);
    // The target takes the same factor as the start, so transposing a voice keeps the interval of
    // the glide.
    if (auto slide = n.contains("slide") ? AudioSynth::PitchToHz(n["slide"]) : std::nullopt) note.slideHz = *slide * k;
    note.gain = Num(n, "gain", 1.f);
    notes.push_back(note);
  }
  return notes;
}

// Pattern tokens to notes; `end` receives the pattern's length in seconds.
std::vector<Note> PatternNotes(const Json& v, float shift, float sixteenth, float& end) {
  std::vector<Note> notes;
  end = 0;
  auto it = v.find("pattern");
  if (it == v.end() || !it->is_string()) return notes;
  // At 120 beats per minute a sixteenth is 0.125 s, so a step of 2 makes each token last 0.25 s.
  // The floor keeps time moving forward for zero or negative steps.
  const float step = sixteenth * std::max(Num(v, "step", 1.f), 0.01f);
  const float k = std::exp2(shift / 12.f);
  std::istringstream tokens(it->get<std::string>());
  std::string token;
  int index = 0;
  bool holding = false;
  while (tokens >> token) {
    // Skipped before index advances, so a bar line takes no time.
    if (token == "|") continue;
    const float at = static_cast<float>(index++) * step;
    if (token == "-") {
      // With 0.125 s steps, "C4 - . -" gives one note of 0.25 s and an end of 0.5 s: the rest
      // clears holding, so the last "-" only passes time. The flag also guarantees that notes is
      // not empty here.
      if (holding) notes.back().length += step;
      continue;
    }
    holding = false;
    if (token == ".") continue;
    // The token is wrapped as a JSON string, so "440" is not taken as Hz. An unreadable token
    // still uses up its step and acts as a rest.
    if (auto hz = AudioSynth::PitchToHz(Json(token))) {
      notes.push_back({at, *hz * k, step, 0.f, 1.f});
      holding = true;
    }
  }
  end = static_cast<float>(index) * step;
  return notes;
}

// Smooths the jump where the phase wraps; t is the phase in 0..1 and dt its advance per sample.
// The result is nonzero only within one sample of the wrap, running from 0 up to 1 before it and
// from -1 back to 0 after it. At phase 0 the saw is therefore -1 - (-1) = 0, the middle of its
// jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

float Oscillate(const Voice& v, float phase, float dt, std::uint32_t& noise) {
  switch (v.wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 1.f - 4.f * std::fabs(phase - 0.5f);
    case Wave::Saw: return 2.f * phase - 1.f - PolyBlep(phase, dt);
    case Wave::Square: {
      float s = phase < v.duty ? 1.f : -1.f;
      // The first correction smooths the rising edge at phase 0. The second shifts the phase so
      // that the falling edge lands on 0: with duty 0.25, phase 0.25 becomes fmod(1.0, 1) = 0.
      return s + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.f - v.duty, 1.f), dt);
    }
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
  return 0.f;
}

// Level before the release starts: linear attack, then an exponential fall to the sustain level.
float Held(const Voice& v, float t) {
  // With a zero attack this test fails for t = 0, which also avoids dividing by zero.
  if (t < v.attack) return t / v.attack;
  const float d = t - v.attack;
  // After one decay time the remaining distance is e^-5, about 0.7 %: a sustain of 0.8 has then
  // been reached to within 0.0014.
  return v.sustain + (1.f - v.sustain) * std::exp(-5.f * d / std::max(v.decay, 1e-4f));
}

// Adds the note to what out already holds, so overlapping notes and voices mix by summing. Samples
// past the end of the buffer are dropped, which cuts off a tail that does not fit.
void RenderNote(const Voice& v, const Note& n, int rate, std::vector<float>& out) {
  const auto start = static_cast<std::int64_t>(std::lround(n.at * static_cast<float>(rate)));
  const auto total = static_cast<std::int64_t>((n.length + v.release) * static_cast<float>(rate));
  const auto size = static_cast<std::int64_t>(out.size());
  // At 44100 Hz a 4000 Hz cutoff gives about 0.43, the share of the gap to the input that the
  // filter closes per sample. An alpha of 1 follows the input exactly.
  const float alpha = v.lowpass > 0 ? 1.f - std::exp(-kTwoPi * v.lowpass / static_cast<float>(rate)) : 1.f;
  // The release falls from the level actually reached. A note of 0.005 s with a 0.01 s attack
  // releases from 0.5, not from full level, which would jump.
  const float releaseFrom = Held(v, n.length);
  // One-pole high-pass coefficient; 1 passes everything.
  const float beta = v.highpass > 0 ? 1.f / (1.f + kTwoPi * v.highpass / static_cast<float>(rate)) : 1.f;
  // Seeding from the start sample makes a clip render the same noise each time, while notes at
  // different starts get different seeds.
  std::uint32_t noise = static_cast<std::uint32_t>(start) * 2654435761u + 12345u;
  float phase = 0.f, filtered = 0.f, lastLow = 0.f, high = 0.f;
  for (std::int64_t i = 0; i < total; ++i) {
    const std::int64_t index = start + i;
    if (index >= size) break;
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float hz = n.hz;
    // The glide is even in pitch rather than in Hz: from 440 to 880 it passes about 622 Hz
    // halfway. It holds the target during the release.
    if (n.slideHz > 0 && n.length > 0) hz *= std::pow(n.slideHz / n.hz, std::min(t / n.length, 1.f));
    if (v.vibratoDepth != 0) hz *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.f);
    // Half a cycle per sample is the highest frequency the rate can represent.
    const float dt = std::min(hz / static_cast<float>(rate), 0.5f);
    float s = Oscillate(v, phase, dt, noise);
    // Accumulating the phase, rather than computing it from t, keeps the wave continuous while hz
    // changes.
    phase += dt;
    phase -= std::floor(phase);
    filtered += alpha * (s - filtered);
    float shaped = filtered;
    if (v.highpass > 0) {
      high = beta * (high + filtered - lastLow);
      lastLow = filtered;
      shaped = high;
    }
    const float level = t < n.length ? Held(v, t) : releaseFrom * (1.f - (t - n.length) / std::max(v.release, 1e-4f));
    out[static_cast<std::size_t>(index)] += shaped * std::max(level, 0.f) * v.gain * n.gain;
  }
}
}  // namespace

std::optional<float> AudioSynth::PitchToHz(const Json& pitch) {
  if (pitch.is_number()) return pitch.get<float>() > 0 ? std::optional<float>(pitch.get<float>()) : std::nullopt;
  if (!pitch.is_string()) return std::nullopt;
  const std::string& s = pitch.get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  // Semitones above C, because octave numbers change at C and not at A.
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  std::size_t i = 1;
  // The first character is always the letter, so "bb3" reads as B flat. A flat may go below zero:
  // "Cb4" gives -1 and comes out as the B of octave 3.
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += s[i++] == '#' ? 1 : -1;
  if (i >= s.size()) return std::nullopt;
  int octave = 0;
  try {
    std::size_t used = 0;
    octave = std::stoi(s.substr(i), &used);
    // Rejects trailing characters, as in "C4x", which stoi alone would accept.
    if (used != s.size() - i) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // "A4" gives 5 * 12 + 9 = 69, the 440 Hz reference; "C#5" gives 73, four semitones higher, about
  // 554.4 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
}

AudioSynth::Result AudioSynth::Render(const Json& description, std::string_view source) {
  std::vector<std::string> warnings;
  Result result = Render(description, source, warnings);
  for (const std::string& w : warnings) Log::Warning(w);
  return result;
}

AudioSynth::Result AudioSynth::Render(const Json& description, std::string_view source,
                                      std::vector<std::string>& warnings) {
  Result result;
  if (!description.is_object() || !description.contains("voices") || !description["voices"].is_array()) {
    warnings.push_back(fmt::format("AudioSynth: {} has no \"voices\" array", source));
    return result;
  }
  result.sampleRate =
      std::clamp(static_cast<int>(Num(description, "sampleRate", static_cast<float>(kDeviceSampleRate))), 8000, 96000);
  const bool loop = description.contains("loop") && description["loop"].is_boolean() && description["loop"].get<bool>();
  // A sixteenth is a quarter of a beat: 60 / tempo / 4, or 0.125 s at 120.
  const float sixteenth = 15.f / std::max(Num(description, "tempo", 120.f), 1.f);
  struct Part {
    Voice voice;
    std::vector<Note> notes;
  };
  std::vector<Part> parts;
  float end = 0.f;
  for (const Json& v : description["voices"]) {
    if (!v.is_object()) continue;
    Part part;
    part.voice = ReadVoice(v);
    part.notes = ExplicitNotes(v, part.voice.shift);
    float patternEnd = 0.f;
    for (const Note& n : PatternNotes(v, part.voice.shift, sixteenth, patternEnd)) part.notes.push_back(n);
    // A loop's length leaves out the release, since its notes are shortened below to fit theirs
    // in. With a release of 0.1, a note at 1.5 lasting 0.5 ends a loop at 2.0 but a one-shot at
    // 2.1; in the loop it is then cut to 0.4.
    for (const Note& n : part.notes) end = std::max(end, loop ? n.at + n.length : n.at + n.length + part.voice.release);
    // Lets rests at the end of a pattern count towards the loop, so it repeats in time.
    if (loop) end = std::max(end, patternEnd);
    parts.push_back(std::move(part));
  }
  const float length = Num(description, "length", end);
  // An explicit positive length passes even without notes and yields silence of that duration.
  if (length <= 0.f) {
    warnings.push_back(fmt::format("AudioSynth: {} has no notes", source));
    return result;
  }
  // A loop whose tails wrapped to its start would begin on a sounding sample (a click on the
  // first play): every note instead releases before the loop point, so both ends are silent.
  if (loop)
    for (Part& p : parts)
      for (Note& n : p.notes) n.length = std::max(0.f, std::min(n.length, length - n.at - p.voice.release));
  result.samples.assign(static_cast<std::size_t>(length * static_cast<float>(result.sampleRate)), 0.f);
  for (const Part& p : parts)
    for (const Note& n : p.notes) RenderNote(p.voice, n, result.sampleRate, result.samples);
  const float gain = Num(description, "gain", 0.8f);
  float loudest = 0.f;
  for (float& s : result.samples) {
    // Tanh bends loud sums smoothly towards 1 instead of clipping them.
    s = std::tanh(s * gain);
    loudest = std::max(loudest, std::fabs(s));
  }
  // "peak" (dBFS) sets the clip's loudest sample, so levels are authored, not accidents of the mix.
  if (auto it = description.find("peak"); it != description.end() && it->is_number() && loudest > 0.f) {
    // A peak of -3 gives 10^(-0.15), about 0.708. Capping it at 0 dBFS keeps the scaled samples
    // within full scale.
    const float target = std::pow(10.f, std::min(it->get<float>(), 0.f) / 20.f);
    for (float& s : result.samples) s *= target / loudest;
  }
  return result;
}

}  // namespace engine
