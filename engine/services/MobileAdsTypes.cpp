/*
 * Names an app state; anything but Foreground gives "Background".
 */
#include "engine/services/MobileAdsTypes.h"

namespace engine {

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace engine
