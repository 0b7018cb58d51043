#pragma once

namespace VelmoraSDK {

// Registers the SDK's components with the prefab component registry; RegisterGameComponents()
// calls it.
void RegisterSdkComponents();

}  // namespace VelmoraSDK
