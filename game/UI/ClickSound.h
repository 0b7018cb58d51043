#pragma once

// The button sound of every screen, at full volume, behind the sound setting.
void PlayClickSound();
