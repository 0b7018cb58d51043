#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"

// The country lookup's answer: a JSON object whose string member "country" is the code.
struct CountryInfo {
  // None when the answer has no string "country".
  std::optional<std::string> country;

  // None when the text is not a JSON object.
  static std::optional<CountryInfo> Parse(std::string_view text) {
    const engine::Json json = engine::JsonText::Parse(text).value_or(engine::Json());
    if (!json.is_object()) return std::nullopt;
    CountryInfo info;
    const auto it = json.find("country");
    if (it != json.end() && it->is_string()) info.country = it->get<std::string>();
    return info;
  }
};
