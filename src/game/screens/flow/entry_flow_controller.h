// What the player sees first: once the start-up loading bar is full (or at
// once without one), a brand-new player goes straight into level 1 and
// everybody else to the main menu. The decision runs once a launch.
#pragma once

namespace EntryFlowController {

// Once, when LaunchScript starts: hangs the entry decision on the loading
// bar shown at launch, or runs it now when there is none.
void AttachToGameLoadLayer();
// The decision itself; a second call does nothing.
void HandleEntry();
// Whether the decision has run in this launch.
bool HasHandledEntry();
// Marks it as run without running it: the start scene then stays as it is
// (for tests of the start scene's own parts).
void SkipEntry();

}  // namespace EntryFlowController
