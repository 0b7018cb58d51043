/*
 * Splits text into paragraphs at '\n' and fills lines greedily with words, measuring each
 * candidate line through the caller's function. BreakLines hands a paragraph to BreakParagraph,
 * which turns to BreakWord for a word too wide for a line.
 */
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {
void BreakWord(std::string_view word, float wrapWidth, const TextLayout::Measure& width,
               std::vector<std::string>& lines, std::string& current) {
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = TextLayout::CodePointLength(static_cast<unsigned char>(word[i]));
    const std::string_view glyph = word.substr(i, n);
    i += n;
    // A piece takes its first glyph unmeasured, so a glyph wider than the line still gets placed.
    if (!piece.empty() && width(piece + std::string(glyph)) > wrapWidth) {
      lines.push_back(std::move(piece));
      piece.clear();
    }
    piece += glyph;
  }
  // The last piece is handed back, not pushed, so the next word can join its line.
  current = std::move(piece);
}

void BreakParagraph(std::string_view paragraph, float wrapWidth, const TextLayout::Measure& width,
                    std::vector<std::string>& lines) {
  std::string current;
  bool first = true;
  std::size_t start = 0;
  // `<=` gives an empty paragraph one pass, and so one empty line, and keeps a trailing space.
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    // Tests `first`, not an empty `current`, so leading spaces survive.
    std::string candidate = first ? std::string(word) : current + " " + std::string(word);
    first = false;
    if (width(candidate) <= wrapWidth) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    current.clear();
    if (width(word) <= wrapWidth) current = std::string(word);
    else BreakWord(word, wrapWidth, width, lines, current);
  }
  lines.push_back(std::move(current));
}
}  // namespace

std::size_t TextLayout::CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float wrapWidth, const Measure& width) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  // Likewise, "a\n" yields "a" and an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    if (wrapWidth > 0) BreakParagraph(paragraph, wrapWidth, width, lines);
    else lines.emplace_back(paragraph);
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
