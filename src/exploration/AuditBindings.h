#pragma once

namespace host {
class ReachabilityAudit;
}  // namespace host

// Tells the reachability audit which nodes answer taps: the close-up openers (a node holding a
// view's camera), the nodes of the tap rules and the things pressed directly (PressHandler);
// and which marks of the world are the clues of each lock.
void BindAudit(host::ReachabilityAudit& audit);
