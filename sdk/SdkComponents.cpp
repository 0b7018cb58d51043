/*
 * Ties each SDK component type to the text name by which the registry knows it.
 */
#include "sdk/SdkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/AppOpenAdManager.h"
#include "sdk/Mediation/Banner.h"
#include "sdk/Mediation/Interstitials.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/Mediation/Mrec.h"
#include "sdk/Mediation/Rewarded.h"
#include "sdk/SDKManager.h"

namespace VelmoraSDK {

void RegisterSdkComponents() {
  // Each name repeats its class name without the namespace. When a class is renamed, prefabs that
  // carry the old text still need that text registered, so change the strings with care.
  engine::ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
  engine::ComponentRegistry::Register<MediationManager>("MediationManager");
  engine::ComponentRegistry::Register<Interstitials>("Interstitials");
  engine::ComponentRegistry::Register<Rewarded>("Rewarded");
  engine::ComponentRegistry::Register<Banner>("Banner");
  engine::ComponentRegistry::Register<Mrec>("Mrec");
  engine::ComponentRegistry::Register<AppOpenAdManager>("AppOpenAdManager");
  engine::ComponentRegistry::Register<SDKManager>("SDKManager");
}

}  // namespace VelmoraSDK
