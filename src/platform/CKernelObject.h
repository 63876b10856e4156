// CKernelObject.h — what a HANDLE points to inside the platform layer (events, mutexes,
// threads, file searches). Engine code only ever sees the opaque HANDLE.
#pragma once
#include "platform/WinTypes.h"

class CKernelObject {
public:
    virtual ~CKernelObject() = default;
    // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_ABANDONED; objects that cannot be waited on fail.
    virtual DWORD Wait(DWORD dwMilliseconds);
};

// Calls pfnWake after every later SetEvent of the event (null: nothing), so that a message
// loop waiting on SDL's queue also wakes for the event. FALSE when h is no event.
BOOL SetEventWaker(HANDLE h, void (*pfnWake)());
