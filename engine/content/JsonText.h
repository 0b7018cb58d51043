#pragma once
#include "engine/content/ComponentRegistry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one parser for JSON that comes from outside our build (remote texts, data-folder files,
// templates, data assets). Copying or dumping a value recurses once per level, so a document
// nested deeper than kMaxDepth is refused like any other malformed one.
struct JsonText {
  static constexpr int kMaxDepth = 256;

  // None when malformed or too deep, with the reason in `error` when given.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
  // For readers already inside a try: throws std::invalid_argument with the reason.
  static Json ParseOrThrow(std::string_view text);
  // Empty when `text` nests at most kMaxDepth levels; strings are skipped, so brackets inside
  // them do not count.
  static std::string DepthError(std::string_view text);
};

}  // namespace engine
