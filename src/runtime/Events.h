#pragma once
#include <functional>

namespace rt {

// Thrown (only where tests install an end handler that returns) to unwind a handler after the
// program has been ended; the form's handler boundary catches it, so it never crosses Qt.
struct ProgramEnded {};

// Ends the program at once: no form is unloaded, no further event runs.
[[noreturn]] void End();
// Tests install a handler that records the end and returns; End then throws ProgramEnded.
void SetEndHandler(std::function<void()> handler);
bool EndRequested();
void ClearEndRequest();

// Processes pending window events once ("DoEvents").
void DoEvents();

// Sleeps on the event loop until something happens (a timer, input, a posted status change)
// and processes it. A slow heartbeat wakes the loop now and then so a condition that changed
// without an event is still seen; the wait never spins.
void SleepForEvents();

// Waits, sleeping on the event loop, until the condition holds. Returns at once when it already
// holds. Throws ProgramEnded when the program was ended inside the wait.
void WaitUntil(const std::function<bool()>& condition);

// Waits about the given number of milliseconds on the monotonic clock while processing events.
void WaitMs(int milliseconds);

}  // namespace rt
