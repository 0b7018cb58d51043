#pragma once
#include <string>

// Everything a world needs before the game's first scene loads: component types, the platform
// services over the data folder, the wiring between engine facilities, and the three scenes.
// The player calls it from its bootstrap; headless flow tests call it on their own world.
void InstallGame(const std::string& dataDir, bool windowed);
