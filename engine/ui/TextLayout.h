#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Line breaking for Text, independent of fonts so it can be tested with any measure.
struct TextLayout {
  using Measure = std::function<float(std::string_view)>;

  // Lines of `text` split at '\n' and, when `wrapWidth` > 0, between words so each line fits; a
  // word wider than the width is split between characters. Empty text has no lines.
  static std::vector<std::string> BreakLines(std::string_view text, float wrapWidth, const Measure& width);
  // Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes).
  static std::size_t CodePointLength(unsigned char lead);
};

}  // namespace engine
