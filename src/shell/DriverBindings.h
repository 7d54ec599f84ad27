#pragma once

namespace host {
class Driver;
}  // namespace host

// Plugs the game's progress record and item selection into the scripted driver.
void BindDriver(host::Driver& driver);
