#pragma once

// The level HUD's components and the calls its templates bind; the level popups register themselves.
void RegisterLevelScreenComponents();
