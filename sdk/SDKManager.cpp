/*
 * Hands analytics events to FirebaseManager and attribution events straight to the attribution
 * service. The static calls do not use the component, which only sets the services up: the host in
 * Awake, then the start calls in Start.
 */
#include "sdk/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"
#include "sdk/VL_Config.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {

void SDKManager::AddTrackingEvent(const std::string& log) {
  FirebaseManager* manager = VL_Singleton<FirebaseManager>::Instance();
  // Instance() gives null once the manager was destroyed or when no engine runs.
  if (!manager) {
    engine::Log::Warning("analytics event dropped, no FirebaseManager any more: " + log);
    return;
  }
  manager->LogEvent(log);
}

void SDKManager::PushAFEvent(const std::string& eventName) {
  engine::Services::Attribution().SendEvent(eventName, {});
  VL_Utils::Log("af_sendEvent " + eventName, VL_Utils::LogType::Info);
}

void SDKManager::PushAFEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue) {
  engine::Services::Attribution().SendEvent(eventName, eventValue);
}

// Marked only after the hand-over; never retried.
void SDKManager::PushEventFirstAF(const std::string& checkFirstTime) {
  // The event name is also the preference key: the first call reads 0, sends and stores 1, and the
  // next one stops here.
  if (VL_Data::CheckUniqueKey(checkFirstTime)) return;
  PushAFEvent(checkFirstTime);
  VL_Data::SetUniqueKey(checkFirstTime);
}

void SDKManager::Awake() {
  engine::Services::Attribution().SetHost("", VL_Config::ATTRIBUTION_HOST);
  // VL_Singleton does not do this for its subclasses.
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SDKManager::Start() {
  engine::Services::SecondAnalytics().Initialize();
  VL_Utils::Log("Second analytics started", VL_Utils::LogType::Info);
  engine::Services::Attribution().StartAdRevenue();
  VL_Utils::Log("Attribution ad revenue started", VL_Utils::LogType::Info);
}

}  // namespace VelmoraSDK
