// The pause between the machines of a session: a client's request ("QR") goes to the host,
// which decides and announces ("QA") to everyone; each side hands the change to its world
// screen's TogglePauseGame. Both payloads have a fixed size: anything else is dropped.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr DWORD PAUSEMESSAGE_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD PAUSEMESSAGE_STATE_OWN_DIALOG = 0x502;

} // namespace

BOOL CTarsenMessage::SendPauseRequest(BYTE bRequest, BYTE bNotPaused)
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    BYTE aPayload[PAUSE_REQUEST_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU8(bRequest);
    writer.WriteU8(bNotPaused);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_PAUSE, SUBTYPE_PAUSE_REQUEST, aPayload,
                                                         sizeof(aPayload));
}

BOOL CTarsenMessage::SendPauseAnnouncement(BYTE bWaitingForSync, BYTE bNotPaused, DWORD nPlayerId)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    BYTE aPayload[PAUSE_ANNOUNCE_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU8(bWaitingForSync);
    writer.WriteU8(bNotPaused);
    writer.WriteU32(nPlayerId);
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_PAUSE, SUBTYPE_PAUSE_ANNOUNCE, aPayload,
                                       sizeof(aPayload));
}

BOOL CTarsenMessage::OnPauseRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (nSize != PAUSE_REQUEST_BYTES) {
        SnReport(__LINE__, __FILE__, "QR: pause request of the wrong size dropped");
        return FALSE;
    }
    if (pWorld == nullptr || pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() ||
        nSenderSlot < 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.ReadU8(); // the client's request flag: the host decides that itself
    const BYTE bNotPaused = reader.ReadU8();
    if (reader.Failed())
        return FALSE;
    const CGamePermission* pPermissions = pGame->m_cMultiplayerSettings.GetPermissionSet(nSenderSlot);
    if (pGame->m_nInteractionMode == PAUSEMESSAGE_STATE_OTHER_DIALOG || pGame->m_nInteractionMode == PAUSEMESSAGE_STATE_OWN_DIALOG ||
        pGame->m_bDialogRunning == 1 || pPermissions == nullptr ||
        pPermissions->GetPermission(CSCREENWORLD_PAUSE_PERMISSION) == 0 ||
        (pWorld->m_bPaused && pWorld->m_bWaitingForSync))
        return FALSE;
    // Both sides must see the same state, or the request is about a change already made.
    if ((bNotPaused != 0) == (pWorld->m_bPaused != 0))
        return FALSE;
    pWorld->TogglePauseGame(1, 1, network.GetPlayerID(nSenderSlot));
    return TRUE;
}

BOOL CTarsenMessage::OnPauseAnnouncement(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (nSize != PAUSE_ANNOUNCE_BYTES) {
        SnReport(__LINE__, __FILE__, "QA: pause announcement of the wrong size dropped");
        return FALSE;
    }
    if (pWorld == nullptr || !network.GetSessionOpen() || network.GetSessionHosting())
        return FALSE;
    if (nSenderSlot < 0 || network.GetPlayerID(nSenderSlot) != network.m_nHostPlayerId.load()) {
        SnReport(__LINE__, __FILE__, "QA: pause announcement from another player than the host dropped");
        return FALSE;
    }
    CByteReader reader(pMessage, nSize);
    reader.ReadU8(); // the host's wait for a synchronisation, which the host alone keeps
    const BYTE bNotPaused = reader.ReadU8();
    const DWORD nPlayerId = reader.ReadU32();
    if (reader.Failed())
        return FALSE;
    // A client already in the host's new state flips first, so the toggle ends there.
    if ((bNotPaused != 0) == (pWorld->m_bPaused != 0))
        pWorld->m_bPaused = bNotPaused != 0 ? 0 : 1;
    pWorld->TogglePauseGame(0, 0, nPlayerId);
    return TRUE;
}

BOOL CTarsenMessage::HasSyncSignal(int nPlayerSlot, BYTE nLetter, BYTE nCode) const
{
    for (const CSyncSignal& signal : m_aSyncRing)
        if (signal.nPlayerSlot == nPlayerSlot && signal.nLetter == nLetter && signal.nCode == nCode)
            return TRUE;
    return FALSE;
}
