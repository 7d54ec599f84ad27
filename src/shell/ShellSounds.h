#pragma once

// The sounds that many buttons share.

// The game's music, "BGM/Ruins of Green": looped, volume rate 1, no delay, pitch 1, and no second
// copy when it already plays.
void PlayMusic();
