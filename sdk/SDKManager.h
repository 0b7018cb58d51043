#pragma once
#include <map>
#include <string>

#include "sdk/VL_Singleton.h"

namespace VelmoraSDK {

// Static entry points for parameterless analytics events and attribution events; the component
// itself configures the attribution service and starts the second analytics service. Survives
// scene loads.
class SDKManager : public VL_Singleton<SDKManager> {
 public:
  // A parameterless analytics event through FirebaseManager, queued until the service is ready.
  static void AddTrackingEvent(const std::string& log);
  // An attribution event with no values, sent at once whatever the analytics readiness; logs
  // "af_sendEvent <name>".
  static void PushAFEvent(const std::string& eventName);
  // An attribution event with values, sent at once; no log line.
  static void PushAFEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue);
  // PushAFEvent once per install and name, remembered in the preference of that name.
  static void PushEventFirstAF(const std::string& checkFirstTime);

  // Attribution host, then survival across scene loads.
  void Awake() override;
  // Second analytics service and the attribution ad-revenue module.
  void Start() override;
};

}  // namespace VelmoraSDK
