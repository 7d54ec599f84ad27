#pragma once

namespace host {
class Driver;
class ReachabilityAudit;
}  // namespace host

// Plugs the game's progress record and item selection into the scripted driver.
void BindDriver(host::Driver& driver);
// Tells the reachability audit which nodes answer taps: the close-up openers (a node holding a
// view's camera), the nodes of the tap rules and the things pressed directly (PressHandler).
void BindAudit(host::ReachabilityAudit& audit);
