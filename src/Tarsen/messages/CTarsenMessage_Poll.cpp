// A player that waits for a reply still answers the requests that reach it meanwhile, or two
// players waiting on each other would both hang; and no wait outlives its deadline, so a
// silent peer cannot hold the update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The request kinds a waiting player serves, in the order it serves them.
constexpr BYTE CTARSENMESSAGE_POLLED[][2] = {
    {'R', 'D'}, {'M', 'D'}, {'P', 'U'}, {'P', 'D'}, {'I', 'R'},
    {'D', 'R'}, {'X', 'R'}, {'x', 'R'}, {'M', 'n'}, {'P', 'F'},
};

} // namespace

BYTE* CTarsenMessage::GetSpecificMessage(BYTE nType, BYTE nSubType, int& nSenderSlot, DWORD& nSize)
{
    if (g_pTarsenSarnic == nullptr)
        return nullptr;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
        if (network.GetPlayerID(nSlot) == 0)
            continue;
        CString sName;
        network.GetPlayerName(nSlot, sName);
        if (!network.PeekSpecificMessage(sName, nType, nSubType))
            continue;
        BYTE* pMessage = network.FetchSpecificMessage(sName, nType, nSubType, nSize);
        if (pMessage == nullptr)
            return nullptr;
        nSenderSlot = nSlot;
        return pMessage;
    }
    return nullptr;
}

void CTarsenMessage::PollPendingMessages()
{
    m_bInPendingPoll = 1;
    for (const BYTE* pKind : CTARSENMESSAGE_POLLED) {
        int nSlot = -1;
        DWORD nSize = 0;
        BYTE* pMessage = GetSpecificMessage(pKind[0], pKind[1], nSlot, nSize);
        if (pMessage == nullptr)
            continue;
        // The same checks as the receive loop's: a polled request is no less a peer's data.
        OnSessionMessage(nSlot, pMessage, nSize);
        delete[] pMessage;
    }
    m_bInPendingPoll = 0;
}

BYTE* CTarsenMessage::WaitForReply(const CString& sPlayerName, BYTE nType, BYTE nSubType, DWORD& nSize,
                                   DWORD dwTimeoutMs)
{
    if (g_pTarsenSarnic == nullptr)
        return nullptr;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nPlayerId = network.FindPlayerIDByName(sPlayerName, FALSE);
    const DWORD dwStart = GetTickCount();
    while (!network.PeekSpecificMessage(sPlayerName, nType, nSubType)) {
        if (!network.GetSessionOpen() || nPlayerId == 0 || network.FindPlayerIDByName(sPlayerName, FALSE) != nPlayerId)
            return nullptr;
        if (GetTickCount() - dwStart >= dwTimeoutMs) {
            CString sLine;
            sLine.Format("no %c%c from %s within %u ms: the wait ends", nType, nSubType, sPlayerName.GetString(),
                         dwTimeoutMs);
            SnReport(__LINE__, __FILE__, sLine);
            if (network.GetSessionHosting() && nPlayerId != network.m_nLocalPlayerId.load())
                network.KickPlayer(nPlayerId, FALSE);
            return nullptr;
        }
        PollPendingMessages();
        if (m_fnWaitPass)
            m_fnWaitPass();
        g_pTarsenSarnic->RequestDraw();
        SleepEx(WAIT_PASS_MS, FALSE);
    }
    return network.FetchSpecificMessage(sPlayerName, nType, nSubType, nSize);
}

void CTarsenMessage::QueueLeavingPlayer(DWORD nPlayerId, int nPlayerSlot)
{
    CCriticalSectionGuard guard(m_csLeavingPlayers);
    m_aLeavingPlayers.emplace_back(nPlayerId, nPlayerSlot);
}

void CTarsenMessage::HandleLeavingPlayers()
{
    std::vector<std::pair<DWORD, int>> aLeft;
    {
        CCriticalSectionGuard guard(m_csLeavingPlayers);
        aLeft.swap(m_aLeavingPlayers);
    }
    COrvGame* pGame = Game();
    if (aLeft.empty() || pGame == nullptr)
        return;
    for (const auto& [nPlayerId, nSlot] : aLeft)
        pGame->m_cMultiplayerSettings.OnPlayerLeft(nPlayerId, nSlot);
    SendSettings(CString());
}
