#pragma once
#include "core/SaveData.h"
#include "guide/ProgressionChain.h"

// Puts the record on `step`: every step before it done (the combination steps through all their
// parts), `step` and every later one not done.
void DoneBefore(SaveData& s, Step step);
