/*
 * Maps each mediation network kind to a fixed name; a value outside the enum falls back to
 * "Custom".
 */
#include "engine/services/IAttributionService.h"

namespace engine {

const char* MediationNetworkKindName(MediationNetworkKind kind) {
  switch (kind) {
    case MediationNetworkKind::ApplovinMax: return "ApplovinMax";
    case MediationNetworkKind::GoogleAdMob: return "GoogleAdMob";
    case MediationNetworkKind::Custom: return "Custom";
  }
  return "Custom";
}

}  // namespace engine
