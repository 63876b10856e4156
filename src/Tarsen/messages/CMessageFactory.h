// CMessageFactory.h — the receive side's table from a game-message subtype to its class:
// a new message made with default arguments, ready for Unmarshal. Subtypes whose classes do
// not receive frames yet have none.
#pragma once
#include "platform/WinTypes.h"

class CMessage;

class CMessageFactory {
public:
    using Creator = CMessage* (*)();
    // Makes nSubType's class with pfnCreate from now on; null takes the subtype back to its
    // built-in class or to none. Update thread, before frames arrive.
    static void Register(BYTE nSubType, Creator pfnCreate);
    // A new message of the subtype, the caller's to delete; null for a subtype without a
    // receivable class (119, those above 121, and those not built yet).
    static CMessage* Create(BYTE nSubType);
    // Whether Create makes a message for the subtype.
    static BOOL IsKnown(BYTE nSubType);
};
