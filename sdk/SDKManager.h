#pragma once
#include <string>

namespace VelmoraSDK {

class SDKManager {
 public:
  // A parameterless analytics event.
  static void AddTrackingEvent(const std::string& name);
};

}  // namespace VelmoraSDK
