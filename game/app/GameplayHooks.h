#pragma once

// The SDK is a layer below the game and never includes it: what it needs from the game arrives
// through hooks. This points the SDK's fetch cycle (the game's fetched event, then the item-table
// re-read) and the level analytics (the running level) at the gameplay classes, so the analytics
// build and test without the gameplay module. InstallGame() calls it.
void InstallGameplayHooks();

// What the game does after every remote copy: REMOTE_FETCHED first, then the item table is read
// again from the values just stored.
void AfterRemoteCopy();
