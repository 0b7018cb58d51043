#pragma once

// The level HUD's and the level popups' components and the calls their templates bind.
void RegisterLevelScreenComponents();
