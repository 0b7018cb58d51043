#pragma once

// Points the SDK's fetch cycle (the buff-table re-read) and the level analytics (the running
// level) at the gameplay classes. Kept apart from both so the SDK and the analytics build and
// test without the gameplay module. InstallGame() calls it.
void InstallGameplayHooks();
