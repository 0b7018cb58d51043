/*
 * Plain data types for asking for user consent and reporting the result; by default the request
 * has debugging off, no under-age tag and no test devices.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  bool debug = false;  // use debugSettings
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int code = 0;
  std::string message;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ConsentStatusName(ConsentStatus status);

}  // namespace engine
