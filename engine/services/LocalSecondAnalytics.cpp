/*
 * Logs one line on initialisation and does nothing else.
 */
#include "engine/services/LocalSecondAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

void LocalSecondAnalytics::Initialize() { Log::Info("second analytics (local stand-in) initialised"); }

}  // namespace engine
