// CKeyInfo.h — one entry of a screen's table of captured keys, polled once per update.
#pragma once
#include "platform/WinTypes.h"

class CKeyInfo {
public:
    CKeyInfo() = default;
    // A delay or interval of 0 takes the application's keyboard repeat delay or interval.
    CKeyInfo(BYTE nKey, BYTE nDelay, BYTE nInterval);
    // The same substitution of 0; the count starts again.
    void SetRepeat(BYTE nDelay, BYTE nInterval);

    DWORD count = 0;   // updates the key has been down, 0 while it is up
    BYTE key = 0;      // virtual key
    BYTE delay = 0;    // updates before the first repeat
    BYTE interval = 0; // updates between repeats
    BYTE unused = 0;
};
