#pragma once
#include <cstdint>
#include <string>

namespace VelmoraSDK {

// One remote key: its name (at the service and in the preferences store), how its value is
// converted and stored, and the text read while nothing is stored.
struct RemoteConfigData {
  // A type number outside the three is stored as text, like STRING.
  enum class DATA_TYPE : std::int32_t { NUMBER, BOOLEAN, STRING };

  std::string VariableName;
  DATA_TYPE Type = DATA_TYPE::NUMBER;
  // An integer text for NUMBER, "true" (any case) or anything else for BOOLEAN, any text for STRING.
  std::string DefaultValue;
};

}  // namespace VelmoraSDK
