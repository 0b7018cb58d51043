#pragma once

// Points the ads' splash, loading and toast hooks at the UI root of whatever scene is loaded.
// InstallGame() calls it.
void InstallAdsScreenHooks();
