// What a client asks of the host when the party travels by the world map. The host alone
// moves creatures in a session, so a client's request waits for its answer.
#include "Tarsen/messages/CTarsenMessage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

// World-map travel between the machines of a session. The host opens and closes the map for
// everyone ("ms", naming the player who chooses); a client asks for it ("mr") or cancels it
// ("mc"); the chooser's client sends its choice ("mQ") and the host, having checked it against
// its own map, travels and announces the journey ("ma") that every client then makes too.
// Every payload is read through a bounded reader and must be exactly as long as its fields.

namespace {

// Exact frame sizes, matched by the receivers: a request is one 32-bit side, a status is one state
// byte and two 32-bit fields, 1 + 4 + 4 = 9. A field added to either frame must change its size
// here as well.
constexpr DWORD TRAVEL_REQUEST_BYTES = 4;
constexpr DWORD TRAVEL_STATUS_BYTES = 9;

// The result can be null: the handlers below test it before use, and FinishTravel relies on their
// having done so.
CScreenWorldMap* TravelScreen()
{
    return ScreenOf<CScreenWorldMap>();
}

// A client of an open session: it asks; anyone else acts itself.
BOOL TravelAsksHost()
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && !network.GetSessionHosting();
}

// Not the opposite of TravelAsksHost: with no open session both give FALSE, so a caller cannot
// take a FALSE here to mean that it is a client.
BOOL TravelHosting()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// The travel frame: name length, name, link, entrance length, entrance, facing, encounter, time.
std::vector<BYTE> TravelPayload(const CWorldMapTravel& travel)
{
    const CString sArea = travel.area.FormatResRef();
    // Cut to the length ReadTravelPayload accepts, so an overlong entrance arrives shortened
    // instead of having the whole frame refused.
    const CString sEntrance = travel.sEntrance.Left(CSCREENWORLDMAP_ENTRANCE_BYTES);
    // Both strings go without a terminator. A six-letter area and a five-letter entrance give 1 +
    // 6 + 4 + 1 + 5 + 2 + 1 + 4 = 24 bytes.
    const DWORD nSize = 1 + (DWORD)sArea.GetLength() + 4 + 1 + (DWORD)sEntrance.GetLength() + 2 + 1 + 4;
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    writer.WriteU8((BYTE)sArea.GetLength());
    writer.WriteBytes((const BYTE*)sArea.GetString(), (DWORD)sArea.GetLength());
    writer.WriteU32((DWORD)travel.nCurrentLink);
    writer.WriteU8((BYTE)sEntrance.GetLength());
    writer.WriteBytes((const BYTE*)sEntrance.GetString(), (DWORD)sEntrance.GetLength());
    writer.WriteU16(travel.nFacing);
    writer.WriteU8(travel.bEncounter);
    writer.WriteU32(travel.nTime);
    // Ties the sum above to the writes: a field added to one and not to the other stops here.
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "nWritten == nSize");
    return aPayload;
}

// FALSE for a frame that is short, long, or names more than the fields hold.
BOOL ReadTravelPayload(const BYTE* pData, DWORD nSize, CWorldMapTravel& travel)
{
    CByteReader reader(pData, nSize);
    const BYTE nAreaLength = reader.ReadU8();
    // The length is tested before the copy, and the zeroed buffer has one byte more than the
    // limit, so even the longest name stays terminated. An area is required; the entrance further
    // down may be empty.
    if (reader.Failed() || nAreaLength == 0 || nAreaLength > CSCREENWORLDMAP_AREA_NAME_BYTES)
        return FALSE;
    char szArea[CSCREENWORLDMAP_AREA_NAME_BYTES + 1] = {};
    reader.ReadBytes((BYTE*)szArea, nAreaLength);
    // The numbers go straight into the caller's struct, before the last checks. After a FALSE,
    // travel is partly filled and must be thrown away.
    travel.nCurrentLink = (LONG)reader.ReadU32();
    const BYTE nEntranceLength = reader.ReadU8();
    if (reader.Failed() || nEntranceLength > CSCREENWORLDMAP_ENTRANCE_BYTES)
        return FALSE;
    char szEntrance[CSCREENWORLDMAP_ENTRANCE_BYTES + 1] = {};
    reader.ReadBytes((BYTE*)szEntrance, nEntranceLength);
    travel.nFacing = reader.ReadU16();
    travel.bEncounter = reader.ReadU8() != 0 ? 1 : 0;
    travel.nTime = reader.ReadU32();
    // A short frame fails a read, and a long one leaves the position before nSize; both are
    // refused.
    if (reader.Failed() || reader.GetPosition() != nSize)
        return FALSE;
    // A name that ends early or holds a path separator names no area of ours.
    if (strlen(szArea) != nAreaLength || strlen(szEntrance) != nEntranceLength || strpbrk(szArea, "\\/:.") != nullptr)
        return FALSE;
    travel.area = CResRef(szArea);
    travel.sEntrance = szEntrance;
    return TRUE;
}

// The arrival that a query (host) or an announcement (client) finishes.
void FinishTravel(const CWorldMapTravel& travel)
{
    // Shared by host and client. The callers have already made sure that the application, the map
    // screen and the game exist; nothing here tests them again.
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorldMap* pScreen = TravelScreen();
    COrvGame* pGame = app.GetObjectGame();
    pGame->m_worldMapTravelArea = travel.area;
    pGame->m_nWorldMapTravelEntry = travel.nCurrentLink;
    pScreen->TravelToArea(travel);
    // The others are told by the announcement itself: the map closes without a word.
    pScreen->CloseMap(TRUE);
    // The journey is the answer a request was waiting for, so the wait ends here.
    pScreen->m_bRequestPending = 0;
    pScreen->SwitchTo(ScreenOf<CScreenWorld>());
    // Comes after the switch, so that the world screen has been asked for before the encounter is
    // shown.
    if (travel.bEncounter)
        pScreen->ShowEncounter();
}

} // namespace

// TRUE says no more than that the network took the message. The host may still refuse the request
// or put it off; its answer comes back through OnTravelStatus.
BOOL CTarsenMessage::SendTravelRequest(LONG nExitSide)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!TravelAsksHost())
        return FALSE;
    CString sHost;
    // The request goes to the host by name. An empty name is what the broadcasts here pass, so it
    // is never sent as an addressee.
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    BYTE aPayload[TRAVEL_REQUEST_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    // The sign survives the casts: -1 travels as 0xFFFFFFFF, is read back as -1 and is then
    // refused by OnTravelRequest.
    writer.WriteU32((DWORD)nExitSide);
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_TRAVEL, SUBTYPE_TRAVEL_REQUEST, aPayload,
                                       sizeof(aPayload));
}

// A nonzero nState opens the map on the clients with nPlayerId choosing; zero closes it, and the
// other two fields are then ignored.
BOOL CTarsenMessage::SendTravelStatus(BYTE nState, DWORD nPlayerId, LONG nExitSide)
{
    if (!TravelHosting())
        return FALSE;
    BYTE aPayload[TRAVEL_STATUS_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU8(nState);
    writer.WriteU32(nPlayerId);
    writer.WriteU32((DWORD)nExitSide);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_TRAVEL, SUBTYPE_TRAVEL_STATUS,
                                                         aPayload, sizeof(aPayload));
}

// No payload is needed: the host knows the sender by its slot and compares that player with the
// one choosing.
BOOL CTarsenMessage::SendTravelCancel()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    if (!TravelAsksHost() || !network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_TRAVEL, SUBTYPE_TRAVEL_CANCEL, nullptr, 0);
}

// Moves nothing by itself. The client travels when the host's announcement reaches
// OnTravelAnnounce.
BOOL CTarsenMessage::SendTravelQuery(const CWorldMapTravel& travel)
{
    if (!TravelAsksHost())
        return FALSE;
    const std::vector<BYTE> aPayload = TravelPayload(travel);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_TRAVEL, SUBTYPE_TRAVEL_QUERY,
                                                         aPayload.data(), (DWORD)aPayload.size());
}

// Uses the same layout as the query, so one reader serves both; a change to TravelPayload affects
// both directions.
BOOL CTarsenMessage::SendTravelAnnounce(const CWorldMapTravel& travel)
{
    if (!TravelHosting())
        return FALSE;
    const std::vector<BYTE> aPayload = TravelPayload(travel);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_TRAVEL, SUBTYPE_TRAVEL_ANNOUNCE,
                                                         aPayload.data(), (DWORD)aPayload.size());
}

void CTarsenMessage::SendWorldMapArea(const CString& sArea)
{
    // Kept before the session test, so the last area is remembered uncut even when there is nobody
    // to tell.
    m_sLastWorldMapArea = sArea;
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return;
    // The cut keeps the length within what OnWorldMapUpdate accepts. A six-letter name makes seven
    // bytes, the first of them 6.
    const CString sName = sArea.Left(CSCREENWORLDMAP_AREA_NAME_BYTES);
    std::vector<BYTE> aPayload(1 + (size_t)sName.GetLength());
    aPayload[0] = (BYTE)sName.GetLength();
    std::copy(sName.GetString(), sName.GetString() + sName.GetLength(), aPayload.begin() + 1);
    g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_TRAVEL, SUBTYPE_WORLD_MAP_UPDATE,
                                                  aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnTravelRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CScreenWorldMap* pScreen = TravelScreen();
    if (nSize != TRAVEL_REQUEST_BYTES || !TravelHosting() || pScreen == nullptr || nSenderSlot < 0 ||
        g_pTarsenSarnic->GetObjectGame() == nullptr)
        return FALSE;
    CByteReader reader(pPayload, nSize);
    const LONG nExitSide = (LONG)reader.ReadU32();
    if (reader.Failed())
        return FALSE;
    // The map is open already: one journey is chosen at a time.
    if (g_pTarsenSarnic->GetActiveEngine() == pScreen && pScreen->m_nMode == CSCREENWORLDMAP_MODE_TRAVEL)
        return FALSE;
    // The side is kept in 16 bits while the journey waits: a wider one is no side.
    if (nExitSide < 0 || nExitSide > 0xFFFF) {
        LogPrintf("mr: travel request of player slot %d refused: side %d\n", nSenderSlot, (int)nExitSide);
        return FALSE;
    }
    // The chooser is taken from the sender's slot; the frame carries no player.
    const DWORD nPlayerId = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    // Without a world screen the map opens at once. Otherwise the world screen starts the journey
    // now or holds it until later, and TRUE covers all three. The range test above keeps the WORD
    // casts exact: 0x10002 would otherwise become side 2.
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        pScreen->OpenForTravel(nExitSide, FALSE, nPlayerId);
    else if (pWorld->IsHostActionAllowed())
        pWorld->StartTravel(nPlayerId, (WORD)nExitSide);
    else
        pWorld->SetPendingTravel(nPlayerId, (WORD)nExitSide);
    return TRUE;
}

BOOL CTarsenMessage::OnTravelStatus(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorldMap* pScreen = TravelScreen();
    if (nSize != TRAVEL_STATUS_BYTES || pScreen == nullptr || app.GetObjectGame() == nullptr || TravelHosting())
        return FALSE;
    CByteReader reader(pPayload, nSize);
    const BYTE bOpen = reader.ReadU8();
    const DWORD nChooser = reader.ReadU32();
    const LONG nExitSide = (LONG)reader.ReadU32();
    if (reader.Failed())
        return FALSE;
    // Read once, before CloseMap, because it also decides whether a screen switch is needed
    // afterwards.
    const BOOL bActive = app.GetActiveEngine() == pScreen;
    if (bOpen) {
        pScreen->m_nChooserId = nChooser;
        if (bActive)
            pScreen->CloseMap(TRUE);
        // A map already on view is closed and set up afresh without a switch. The last argument is
        // true just on the machine whose local player is choosing; the others see the map without
        // the choice.
        pScreen->SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, nExitSide, nChooser == app.cNetwork.m_nLocalPlayerId);
        if (!bActive)
            pScreen->SwitchTo(pScreen);
    } else {
        // Cleared even when the map is not on view, so no old chooser is left behind.
        pScreen->m_nChooserId = 0;
        if (bActive) {
            pScreen->CloseMap(TRUE);
            pScreen->SwitchTo(ScreenOf<CScreenWorld>());
        }
    }
    return TRUE;
}

BOOL CTarsenMessage::OnTravelCancel(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorldMap* pScreen = TravelScreen();
    if (nSize != 0 || !TravelHosting() || pScreen == nullptr || app.GetActiveEngine() != pScreen || nSenderSlot < 0)
        return FALSE;
    // Only the player who is choosing may call the journey off.
    if (app.cNetwork.GetPlayerID(nSenderSlot) != pScreen->m_nChooserId)
        return FALSE;
    // CloseMap(TRUE) tells nobody, so the clients learn of the closing from this status.
    SendTravelStatus(0, 0, 0);
    pScreen->CloseMap(TRUE);
    pScreen->m_nChooserId = 0;
    pScreen->SwitchTo(ScreenOf<CScreenWorld>());
    return TRUE;
}

BOOL CTarsenMessage::OnTravelQuery(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorldMap* pScreen = TravelScreen();
    COrvGame* pGame = app.GetObjectGame();
    // Sent to everyone; only the host acts on it.
    if (!TravelHosting() || pScreen == nullptr || pGame == nullptr || nSenderSlot < 0)
        return FALSE;
    // asked holds what the client wrote, travel what CheckTravelQuery makes of it. The save and
    // the journey use travel alone.
    CWorldMapTravel asked;
    if (!ReadTravelPayload(pPayload, nSize, asked)) {
        SnReport(__LINE__, __FILE__, "mQ: a travel query of the wrong size or with overlong names dropped");
        return FALSE;
    }
    const DWORD nSender = app.cNetwork.GetPlayerID(nSenderSlot);
    // Zero in m_nChooserId means that nobody is choosing, so a sender whose id is zero must be
    // refused first or it would match.
    if (nSender == 0 || nSender != pScreen->m_nChooserId || pScreen->m_nMode != CSCREENWORLDMAP_MODE_TRAVEL) {
        LogPrintf("World map: a travel query from player %u, who is not choosing, dropped\n", (unsigned)nSender);
        return FALSE;
    }
    CWorldMapTravel travel;
    if (!pScreen->CheckTravelQuery(asked, travel)) {
        LogPrintf("World map: a travel query to %s that the map does not allow dropped\n",
                  asked.area.FormatResRef().GetString());
        return FALSE;
    }
    // Saved before anything moves. A failed save is logged and the journey goes on.
    if (!pGame->SaveAutomatic(1, 0, 1))
        LogPrintf("World map: the automatic save before the travel to %s failed\n",
                  travel.area.FormatResRef().GetString());
    // Cleared before the journey, so a repeated query from the same player no longer matches and
    // is dropped.
    pScreen->m_nChooserId = 0;
    FinishTravel(travel);
    return TRUE;
}

BOOL CTarsenMessage::OnTravelAnnounce(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CScreenWorldMap* pScreen = TravelScreen();
    if (TravelHosting() || !app.cNetwork.GetSessionOpen() || pScreen == nullptr || app.GetObjectGame() == nullptr)
        return FALSE;
    CWorldMapTravel travel;
    if (!ReadTravelPayload(pPayload, nSize, travel)) {
        SnReport(__LINE__, __FILE__, "ma: a travel announcement of the wrong size or with overlong names dropped");
        return FALSE;
    }
    // A longer time is shortened, not refused, so this client still arrives with the others.
    if (travel.nTime > CTimerWorld::MAX_REQUESTED_ADVANCE)
        travel.nTime = CTimerWorld::MAX_REQUESTED_ADVANCE;
    pScreen->m_nChooserId = 0;
    FinishTravel(travel);
    return TRUE;
}

BOOL CTarsenMessage::OnWorldMapUpdate(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // The order matters: the size is tested before the length byte is read, and that byte is
    // bounded before the copy below relies on it.
    if (pGame == nullptr || nSize < 1 || pPayload[0] == 0 || pPayload[0] > CSCREENWORLDMAP_AREA_NAME_BYTES ||
        nSize != 1u + pPayload[0])
        return FALSE;
    char szArea[CSCREENWORLDMAP_AREA_NAME_BYTES + 1] = {};
    std::copy(pPayload + 1, pPayload + nSize, szArea);
    // A zero byte inside the name would make it shorter than its stated length.
    if (strlen(szArea) != pPayload[0])
        return FALSE;
    const CResRef area(szArea);
    CWorldMap& map = pGame->GetWorldMapForArea(area);
    const DWORD nMap = CWorldMap::GetMapForCurrentArea();
    // An index past the last map changes nothing, yet the message still counts as handled.
    if (nMap < map.GetMapCount())
        map.SetAreaVisible(nMap, area, TRUE);
    return TRUE;
}
