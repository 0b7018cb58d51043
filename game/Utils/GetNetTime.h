#pragma once
#include "engine/core/DateTime.h"

// Current UTC time by the "date" header of the configured time server, so a device clock moved
// forward cannot end infinite hearts early. Blocks the caller for at most the web time-outs; any
// failure gives the device's UTC clock with at most one warning.
engine::DateTime GetNetTime();
