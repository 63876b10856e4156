// The arrival of a world-map travel, on every machine: behind the loading screen the
// destination loads, each member this machine controls is placed in formation around the entry
// point, the area left is written once, the machines of a session wait for each other (S3 from
// each client, C4 from the host), and the clock moves on by the journey. Members are locked one
// at a time, each released before the next; the leader stays locked through the placement.
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

#include <algorithm>
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "platform/Log.h"
#include "platform/Sync.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr DWORD ARRIVAL_LOADING_TEXT = 9891;
constexpr DWORD ARRIVAL_LOADING_PARTY_TEXT = 9885;
constexpr DWORD ARRIVAL_WAITING_TEXT = 19715;
constexpr WORD ARRIVAL_SESSION_FORMATION = 6;
constexpr int ARRIVAL_LEADER_PASSES = 10;
// With ARRIVAL_ROUND_MS this bounds the host's wait for file requests: 40 rounds of 60 ms are
// about 2.4 seconds of sleeping, plus the time spent serving.
constexpr int ARRIVAL_DEMAND_ROUNDS = 40;
constexpr DWORD ARRIVAL_ROUND_MS = 60;
constexpr BYTE ARRIVAL_SYNC_ARRIVED = 3; // S3: a player has all its characters in the destination
constexpr BYTE ARRIVAL_SYNC_DONE = 4;    // C4: the host has finished
constexpr DWORD ARRIVAL_AREA_NO_SAVE = 0x1;
constexpr int ARRIVAL_FEEDBACK_TRAVEL = 6;
constexpr DWORD ARRIVAL_STRREF_LEFT = 10045; // the session was left: the host did not answer

// Like the other helpers here it uses g_pTarsenSarnic without a test, so the application object
// must exist before a travel begins.
BOOL ArrivalInSession()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL ArrivalIsHost()
{
    return ArrivalInSession() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// Outside a session every member belongs to this machine. In a session each machine moves just its
// own, and the others learn of it through the queued area messages.
BOOL ArrivalControls(const CGameSprite& sprite)
{
    return !ArrivalInSession() || sprite.IsLocallyControlled();
}

POINT ArrivalCellCentre(const POINT& cell)
{
    // Search cells are 16 by 12 pixels. Cell (10, 5) has its centre at (168, 66), and dividing by
    // 16 and 12 leads back to (10, 5).
    return POINT{cell.x * 16 + 8, cell.y * 12 + 6};
}

// The formation cell or the nearest open one, in sight of the member placed before; failing
// that near that member, then near the entry.
POINT ArrivalLandingCell(CGameArea& area, CGameSprite& sprite, const POINT& target, const POINT* pPrevious,
                  const POINT& entry)
{
    CSearchBitmap& search = area.m_search;
    const BYTE* pTerrain = sprite.GetTerrainTable();
    const BYTE nSpace = sprite.GetPersonalSpace();
    POINT cell = search.GetNearestOpenSquare(target, pTerrain, nSpace, -1);
    // The first member placed has nobody to stay in sight of and takes the first cell found. The
    // test between later members keeps the party from being split by a wall when the nearest open
    // cell lies on its far side.
    if (pPrevious == nullptr || area.CheckLineOfSight(ArrivalCellCentre(*pPrevious), ArrivalCellCentre(cell), pTerrain, FALSE))
        return cell;
    cell = search.GetNearestOpenSquare(*pPrevious, pTerrain, nSpace, -1);
    if (area.CheckLineOfSight(ArrivalCellCentre(*pPrevious), ArrivalCellCentre(cell), pTerrain, FALSE))
        return cell;
    // The last resort is taken without a sight test, so a member always gets a cell.
    return search.GetNearestOpenSquare(entry, pTerrain, nSpace, -1);
}

int ArrivalCountPlayers()
{
    int nPlayers = 0;
    // A slot with player ID 0 is empty. The count includes the host itself, which is why the
    // caller takes one off.
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (g_pTarsenSarnic->cNetwork.GetPlayerID(nSlot) != 0)
            ++nPlayers;
    return nPlayers;
}

void ArrivalHideLoadingScreen()
{
    g_pTarsenSarnic->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
}

} // namespace

// Works on sizes alone and knows nothing of walls; the search for an open cell comes later, in
// PlaceMembers. For an area of 1600 x 1200, facing 0 gives (800, 120), 4 gives (1439, 600), 8
// gives (800, 1079) and 12 gives (160, 600). The right and bottom insets are one larger because
// the last pixel is at size minus one, which keeps opposite sides equally deep.
POINT CScreenWorldMap::GetEntryPoint(LONG nWidth, LONG nHeight, WORD nFacing, BOOL bEncounter)
{
    if (bEncounter)
        return POINT{nWidth / 2, nHeight / 2};
    switch (nFacing) {
    case 0:
        return POINT{nWidth / 2, 120};
    case 4:
        return POINT{nWidth - 161, nHeight / 2};
    case 8:
        return POINT{nWidth / 2, nHeight - 121};
    case 12:
        return POINT{160, nHeight / 2};
    case CSCREENWORLDMAP_FACING_ENCOUNTER:
        return POINT{nWidth / 2, nHeight / 2};
    default:
        // A peer's frame or the map's data: the centre is always in the area.
        LogPrintf("World map: arrival facing %u is none of 0, 4, 8, 12, 10; the party arrives at the centre\n",
                  (unsigned)nFacing);
        return POINT{nWidth / 2, nHeight / 2};
    }
}

DWORD CScreenWorldMap::AdjustLastRest(DWORD nLastRest, DWORD nNow, DWORD nTime)
{
    // Signed arithmetic is needed because the result is often negative. With rest at 0, now 100000
    // and a journey of 36000 the excess is 28000, so the rest time moves to 28000 and exactly one
    // day without rest remains on arrival.
    const int64_t nBeyondDay = (int64_t)nNow + nTime - nLastRest - CSCREENWORLDMAP_DAY_TICKS;
    // The gain is capped at the journey itself: a member already two days without rest arrives
    // just as tired as it left, not rested.
    const int64_t nGain = std::min<int64_t>(std::max<int64_t>(nBeyondDay, 0), nTime);
    return (DWORD)((int64_t)nLastRest + nGain);
}

// On success the object stays locked and m_nLeaderId and m_pLeader name it; TravelToArea must
// release it and clear both. On failure no lock is kept. The passes give objects that were busy at
// first another chance.
BOOL CScreenWorldMap::LockLeader(BOOL bSession)
{
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nPass = 0; nPass < ARRIVAL_LEADER_PASSES; ++nPass) {
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
            // In a session the leader comes from the character slots, otherwise from the party
            // order; PlaceMembers picks its list by the same rule.
            const LONG nId = bSession ? pGame->m_aCharacterSlots[nSlot] : pGame->m_aCharacterIds[nSlot];
            if (nId == -1)
                continue;
            CGameObject* pObject = nullptr;
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pObject);
            // An object that is not a sprite, or is run by another machine, is released at once
            // and the search goes on.
            if (pSprite != nullptr && ArrivalControls(*pSprite)) {
                m_nLeaderId = nId;
                m_pLeader = pObject;
                return TRUE;
            }
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    return FALSE;
}

// Needs the leader locked by LockLeader. Members are handled in list order, characters before
// summons, and each one placed becomes the point the next must see. A member that cannot be
// locked, or stands in no area, is passed over and uses up no place in the count.
void CScreenWorldMap::PlaceMembers(CGameArea& destination, const CWorldMapTravel& travel, const POINT& entryCell)
{
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    const BOOL bSession = ArrivalInSession();
    const WORD nFormation = bSession ? ARRIVAL_SESSION_FORMATION : pGame->m_nCurrentFormation;
    // Turns a facing in sixteenths into degrees, half a turn round: facing 0 gives 180, 4 gives
    // 270, 8 gives 0 and 12 gives 90. An encounter's 10 gives 405, brought down to 45.
    const WORD nAngle = (WORD)(((travel.nFacing + 8) * 360 / 16) % 360);
    const std::vector<POINT> aOffsets = pGame->GetGroup()->GetFormationPoints(nFormation, nAngle, TRUE);
    std::vector<LONG> aIds;
    for (int i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
        aIds.push_back(bSession ? pGame->m_aCharacterSlots[i] : pGame->m_aCharacterIds[i]);
    aIds.insert(aIds.end(), pGame->m_aPartySummons.begin(), pGame->m_aPartySummons.end());
    // Clients leave the saving of the old area to the host, so a session has one writer.
    const BOOL bMayWrite = !bSession || ArrivalIsHost();
    BOOL bWritten = FALSE;
    BOOL bPlaced = FALSE;
    POINT previous{0, 0};
    size_t nPlaced = 0;
    for (size_t k = 0; k < aIds.size(); ++k) {
        const LONG nId = aIds[k];
        if (nId == -1)
            continue;
        // The leader is held already; any other member is taken here and released below.
        const BOOL bLeader = nId == m_nLeaderId;
        // Starts as the leader's pointer, and the empty branch below keeps it: asking for a second
        // exclusive lock on an object already held is avoided.
        CGameObject* pObject = m_pLeader;
        if (bLeader) {
        } else if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
            LogPrintf("World map: party member %d could not be locked on arrival and stays where it was\n", (int)nId);
            continue;
        }
        CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject);
        if (pMember != nullptr && ArrivalControls(*pMember)) {
            // The map opened with a member still walking to the edge: it arrives without that walk.
            pMember->DropOrdersForTravel(FALSE);
            CGameArea* pOld = pMember->GetArea();
            // The old area is stored before this member is taken out of it. bWritten allows one
            // write per arrival, and an area flagged against saving, or one that is itself the
            // destination, is left out.
            if (pOld != nullptr && bMayWrite && !bWritten && pOld != &destination &&
                (pOld->m_header.m_dwFlags & ARRIVAL_AREA_NO_SAVE) == 0) {
                pGame->CacheArea(*pOld);
                bWritten = TRUE;
            }
            if (pOld != nullptr) {
                // The flag is held off for this one removal, because the same object goes into the
                // destination a few lines further on; its old value is put back straight after.
                const BOOL bDelete = pMember->m_bDeleteOnRemove;
                pMember->m_bDeleteOnRemove = FALSE;
                pMember->RemoveFromArea();
                pMember->m_bDeleteOnRemove = bDelete;
                POINT target = entryCell;
                // In a session a character's place follows its slot, so machines that each place
                // only their own characters still use different places. In single play, and for
                // summons, the count of members placed so far is used, which leaves no gaps.
                const size_t nOffset = bSession && k < CORVGAME_MAXCHARACTERS ? k : nPlaced;
                if (nOffset < aOffsets.size()) {
                    // Offsets are in thousandths of a cell: 2500 moves the target 2 cells, as the
                    // division drops the rest. Members beyond the formation's points aim at the
                    // entry cell itself.
                    target.x += aOffsets[nOffset].x / 1000;
                    target.y += aOffsets[nOffset].y / 1000;
                }
                const POINT cell = ArrivalLandingCell(destination, *pMember, target, bPlaced ? &previous : nullptr, entryCell);
                // A body that stays lying goes into the back list and keeps its direction; the
                // others are turned to the arrival facing.
                const BOOL bLies = !pMember->IsActive() && pMember->m_animation != nullptr &&
                                   pMember->m_animation->IsCorpseKept();
                pMember->AddToArea(&destination, ArrivalCellCentre(cell), 0,
                                   bLies ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
                if (!bLies)
                    pMember->SetDirection((SHORT)travel.nFacing);
                // Only the first member placed can move the view, and only if it came from the
                // area on show or none is shown. It must run before bPlaced is set below.
                if (!bPlaced && (pOld == pGame->GetVisibleArea() || pGame->GetVisibleArea() == nullptr)) {
                    if (&destination != pGame->GetVisibleArea()) {
                        destination.BecomeVisible();
                        pGame->UnselectAll();
                    }
                    const RECT& r = destination.m_cViewport.GetViewportRect();
                    // Centres the view on the member: at x 1000 with a view 640 wide, the left
                    // edge is 680.
                    destination.m_cViewport.SetViewPosition(pMember->m_pos.x - (r.right - r.left) / 2,
                                                           pMember->m_pos.y - (r.bottom - r.top) / 2, TRUE);
                }
                // Comes after UnselectAll, so the party members that can be controlled are
                // selected again in the new area.
                if (pGame->GetPartySlot(nId) != -1 && pMember->IsControllable(FALSE) && !pMember->m_bSelected)
                    pMember->Select();
                previous = cell;
                bPlaced = TRUE;
                ++nPlaced;
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(pMember, nId, nId), FALSE);
            }
        }
        // The leader's lock is left for TravelToArea, which still reads the leader after this
        // method returns.
        if (!bLeader)
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

void CScreenWorldMap::SynchroniseArrival(const CResRef& destination)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CTarsenMessage& session = app.m_cTarsenMessage;
    CNetwork& network = app.cNetwork;
    if (ArrivalIsHost()) {
        // Ends when every client is in, or when the time-out has removed those who are not.
        session.WaitForClientsUnderTimeout(ARRIVAL_SYNC_ARRIVED, ARRIVAL_SYNC_DONE);
        return;
    }
    if (!ArrivalInSession())
        return;
    // The client reports in first and only then waits, since the host finishes after hearing from
    // the clients.
    session.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, ARRIVAL_SYNC_ARRIVED);
    const DWORD nStart = GetTickCount();
    // The limit is in seconds and counts as at least 1: a setting of 30 gives 30000 ms and 0 gives
    // 1000.
    const DWORD nTimeoutMs = (DWORD)std::max<LONG>(session.m_nClientTimeout, 1) * 1000;
    // A session closed from elsewhere ends the wait as well, without the message below.
    while (network.GetSessionOpen()) {
        if (session.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_HOST, ARRIVAL_SYNC_DONE) != 0)
            return;
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512 ms.
        if (GetTickCount() - nStart >= nTimeoutMs) {
            // The host never finished: waiting on would hold this machine for ever.
            LogPrintf("World map: no answer from the host within %d seconds after the travel to %s; leaving the session\n",
                      (int)session.m_nClientTimeout, destination.FormatResRef().GetString());
            session.DisplayTextRef((DWORD)-1, ARRIVAL_STRREF_LEFT, 0xFFFFFF, 0x0000FF, -1, -1, -1);
            network.CloseSession(TRUE);
            return;
        }
        // Takes all the progress messages that are waiting, so the loading bar keeps moving while
        // this machine stands still.
        while (session.ServeSpecificMessage(CTarsenMessage::TYPE_PROGRESS, CTarsenMessage::SUBTYPE_PROGRESS_STATUS))
            ;
        if (session.m_fnWaitPass)
            session.m_fnWaitPass();
        app.RequestDraw();
        SleepEx(ARRIVAL_ROUND_MS, FALSE);
    }
}

// nNow is the clock read before the journey, not the present one; AdjustLastRest adds the travel
// time to it. The rest times of the characters this machine controls are changed first, then the
// clock.
void CScreenWorldMap::AdvanceTravelTime(DWORD nTime, DWORD nNow)
{
    if (nTime == 0)
        return;
    COrvGame* pGame = Game();
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int i = 0; i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = pGame->m_aCharacterIds[i];
        if (nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
            if (ArrivalControls(*pSprite))
                pSprite->m_timeOfLastRest = AdjustLastRest(pSprite->m_timeOfLastRest, nNow, nTime);
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Clients do not advance the clock themselves. A client whose session closed during the wait
    // counts as playing alone here, and so moves its own clock.
    if (!ArrivalInSession() || ArrivalIsHost()) {
        pGame->m_worldTime.AdvanceTime(nTime);
        pGame->ShowFeedback(ARRIVAL_FEEDBACK_TRAVEL, (LONG)nTime, 1);
    }
}

BOOL CScreenWorldMap::TravelToArea(const CWorldMapTravel& travel)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return FALSE;
    CTarsenMessage& session = app.m_cTarsenMessage;
    CNetwork& network = app.cNetwork;
    const BOOL bSession = ArrivalInSession();
    if (ArrivalIsHost()) {
        // Sent before loading starts, so the clients can begin the same journey. The host's link
        // is filled into a copy because the travel passed in is constant.
        CWorldMapTravel announced = travel;
        announced.nCurrentLink = pGame->m_nWorldMapTravelEntry;
        session.SendTravelAnnounce(announced);
    }
    // Read before the loading and the waiting, so the rest times and the log line start from the
    // moment of departure.
    const DWORD nNow = pGame->m_worldTime.m_gameTime;
    pGame->YieldAreaLock(FALSE);
    pGame->m_sLoadingArea = travel.area;
    app.LoadingProgress(TRUE, ARRIVAL_LOADING_TEXT, 0, 0, TRUE, ARRIVAL_LOADING_PARTY_TEXT, 0, 0, FALSE, FALSE, 255);
    CProgressBar& bar = app.m_cProgressBar;
    bar.m_nActionDone = 0;
    bar.m_nActionTarget = (DWORD)CSCREENWORLDMAP_PROGRESS_TOTAL;
    bar.m_bStillWaiting = 0;

    BOOL bListened = FALSE;
    if (ArrivalIsHost()) {
        CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
        // New players are kept out while the areas change; the old setting is remembered and put
        // back after the machines have synchronised.
        bListened = settings.GetListenToJoin();
        settings.SetListenToJoin(FALSE, TRUE);
        if (network.GetServiceProviderSelected()) {
            bar.m_nStatusStrRef = (LONG)ARRIVAL_WAITING_TEXT;
            bar.m_bStillWaiting = 1;
        }
        // Each client asks for the destination's file once; the rounds are bounded so a silent
        // client cannot hold the host.
        int nAnswered = 0;
        for (int nRound = 0; nRound < ARRIVAL_DEMAND_ROUNDS; ++nRound) {
            while (session.ServeSpecificMessage(CTarsenMessage::TYPE_RESOURCE, CTarsenMessage::SUBTYPE_RESOURCE_DEMAND))
                ++nAnswered;
            // One is taken off for the host itself: with 4 players, 3 requests end the wait. A
            // host alone needs none and leaves in the first round.
            if (nAnswered >= ArrivalCountPlayers() - 1)
                break;
            if (session.m_fnWaitPass)
                session.m_fnWaitPass();
            app.RequestDraw();
            SleepEx(ARRIVAL_ROUND_MS, FALSE);
        }
        bar.m_bStillWaiting = 0;
    }

    CGameArea* pDestination = pGame->LoadArea(travel.area, 255, FALSE, TRUE);
    // The area is loaded before the leader is locked, and a failed load skips LockLeader. Either
    // way no leader lock is held inside this branch, and no member has been moved.
    if (pDestination == nullptr || !LockLeader(bSession)) {
        LogPrintf("World map: the travel to %s stops: %s\n", travel.area.FormatResRef().GetString(),
                  pDestination == nullptr ? "the area does not load" : "no leader could be locked");
        if (bSession)
            network.CloseSession(TRUE);
        ArrivalHideLoadingScreen();
        if (ArrivalIsHost())
            pGame->m_cMultiplayerSettings.SetListenToJoin(bListened, TRUE);
        return FALSE;
    }

    POINT ptEntry{0, 0};
    SHORT nEntranceFacing = (SHORT)travel.nFacing;
    // A second copy lets the entrance's own facing replace the link's for the placement, while the
    // travel itself stays as it was announced.
    CWorldMapTravel placed = travel;
    // A named entrance that exists gives both point and facing. An encounter, an empty name or an
    // unknown one falls back to the side or the centre through GetEntryPoint.
    if (travel.bEncounter || travel.sEntrance.IsEmpty() ||
        !pDestination->GetEntrance(travel.sEntrance, ptEntry, nEntranceFacing)) {
        if (!travel.bEncounter && !travel.sEntrance.IsEmpty())
            LogPrintf("World map: %s has no entrance %s; the party arrives by its side\n",
                      travel.area.FormatResRef().GetString(), travel.sEntrance.GetString());
        ptEntry = GetEntryPoint(pDestination->m_nWidth, pDestination->m_nHeight, travel.nFacing, travel.bEncounter);
    } else {
        // Keeps the facing within the sixteen directions, 0 to 15: a stored 18 becomes 2.
        placed.nFacing = (WORD)(nEntranceFacing & 15);
    }
    // Pixels to search cells: the point (1439, 600) becomes cell (89, 50).
    const POINT entryCell{ptEntry.x / 16, ptEntry.y / 12};
    PlaceMembers(*pDestination, placed, entryCell);
    pGame->UpdateActionBar();
    // The leader's area message is queued while its lock is still held, because the sprite is read
    // here.
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(m_pLeader))
        if (pSprite->GetArea() != nullptr)
            app.m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(pSprite, m_nLeaderId, m_nLeaderId), FALSE);
    // The lock taken in LockLeader ends here, after the last use of the leader. Clearing the id
    // and the pointer keeps later code from using an object it no longer holds.
    pGame->GetObjectArray().FreeDeny(m_nLeaderId, CGameObjectArray::THREAD_ASYNCH, -1);
    m_nLeaderId = -1;
    m_pLeader = nullptr;

    bar.m_nActionDone = (DWORD)CSCREENWORLDMAP_PROGRESS_TOTAL - 1;
    app.RequestDraw();
    pGame->YieldAreaLock(FALSE);
    bar.m_nActionDone = (DWORD)CSCREENWORLDMAP_PROGRESS_TOTAL;
    if (bSession)
        session.SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown, bar.m_nTitleStrRef,
                                      bar.m_bStillWaiting, 0);
    // Waits for the other machines while the loading screen is still up. The clock is advanced
    // after that, so nobody plays on in the new area before the rest have arrived or the wait has
    // ended.
    SynchroniseArrival(travel.area);
    if (ArrivalIsHost())
        pGame->m_cMultiplayerSettings.SetListenToJoin(bListened, TRUE);
    bar.m_nActionDone = (DWORD)CSCREENWORLDMAP_PROGRESS_TOTAL;
    app.RequestDraw();
    pGame->YieldAreaLock(FALSE);
    ArrivalHideLoadingScreen();
    AdvanceTravelTime(travel.nTime, nNow);
    LogPrintf("World map: the party arrived in %s after %u ticks; the clock went from %u to %u\n",
              travel.area.FormatResRef().GetString(), (unsigned)travel.nTime, (unsigned)nNow,
              (unsigned)pGame->m_worldTime.m_gameTime);
    return TRUE;
}
