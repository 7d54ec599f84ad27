/*
 * Starts the music unconditionally; callers consult the bgm setting themselves.
 */
#include "shell/ShellSounds.h"

#include "host/Engine.h"
#include "host/SoundManager.h"

void PlayMusic() {
    host::Engine::Current().Sound().PlayBGM("BGM/Ruins of Green", 1, 0, 1, true, true);
}
