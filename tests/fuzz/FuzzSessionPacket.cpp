// Hands arbitrary bytes to the session service's packet decoder and, as a message of the
// service, to the network object's handler of system messages in an open session.
#include <cstddef>
#include <cstdint>

#include "platform/CEnetSessionTest.h"
#include "sarnic/network/CNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CEnetSessionPacket packet;
    if (CEnetSessionTest::DecodePacket(pData, (DWORD)nSize, packet))
        CEnetSessionTest::EncodePacket(packet);
    static CNetwork* s_pNetwork = [] {
        auto* p = new CNetwork();
        p->m_nServiceProvider = 0;
        p->m_dwLostWaitMs = 0;
        return p;
    }();
    if (!s_pNetwork->GetSessionOpen()) {
        s_pNetwork->StartSession(TRUE);
        s_pNetwork->m_nLocalPlayerId = 1;
        s_pNetwork->AddPlayer(1, "Host", TRUE, TRUE);
    }
    s_pNetwork->HandleSystemMessage(pData, (DWORD)nSize);
    int nSender = 0;
    int nAddressee = 0;
    DWORD nMessage = 0;
    while (BYTE* p = s_pNetwork->FetchMessage(nSender, nAddressee, nMessage))
        delete[] p;
    return 0;
}
