// ClipboardTest.h — test hooks of the clipboard: only tests include this.
#pragma once
#include "platform/WinTypes.h"

// From now on the clipboard is the in-memory one, emptied, whether a display is open or not;
// FALSE returns to the desktop's when one is open.
void UseMemoryClipboard(BOOL bMemory);
// The in-memory clipboard refuses every text that is set (as a clipboard that cannot be
// opened), or takes them again.
void SetMemoryClipboardRefuses(BOOL bRefuse);
