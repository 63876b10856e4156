// Hands arbitrary bytes to a host as the answer ("Pf") to its own request for the effect list
// of a creature its client runs: the first byte picks the pair (bit 0: the asked creature's or
// a pair of no creature) and the sender (bit 1: the asked client or a slot of no player), the
// rest is the list. The list goes through the effect-list reader into the creature's timed
// effects, which one effect pass then runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "support/TestPeers.h"

namespace {

struct CEffectListSession {
    CEffectListSession() : aIds(peers.AddSharedCreature(peers.Client())) { peers.On(peers.Host()); }
    CTestPeers peers;
    std::vector<LONG> aIds;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CEffectListSession* s_pSession = new CEffectListSession;
    CEffectListSession& s = *s_pSession;
    if (nSize < 1 || nSize > 65536)
        return 0;
    CTestWorld& host = s.peers.On(s.peers.Host());
    CGameSprite* pCopy = host.Creature(s.aIds[0]);
    CTarsenMessage& session = host.App().m_cTarsenMessage;
    session.m_nEffectListPlayerId = CTestWorld::CLIENT_PLAYER;
    session.m_nEffectListCreatureId = s.aIds[0];
    const LONG nRemote = (pData[0] & 1) != 0 ? 0x7FFF0000 : pCopy->m_remoteObjectId;
    const int nSender = (pData[0] & 2) != 0 ? 5 : 1;
    std::vector<BYTE> aFrame{0xFF, 'P', 'f'};
    for (int i = 0; i < 4; ++i)
        aFrame.push_back((BYTE)((DWORD)pCopy->m_remotePlayerId >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        aFrame.push_back((BYTE)((DWORD)nRemote >> (8 * i)));
    aFrame.insert(aFrame.end(), pData + 1, pData + nSize);
    session.OnEffectListData(nSender, aFrame.data(), (DWORD)aFrame.size());
    pCopy->ApplyEffectPass();
    pCopy->m_aEffects.RemoveAllEffects();
    session.m_nEffectListPlayerId = 0;
    session.m_nEffectListCreatureId = -1;
    host.App().m_cMessageDispatcher.ProcessIncomingMessages();
    host.ClearNetworkCalls();
    host.ClearMessages();
    return 0;
}
