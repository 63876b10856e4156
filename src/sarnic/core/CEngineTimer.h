// CEngineTimer.h — a timer in an engine's list, advanced once per update by the engine's
// timer tick. Periods are in units of 1/10,000 s.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CEngine;

class CEngineTimer {
public:
    CEngineTimer() = default;
    virtual ~CEngineTimer() = default;
    // Called when the timer fires, on the update thread.
    virtual void Fire() {}

    BOOL bEveryTick = FALSE; // fires on every tick, whatever the period
    BOOL bOneShot = FALSE;   // leaves its engine's list after firing
    BOOL bInList = FALSE;
    CEngine* pEngine = nullptr;
    POSITION position = nullptr;
    LONG period = 0;
    LONG accumulator = 0;
};
