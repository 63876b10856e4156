// Input.h — the asynchronous state of the keyboard and the mouse: a 256-entry key table
// (virtual keys, mouse buttons included) and the pointer position, as the main thread's
// event pump last recorded them. Any thread may read them at any time.
#pragma once
#include "platform/WinTypes.h"

// Bit 15 when the key is down now; bit 0 when it was pressed (or repeated by the keyboard)
// since the last query of any thread, which this query clears. Mouse buttons are the
// physical ones, whatever the button swap says.
SHORT GetAsyncKeyState(int nVirtualKey);
// Bit 15 when down, bit 0 when a lock key (Caps Lock, Num Lock, Scroll Lock) is on.
SHORT GetKeyState(int nVirtualKey);
// The pointer in screen coordinates.
BOOL GetCursorPos(POINT* pPoint);
// The longest pause between the clicks of a double click, in milliseconds: 500.
UINT GetDoubleClickTime();

// The feed of the table. The event pump records every key and button transition (a
// keyboard repeat as one more press); left and right Shift, Ctrl and Alt also move their
// common key. Callable from any thread.
void RecordKeyTransition(BYTE nVirtualKey, BOOL bDown);
void RecordKeyToggle(BYTE nVirtualKey, BOOL bOn);
void RecordCursorPos(int x, int y);
// Every key up, no press pending, no lock on.
void ResetAsyncKeyStates();
