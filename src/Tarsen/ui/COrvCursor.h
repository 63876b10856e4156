// COrvCursor.h — the game's mouse cursor. So far the object the application creates first
// and destroys last, with its on/off flag and pointer number.
#pragma once
#include "platform/WinTypes.h"

class CVidMode;

class COrvCursor {
public:
    COrvCursor() = default;
    ~COrvCursor() = default;
    COrvCursor(const COrvCursor&) = delete;
    COrvCursor& operator=(const COrvCursor&) = delete;

    // The pointer shape by number (its image comes with the pointer drawing).
    void SetCursor(int nCursor, BOOL bForce);
    void Destroy() {}

    BYTE m_bOn = 1; // 0 while loading
    int m_nCursor = 0;
};
