#pragma once
// The engine layer reaching into the game.
#include "core/Record.h"
