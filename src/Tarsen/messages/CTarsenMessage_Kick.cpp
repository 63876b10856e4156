// Removing players: only the host removes anyone, and never itself. The removed player hears
// "KH" and closes its session, the others hear "KS" and drop it, and the host drops it after
// half a second so that "KH" can leave first. Whoever leaves, for any reason, hands the objects
// it controlled back to the host; the notice of a departure may come from the network thread,
// so the ids wait in a locked list that the update thread empties.
#include "Tarsen/messages/CTarsenMessage.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The host's part of a removal, for a name already found in a visible slot.
void RemoveNamedPlayer(CTarsenMessage& messages, const CString& sName)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nPlayerId = network.FindPlayerIDByName(sName, FALSE);
    messages.SendKickAnnounce(sName);
    network.SendSpecificMessage(sName, CTarsenMessage::TO_PLAYER, CTarsenMessage::TYPE_KICK,
                                CTarsenMessage::SUBTYPE_KICK_ORDER, nullptr, 0);
    SleepEx(CTarsenMessage::KICK_GRACE_MS, FALSE);
    if (nPlayerId != 0)
        network.KickPlayer(nPlayerId, TRUE);
}

BOOL IsHostName(const CString& sName)
{
    CString sHost;
    return g_pTarsenSarnic->cNetwork.GetHostPlayerName(sHost) && sHost == sName;
}

} // namespace

BOOL CTarsenMessage::KickPlayer(const CString& sPlayerName)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    if (!network.GetSessionOpen() || !network.GetHostPlayerName(sHost) || sHost.IsEmpty() || sPlayerName == sHost ||
        sPlayerName.IsEmpty() || (DWORD)sPlayerName.GetLength() > KICK_NAME_MAX)
        return FALSE;
    if (network.GetSessionHosting()) {
        if (network.FindPlayerLocationByName(sPlayerName, FALSE) < 0)
            return FALSE;
        RemoveNamedPlayer(*this, sPlayerName);
        return TRUE;
    }
    std::vector<BYTE> aPayload(1 + (size_t)sPlayerName.GetLength(), 0);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU8((BYTE)sPlayerName.GetLength());
    writer.WriteBytes((const BYTE*)sPlayerName.GetString(), (DWORD)sPlayerName.GetLength());
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_KICK, SUBTYPE_KICK_REQUEST, aPayload.data(),
                                       (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnKickRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() ||
        network.GetPlayerID(nSenderSlot) == 0 || pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, 6) == 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const BYTE nName = reader.ReadU8();
    if (reader.Failed() || nName == 0 || nName > KICK_NAME_MAX || (uint64_t)CSESSIONKIND_HEADER + 1 + nName != nSize) {
        SnReport(__LINE__, __FILE__, "KR: a kick request whose name does not read whole dropped");
        return FALSE;
    }
    const CString sName((LPCSTR)pMessage + CSESSIONKIND_HEADER + 1, nName);
    if (sName.GetLength() != nName || network.FindPlayerLocationByName(sName, FALSE) < 0 || IsHostName(sName) ||
        network.FindPlayerIDByName(sName, FALSE) == network.m_nLocalPlayerId.load())
        return FALSE;
    RemoveNamedPlayer(*this, sName);
    return TRUE;
}

void CTarsenMessage::SendKickAnnounce(const CString& sPlayerName)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nRemoved = network.FindPlayerIDByName(sPlayerName, FALSE);
    if (nRemoved == 0)
        return;
    BYTE aPayload[4];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nRemoved);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        const DWORD nId = network.GetPlayerID(nSlot);
        if (nId == 0 || nId == network.m_nLocalPlayerId.load() || nId == nRemoved)
            continue;
        CString sName;
        network.GetPlayerName(nSlot, sName);
        network.SendSpecificMessage(sName, TO_PLAYER, TYPE_KICK, SUBTYPE_KICK_ANNOUNCE, aPayload, sizeof(aPayload));
    }
}

BOOL CTarsenMessage::OnKickAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || network.GetSessionHosting() || nSender == 0 ||
        nSender != network.m_nHostPlayerId.load())
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const DWORD nPlayerId = reader.ReadU32();
    // The host and this machine stay: only the host's own order closes this session.
    if (reader.Failed() || nPlayerId == 0 || nPlayerId == nSender || nPlayerId == network.m_nLocalPlayerId.load())
        return FALSE;
    network.KickPlayer(nPlayerId, TRUE);
    return TRUE;
}

BOOL CTarsenMessage::OnKickOrder(int nSenderSlot, const BYTE*, DWORD)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || network.GetSessionHosting() || nSender == 0 ||
        nSender != network.m_nHostPlayerId.load())
        return FALSE;
    LogPrintf("Session: the host removes this player\n");
    m_bRemovedByHost = 1;
    network.CloseSessionImmediate();
    m_bEndGameRequest = 1;
    return TRUE;
}

BOOL CTarsenMessage::AddLeavingPlayer(DWORD nPlayerId)
{
    CCriticalSectionGuard guard(m_csLeavingPlayers);
    m_aLeftPlayerIds.push_back(nPlayerId);
    m_bLeavingPlayers = 1;
    return TRUE;
}

BOOL CTarsenMessage::RemoveLeavingPlayers()
{
    if (!m_bLeavingPlayers)
        return TRUE;
    std::vector<DWORD> aLeft;
    {
        CCriticalSectionGuard guard(m_csLeavingPlayers);
        aLeft.swap(m_aLeftPlayerIds);
        m_bLeavingPlayers = 0;
    }
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return TRUE;
    for (DWORD nPlayerId : aLeft) {
        pGame->GetRemoteObjectArray().RemovePlayer((LONG)nPlayerId);
        // A player who comes back starts a new share of announced objects.
        m_mapObjectsAdded.erase(nPlayerId);
    }
    return TRUE;
}
