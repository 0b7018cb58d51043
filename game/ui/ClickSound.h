#pragma once

// The button sound of every screen, at full volume, behind the sound setting.
void PlayClickSound();

// A popup's click guard: false while an earlier choice still runs; otherwise takes the guard and
// plays the button sound.
bool TakeClick(bool& isClick);
