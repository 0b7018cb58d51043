#pragma once

// Registers the game's components with the prefab component registry (player start-up and tests).
void RegisterGameComponents();

// The game's layer names, the engine's components, then the game's (the SDK's included): what the
// player and the tests register, so a prefab reads the same everywhere.
void RegisterAllComponents();
