// What the scripts' game-flow actions hand to the session: lines for the message log, the
// requests passed between host and clients, the synchronisation points and the rest request.
// A signal waits in a small ring until the check of its own point uses it, so a late one
// never satisfies another point.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"

BOOL CTarsenMessage::DisplayTextRef(DWORD nNameRef, DWORD nStrref, COLORREF rgbName, COLORREF rgbText, LONG nValue,
                                    LONG nSpeakerId, LONG nTargetId)
{
    COrvGame* pGame = Game();
    if (ScreenOf<CScreenWorld>() == nullptr ||
        (pGame != nullptr && pGame->m_bInLoadingGame != 0))
        return FALSE;
    CTlkString text;
    g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, text);
    if (text.m_sText.IsEmpty())
        return FALSE;
    CTlkString name;
    if (nNameRef != (DWORD)-1)
        g_pTarsenSarnic->m_tlkTable.Fetch(nNameRef, name);
    ScreenOf<CScreenWorld>()->DisplayText(name.m_sText, text.m_sText, rgbName, rgbText, nValue, FALSE);
    return TRUE;
}

void CTarsenMessage::SendSyncRequest(BYTE nCode)
{
    m_nLastSyncRequest = nCode;
    ++m_nSyncRequests;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    const BYTE aPayload[2] = {nCode, m_bSyncFlag};
    network.SendSpecificMessage(CString(), TO_ALL, TYPE_SYNC, SUBTYPE_SYNC_REQUEST, aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendDialogKill()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_DIALOG, SUBTYPE_DIALOG_KILL, nullptr, 0);
}

BOOL CTarsenMessage::OnSyncRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    if (!SentByTheHost(nSenderSlot))
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const BYTE nCode = reader.ReadU8();
    const BYTE nFlag = reader.ReadU8();
    if (reader.Failed())
        return FALSE;
    m_bSyncFlag = nFlag != 0 ? 1 : 0;
    // The host ends play: the connection screen this machine returns to plays the ending.
    if (nCode == CSCREENWORLD_SYNC_END_OF_PLAY && ScreenOf<CScreenConnection>() != nullptr)
        ScreenOf<CScreenConnection>()->RequestEndingMovies();
    SendSyncSignal(SYNC_LETTER_CLIENT, nCode);
    return TRUE;
}

BOOL CTarsenMessage::SendSyncSignal(BYTE nLetter, BYTE nCode)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    const BYTE aPayload[2] = {nLetter, nCode};
    if (nLetter != SYNC_LETTER_CLIENT)
        return network.SendSpecificMessage(CString(), TO_ALL, TYPE_SYNC, SUBTYPE_SYNC_SIGNAL, aPayload,
                                           sizeof(aPayload));
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_SYNC, SUBTYPE_SYNC_SIGNAL, aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::OnSyncSignal(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || network.GetPlayerID(nSenderSlot) == 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    CSyncSignal signal;
    signal.nLetter = reader.ReadU8();
    signal.nCode = reader.ReadU8();
    if (reader.Failed())
        return FALSE;
    // Clients signal the host with 'S', the host signals the clients with 'C'.
    const BOOL bFromHost = network.GetPlayerID(nSenderSlot) == network.m_nHostPlayerId.load();
    if (network.GetSessionHosting() ? signal.nLetter != SYNC_LETTER_CLIENT
                                    : !bFromHost || signal.nLetter != SYNC_LETTER_HOST) {
        SnReport(__LINE__, __FILE__, "SS: a signal of a letter its sender does not give dropped");
        return FALSE;
    }
    signal.nPlayerSlot = (BYTE)nSenderSlot;
    // A repeated signal takes no second entry, so it cannot push other players' signals out.
    if (HasSyncSignal(nSenderSlot, signal.nLetter, signal.nCode))
        return TRUE;
    m_aSyncRing[m_nSyncRingWrite] = signal;
    m_nSyncRingWrite = (m_nSyncRingWrite + 1) % SYNC_RING_SIZE;
    return TRUE;
}

BYTE CTarsenMessage::CheckSyncSignals(BYTE nLetter, BYTE nCode)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return SYNC_NO_SESSION;
    // Clients signal to the host, which never signals to itself; the host alone signals to
    // the clients.
    const BOOL bFromClients = nLetter == SYNC_LETTER_CLIENT;
    const int nHostSlot = network.GetHostSlot();
    BOOL abSignalled[CNETWORK_MAX_PLAYERS];
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        abSignalled[nSlot] = (nSlot == nHostSlot) == bFromClients;
    for (const CSyncSignal& signal : m_aSyncRing)
        if (signal.nPlayerSlot < CNETWORK_MAX_PLAYERS && signal.nLetter == nLetter && signal.nCode == nCode)
            abSignalled[signal.nPlayerSlot] = TRUE;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        if (network.GetPlayerID(nSlot) == 0 || abSignalled[nSlot])
            continue;
        // The receive loop does not run while a machine waits: the missing player's signal
        // may still sit in its window. A signal taken counts in this same check, so a wait
        // whose time is up never removes a player whose signal has come.
        if (!TakeWaitingSyncSignal(nSlot) || !HasSyncSignal(nSlot, nLetter, nCode))
            return 0;
    }
    ClearSyncSignals(nLetter, nCode);
    return 1;
}

BOOL CTarsenMessage::TakeWaitingSyncSignal(int nSlot)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sName;
    network.GetPlayerName(nSlot, sName);
    BOOL bTaken = FALSE;
    // Signals of other points may wait before this one: each is kept in the ring for its own check.
    while (network.PeekSpecificMessage(sName, TYPE_SYNC, SUBTYPE_SYNC_SIGNAL)) {
        DWORD nSize = 0;
        BYTE* pMessage = network.FetchSpecificMessage(sName, TYPE_SYNC, SUBTYPE_SYNC_SIGNAL, nSize);
        if (pMessage == nullptr)
            break;
        OnSessionMessage(nSlot, pMessage, nSize);
        delete[] pMessage;
        bTaken = TRUE;
    }
    return bTaken;
}

void CTarsenMessage::ClearSyncSignals(BYTE nLetter, BYTE nCode)
{
    int nKept = 0;
    for (int i = 0; i < SYNC_RING_SIZE; ++i) {
        const CSyncSignal signal = m_aSyncRing[i];
        m_aSyncRing[i] = CSyncSignal();
        if (signal.nPlayerSlot == 255 || (signal.nLetter == nLetter && signal.nCode == nCode))
            continue;
        m_aSyncRing[nKept++] = signal;
    }
    m_nSyncRingWrite = nKept % SYNC_RING_SIZE;
}

namespace {

// "rR" and "rA": the rate, the quiet flag and the rest option.
void WriteRest(BYTE (&aPayload)[6], LONG nRate, BOOL bQuiet, BYTE nOption)
{
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteS32(nRate);
    writer.WriteU8(bQuiet ? 1 : 0);
    writer.WriteU8(nOption);
}

} // namespace

BOOL CTarsenMessage::SendRestRequest(LONG nRate, BOOL bQuiet, BYTE nOption)
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    const DWORD nNow = GetTickCount();
    if (m_bRestRequested && nNow - m_nLastRestRequestTick < REST_REQUEST_INTERVAL)
        return FALSE;
    m_bRestRequested = TRUE;
    m_nLastRestRequestTick = nNow;
    BYTE aPayload[6];
    WriteRest(aPayload, nRate, bQuiet, nOption);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_REST, SUBTYPE_REST_REQUEST, aPayload,
                                                         sizeof(aPayload));
}

BOOL CTarsenMessage::OnRestRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    if (network.GetPlayerID(nSenderSlot) == 0) {
        SnReport(__LINE__, __FILE__, "rR: rest request from no player of the session dropped");
        return FALSE;
    }
    CByteReader reader(pMessage, nSize);
    const LONG nRate = reader.ReadS32();
    const BYTE nQuiet = reader.ReadU8();
    const BYTE nOption = reader.ReadU8();
    if (reader.Failed())
        return FALSE;
    // No rest of ours asks for a rate below 1; such a rate would have the rest heal nothing
    // in no time.
    if (nRate < 1) {
        LogPrintf("rR: rest request of player slot %d with rate %d refused\n", nSenderSlot, (int)nRate);
        return FALSE;
    }
    const BYTE nBefore = pGame->m_bRestByScript;
    pGame->m_bRestByScript = nOption != 0 ? 1 : 0;
    // The host rests everyone now, or once the dialogue or wait that holds it back is over.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        pGame->RestParty(nRate, nQuiet != 0);
    else if (pWorld->IsHostActionAllowed())
        pWorld->DoRest(nRate, nQuiet != 0 ? 1 : 0, 0);
    else
        pWorld->SetPendingRest(nRate, nQuiet != 0 ? 1 : 0, 0);
    pGame->m_bRestByScript = nBefore;
    return TRUE;
}
