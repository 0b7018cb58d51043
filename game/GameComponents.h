#pragma once

// Registers the game's components with the prefab component registry (player start-up and tests).
void RegisterGameComponents();
