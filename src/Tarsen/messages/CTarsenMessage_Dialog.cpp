// One dialogue at a time in a session, and the host decides whose. The host marks it in the
// game (m_bDialogRunning, m_dialogPlayer, m_dialogReserved, as the world screen does for its own
// dialogues) and names the owner in the multiplayer settings, which hand a leaving owner's
// dialogue back; the owner's "DC", the countdown or the host itself give it back.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Grants a session's single dialogue by request, answer and release messages between host and
// clients. On a client, SendDialogRequest is polled: the first call sends the request, and later
// calls return the wait answer until OnDialogReply has stored a reply or one is fetched directly.
// On the host the same method decides at once, and OnDialogRequest decides for clients; both
// record the grant through SetDialogOwner. SendDialogClosed and OnDialogClosed release it, but
// only for the recorded owner.
constexpr DWORD DIALOGMESSAGE_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD DIALOGMESSAGE_STATE_OWN_DIALOG = 0x502;
constexpr int DIALOGMESSAGE_PERMISSION = 2; // a dialogue that needs it: the talk permission
constexpr LONG DIALOGMESSAGE_COUNTDOWN = 5; // receive passes before an unused dialogue is given back
constexpr DWORD DIALOGMESSAGE_REPLY_FRAME = 4; // "Dr" with its header

BOOL HostingSession()
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}

// Not the opposite of HostingSession: with no session open, both return false.
BOOL ClientOfSession()
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && !network.GetSessionHosting();
}

// The host's own state refuses a dialogue now: paused, or a dialogue shown or running.
BOOL DialogBlocked(const COrvGame& game)
{
    // Without a world screen the game counts as not paused; the interaction mode is still checked.
    const CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    return (pWorld != nullptr && pWorld->m_bPaused != 0) || game.m_nInteractionMode == DIALOGMESSAGE_STATE_OTHER_DIALOG ||
           game.m_nInteractionMode == DIALOGMESSAGE_STATE_OWN_DIALOG;
}

// The world screen clears the game's flag when any dialogue ends, on every machine.
BOOL DialogRunning(const COrvGame& game)
{
    return game.m_bDialogRunning == 1;
}

// Writes the game's copy and the settings' copy together so they agree. Id 7 sets both running
// flags to 1 and both owners to 7; id 0 means nobody and clears them.
void SetDialogOwner(COrvGame& game, DWORD nPlayerId)
{
    const BYTE bRunning = nPlayerId != 0 ? 1 : 0;
    game.m_bDialogRunning = bRunning;
    game.m_dialogPlayer = (LONG)nPlayerId;
    game.m_dialogReserved = 0;
    game.m_cMultiplayerSettings.m_bDialogRunning = bRunning;
    game.m_cMultiplayerSettings.m_nDialogOwner = nPlayerId;
    game.m_cMultiplayerSettings.m_nDialogValue = 0;
}

// Reads the settings' copy of the owner, which the release paths compare with a player id; 0 means
// no owner.
DWORD DialogOwner(const COrvGame& game)
{
    return game.m_cMultiplayerSettings.m_nDialogOwner;
}

} // namespace

// Resets only this machine's request state. Ownership is untouched, so a host giving up its
// dialogue must also call SetDialogOwner.
void CTarsenMessage::ClearDialogRequest()
{
    m_bDialogRequestPending = 0;
    m_bDialogReplyReceived = 0;
    m_nDialogReply = 0;
    m_nDialogCountdown = 0;
}

// Never blocks; a client calls it again while it gets the wait answer. Call 1 sends and waits,
// call 2 finds nothing and waits, call 3 finds a stored reply, returns it and ends the request, so
// call 4 would send a new one. bNeedsPermission matters only on the call that sends.
int CTarsenMessage::SendDialogRequest(BYTE bNeedsPermission)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (!network.GetSessionOpen() || pGame == nullptr) {
        m_bDialogRequestPending = 0;
        return DIALOG_ANSWER_REFUSED;
    }
    if (network.GetSessionHosting()) {
        m_bDialogRequestPending = 0;
        if (DialogBlocked(*pGame))
            return DIALOG_ANSWER_REFUSED;
        if (DialogRunning(*pGame))
            return DIALOG_ANSWER_BUSY;
        // Recorded before returning, so a client request handled next finds the dialogue running.
        SetDialogOwner(*pGame, network.m_nLocalPlayerId.load());
        m_bDialogRequestPending = 1;
        m_nDialogReply = DIALOG_ANSWER_ALLOWED;
        m_bDialogReplyReceived = 1;
        m_nDialogCountdown = DIALOGMESSAGE_COUNTDOWN;
        return DIALOG_ANSWER_ALLOWED;
    }
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty()) {
        m_bDialogRequestPending = 0;
        return DIALOG_ANSWER_REFUSED;
    }
    if (!m_bDialogRequestPending) {
        const BYTE aPayload[1] = {(BYTE)(bNeedsPermission != 0 ? 1 : 0)};
        network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_DIALOG, SUBTYPE_DIALOG_REQUEST, aPayload, sizeof(aPayload));
        m_bDialogRequestPending = 1;
        // Drops any leftover reply, which the next call would otherwise take as the answer to this
        // request.
        m_bDialogReplyReceived = 0;
        m_nDialogCountdown = 0;
        return DIALOG_ANSWER_WAIT;
    }
    if (m_bDialogReplyReceived) {
        const int nAnswer = m_nDialogReply;
        m_bDialogReplyReceived = 0;
        m_bDialogRequestPending = 0;
        m_nDialogCountdown = 0;
        return nAnswer;
    }
    // The answer may wait in the host's window before the receive loop has taken it.
    if (!network.PeekSpecificMessage(sHost, TYPE_DIALOG, SUBTYPE_DIALOG_REPLY))
        return DIALOG_ANSWER_WAIT;
    DWORD nSize = 0;
    BYTE* pMessage = network.FetchSpecificMessage(sHost, TYPE_DIALOG, SUBTYPE_DIALOG_REPLY, nSize);
    int nAnswer = DIALOG_ANSWER_REFUSED;
    // The answer byte sits at index 3, after three header bytes, hence the exact size check before
    // it is read. A missing, wrongly sized or out-of-range reply leaves the answer at refused.
    if (pMessage != nullptr && nSize == DIALOGMESSAGE_REPLY_FRAME && ClientOfSession() && pMessage[3] <= DIALOG_ANSWER_BUSY &&
        pMessage[3] != DIALOG_ANSWER_WAIT)
        nAnswer = pMessage[3];
    // The fetched buffer is owned here; delete[] on null does nothing.
    delete[] pMessage;
    m_bDialogRequestPending = 0;
    m_bDialogReplyReceived = 0;
    m_nDialogReply = (BYTE)nAnswer;
    m_nDialogCountdown = DIALOGMESSAGE_COUNTDOWN;
    return nAnswer;
}

// FALSE means the request was dropped without a reply; a refusal is still answered and returns
// TRUE.
BOOL CTarsenMessage::OnDialogRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !HostingSession())
        return FALSE;
    const DWORD nSenderId = network.GetPlayerID(nSenderSlot);
    CByteReader reader(pMessage, nSize);
    const BYTE bNeedsPermission = reader.ReadU8();
    if (reader.Failed() || nSenderId == 0)
        return FALSE;
    BYTE nAnswer = DIALOG_ANSWER_ALLOWED;
    // The host's state is tested before the permission, which is looked up only when the client
    // says its dialogue needs it.
    if (m_bInPendingPoll || DialogBlocked(*pGame) || DialogRunning(*pGame))
        nAnswer = DIALOG_ANSWER_REFUSED;
    else if (bNeedsPermission != 0 && pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, DIALOGMESSAGE_PERMISSION) == 0)
        nAnswer = DIALOG_ANSWER_BUSY;
    // Ownership is set before the reply is sent, and only for a granted request.
    if (nAnswer == DIALOG_ANSWER_ALLOWED)
        SetDialogOwner(*pGame, nSenderId);
    CString sSender;
    network.GetPlayerName(nSenderSlot, sSender);
    const BYTE aPayload[1] = {nAnswer};
    network.SendSpecificMessage(sSender, TO_PLAYER, TYPE_DIALOG, SUBTYPE_DIALOG_REPLY, aPayload, sizeof(aPayload));
    return TRUE;
}

// Only stores the answer; the client's next SendDialogRequest call returns it.
BOOL CTarsenMessage::OnDialogReply(int, const BYTE* pMessage, DWORD nSize)
{
    if (!ClientOfSession())
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const BYTE nAnswer = reader.ReadU8();
    // 2 is the sender's own "not yet"; no host sends it.
    if (reader.Failed() || nAnswer > DIALOG_ANSWER_BUSY || nAnswer == DIALOG_ANSWER_WAIT)
        return FALSE;
    m_nDialogReply = nAnswer;
    m_bDialogReplyReceived = 1;
    m_nDialogCountdown = DIALOGMESSAGE_COUNTDOWN;
    return TRUE;
}

// Gives the dialogue back only if none is on screen here; in either dialogue mode nothing is sent,
// yet the message counts as handled.
BOOL CTarsenMessage::OnDialogKill(int, const BYTE*, DWORD)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !ClientOfSession())
        return FALSE;
    if (pGame->m_nInteractionMode != DIALOGMESSAGE_STATE_OTHER_DIALOG &&
        pGame->m_nInteractionMode != DIALOGMESSAGE_STATE_OWN_DIALOG)
        SendDialogClosed();
    return TRUE;
}

BOOL CTarsenMessage::SendDialogClosed()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (!network.GetSessionOpen())
        return FALSE;
    if (network.GetSessionHosting()) {
        // The id comparison keeps the host from ending a dialogue that a client owns.
        if (pGame != nullptr && DialogOwner(*pGame) == network.m_nLocalPlayerId.load())
            SetDialogOwner(*pGame, 0);
    } else {
        CString sHost;
        // Without a host name nothing is sent, but the local request state is still cleared and
        // TRUE returned.
        if (network.GetHostPlayerName(sHost) && !sHost.IsEmpty()) {
            const BYTE aPayload[1] = {1};
            network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_DIALOG, SUBTYPE_DIALOG_CLOSED, aPayload, sizeof(aPayload));
        }
    }
    ClearDialogRequest();
    return TRUE;
}

BOOL CTarsenMessage::OnDialogClosed(int nSenderSlot, const BYTE*, DWORD)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !HostingSession())
        return FALSE;
    // Id 0 must be excluded because it also marks "no owner" and would match an unowned dialogue.
    // With owner 7, a close from player 5 changes nothing but still returns TRUE.
    const DWORD nSenderId = network.GetPlayerID(nSenderSlot);
    // Only the owner gives its dialogue back.
    if (nSenderId != 0 && DialogOwner(*pGame) == nSenderId)
        SetDialogOwner(*pGame, 0);
    return TRUE;
}
