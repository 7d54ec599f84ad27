/*
 * Writes the done flags both ways, true and false, so a record can also move back to an earlier
 * step.
 */
#include "guide/ChainState.h"

#include <string>

void DoneBefore(SaveData& s, Step step) {
    for (const ChainStep& row : ProgressionChain::Steps())
        s.SetField(std::string("C_") + row.name, row.step < step ? "true" : "false");
    s.C_SetGear0 = s.C_SetGear1 = step > Step::SetGears;
    s.Barrels.fill(step > Step::Barrels);
    s.C_SetLadder.fill(step > Step::SetLadder);
}
