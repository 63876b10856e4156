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
// Where the cursor was (screen points) when the mouse button nVirtualKey last went down; FALSE
// before its first press. A click shorter than one update belongs where it was made, not where
// the pointer has gone by the time the update looks.
BOOL GetButtonDownPos(int nVirtualKey, POINT* pPoint);
// Where the cursor was when the mouse button nVirtualKey last went up; FALSE before its first
// release. A click that a busy update sees late ends where it was made, not where the pointer
// has gone since: read there, it would be a drag.
BOOL GetButtonUpPos(int nVirtualKey, POINT* pPoint);
// How often the mouse button nVirtualKey went down since the last take, which this take
// clears: two clicks between two polls of the table are still two, and a double click.
int TakeButtonPresses(int nVirtualKey);
// The longest pause between the clicks of a double click, in milliseconds: 500.
UINT GetDoubleClickTime();

// One press of a keyboard key, as it came: the table folds the presses between two queries
// into one bit, which loses the order of keys typed faster than the game polls and all but
// one of a key typed twice. bRepeat: the keyboard's repeat of a key already down. The
// modifiers are those down at the press, so that a typed capital stays one.
struct CKeyPress {
    BYTE nKey;
    bool bRepeat;
    bool bShift;
    bool bCtrl;
    bool bAlt;
};
// At most this many presses wait to be taken; later ones are dropped until some are.
constexpr int INPUT_KEY_PRESSES = 128;
// Moves the presses recorded since the last take into pPresses, oldest first, at most nMax
// (the rest wait); the number moved. Mouse buttons are not among them.
int TakeKeyPresses(CKeyPress* pPresses, int nMax);
// Drops every press waiting to be taken.
void DropKeyPresses();

// The feed of the table. The event pump records every key and button transition (a
// keyboard repeat as one more press, a down while the key is down); left and right Shift,
// Ctrl and Alt also move their common key. Callable from any thread.
void RecordKeyTransition(BYTE nVirtualKey, BOOL bDown);
void RecordKeyToggle(BYTE nVirtualKey, BOOL bOn);
void RecordCursorPos(int x, int y);
// Every key up, no press pending or waiting to be taken, no lock on.
void ResetAsyncKeyStates();
