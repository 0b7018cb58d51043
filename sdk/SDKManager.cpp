#include "sdk/SDKManager.h"

#include "engine/core/Log.h"

namespace VelmoraSDK {

// Only logged until the analytics dispatch exists.
void SDKManager::AddTrackingEvent(const std::string& name) { engine::Log::Infof("AddTrackingEvent: {}", name); }

}  // namespace VelmoraSDK
