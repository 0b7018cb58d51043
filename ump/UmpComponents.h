#pragma once

// Registers the consent components under their scene names.
void RegisterUmpComponents();
