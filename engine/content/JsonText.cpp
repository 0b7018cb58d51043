/*
 * Scans the brackets of a text before handing it to the JSON parser, so a document that is too
 * deep is refused before any value is built. Both kinds of failure reach the caller as one reason,
 * returned by Parse or thrown by ParseOrThrow.
 */
#include "engine/content/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {

std::string JsonText::DepthError(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return fmt::format("nested deeper than {} levels", kMaxDepth);
    } else if (c == ']' || c == '}') {
      // Surplus closers may take this below zero; the parser refuses such text.
      --depth;
    }
  }
  return {};
}

std::optional<Json> JsonText::Parse(std::string_view text, std::string* error) {
  std::string reason = DepthError(text);
  if (reason.empty()) {
    try {
      return Json::parse(text);
    } catch (const Json::exception& e) {
      reason = e.what();
    }
  }
  if (error) *error = std::move(reason);
  return std::nullopt;
}

Json JsonText::ParseOrThrow(std::string_view text) {
  std::string error;
  auto json = Parse(text, &error);
  if (!json) throw std::invalid_argument(error);
  return std::move(*json);
}

}  // namespace engine
