#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// A paid event's value: micros of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

// Which ad source served a loaded ad.
struct AdapterResponseInfo {
  std::string adSourceName;
  std::string adSourceId;
};

// An ad request; the game sends an empty one.
struct AdRequest {};

}  // namespace engine
