#pragma once

// The heart frame, the shop's booster rows and the setting buttons, and the calls their templates
// bind; the economy popups register themselves through the popup table.
void RegisterEconomyScreenComponents();
