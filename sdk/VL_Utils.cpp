/*
 * Writes the SDK's prefixed log lines and reads text flags.
 */
#include "sdk/VL_Utils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace VelmoraSDK {

void VL_Utils::Log(std::string_view message, LogType type) {
  std::string line = "====> Velmora SDK: ";
  line += message;
  switch (type) {
    case LogType::Warning: engine::Log::Warning(line); return;
    case LogType::Info: engine::Log::Info(line); return;
    default: engine::Log::Error(line); return;
  }
}

bool VL_Utils::StringToBool(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  // Spaces are not trimmed, so " true" is false.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "true";
}

}  // namespace VelmoraSDK
