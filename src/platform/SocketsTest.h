// SocketsTest.h — test hook of the host-name lookups. Only tests include this header.
#pragma once
#include "platform/WinTypes.h"

// TRUE: lookups started from now on never answer until the hold is lifted (a resolver that
// hangs); FALSE lets the held ones run on.
void SocketsHoldLookups(BOOL bHold);
