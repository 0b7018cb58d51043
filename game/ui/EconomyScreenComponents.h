#pragma once

// The hearts, booster, slot, alternative-offer, shop, settings and rating screens and widgets, and
// the calls their templates bind.
void RegisterEconomyScreenComponents();
