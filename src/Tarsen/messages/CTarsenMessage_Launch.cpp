// What a game's launch waits on: the client time-out, the progress record sent to the other
// players, the removal of a player who never signalled, and the poll of one waiting request.
// Update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr LPCSTR LAUNCH_KEY_CLIENT_TIMEOUT = "Client Timeout";
constexpr LONG LAUNCH_DEFAULT_TIMEOUT = 200;
// The lowest bound is exclusive and the highest inclusive: 30 itself is refused, 31 and 9999 are
// kept.
constexpr LONG LAUNCH_LOWEST_TIMEOUT = 30;
constexpr LONG LAUNCH_HIGHEST_TIMEOUT = 9999;
// Done, target, active byte, text, waiting byte and seconds make 18 bytes. SendProgressBarStatus
// writes them and OnProgressBarStatus reads them in this order, so a new field has to change all
// three places.
constexpr DWORD LAUNCH_PROGRESS_BYTES = 4 + 4 + 1 + 4 + 1 + 4;

} // namespace

// Before the application object exists the value comes from the named ini file in the current
// directory.
void CTarsenMessage::ReadClientTimeout()
{
    const LONG nValue = (LONG)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, LAUNCH_KEY_CLIENT_TIMEOUT,
                                                    LAUNCH_DEFAULT_TIMEOUT,
                                                    g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName()
                                                                                : ".\\Velkara2.ini");
    // A value outside the range is replaced by the default, not moved to the nearest bound: 10
    // becomes 200, not 31. The upper bound also keeps the later conversion to milliseconds within
    // a DWORD, at most 9,999,000.
    m_nClientTimeout =
        nValue <= LAUNCH_LOWEST_TIMEOUT || nValue > LAUNCH_HIGHEST_TIMEOUT ? LAUNCH_DEFAULT_TIMEOUT : nValue;
}

// TRUE means that a session was open and the record was handed to the network; the result of the
// send itself is not passed on.
BOOL CTarsenMessage::SendProgressBarStatus(DWORD nDone, DWORD nTarget, BYTE bActive, LONG nTextStrRef, BYTE bWaiting,
                                           LONG nSecondsLeft)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    BYTE aPayload[LAUNCH_PROGRESS_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nDone);
    writer.WriteU32(nTarget);
    writer.WriteU8(bActive);
    writer.WriteU32((DWORD)nTextStrRef);
    writer.WriteU8(bWaiting);
    writer.WriteU32((DWORD)nSecondsLeft);
    SN_ASSERT(writer.GetPosition() == sizeof(aPayload), "cnt == dwSize");
    network.SendSpecificMessage(CString(), TO_ALL, TYPE_PROGRESS, SUBTYPE_PROGRESS_STATUS, aPayload, sizeof(aPayload));
    return TRUE;
}

// Removes at most one player who has not given the signal. The result tells only whether a session
// was open: 1 comes back with or without a removal, so a caller has to test the signals again
// itself.
BYTE CTarsenMessage::CheckSyncSignal(BYTE nLetter, BYTE nCode)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return SYNC_NO_SESSION;
    const BOOL bFromClients = nLetter == SYNC_LETTER_CLIENT;
    const int nHostSlot = network.GetHostSlot();
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        const DWORD nId = network.GetPlayerID(nSlot);
        // For the client letter the host's slot is passed over, for another letter everyone but
        // the host. With the host in slot 0 and the client letter, slot 0 gives TRUE == TRUE and
        // is skipped, while slot 2 gives FALSE == TRUE and is checked.
        if (nId == 0 || (nSlot == nHostSlot) == bFromClients)
            continue;
        // A signal that came since the last check saves its sender.
        if (!HasSyncSignal(nSlot, nLetter, nCode))
            TakeWaitingSyncSignal(nSlot);
        if (!HasSyncSignal(nSlot, nLetter, nCode)) {
            LogPrintf("Session: player %u never signalled point %c %#x and leaves\n", nId, nLetter, nCode);
            CString sName;
            network.GetPlayerName(nSlot, sName);
            KickPlayer(sName);
            // On the host KickPlayer sleeps through its grace time, in which further signals can
            // arrive. Stopping here lets the caller test again before another player is removed.
            break;
        }
    }
    return 1;
}

// TRUE means a message was taken from the queue, whether or not its handler accepted it, so a
// caller can loop until FALSE to empty one kind.
BOOL CTarsenMessage::ServeSpecificMessage(BYTE nType, BYTE nSubType)
{
    int nSlot = -1;
    DWORD nSize = 0;
    BYTE* pMessage = GetSpecificMessage(nType, nSubType, nSlot, nSize);
    if (pMessage == nullptr)
        return FALSE;
    OnSessionMessage(nSlot, pMessage, nSize);
    // The buffer belongs to this method and ends here, so a handler that needs the bytes later
    // must copy them.
    delete[] pMessage;
    return TRUE;
}

// The order within a pass matters: a closed session ends even an unlimited wait, and signals are
// tested before the limit, so a limit of 0 still gets one test.
BOOL CTarsenMessage::WaitForSyncSignals(BYTE nLetter, BYTE nCode, DWORD nLimitMs)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nStart = GetTickCount();
    for (;;) {
        if (!network.GetSessionOpen())
            return FALSE;
        if (CheckSyncSignals(nLetter, nCode) != 0)
            return TRUE;
        // A host that never signals must not hold this machine: the wait ends as a failure.
        if (nLimitMs != SYNC_WAIT_FOREVER && GetTickCount() - nStart >= nLimitMs) {
            LogPrintf("Session: no signal %c %#x within %u ms\n", nLetter, nCode, (unsigned)nLimitMs);
            return FALSE;
        }
        // CheckSyncSignals took one waiting signal, if there was one; otherwise a frame's wait.
        if (m_fnWaitPass)
            m_fnWaitPass();
        g_pTarsenSarnic->RequestDraw();
        SleepEx(WAIT_PASS_MS, FALSE);
    }
}

// Any player in the session may report its own progress, filed under its slot; the waiting flag
// and the countdown are taken from the host alone.
BOOL CTarsenMessage::OnProgressBarStatus(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || nSender == 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    // Three bytes stand before the payload here, so the done count starts at offset 3 and a whole
    // record takes 21 bytes.
    reader.Skip(3);
    const DWORD nDone = reader.ReadU32();
    const DWORD nTarget = reader.ReadU32();
    const BYTE bActive = reader.ReadU8();
    const DWORD nTextStrRef = reader.ReadU32();
    const BYTE bWaiting = reader.ReadU8();
    const DWORD nSecondsLeft = reader.ReadU32();
    // Tested before the bar is touched, so a record that is cut short changes nothing.
    if (reader.Failed())
        return FALSE;
    CProgressBar& bar = g_pTarsenSarnic->m_cProgressBar;
    bar.SetPlayerDone(nSenderSlot, (LONG)nDone);
    bar.SetPlayerTarget(nSenderSlot, (LONG)nTarget);
    bar.SetPlayerFlag(nSenderSlot, bActive);
    bar.SetPlayerValue(nSenderSlot, (LONG)nTextStrRef);
    if (nSender == network.m_nHostPlayerId.load()) {
        bar.m_bStillWaiting = bWaiting != 0 ? 1 : 0;
        // A peer's count is shown, never trusted as a length: it stays within the time-out's range.
        m_nHostSecondsLeft = nSecondsLeft > (DWORD)LAUNCH_HIGHEST_TIMEOUT ? LAUNCH_HIGHEST_TIMEOUT : (LONG)nSecondsLeft;
    }
    return TRUE;
}

// Blocks until the client signals are complete or the session closes, removing missing clients
// once the time-out has run down.
BOOL CTarsenMessage::WaitForClientsUnderTimeout(BYTE nCode, BYTE nAnswer)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CProgressBar& bar = g_pTarsenSarnic->m_cProgressBar;
    // Taken once, so a time-out read again during the wait does not move this deadline.
    const LONG nTimeout = m_nClientTimeout;
    LONG nSecondsLeft = nTimeout;
    bar.m_bStillWaiting = 1;
    const DWORD nStart = GetTickCount();
    SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown, bar.m_nTitleStrRef,
                          bar.m_bStillWaiting, nSecondsLeft);
    while (CheckSyncSignals(SYNC_LETTER_CLIENT, nCode) == 0) {
        const DWORD nElapsed = GetTickCount() - nStart;
        LONG nNow = 0;
        if (nElapsed < (DWORD)nTimeout * 1000) {
            // Whole seconds, rounded up: with 200, an elapsed 1500 ms shows 199 and 199,999 ms
            // shows 1. Zero therefore appears only once the time-out has expired.
            nNow = nTimeout - (LONG)(nElapsed / 1000);
        } else {
            // Each further expiry removes the next missing client at once.
            CheckSyncSignal(SYNC_LETTER_CLIENT, nCode);
        }
        // Passes are much more frequent than seconds; sending on a change alone keeps the other
        // players from getting a record on every pass.
        if (nNow != nSecondsLeft) {
            nSecondsLeft = nNow;
            SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown, bar.m_nTitleStrRef,
                                  bar.m_bStillWaiting, nSecondsLeft);
        }
        // This method does not return until the wait is over, so demands and progress records that
        // arrive meanwhile are served here, each kind until none is left.
        while (ServeSpecificMessage(TYPE_RESOURCE, SUBTYPE_RESOURCE_DEMAND))
            ;
        while (ServeSpecificMessage(TYPE_PROGRESS, SUBTYPE_PROGRESS_STATUS))
            ;
        if (!network.GetSessionOpen()) {
            bar.m_bStillWaiting = 0;
            return FALSE;
        }
        if (m_fnWaitPass)
            m_fnWaitPass();
        g_pTarsenSarnic->RequestDraw();
        SleepEx(WAIT_PASS_MS, FALSE);
    }
    // Sent only after the loop has found the signals complete; it releases machines that wait for
    // the host's letter with this code.
    SendSyncSignal(SYNC_LETTER_HOST, nAnswer);
    bar.m_bStillWaiting = 0;
    return network.GetSessionOpen();
}
