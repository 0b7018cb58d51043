#include "sdk/SdkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"

namespace VelmoraSDK {

void RegisterSdkComponents() {
  engine::ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
  engine::ComponentRegistry::Register<MediationManager>("MediationManager");
  engine::ComponentRegistry::Register<SDKManager>("SDKManager");
}

}  // namespace VelmoraSDK
