#pragma once

// Registers the popup base, the UI widgets and their authored calls; RegisterGameComponents calls it.
void RegisterScreenComponents();
