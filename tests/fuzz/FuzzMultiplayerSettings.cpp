// Hands arbitrary bytes to a client's settings as a received block ("MS" with its header):
// only a block of exactly 210 bytes with a start-area name of at most 8 is applied, and
// nothing past the bytes given is read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/messages/CMultiplayerSettings.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Client);
        return pWorld;
    }();
    if (nSize > 512)
        return 0;
    std::vector<BYTE> aMessage{0xFF, 'M', 'S'};
    aMessage.insert(aMessage.end(), pData, pData + nSize);
    CMultiplayerSettings& settings = s_pWorld->Game().m_cMultiplayerSettings;
    settings.Unmarshal(aMessage.data(), (DWORD)aMessage.size());
    BYTE* pBlock = nullptr;
    DWORD nBlock = 0;
    settings.Marshal(&pBlock, &nBlock);
    delete[] pBlock;
    s_pWorld->ClearNetworkCalls();
    return 0;
}
