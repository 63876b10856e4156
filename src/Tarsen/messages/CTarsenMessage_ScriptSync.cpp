// The scripts' barrier across the machines of a session. A client's script asks the host
// ("sR"); the host runs one synchronisation round (code SCRIPT_SYNC_CODE) for everyone and,
// when every player has signalled it, releases each client that asked during the round
// ("sP"). Requests that come while a round runs join it, so clients that reach the barrier
// together are all released by the one round; the host's own barrier shares the round and
// keeps it complete until it has seen it. Update thread only.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"

BOOL CTarsenMessage::SendScriptSyncRequest()
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    if (!network.GetSessionOpen() || network.GetSessionHosting() || !network.GetHostPlayerName(sHost) ||
        sHost.IsEmpty())
        return FALSE;
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_SCRIPT_SYNC, SUBTYPE_SCRIPT_SYNC_REQUEST, nullptr, 0);
}

BOOL CTarsenMessage::OnScriptSyncRequest(int nSenderSlot, const BYTE* /*pPayload*/, DWORD /*nSize*/)
{
    if (g_pTarsenSarnic == nullptr || nSenderSlot < 0 || nSenderSlot >= SCRIPT_SYNC_PLAYERS)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nPlayerId = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || !network.GetSessionHosting() || nPlayerId == 0 ||
        nPlayerId == network.m_nLocalPlayerId.load())
        return FALSE;
    m_nScriptSyncRequester = (BYTE)nSenderSlot;
    m_anScriptSyncRequesters[nSenderSlot] = nPlayerId;
    m_bScriptSyncPending = 1;
    m_bScriptSyncComplete = 0;
    // Signals of an earlier round must not complete this one.
    ClearSyncSignals(SYNC_LETTER_CLIENT, SCRIPT_SYNC_CODE);
    SendSyncRequest(SCRIPT_SYNC_CODE);
    return TRUE;
}

BOOL CTarsenMessage::SendScriptSyncProceed()
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    BOOL bSent = FALSE;
    for (int nSlot = 0; nSlot < SCRIPT_SYNC_PLAYERS; ++nSlot) {
        const DWORD nPlayerId = m_anScriptSyncRequesters[nSlot];
        m_anScriptSyncRequesters[nSlot] = 0;
        // A requester that left is not waiting any more; a newcomer in its slot never asked.
        if (nPlayerId == 0 || network.GetPlayerID(nSlot) != nPlayerId)
            continue;
        CString sName;
        network.GetPlayerName(nSlot, sName);
        if (sName.IsEmpty())
            continue;
        bSent |= network.SendSpecificMessage(sName, TO_PLAYER, TYPE_SCRIPT_SYNC, SUBTYPE_SCRIPT_SYNC_PROCEED, nullptr,
                                             0);
    }
    const BOOL bClientsAsked = m_nScriptSyncRequester != SCRIPT_SYNC_NO_REQUESTER;
    m_nScriptSyncRequester = SCRIPT_SYNC_NO_REQUESTER;
    if (!bClientsAsked)
        return FALSE;
    // The host's own barrier, waiting in the same round, still has to see it complete.
    if (!m_bScriptSyncWaiting) {
        m_bScriptSyncPending = 0;
        m_bScriptSyncComplete = 0;
    }
    return bSent;
}

BOOL CTarsenMessage::OnScriptSyncProceed(int /*nSenderSlot*/, const BYTE* /*pPayload*/, DWORD /*nSize*/)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return FALSE;
    m_bScriptSyncProceed = 1;
    return TRUE;
}

void CTarsenMessage::UpdateScriptSync()
{
    if (g_pTarsenSarnic == nullptr || !m_bScriptSyncPending || m_bScriptSyncComplete)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    if (CheckSyncSignals(SYNC_LETTER_CLIENT, SCRIPT_SYNC_CODE) != 1)
        return;
    m_bScriptSyncComplete = 1;
    SendScriptSyncProceed();
}
