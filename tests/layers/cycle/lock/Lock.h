#pragma once
// A lock that reaches the world, which reaches the item list, which reaches the lock again.
#include "world/World.h"
