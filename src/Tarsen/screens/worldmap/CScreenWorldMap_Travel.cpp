// The choice of a destination: the route over the world map's links, its time, the encounter
// rolls, the automatic save, and then the arrival here or the query to the host. After an
// encounter the party stands halfway along a link: that link costs half and is not walked
// again, and going back to the link's own area also leaves out the link home.
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/sound/CSoundMixer.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD ARRIVAL_NORTH = 1;
constexpr DWORD ARRIVAL_EAST = 2;
constexpr DWORD ARRIVAL_SOUTH = 4;
constexpr DWORD ARRIVAL_WEST = 8;
constexpr DWORD TRAVEL_AREA_NO_SAVE = 0x1;
constexpr int ENCOUNTER_CHANNEL = 5;

CString TravelNameOf(const BYTE* pName)
{
    char szName[CWORLDMAP_NAME_BYTES + 1] = {};
    for (int i = 0; i < CWORLDMAP_NAME_BYTES && pName[i] != 0; ++i)
        szName[i] = (char)pName[i];
    return CString(szName);
}

CString TravelTextOf(const char* pText, int nBytes)
{
    int n = 0;
    while (n < nBytes && pText[n] != 0)
        ++n;
    return CString(pText, n);
}

// The facing of an arrival by the link's entry sides, in this order of preference.
WORD FacingOfEntry(DWORD dwArrival)
{
    if (dwArrival & ARRIVAL_NORTH)
        return 0;
    if (dwArrival & ARRIVAL_SOUTH)
        return 8;
    if (dwArrival & ARRIVAL_WEST)
        return 12;
    if (dwArrival & ARRIVAL_EAST)
        return 4;
    // The map's fault: the party arrives at the centre rather than nowhere.
    LogPrintf("World map: a link without entry sides (flags 0x%X); the party arrives at the centre\n",
              (unsigned)dwArrival);
    return CSCREENWORLDMAP_FACING_ENCOUNTER;
}

// The link's encounter areas that are not loaded now, in field order.
std::vector<CString> EncounterCandidates(const CWorldMapLinks& link)
{
    std::vector<CString> asCandidates;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    for (int i = 0; i < CWORLDMAP_ENCOUNTERS; ++i) {
        const CString sName = TravelNameOf(link.m_aEncounters[i]);
        if (!sName.IsEmpty() && (pGame == nullptr || pGame->GetArea(CResRef(sName)) == nullptr))
            asCandidates.push_back(sName);
    }
    return asCandidates;
}

} // namespace

BOOL CScreenWorldMap::PlanTravel(CWorldMap& worldMap, DWORD nMap, LONG nArea, BOOL bRoll, CWorldMapTravel& travel,
                                 BOOL& bHere)
{
    bHere = FALSE;
    if (nArea < 0 || !worldMap.IsArea(nMap, (DWORD)nArea))
        return FALSE;
    const DWORD nDestination = (DWORD)nArea;
    DWORD nStart = 0;
    DWORD nTime = 0;
    std::vector<DWORD> aExcluded;
    const DWORD nLinks = worldMap.GetMap(nMap).m_nLinks;
    if (m_nCurrentLink >= 0 && (DWORD)m_nCurrentLink < nLinks) {
        const DWORD nLink = (DWORD)m_nCurrentLink;
        nStart = worldMap.FindAreaOfLink(nMap, nLink);
        if (nStart == CWORLDMAP_NO_INDEX)
            return FALSE;
        aExcluded.push_back(nLink);
        if (nDestination == nStart) {
            nStart = worldMap.GetLink(nMap, nLink).m_nDestArea;
            if (!worldMap.IsArea(nMap, nStart))
                return FALSE;
            aExcluded.push_back(worldMap.FindLinkToArea(nMap, nStart, nDestination));
        }
        nTime = worldMap.GetLink(nMap, nLink).m_nTravel * CSCREENWORLDMAP_LINK_TICKS / 2;
    } else if (!worldMap.FindArea(nMap, m_cCurrentArea, nStart)) {
        SnReport(__LINE__, __FILE__, "bResult");
        return FALSE;
    }
    const DWORD dwFlags = worldMap.GetArea(nMap, nDestination).m_dwFlags;
    if ((dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE) == 0 || (dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE) == 0)
        return FALSE;
    if (nDestination == nStart) {
        bHere = TRUE;
        travel.nTime = nTime;
        return TRUE;
    }
    // The route search holds both ends visible; a start the map hides has no route.
    if ((worldMap.GetArea(nMap, nStart).m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE) == 0)
        return FALSE;
    m_pRoute = worldMap.FindRoute(nMap, nStart, nDestination);
    if (m_pRoute == nullptr || m_pRoute->empty()) {
        m_pRoute.reset();
        return FALSE;
    }
    CWorldMapTravel result;
    DWORD nLastLink = CWORLDMAP_NO_INDEX;
    for (DWORD nLink : *m_pRoute) {
        nLastLink = nLink;
        if (std::find(aExcluded.begin(), aExcluded.end(), nLink) != aExcluded.end())
            continue;
        const CWorldMapLinks& link = worldMap.GetLink(nMap, nLink);
        const DWORD nWhole = link.m_nTravel * CSCREENWORLDMAP_LINK_TICKS;
        const std::vector<CString> asCandidates = bRoll ? EncounterCandidates(link) : std::vector<CString>();
        // A roll of 0-99 against the percentage: 100 always meets, 0 never (a roll of 0-100
        // would let one journey in 101 pass a certain encounter).
        if (!asCandidates.empty() && (DWORD)(CrtRand() % 100) < link.m_nEncounterChance) {
            const CString& sArea = asCandidates[(size_t)CrtRand() % asCandidates.size()];
            nTime += nWhole / 2;
            result.area = CResRef(sArea);
            result.nFacing = CSCREENWORLDMAP_FACING_ENCOUNTER;
            result.bEncounter = 1;
            result.nCurrentLink = (LONG)nLink;
            break;
        }
        nTime += nWhole;
    }
    if (!result.bEncounter) {
        const CWorldMapLinks& last = worldMap.GetLink(nMap, nLastLink);
        result.nFacing = FacingOfEntry(last.m_dwArrivalFlags);
        result.sEntrance = TravelTextOf(last.m_szEntrance, CWORLDMAP_TEXT_BYTES);
        result.area = CResRef(TravelNameOf(worldMap.GetArea(nMap, nDestination).m_area));
        result.nCurrentLink = -1;
    }
    result.nTime = nTime;
    m_pRoute.reset();
    travel = result;
    return TRUE;
}

DWORD CScreenWorldMap::GetTravelTime(LONG nArea)
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (pWorldMap == nullptr)
        return 0;
    CWorldMapTravel travel;
    BOOL bHere = FALSE;
    return PlanTravel(*pWorldMap, nMap, nArea, FALSE, travel, bHere) ? travel.nTime : 0;
}

void CScreenWorldMap::StartTravel(LONG nArea)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pApp == nullptr || pGame == nullptr)
        return;
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (pWorldMap == nullptr)
        return;
    // A leader the object table will not hand over is in someone else's hands: no travel now.
    const LONG nLeader = pGame->GetActiveLeader();
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetDenyWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return;
    pGame->GetObjectArray().FreeDeny(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
    if (m_nMode != CSCREENWORLDMAP_MODE_TRAVEL || !m_bCanChoose || m_bRequestPending)
        return;
    if (nArea >= 0 && pWorldMap->IsArea(nMap, (DWORD)nArea))
        pGame->m_sTravelDestinationTitle =
            TravelTextOf(pWorldMap->GetArea(nMap, (DWORD)nArea).m_szTitle, CWORLDMAP_TEXT_BYTES);

    CWorldMapTravel travel;
    BOOL bHere = FALSE;
    if (!PlanTravel(*pWorldMap, nMap, nArea, TRUE, travel, bHere))
        return;
    if (bHere) {
        CloseMap(FALSE);
        SwitchTo(ScreenOf<CScreenWorld>());
        return;
    }
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->m_cWeather.RefreshWeather(TRUE);
    pApp->cSoundMixer.SetCurrentArea(-1);
    pApp->cSoundMixer.UpdateSoundList();

    const BOOL bClient = pApp->cNetwork.GetSessionOpen() && !pApp->cNetwork.GetSessionHosting();
    CGameArea* pLeft = pGame->GetArea(m_cCurrentArea);
    const BOOL bNoSave = pLeft != nullptr && (pLeft->m_header.m_dwFlags & TRAVEL_AREA_NO_SAVE) != 0;
    if (!bNoSave && !bClient) {
        pGame->StageSavePicturesNow();
        // A failed save has shown its text; the party travels all the same.
        if (!pGame->SaveAutomatic(1, 0, 1))
            LogPrintf("World map: the automatic save before the travel to %s failed\n",
                      travel.area.FormatResRef().GetString());
    }
    pGame->m_worldMapTravelArea = travel.area;
    pGame->m_nWorldMapTravelEntry = travel.nCurrentLink;
    if (bClient) {
        pApp->m_cTarsenMessage.SendTravelQuery(travel);
        m_bRequestPending = 1;
        return;
    }
    TravelToArea(travel);
    CloseMap(TRUE);
    SwitchTo(ScreenOf<CScreenWorld>());
    if (travel.bEncounter)
        ShowEncounter();
}

void CScreenWorldMap::ShowEncounter()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CTlkString entry;
    if (pApp == nullptr || !pApp->m_tlkTable.Fetch(CSCREENWORLDMAP_STRREF_ENCOUNTER, entry))
        return;
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->DisplayTextDefault(CString(), entry.m_sText, -1, FALSE);
    entry.m_cSound.SetChannel(ENCOUNTER_CHANNEL, 0);
    entry.m_cSound.SetFireForget(TRUE);
    entry.m_cSound.Play(FALSE);
}

BOOL CScreenWorldMap::CheckTravelQuery(const CWorldMapTravel& asked, CWorldMapTravel& travel)
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    if (pWorldMap == nullptr)
        return FALSE;
    const DWORD nAreas = pWorldMap->GetAreaCount(nMap);
    if (!asked.bEncounter) {
        // The host walks the route itself: the peer names only the destination.
        for (DWORD nArea = 0; nArea < nAreas; ++nArea) {
            if (CResRef(TravelNameOf(pWorldMap->GetArea(nMap, nArea).m_area)) != asked.area)
                continue;
            BOOL bHere = FALSE;
            return PlanTravel(*pWorldMap, nMap, (LONG)nArea, FALSE, travel, bHere) && !bHere;
        }
        return FALSE;
    }
    const DWORD nLinks = pWorldMap->GetMap(nMap).m_nLinks;
    if (asked.nCurrentLink < 0 || (DWORD)asked.nCurrentLink >= nLinks)
        return FALSE;
    const CWorldMapLinks& link = pWorldMap->GetLink(nMap, (DWORD)asked.nCurrentLink);
    const std::vector<CString> asCandidates = EncounterCandidates(link);
    if (std::none_of(asCandidates.begin(), asCandidates.end(),
                     [&asked](const CString& sName) { return CResRef(sName) == asked.area; }))
        return FALSE;
    // An encounter stops the party within the route: never longer than all the map's links.
    uint64_t nLongest = 0;
    for (DWORD n = 0; n < nLinks; ++n)
        nLongest += (uint64_t)pWorldMap->GetLink(nMap, n).m_nTravel * CSCREENWORLDMAP_LINK_TICKS;
    if (asked.nTime > nLongest)
        return FALSE;
    travel = asked;
    travel.sEntrance.Empty();
    travel.nFacing = CSCREENWORLDMAP_FACING_ENCOUNTER;
    return TRUE;
}
