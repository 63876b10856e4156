// Effect lists across machines ("PF" asks, "Pf" answers). The machine that controls a
// creature runs its effects; before a save another machine fetches that current list so the
// saved creature carries what it really has. The requester waits for the answer while serving
// the others' requests, and takes an answer only from the player it asked, for the creature it
// asked about: any other "Pf" would let a peer rewrite a creature's effects at will.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "platform/Log.h"
#include "platform/Timing.h"

namespace {

constexpr DWORD EFFECTLIST_PAIR_BYTES = 8; // owner id, id on the owner
constexpr DWORD EFFECTLIST_HEADER = 3;

// The creature behind the pair on this machine, held exclusively; null when there is none.
CGameSprite* HoldCreature(LONG nId)
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->GetObjectArray().HoldCreatureWaiting(nId, CGameObjectArray::THREAD_ASYNCH, TRUE)
                            : nullptr;
}

void ReleaseCreature(LONG nId)
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The local creature the frame's pair names; FALSE for a short frame or an unknown pair.
BOOL FindPair(const BYTE* pMessage, DWORD nSize, LONG& nLocalId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || pMessage == nullptr || nSize < EFFECTLIST_HEADER + EFFECTLIST_PAIR_BYTES)
        return FALSE;
    CByteReader reader(pMessage + EFFECTLIST_HEADER, EFFECTLIST_PAIR_BYTES);
    const LONG nOwner = reader.ReadS32();
    const LONG nRemote = reader.ReadS32();
    return !reader.Failed() && pGame->GetRemoteObjectArray().Find(nOwner, nRemote, nLocalId);
}

} // namespace

BOOL CTarsenMessage::RequestEffectList(LONG nCreatureId)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    CGameSprite* pCreature = HoldCreature(nCreatureId);
    if (pCreature == nullptr)
        return FALSE;
    const DWORD nOwner = (DWORD)pCreature->m_remotePlayerId;
    const LONG nRemote = pCreature->m_remoteObjectId;
    ReleaseCreature(nCreatureId);
    const int nSlot = network.FindPlayerLocationByID(nOwner, FALSE);
    CString sOwner;
    if (nSlot >= 0)
        network.GetPlayerName(nSlot, sOwner);
    // Only another player's creature has a list elsewhere.
    if (network.GetServiceProvider() == CNetwork::PROVIDER_NULL || nOwner == 0 ||
        nOwner == network.m_nLocalPlayerId.load() || nSlot < 0 || sOwner.IsEmpty())
        return FALSE;
    BYTE aPayload[EFFECTLIST_PAIR_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nOwner);
    writer.WriteS32(nRemote);
    if (!network.SendSpecificMessage(sOwner, TO_PLAYER, TYPE_CHARACTER, SUBTYPE_EFFECT_LIST_DEMAND, aPayload,
                                     sizeof(aPayload)))
        return FALSE;
    DWORD nWaited = 0;
    while (!network.PeekSpecificMessage(sOwner, TYPE_CHARACTER, SUBTYPE_EFFECT_LIST_DATA)) {
        if (!network.GetSessionOpen())
            return FALSE;
        PollPendingMessages();
        if (m_fnWaitPass)
            m_fnWaitPass();
        g_pTarsenSarnic->RequestDraw();
        SleepEx(WAIT_PASS_MS, FALSE);
        nWaited += WAIT_PASS_MS;
        if (nWaited > EFFECT_LIST_TIMEOUT_MS) {
            LogPrintf("Network: no effect list of creature %d from \"%s\" within %u ms: it keeps its own\n",
                      nCreatureId, sOwner.GetString(), EFFECT_LIST_TIMEOUT_MS);
            return FALSE;
        }
    }
    if (!network.GetSessionOpen())
        return FALSE;
    DWORD nSize = 0;
    BYTE* pMessage = network.FetchSpecificMessage(sOwner, TYPE_CHARACTER, SUBTYPE_EFFECT_LIST_DATA, nSize);
    m_nEffectListPlayerId = nOwner;
    m_nEffectListCreatureId = nCreatureId;
    BOOL bApplied = FALSE;
    if (pMessage != nullptr && PassesKindChecks(nSlot, pMessage, nSize))
        bApplied = OnEffectListData(nSlot, pMessage, nSize);
    m_nEffectListPlayerId = 0;
    m_nEffectListCreatureId = -1;
    delete[] pMessage;
    return bApplied;
}

BOOL CTarsenMessage::OnEffectListDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || nSenderSlot < 0)
        return FALSE;
    LONG nLocalId = -1;
    if (!FindPair(pMessage, nSize, nLocalId))
        return FALSE;
    const CString sName = SenderName(nSenderSlot);
    return !sName.IsEmpty() && SendEffectListData(sName, nLocalId);
}

BOOL CTarsenMessage::SendEffectListData(const CString& sPlayerName, LONG nCreatureId)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return FALSE;
    CGameSprite* pCreature = HoldCreature(nCreatureId);
    if (pCreature == nullptr)
        return FALSE;
    BYTE* pList = nullptr;
    const DWORD nList = pCreature->m_aEffects.Marshal(&pList, TRUE, FALSE);
    std::vector<BYTE> aPayload(EFFECTLIST_PAIR_BYTES + nList);
    CByteWriter writer(aPayload.data(), (DWORD)aPayload.size());
    writer.WriteS32(pCreature->m_remotePlayerId);
    writer.WriteS32(pCreature->m_remoteObjectId);
    if (nList != 0)
        writer.WriteBytes(pList, nList);
    ReleaseCreature(nCreatureId);
    delete[] pList;
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sPlayerName, TO_PLAYER, TYPE_CHARACTER,
                                                         SUBTYPE_EFFECT_LIST_DATA, aPayload.data(),
                                                         (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnEffectListData(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr || m_nEffectListPlayerId == 0 || nSenderSlot < 0)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    LONG nLocalId = -1;
    if (network.GetPlayerID(nSenderSlot) != m_nEffectListPlayerId || !FindPair(pMessage, nSize, nLocalId) ||
        nLocalId != m_nEffectListCreatureId) {
        LogPrintf("Network: an effect list nobody asked slot %d for is dropped\n", nSenderSlot);
        return FALSE;
    }
    CGameSprite* pCreature = HoldCreature(nLocalId);
    if (pCreature == nullptr)
        return FALSE;
    const DWORD nFirst = EFFECTLIST_HEADER + EFFECTLIST_PAIR_BYTES;
    pCreature->m_aEffects.RemoveAllEffects();
    // The reader takes whole records only and skips those of no known effect.
    pCreature->m_aEffects.Unmarshal(pMessage + nFirst, nSize - nFirst, pCreature, TRUE);
    ReleaseCreature(nLocalId);
    // One answer per request: a second copy changes nothing.
    m_nEffectListPlayerId = 0;
    m_nEffectListCreatureId = -1;
    return TRUE;
}
