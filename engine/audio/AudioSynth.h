#pragma once
#include "engine/content/ComponentRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Renders a clip description to mono samples. Every member is optional unless marked.
//
//   {
//     "sampleRate": 44100,
//     "gain": 0.8,                 master gain; the mix is soft-limited after it
//     "peak": -3,                  dBFS of the loudest sample after limiting (normalises the clip)
//     "tempo": 120,                beats per minute for patterns; a step is a sixteenth note
//     "length": 1.5,               seconds; default: the end of the last note's release, or for a
//                                  loop the end of its longest pattern
//     "loop": false,               true: sound running past the end wraps to the start (seamless)
//     "voices": [ {
//       "wave": "sine" | "triangle" | "square" | "saw" | "noise",
//       "gain": 0.5, "duty": 0.5 (square), "octave": 0, "transpose": 0 (semitones),
//       "attack": 0.01, "decay": 0.1, "sustain": 0.8 (level 0..1), "release": 0.1 (seconds),
//       "lowpass": 4000 (Hz; softens bright waves and noise), "highpass": 1500 (Hz; a presence layer
//       that small speakers can play), "vibrato": [rate Hz, depth semitones],
//       "notes": [ { "at": 0.0 (s), "pitch": "E5" | 659.3 (Hz), "length": 0.1 (s, before release),
//                    "slide": "B5" (glides there over the length), "gain": 1 } ],
//       "pattern": "C4 - E4 . G4 ...",   one token per step: a pitch starts a note, "-" holds it,
//                                        "." rests, "|" is ignored (bar lines)
//       "step": 1                         sixteenths per pattern token
//     } ]
//   }
struct AudioSynth {
  struct Result {
    std::vector<float> samples;
    int sampleRate = 44100;
  };
  // Empty samples (with a warning naming `source`) when nothing could be rendered.
  static Result Render(const Json& description, std::string_view source);
  // The same, with the warnings appended to `warnings` instead of logged (for other threads).
  static Result Render(const Json& description, std::string_view source, std::vector<std::string>& warnings);
  // "A4" -> 440 Hz, "C#5", "Db3"; a number is Hz. None when unreadable.
  static std::optional<float> PitchToHz(const Json& pitch);
};

}  // namespace engine
