#pragma once

// Registers the popup base, every popup of the popup table, the UI widgets and their authored calls;
// RegisterGameComponents calls it.
void RegisterScreenComponents();
