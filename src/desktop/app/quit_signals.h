// SIGTERM and SIGINT ask the game to quit. The handler only sets a flag;
// the frame loop sees it and quits as a closed window does, flushing the
// preference store on the game thread.
#pragma once

namespace desktop {

// Installs the handlers (again after a previous Remove). Reads blocked in
// the standard library are interrupted rather than restarted, so a driver
// waiting on its input notices the signal.
void InstallQuitSignals();
// Puts back the handlers that were there before.
void RemoveQuitSignals();

// Whether a quit signal arrived since the last Clear.
bool QuitSignalled();
// The signal that arrived (SIGTERM, SIGINT), or 0.
int QuitSignal();
void ClearQuitSignal();

}  // namespace desktop
