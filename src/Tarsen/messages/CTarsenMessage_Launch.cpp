// What a game's launch waits on: the client time-out, the progress record sent to the other
// players, the removal of a player who never signalled, and the poll of one waiting request.
// Update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr LPCSTR LAUNCH_KEY_CLIENT_TIMEOUT = "Client Timeout";
constexpr LONG LAUNCH_DEFAULT_TIMEOUT = 200;
constexpr LONG LAUNCH_LOWEST_TIMEOUT = 30;
constexpr LONG LAUNCH_HIGHEST_TIMEOUT = 9999;
constexpr DWORD LAUNCH_PROGRESS_BYTES = 4 + 4 + 1 + 4 + 1 + 4;

} // namespace

void CTarsenMessage::ReadClientTimeout()
{
    const LONG nValue = (LONG)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, LAUNCH_KEY_CLIENT_TIMEOUT,
                                                    LAUNCH_DEFAULT_TIMEOUT,
                                                    g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName()
                                                                                : ".\\Velkara2.ini");
    m_nClientTimeout =
        nValue <= LAUNCH_LOWEST_TIMEOUT || nValue > LAUNCH_HIGHEST_TIMEOUT ? LAUNCH_DEFAULT_TIMEOUT : nValue;
}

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

BYTE CTarsenMessage::CheckSyncSignal(BYTE nLetter, BYTE nCode)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return SYNC_NO_SESSION;
    const BOOL bFromClients = nLetter == SYNC_LETTER_CLIENT;
    const int nHostSlot = network.GetHostSlot();
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        const DWORD nId = network.GetPlayerID(nSlot);
        if (nId == 0 || (nSlot == nHostSlot) == bFromClients)
            continue;
        BOOL bSignalled = FALSE;
        for (const CSyncSignal& signal : m_aSyncRing)
            bSignalled |= signal.nPlayerSlot == nSlot && signal.nLetter == nLetter && signal.nCode == nCode;
        if (!bSignalled) {
            LogPrintf("Session: player %u never signalled point %c %#x and leaves\n", nId, nLetter, nCode);
            network.KickPlayer(nId, FALSE);
            break;
        }
    }
    return 1;
}

BOOL CTarsenMessage::ServeSpecificMessage(BYTE nType, BYTE nSubType)
{
    int nSlot = -1;
    DWORD nSize = 0;
    BYTE* pMessage = GetSpecificMessage(nType, nSubType, nSlot, nSize);
    if (pMessage == nullptr)
        return FALSE;
    OnSessionMessage(nSlot, pMessage, nSize);
    delete[] pMessage;
    return TRUE;
}
