// What a peer asks that only the host carries out for every machine: a script's move of the
// party to another area ("XP", performed SCRIPT_TRANSITION_DELAY ticks later), everyone back
// to the world screen ("qr", answered by "qs" to all); a peer's end of play ("NE") is dropped. The host's
// world screen holds what a dialogue or a wait keeps back. Every name and point a peer sends
// is bounded before the world screen keeps it; refusals are logged. Update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr DWORD HOSTREQUESTS_SCRIPT_FIXED_BYTES = 12; // x, y, facing and the two lengths
constexpr BYTE HOSTREQUESTS_RETURN_ALL = 1;

BOOL HostRequestsHosting()
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}

// An area name travels as 1-8 letters, digits or '_'.
BOOL IsAreaName(const char* pszName, BYTE nLength)
{
    if (nLength == 0 || nLength > CSCREENWORLDMAP_AREA_NAME_BYTES || strlen(pszName) != nLength)
        return FALSE;
    for (BYTE i = 0; i < nLength; ++i) {
        const char c = pszName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return FALSE;
    }
    return TRUE;
}

// An entrance name: up to 32 printable characters, none of them a terminator.
BOOL IsEntranceName(const char* pszName, BYTE nLength)
{
    if (nLength > CSCREENWORLDMAP_ENTRANCE_BYTES || strlen(pszName) != nLength)
        return FALSE;
    for (BYTE i = 0; i < nLength; ++i)
        if ((BYTE)pszName[i] < 0x20 || (BYTE)pszName[i] > 0x7E)
            return FALSE;
    return TRUE;
}

// The point lies inside the area: the loaded area's own extent, else the largest an area's
// search map covers.
BOOL IsPointInArea(const CString& sArea, LONG x, LONG y)
{
    LONG nWidth = CSearchBitmap::GRID_ACTUALX * CGAMEAREA_CELL_WIDTH;
    LONG nHeight = CSearchBitmap::GRID_ACTUALY * CGAMEAREA_CELL_HEIGHT;
    if (COrvGame* pGame = g_pTarsenSarnic->GetObjectGame())
        if (CGameArea* pArea = pGame->GetArea(CResRef(sArea)); pArea != nullptr && pArea->m_nWidth > 0) {
            nWidth = pArea->m_nWidth;
            nHeight = pArea->m_nHeight;
        }
    return x >= 0 && y >= 0 && x < nWidth && y < nHeight;
}

// The host keeps the move for the world screen's update, due after the delay.
BOOL HoldScriptTransition(LONG x, LONG y, const CString& sArea, const CString& sEntrance)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pWorld == nullptr || pGame == nullptr)
        return FALSE;
    pWorld->SetPendingAreaTransition(pGame->m_worldTime.m_gameTime + CTarsenMessage::SCRIPT_TRANSITION_DELAY,
                                     POINT{x, y}, sArea, sEntrance);
    return TRUE;
}

} // namespace

BOOL CTarsenMessage::SendAreaTransitionScriptRequest(LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                                    const CString& sEntrance)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!IsAreaName(sArea.GetString(), (BYTE)std::min(sArea.GetLength(), 255)) ||
        !IsEntranceName(sEntrance.GetString(), (BYTE)std::min(sEntrance.GetLength(), 255))) {
        LogPrintf("XP: the move to area %s (%s) is not asked: not an area and entrance name\n", sArea.GetString(),
                  sEntrance.GetString());
        return FALSE;
    }
    // The host, and a game without a session, moves the party itself.
    if (!network.GetSessionOpen() || network.GetSessionHosting())
        return HoldScriptTransition(x, y, sArea, sEntrance);
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    const DWORD nSize = HOSTREQUESTS_SCRIPT_FIXED_BYTES + (DWORD)sEntrance.GetLength() + (DWORD)sArea.GetLength();
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    WriteAreaMove(writer, x, y, nFacing, sEntrance, sArea);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == dwSize");
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_AREA_TRANSITION, SUBTYPE_AREA_TRANSITION_SCRIPT,
                                       aPayload.data(), nSize);
}

BOOL CTarsenMessage::OnAreaTransitionScriptRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    if (!HostRequestsHosting())
        return FALSE;
    CByteReader reader(pPayload, nSize);
    const LONG x = (LONG)reader.ReadU32();
    const LONG y = (LONG)reader.ReadU32();
    reader.ReadU16(); // the facing: the party keeps its own on arrival
    char szEntrance[CSCREENWORLDMAP_ENTRANCE_BYTES + 1] = {};
    const BYTE nEntrance = reader.ReadU8();
    if (reader.Failed() || nEntrance > CSCREENWORLDMAP_ENTRANCE_BYTES) {
        LogPrintf("XP: area move of player slot %d refused: an entrance name over %d bytes\n", nSenderSlot,
                  CSCREENWORLDMAP_ENTRANCE_BYTES);
        return FALSE;
    }
    reader.ReadBytes((BYTE*)szEntrance, nEntrance);
    char szArea[CSCREENWORLDMAP_AREA_NAME_BYTES + 1] = {};
    const BYTE nArea = reader.ReadU8();
    if (reader.Failed() || nArea > CSCREENWORLDMAP_AREA_NAME_BYTES) {
        LogPrintf("XP: area move of player slot %d refused: an area name over %d bytes\n", nSenderSlot,
                  CSCREENWORLDMAP_AREA_NAME_BYTES);
        return FALSE;
    }
    reader.ReadBytes((BYTE*)szArea, nArea);
    if (reader.Failed() || reader.GetPosition() != nSize || !IsAreaName(szArea, nArea) ||
        !IsEntranceName(szEntrance, nEntrance)) {
        LogPrintf("XP: area move of player slot %d refused: not an area and entrance name filling the frame\n",
                  nSenderSlot);
        return FALSE;
    }
    if (!IsPointInArea(szArea, x, y)) {
        LogPrintf("XP: area move of player slot %d to %s refused: the point %d,%d lies outside it\n", nSenderSlot,
                  szArea, (int)x, (int)y);
        return FALSE;
    }
    return HoldScriptTransition(x, y, szArea, szEntrance);
}

BOOL CTarsenMessage::OnKindQr(int nSenderSlot, const BYTE* /*pPayload*/, DWORD /*nSize*/)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (!HostRequestsHosting() || pGame == nullptr || pWorld == nullptr)
        return FALSE;
    // Only a player who may lead brings everyone back.
    if (nSenderSlot < 0 || pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, 6) == 0) {
        LogPrintf("qr: return of every player asked by player slot %d refused: no leading permission\n",
                  nSenderSlot);
        return FALSE;
    }
    if (pWorld->IsHostActionAllowed())
        pWorld->ReturnAllToWorld();
    else
        pWorld->SetReturnToWorldPending();
    return TRUE;
}

BOOL CTarsenMessage::SendKindQs()
{
    if (!HostRequestsHosting())
        return FALSE;
    const BYTE aPayload[1] = {HOSTREQUESTS_RETURN_ALL};
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_RETURN_ALL, SUBTYPE_RETURN_ALL,
                                                         aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::OnKindQs(int nSenderSlot, const BYTE* /*pPayload*/, DWORD /*nSize*/)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (!network.GetSessionOpen() || network.GetSessionHosting() || pWorld == nullptr ||
        nSenderSlot != network.GetHostSlot())
        return FALSE;
    pWorld->ReturnToWorldFromHost();
    return TRUE;
}

BOOL CTarsenMessage::OnKindNE(int /*nSenderSlot*/, const BYTE* /*pPayload*/, DWORD /*nSize*/)
{
    // Only the host's frame reaches here (a peer would end play for every machine): the end
    // sync flag is taken; the sync itself starts on the host alone.
    m_bSyncFlag = 1;
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->StartEndSync();
    return TRUE;
}
