// The version check of a joining machine ("Vs"): the host tells each new player its version
// text, edition byte and frame rate before the player is admitted, and a client that differs
// in any of them leaves at once. Machines of different builds or update rates would run the
// same world at different steps, so no part of a game is tried with them. The kinds table has
// checked that the frame comes from the host's slot, shown or not.
#include "Tarsen/messages/CTarsenMessage.h"

#include <cstdio>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"

namespace {

constexpr BYTE VERSION_EDITION = 0; // this system's only edition
constexpr DWORD VERSION_FIXED_BYTES = 7; // field, length, edition, frame rate
constexpr DWORD VERSION_TEXT_MAX = 255;  // what the length byte can say

} // namespace

CString CTarsenMessage::GetLocalVersionString()
{
    int nMajor = 0;
    int nMinor = 0;
    if (sscanf(g_sProductVersion.GetString(), "%d, %d", &nMajor, &nMinor) != 2) {
        nMajor = 0;
        nMinor = 0;
    }
    CString sText;
    sText.Format("v%d.%d.%s", nMajor, nMinor, g_sBuildText.GetString());
    return sText;
}

void CTarsenMessage::QueueJoinedPlayer(DWORD nPlayerId)
{
    CCriticalSectionGuard guard(m_csLeavingPlayers);
    m_aJoinedPlayers.push_back(nPlayerId);
}

void CTarsenMessage::HandleJoinedPlayers()
{
    std::vector<DWORD> aJoined;
    {
        CCriticalSectionGuard guard(m_csLeavingPlayers);
        aJoined.swap(m_aJoinedPlayers);
    }
    if (aJoined.empty() || g_pTarsenSarnic == nullptr)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    for (DWORD nPlayerId : aJoined) {
        const int nSlot = network.FindPlayerLocationByID(nPlayerId, TRUE);
        CString sName;
        if (nSlot < 0 || nPlayerId == network.m_nLocalPlayerId.load())
            continue;
        network.GetRawPlayerName(nSlot, sName);
        SendVersionString(sName);
        SendNightmareMode(sName);
        // The message layer takes the party to the multiplayer screen for the newcomer.
        if (COrvGame* pGame = g_pTarsenSarnic->m_pObjectGame)
            pGame->m_bPlayerJoined = 1;
    }
}

BOOL CTarsenMessage::SendVersionString(const CString& sPlayerName)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sLocal;
    network.GetLocalPlayerName(sLocal);
    if (!network.GetSessionOpen() || !network.GetSessionHosting() || sPlayerName.IsEmpty() || sPlayerName == sLocal ||
        network.FindPlayerLocationByName(sPlayerName, TRUE) < 0)
        return FALSE;
    CString sVersion = GetLocalVersionString();
    if ((DWORD)sVersion.GetLength() > VERSION_TEXT_MAX)
        sVersion = CString(sVersion.GetString(), VERSION_TEXT_MAX);
    const DWORD nLength = (DWORD)sVersion.GetLength();
    std::vector<BYTE> aPayload(VERSION_FIXED_BYTES + nLength);
    CByteWriter writer(aPayload.data(), (DWORD)aPayload.size());
    writer.WriteU8(VERSION_TEXT_FIELD);
    writer.WriteU8((BYTE)nLength);
    writer.WriteBytes((const BYTE*)sVersion.GetString(), nLength);
    writer.WriteU8(VERSION_EDITION);
    writer.WriteU32(g_nMaxFrameRate);
    // The player is not shown yet: the check comes before it is admitted.
    return network.SendSpecificMessage(sPlayerName, TO_PLAYER | CNetwork::SEND_INVISIBLE_PLAYERS, TYPE_VERSION,
                                       SUBTYPE_VERSION_STRING, aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnVersionString(int /*nSenderSlot*/, const BYTE* pPayload, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr || pPayload == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || network.GetSessionHosting())
        return FALSE;
    CByteReader reader(pPayload, nSize);
    reader.ReadU8(); // the field byte is not read
    const DWORD nLength = reader.ReadU8();
    if (reader.Failed() || (uint64_t)nSize != (uint64_t)VERSION_FIXED_BYTES + nLength) {
        LogPrintf("Network: a version string of %u bytes does not match its length %u: dropped\n", nSize, nLength);
        return FALSE;
    }
    const CString sRemote((const char*)pPayload + 2, (int)nLength);
    reader.Skip(nLength);
    const BYTE nEdition = reader.ReadU8();
    const DWORD nRemoteRate = reader.ReadU32();
    if (reader.Failed())
        return FALSE;
    const CString sLocal = GetLocalVersionString();
    BYTE nKind = 0;
    CString sRemoteText;
    CString sLocalText;
    if (sRemote != sLocal) {
        nKind = VERSION_KIND_TEXT;
        sRemoteText = sRemote;
        sLocalText = sLocal;
    } else if (nEdition != VERSION_EDITION) {
        nKind = VERSION_KIND_EDITION;
        sRemoteText.Format("%d", (int)nEdition);
        sLocalText.Format("%d", (int)VERSION_EDITION);
    } else if (nRemoteRate != g_nMaxFrameRate) {
        nKind = VERSION_KIND_FRAME_RATE;
        sRemoteText.Format("%u", nRemoteRate);
        sLocalText.Format("%u", g_nMaxFrameRate);
    }
    if (nKind == 0)
        return TRUE;
    m_bVersionMismatch = 1;
    m_nVersionMismatchKind = nKind;
    SetRemoteVersionText(sRemoteText);
    SetLocalVersionText(sLocalText);
    LogPrintf("Network: version mismatch %d: host %s, here %s; the session is left\n", (int)nKind,
              sRemoteText.GetString(), sLocalText.GetString());
    // The session step takes the player back to the connection screen, which shows why.
    m_bEndGameRequest = 1;
    network.CloseSession(TRUE);
    return TRUE;
}
