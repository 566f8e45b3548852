#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP) end a run the way closing the window does: the
// handler only notes the signal, and the frame loops stop at the end of their frame, so the
// game shuts down as usual (state dump, settings flushed, the last log line). A second signal of
// the same kind ends the process at once, for a game that no longer answers.
namespace gobble {

void InstallStopSignals();
// The signal that asked the run to stop, 0 while none has.
int StopSignal();
bool StopRequested();
// Tests: forget a signal seen.
void ClearStopSignal();

}  // namespace gobble
