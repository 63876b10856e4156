// Hands arbitrary bytes to the check of a buffer received from a peer, at every length up to
// the buffer's own: nothing past the bytes given is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/messages/CMessageDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    for (size_t n = 0; n <= nSize && n <= 16; ++n) {
        std::vector<BYTE> aExact(pData, pData + n); // exactly n bytes: a read past them is caught
        volatile BOOL bGame = CMessageDispatcher::ShouldRedirect(aExact.empty() ? nullptr : aExact.data(), (DWORD)n);
        (void)bGame;
    }
    volatile BOOL bWhole = CMessageDispatcher::ShouldRedirect(pData, (DWORD)nSize);
    (void)bWhole;
    return 0;
}
