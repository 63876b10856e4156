// CMessageFactory.h — the receive side's table from a game-message subtype to its class:
// a new message made with default arguments, ready for Unmarshal. Subtypes whose classes do
// not receive frames yet have none.
#pragma once
#include <cstddef>

#include "platform/WinTypes.h"

// Bytes of the receive step's temporary storage: more than the largest message class.
constexpr DWORD CMESSAGEFACTORY_TEMPORARY_BYTES = 4096;

class CMessage;

class CMessageFactory {
public:
    using Creator = CMessage* (*)();
    // Makes nSubType's class with pfnCreate from now on; null takes the subtype back to its
    // built-in class or to none. Update thread, before frames arrive.
    static void Register(BYTE nSubType, Creator pfnCreate);
    // A new message of the subtype, the caller's to delete; null for a subtype without a
    // receivable class (119 and those above 122).
    static CMessage* Create(BYTE nSubType);
    // Whether Create makes a message for the subtype.
    static BOOL IsKnown(BYTE nSubType);
    // As Create, but the message stands in the one temporary storage of the receive step,
    // with no allocation, while that is free and the class fits it (a heap object otherwise).
    // It is destroyed with delete, which frees the storage for the next frame. Update thread.
    static CMessage* CreateTemporary(BYTE nSubType);
    // The bytes of the last message built in the temporary storage.
    static DWORD GetTemporaryBytes();
    // The storage of every message: CMessage's own new and delete.
    static void* AllocateMessage(size_t nSize);
    static void FreeMessage(void* p);
};
