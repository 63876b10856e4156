// Signals.h — the end-of-program signals as the user's close of the main window.
// The first SIGTERM, SIGINT or SIGHUP closes the program as a confirmed close does (the
// settings are saved on the way out); a second one ends it at once, by the signal's own
// default action.
#pragma once
#include "platform/WinTypes.h"

// Installs the handlers; the program entry calls it once, before anything else runs.
void InstallCloseSignals();
// TRUE once for a signal that came since the last call; the main thread's message pump
// asks, and turns it into the close of the first window.
BOOL TakeCloseSignal();
