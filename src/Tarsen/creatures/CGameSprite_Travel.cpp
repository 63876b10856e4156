// Moving creatures into other areas: the scripted move of a global creature (110), the move
// at a point (225, at once, into an unloaded area or after a delay), the jump of the area-jump
// message, the party's walk onto the world map (91, which opens it for travelling) and through a travel region (93). The party
// travels together: every member must have gathered first. In a session only the host moves
// creatures; a client asks it and waits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/areas/CPendingMoveList.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// FALSE with the action's status when the party may not go from its way out now: the action
// ends, told why, or waits for the area's own cause to pass (COrvGame::LeaveAreaAtTheWayOut).
BOOL MayGoFromTheWayOut(COrvGame& game, BOOL bFirstTry, SHORT& nStatus)
{
    switch (game.LeaveAreaAtTheWayOut(bFirstTry)) {
    case CORVGAME_LEAVE_REFUSED:
        nStatus = CGameAIBase::ACTION_STATUS_COMPLETED;
        return FALSE;
    case CORVGAME_LEAVE_WAIT:
        nStatus = CGameAIBase::ACTION_STATUS_RUNNING;
        return FALSE;
    default:
        return TRUE;
    }
}

// Squared distances with the vertical scaled by 4/3 (TravelDistance).
constexpr int64_t TRAVEL_EXIT_REACH = 65536;          // 256 pixels
constexpr int64_t TRAVEL_WORLD_MAP_RADIUS = 36864;    // 192 pixels
constexpr int64_t TRAVEL_REGION_RADIUS = 4096;        // 64 pixels
constexpr DWORD TRAVEL_REGION_WHOLE_PARTY = 0x04;     // every member gathers; world travel rules
constexpr DWORD TRAVEL_REGION_UNUSABLE = 0x100;
constexpr DWORD TRAVEL_STRING_IN_STORE = 26286;
constexpr DWORD TRAVEL_STRING_NOT_LOADED = 7488;
constexpr int TRAVEL_FEEDBACK_VIEWING = 59;
constexpr int TRAVEL_FEEDBACK_CHARACTER_SCREEN = 92;
constexpr int TRAVEL_FEEDBACK_STORE = 93;
constexpr WORD TRAVEL_SESSION_FORMATION = 6;
constexpr SHORT TRAVEL_ACTION_WORLD_MAP = 91;
constexpr SHORT TRAVEL_ACTION_REGION = 93;
// The loading screen's texts: the first for every travel, the second for the party's.
constexpr DWORD TRAVEL_LOADING_TEXT = 9891;
constexpr DWORD TRAVEL_LOADING_PARTY_TEXT = 9885;
constexpr BYTE TRAVEL_STOCK_PICTURES = 5;
constexpr BYTE TRAVEL_NAMED_PICTURE = 5;

// One complaint flag per action: a blocking member is not complained of again until the
// members pass.
BYTE s_bWorldMapComplained = 0;
BYTE s_bRegionComplained = 0;

int64_t TravelDistance(const POINT& a, const POINT& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + (16 * dy * dy) / 9;
}

BOOL TravelInSession()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL TravelIsClient()
{
    return TravelInSession() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

void ShowTravelText(const CString& sText)
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        if (!sText.IsEmpty())
            pWorld->DisplayTextDefault(CString(), sText, -1, FALSE);
}

void TravelText(DWORD nStrref)
{
    ShowTravelText(FetchString(nStrref));
}

// A fault in the game's data stops the travel, not the game: a line for the player, one for the log.
SHORT RefuseTravel(const CString& sReason)
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->DisplayTextDefault(CString(), sReason, -1, FALSE);
    SnReport(__LINE__, __FILE__, "travel refused: " + sReason);
    return CGameAIBase::ACTION_STATUS_FAILED;
}

// The travel sound and the call to gather, unless the sound still plays or the flag is set.
void ComplainNotGathered(COrvGame& game, BYTE& bComplained)
{
    CTlkString& gather = game.GetGatherText();
    if (gather.m_cSound.IsSoundPlaying() || bComplained)
        return;
    gather.m_cSound.Play(FALSE);
    ShowTravelText(gather.m_sText);
    ++game.m_nTravelComplaints;
    bComplained = 1;
}

BOOL IsCompanion(const COrvGame& game, LONG nId)
{
    for (LONG nCompanion : game.m_aPartySummons)
        if (nCompanion == nId)
            return TRUE;
    return FALSE;
}

// The party, then the companions; with a region id only those sent to that region.
std::vector<LONG> TravellingMembers(COrvGame& game, LONG nRegionId)
{
    std::vector<LONG> aIds;
    for (LONG nId : game.m_aCharacterIds)
        if (nId != -1)
            aIds.push_back(nId);
    aIds.insert(aIds.end(), game.m_aPartySummons.begin(), game.m_aPartySummons.end());
    if (nRegionId == -1)
        return aIds;
    std::vector<LONG> aSent;
    for (LONG nId : aIds) {
        CGameObject* pObject = nullptr;
        if (game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pObject);
        if (pSprite != nullptr && pSprite->m_nTravelRegionId == nRegionId)
            aSent.push_back(nId);
        game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return aSent;
}

// A moved creature's state for the peers, from the machine that controls it.
void TellPeersOfMove(CGameSprite& sprite)
{
    if (sprite.IsLocallyControlled())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageChangeArea(&sprite, sprite.GetId(), sprite.GetId()), FALSE);
}

// Out of its area without being deleted: a party member outlives the area it leaves. With a
// game, the area its party leaves empty goes into the game's area cache, or with pEmptied
// onto that list, to be cached once the caller holds no creature: the frame draws that area
// while its list lock waits for a creature the caller holds.
void LeaveForTravel(CGameSprite& sprite, COrvGame* pCacheIn = nullptr, const CGameArea* pDestination = nullptr,
                    std::vector<CGameArea*>* pEmptied = nullptr)
{
    CGameArea* pLeft = sprite.GetArea();
    if (pLeft == nullptr)
        return;
    const BYTE nBefore = pLeft->m_nPartyMembers;
    const BOOL bDelete = sprite.m_bDeleteOnRemove;
    sprite.m_bDeleteOnRemove = FALSE;
    sprite.RemoveFromArea();
    sprite.m_bDeleteOnRemove = bDelete; // a later removal deletes it as before
    const BYTE nAfter = pLeft->m_nPartyMembers;
    const BOOL bHadParty = nBefore != 0 && nBefore != CGAMEAREA_NO_PARTY;
    const BOOL bEmpty = nAfter == 0 || nAfter == CGAMEAREA_NO_PARTY;
    if (pCacheIn != nullptr && pLeft != pDestination && bHadParty && bEmpty) {
        if (pEmptied != nullptr)
            pEmptied->push_back(pLeft);
        else
            pCacheIn->CacheArea(*pLeft);
    }
}

// In a session the game runs on while a player is in another screen: a travel brings the
// world screen back.
void ReturnToWorldScreen()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (TravelInSession() && pWorld != nullptr && g_pTarsenSarnic->GetActiveEngine() != pWorld)
        pWorld->SwitchTo(pWorld);
}

// The loading screen's picture: the one named, else one of the stock ones at random.
void ChooseLoadingPicture(COrvGame& game, const CString& sNamed)
{
    game.m_loadingPicture = CResRef(sNamed);
    game.m_nLoadingPicture =
        sNamed.IsEmpty() ? (BYTE)(CrtRand() % TRAVEL_STOCK_PICTURES) : TRAVEL_NAMED_PICTURE;
}

// An area not loaded yet loads behind the loading screen.
CGameArea* LoadForTravel(COrvGame& game, const CResRef& area, DWORD nSecondText)
{
    if (CGameArea* pLoaded = game.GetArea(area))
        return pLoaded;
    CTarsenSarnic& app = *g_pTarsenSarnic;
    const BOOL bScreen = app.m_pLoadingScreen != nullptr;
    game.m_sLoadingArea = area; // the screen shows that area's picture
    if (bScreen)
        app.LoadingProgress(TRUE, TRAVEL_LOADING_TEXT, 0, 0, TRUE, nSecondText, 0, 0, FALSE, FALSE, 255);
    CGameArea* pArea = game.LoadArea(area, 0, FALSE, FALSE);
    if (bScreen)
        app.LoadingProgress(FALSE, TRAVEL_LOADING_TEXT, 0, 0, TRUE, nSecondText, 0, 0, FALSE, FALSE, 255);
    return pArea;
}

// An area found among the loaded ones is ready unless its load is still under way.
BOOL IsAreaReady(const COrvGame& game, const CGameArea& area)
{
    return !(game.m_bInLoadArea && game.m_sLoadingArea == area.m_resRef);
}

POINT CellCentre(const POINT& cell)
{
    return POINT{cell.x * 16 + 8, cell.y * 12 + 6};
}


// Gathering, step 1: the actor travels only as a controllable member near the exit.
BOOL MayLeadTravel(COrvGame& game, CGameSprite& actor, const POINT& ptExit)
{
    const LONG nId = actor.GetId();
    return (game.GetPartySlot(nId) != -1 || IsCompanion(game, nId)) && actor.IsControllable(FALSE) &&
           TravelDistance(actor.m_pos, ptExit) <= TRAVEL_EXIT_REACH;
}

// Gathering, step 2: in a session nobody may be looking at a character or in a store.
// FALSE ends the action.
BOOL SessionAllowsTravel(COrvGame& game, CGameSprite& actor, BOOL bScreens, int nStoreFeedback)
{
    if (!TravelInSession())
        return TRUE;
    const CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
    int nFeedback = 0;
    if (bScreens && settings.CountPlayersViewingCharacters() > 0)
        nFeedback = TRAVEL_FEEDBACK_VIEWING;
    else if (bScreens && settings.CountPlayersInCharacterScreen() > 0)
        nFeedback = TRAVEL_FEEDBACK_CHARACTER_SCREEN;
    else if (game.CountFlaggedPartyMembers() > 0)
        nFeedback = nStoreFeedback;
    if (nFeedback == 0)
        return TRUE;
    actor.DisplayRollFeedback(nFeedback, 0, 0, 0, (DWORD)-1, 0, 0);
    return FALSE;
}

// Gathering, step 3: what the other travellers say.
struct CTravelGathering {
    SHORT nActionId = 0;
    POINT ptExit{0, 0};
    int64_t nRadius = 0;
    BOOL bComplainOfMembers = TRUE; // id 93 complains only when the whole party must gather
    CScriptAction retry;            // put back at the head of the actor's queue while waiting
    BYTE* pbComplained = nullptr;
};

// ACTION_STATUS_RUNNING when every member is present, with bWithin whether anyone stands
// within the gathering radius; else the status to return.
SHORT CheckMembersGathered(COrvGame& game, CGameSprite& actor, const std::vector<LONG>& aMembers,
                           const CTravelGathering& gathering, BOOL& bWithin)
{
    CGameObjectArray& objects = game.GetObjectArray();
    const BOOL bSession = TravelInSession();
    bWithin = TravelDistance(actor.m_pos, gathering.ptExit) <= gathering.nRadius;
    for (LONG nId : aMembers) {
        if (nId == actor.GetId())
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject);
        if (pMember == nullptr) {
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            continue;
        }
        if (pMember->m_nActionBlock != 0) {
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            TravelText(TRAVEL_STRING_IN_STORE);
            return CGameAIBase::ACTION_STATUS_FAILED;
        }
        const BOOL bDead = (pMember->m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) != 0 || !pMember->IsActive();
        const BOOL bOrderable = pMember->IsControllable(FALSE) || (bSession && !pMember->IsLocallyControlled());
        const BOOL bHere = pMember->GetArea() == actor.GetArea();
        if (!bDead && !(bOrderable && bHere && TravelDistance(pMember->m_pos, gathering.ptExit) <= TRAVEL_EXIT_REACH)) {
            // A member the player has in hand and in view needs no reminder to walk over.
            const BOOL bInHand = bOrderable && bHere && pMember->m_bSelected;
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            const BOOL bComplain =
                gathering.nActionId == TRAVEL_ACTION_WORLD_MAP ? !bInHand : gathering.bComplainOfMembers;
            if (bComplain)
                ComplainNotGathered(game, *gathering.pbComplained);
            actor.InsertAction(gathering.retry);
            return CGameAIBase::ACTION_STATUS_FAILED;
        }
        if (TravelDistance(pMember->m_pos, gathering.ptExit) <= gathering.nRadius)
            bWithin = TRUE;
        // A present member's own summon entry is taken before the party leaves.
        CSummonTable::GetInstance().RestoreFromCreature(pMember);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    *gathering.pbComplained = 0;
    return CGameAIBase::ACTION_STATUS_RUNNING;
}

// Where a traveller lands: its formation cell or the nearest open one, in sight of the member
// placed before it; failing that near that member, then near the entrance.
POINT FindLandingCell(CGameArea& area, CGameSprite& sprite, const POINT& target, const POINT* pPrevious,
                      const POINT& entrance)
{
    CSearchBitmap& search = area.m_search;
    const BYTE* pTerrain = sprite.GetTerrainTable();
    const BYTE nSpace = sprite.GetPersonalSpace();
    POINT cell = search.GetNearestOpenSquare(target, pTerrain, nSpace, -1);
    if (pPrevious == nullptr || area.CheckLineOfSight(CellCentre(*pPrevious), CellCentre(cell), pTerrain, FALSE))
        return cell;
    cell = search.GetNearestOpenSquare(*pPrevious, pTerrain, nSpace, -1);
    if (area.CheckLineOfSight(CellCentre(*pPrevious), CellCentre(cell), pTerrain, FALSE))
        return cell;
    return search.GetNearestOpenSquare(entrance, pTerrain, nSpace, -1);
}

// The move itself (id 93): the destination loaded behind the loading screen, an automatic
// save for a whole party, then every traveller in formation around the entrance.
SHORT TravelThroughRegion(COrvGame& game, CGameSprite& actor, const std::vector<LONG>& aMembers,
                          const CResRef& destination, const CString& sEntrance, BOOL bWholeParty)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    ReturnToWorldScreen();
    app.cSoundMixer.StopMusic(TRUE);
    app.cSoundMixer.UpdateSoundList();
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->m_cWeather.RefreshWeather(TRUE);
    if (bWholeParty) {
        // In the 3D display the frame itself takes the save's screenshot, as for every
        // automatic save.
        game.StageSavePicturesNow();
        game.SaveAutomatic(1, 0, 1);
    }
    CSummonTable::GetInstance().RestoreFromCreature(&actor);
    const CString sArea = destination.FormatResRef();
    ChooseLoadingPicture(game, CString());
    CGameArea* pDestination = LoadForTravel(game, destination, TRAVEL_LOADING_PARTY_TEXT);
    if (pDestination == nullptr)
        return RefuseTravel("area " + sArea + " does not load");
    POINT ptEntrance{0, 0};
    SHORT nFacing = 0;
    if (!pDestination->GetEntrance(sEntrance, ptEntrance, nFacing))
        return RefuseTravel(sEntrance + " missing " + sArea);
    const WORD nFormation = TravelInSession() ? TRAVEL_SESSION_FORMATION : game.m_nCurrentFormation;
    const WORD nAngle = (WORD)(((nFacing + 8) * 360 / 16) % 360);
    const std::vector<POINT> aOffsets = game.GetGroup()->GetFormationPoints(nFormation, nAngle, TRUE);
    if (aOffsets.empty())
        return RefuseTravel("no formation offsets for " + sArea);

    CGameArea* pLeft = actor.GetArea();
    const BOOL bViewLeft = pLeft == nullptr || pLeft == game.GetVisibleArea();
    const POINT entranceCell{ptEntrance.x / 16, ptEntrance.y / 12};
    POINT previous{0, 0};
    BOOL bPlaced = FALSE;
    size_t nIndex = 0;
    CGameObjectArray& objects = game.GetObjectArray();
    std::vector<CGameArea*> aEmptied;
    for (LONG nId : aMembers) {
        CGameSprite* pMember = &actor;
        CGameObject* pObject = nullptr;
        const BOOL bOther = nId != actor.GetId();
        if (bOther) {
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            pMember = dynamic_cast<CGameSprite*>(pObject);
            if (pMember == nullptr) {
                objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
                continue;
            }
        }
        pMember->m_nTravelRegionId = -1;
        // A member still walking to the region, and the actor's own later orders, stay behind.
        pMember->DropOrdersForTravel(!bOther);
        LeaveForTravel(*pMember, &game, pDestination, &aEmptied);
        POINT target = entranceCell;
        if (nIndex < aOffsets.size()) {
            target.x += aOffsets[nIndex].x / 1000;
            target.y += aOffsets[nIndex].y / 1000;
        }
        ++nIndex;
        const POINT cell = FindLandingCell(*pDestination, *pMember, target, bPlaced ? &previous : nullptr, entranceCell);
        pMember->AddToArea(pDestination, CellCentre(cell), 0, CGameObject::LIST_FRONT);
        pMember->SetDirection(nFacing);
        if (!bPlaced && bViewLeft) {
            pDestination->BecomeVisible();
            const RECT& r = pDestination->m_cViewport.GetViewportRect();
            pDestination->m_cViewport.SetViewPosition(pMember->m_pos.x - (r.right - r.left) / 2,
                                                     pMember->m_pos.y - (r.bottom - r.top) / 2, TRUE);
        }
        if (game.GetPartySlot(nId) != -1 && pMember->IsControllable(FALSE) && !pMember->m_bSelected)
            pMember->Select();
        previous = cell;
        bPlaced = TRUE;
        TellPeersOfMove(*pMember);
        if (bOther)
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // The members are let go: the areas they left can be written now.
    for (CGameArea* pEmptied : aEmptied)
        game.CacheArea(*pEmptied);
    game.m_cButtonArray.RefreshState();
    LogPrintf("Travel: %d of the party arrived in %s at %s (%d, %d)\n", (int)nIndex, sArea.GetString(),
              sEntrance.GetString(), (int)ptEntrance.x, (int)ptEntrance.y);
    return CGameAIBase::ACTION_STATUS_COMPLETED;
}

} // namespace

void CGameSprite::DropOrdersForTravel(BOOL bKeepCurrent)
{
    ClearActions(FALSE);
    if (!bKeepCurrent)
        SetCurrentAction(CScriptAction());
}

void CGameSprite::MoveToAreaPoint(const CString& sArea, const POINT& pt)
{
    if (!m_bGlobal)
        return;
    if (m_pArea != nullptr) {
        CString sOwn;
        m_pArea->m_resRef.GetResRefStr(sOwn);
        if (sOwn.CompareNoCase(sArea.GetString()) == 0) {
            JumpToPoint(pt.x, pt.y, TRUE);
            return;
        }
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (m_bSelected) {
        Unselect();
        if (pGame != nullptr)
            pGame->UpdateActionBar();
    }
    LeaveForTravel(*this);
    CGameArea* pArea = pGame != nullptr ? pGame->GetArea(CResRef(sArea)) : nullptr;
    if (pArea != nullptr) {
        // A body its animation keeps lies beneath the standing.
        const BOOL bLies = !IsActive() && m_animation != nullptr && m_animation->IsCorpseKept();
        AddToArea(pArea, pt, 0, bLies ? LIST_BACK : LIST_FRONT);
    } else {
        // Its summons do not follow it into an area nobody has loaded; it waits there, by
        // name and point, for the area to load.
        CSummonTable::GetInstance().UnsummonAllOf(this);
        m_lastAreaRef = CResRef(sArea);
        m_pos = pt;
        m_posExact = ExactOf(pt);
    }
}

SHORT CGameSprite::MoveToArea(CGameObject*)
{
    if (m_actionTicks == 0)
        g_pTarsenSarnic->m_cTarsenMessage.ResetAreaTransitionRequest();
    if (m_pArea != nullptr)
        m_pArea->StoreMusicPosition();
    if (!m_bGlobal)
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef area(m_curAction.m_sParam1);
    const CString sArea = area.FormatResRef();
    if (TravelInSession() && m_curAction.m_nParam2 == 0 && pGame->GetArea(area) == nullptr) {
        // The host moves creatures into areas it has not loaded for everyone.
        switch (g_pTarsenSarnic->m_cTarsenMessage.RequestAreaTransition(
            m_id, m_curAction.m_ptTarget.x, m_curAction.m_ptTarget.y, (SHORT)m_curAction.m_nParam1, sArea,
            CString())) {
        case CTarsenMessage::REQUEST_REFUSED:
            return ACTION_STATUS_FAILED;
        case CTarsenMessage::REQUEST_DONE:
            return ACTION_STATUS_COMPLETED;
        case CTarsenMessage::REQUEST_WAIT:
        case CTarsenMessage::REQUEST_DIALOG:
            return ACTION_STATUS_RUNNING;
        default:
            break;
        }
    }
    CGameArea* pLoaded = pGame->GetArea(area);
    if (pLoaded != nullptr && IsLocallyControlled() && !IsAreaReady(*pGame, *pLoaded))
        return ACTION_STATUS_RUNNING;
    ReturnToWorldScreen();
    g_pTarsenSarnic->cSoundMixer.StopMusic(TRUE);
    ChooseLoadingPicture(*pGame, m_curAction.m_sParam2);
    CGameArea* pArea = LoadForTravel(*pGame, area, (DWORD)-1);
    if (pArea == nullptr)
        return RefuseTravel("area " + sArea + " does not load");
    CGameArea* pOld = m_pArea;
    LeaveForTravel(*this, pGame, pArea);
    PlaceInArea(pArea, m_curAction.m_ptTarget, (SHORT)m_curAction.m_nParam1);
    // The view goes with it when it left the area the player looks at.
    if (pOld != nullptr && pOld == pGame->GetVisibleArea() && pGame->GetPartySlot(m_id) != -1)
        pArea->BecomeVisible();
    pGame->m_cButtonArray.RefreshState();
    return ACTION_STATUS_COMPLETED;
}

void CGameSprite::PlaceInArea(CGameArea* pArea, const POINT& pt, SHORT nFacing)
{
    const POINT cell = pArea->m_search.GetNearestOpenSquare(POINT{pt.x / 16, pt.y / 12}, GetTerrainTable(),
                                                            GetPersonalSpace(), -1);
    AddToArea(pArea, CellCentre(cell), 0, LIST_FRONT);
    SetDirection((SHORT)(nFacing & 15));
    TellPeersOfMove(*this);
    if (!GetScriptNameText().IsEmpty()) {
        pArea->GetObjectNameTable()->SetValue(GetScriptNameText(), m_id);
    }
    m_rememberedPoint = m_pos;
}

SHORT CGameSprite::MoveToAreaAtPoint(const CString& sArea, const POINT& pt, LONG nFacing, LONG nDelay)
{
    const CResRef area(sArea);
    // The peers' copies jump with it (the message's own move). Not here: that move would put
    // it back on the bare point after it is placed on the nearest open cell below.
    if (m_bGlobal)
        g_pTarsenSarnic->m_cMessageDispatcher.SendByCommType(new CMessageJumpToArea(area, pt, m_id, m_id), FALSE,
                                                             CMESSAGE_PEERS_IF_CONTROLLED);
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (m_pArea == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameArea* pArea = nDelay == 0 ? pGame->GetArea(area) : nullptr;
    if (pArea == nullptr) {
        // An area that is not loaded takes the creature when it loads; a delay counts down first.
        CPendingMove move;
        move.m_nObjectId = m_id;
        move.m_area = area;
        move.m_x = pt.x;
        move.m_y = pt.y;
        move.m_nFacing = (BYTE)(nFacing & 15);
        move.m_nCountdown = std::max<LONG>(0, nDelay);
        (nDelay > 0 ? pGame->m_timedMoves : pGame->m_waitingMoves).Add(move);
    }
    // It leaves as a traveller: the area must not delete it.
    LeaveForTravel(*this);
    if (pArea != nullptr)
        PlaceInArea(pArea, pt, (SHORT)nFacing);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::TravelToWorldMap(CGameObject*)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    COrvGame& game = *pGame;
    m_pArea->StoreMusicPosition();
    const POINT ptExit = m_curAction.m_ptTarget;
    if (!MayLeadTravel(game, *this, ptExit) || !SessionAllowsTravel(game, *this, TRUE, TRAVEL_FEEDBACK_VIEWING))
        return ACTION_STATUS_COMPLETED;
    SHORT nLeave = ACTION_STATUS_COMPLETED;
    if (!MayGoFromTheWayOut(game, m_actionTicks == 0, nLeave))
        return nLeave;
    CTravelGathering gathering;
    gathering.nActionId = TRAVEL_ACTION_WORLD_MAP;
    gathering.ptExit = ptExit;
    gathering.nRadius = TRAVEL_WORLD_MAP_RADIUS;
    gathering.retry = CScriptAction(TRAVEL_ACTION_WORLD_MAP, POINT{-1, -1}, 0, -1);
    gathering.retry.m_ptTarget = ptExit; // the exit stays the one walked to
    gathering.pbComplained = &s_bWorldMapComplained;
    BOOL bWithin = FALSE;
    const SHORT nStatus = CheckMembersGathered(game, *this, TravellingMembers(game, -1), gathering, bWithin);
    if (nStatus != ACTION_STATUS_RUNNING)
        return nStatus;
    if (!bWithin) {
        ComplainNotGathered(game, s_bWorldMapComplained);
        return ACTION_STATUS_FAILED;
    }
    g_pTarsenSarnic->cSoundMixer.StopMusic(TRUE);
    CGameObjectArray& objects = game.GetObjectArray();
    for (LONG nId : game.GetGroup()->GetMemberIds()) {
        CGameSprite* pMember = this;
        CGameObject* pObject = nullptr;
        if (nId != m_id) {
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            pMember = dynamic_cast<CGameSprite*>(pObject);
        }
        if (pMember != nullptr)
            pMember->Unselect();
        if (nId != m_id)
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // The side the area's edge gave the action (its low word; the high one is the edge's flag).
    const LONG nExitSide = m_curAction.m_nParam1 & 0xFFFF;
    if (TravelIsClient()) {
        g_pTarsenSarnic->m_cTarsenMessage.SendTravelRequest(nExitSide);
        return ACTION_STATUS_COMPLETED;
    }
    if (game.GetWorldMapForArea(m_pArea != nullptr ? m_pArea->m_resRef : CResRef()).GetMapCount() == 0)
        return RefuseTravel("no world map");
    if (CScreenWorldMap* pMap = ScreenOf<CScreenWorldMap>())
        pMap->OpenForTravel(nExitSide, TRUE, g_pTarsenSarnic->cNetwork.m_nLocalPlayerId);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::UseTransitionRegion(CGameObject* pTarget)
{
    // A request of an earlier walk is no answer for this one.
    if (m_actionTicks == 0)
        g_pTarsenSarnic->m_cTarsenMessage.ResetAreaMoveRequest();
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    COrvGame& game = *pGame;
    m_pArea->StoreMusicPosition();
    // The region the party was sent to: the action's object, or its first number.
    CGameTrigger* pRegion = dynamic_cast<CGameTrigger*>(pTarget);
    const LONG nRegionId = pRegion != nullptr ? pRegion->GetId() : m_curAction.m_nParam1;
    CGameObjectArray& objects = game.GetObjectArray();
    BOOL bHeld = FALSE;
    if (pRegion == nullptr) {
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nRegionId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            return ACTION_STATUS_FAILED;
        bHeld = TRUE;
        pRegion = dynamic_cast<CGameTrigger*>(pObject);
    }
    auto release = [&]() {
        if (bHeld)
            objects.FreeShare(nRegionId, CGameObjectArray::THREAD_ASYNCH, -1);
        bHeld = FALSE;
    };
    if (pRegion == nullptr || (pRegion->m_dwFlags & TRAVEL_REGION_UNUSABLE) != 0) {
        release();
        return ACTION_STATUS_FAILED;
    }
    const DWORD dwFlags = pRegion->m_dwFlags;
    const BOOL bWholeParty = (dwFlags & TRAVEL_REGION_WHOLE_PARTY) != 0;
    const POINT ptRegion = *pRegion->GetPosPtr();
    const CResRef destination = pRegion->m_destinationArea;
    const CString sEntrance(pRegion->m_szEntrance, (int)strnlen(pRegion->m_szEntrance, sizeof(pRegion->m_szEntrance)));
    release();

    if (!MayLeadTravel(game, *this, ptRegion))
        return ACTION_STATUS_COMPLETED;
    SHORT nLeave = ACTION_STATUS_COMPLETED;
    if (bWholeParty && !MayGoFromTheWayOut(game, m_actionTicks == 0, nLeave))
        return nLeave;
    if (!SessionAllowsTravel(game, *this, bWholeParty, TRAVEL_FEEDBACK_STORE))
        return ACTION_STATUS_COMPLETED;
    CTravelGathering gathering;
    gathering.nActionId = TRAVEL_ACTION_REGION;
    gathering.ptExit = ptRegion;
    gathering.nRadius = TRAVEL_REGION_RADIUS;
    gathering.bComplainOfMembers = bWholeParty;
    gathering.retry = CScriptAction(TRAVEL_ACTION_REGION, nRegionId);
    gathering.retry.m_nParam2 = 0;
    gathering.pbComplained = &s_bRegionComplained;
    const std::vector<LONG> aMembers = TravellingMembers(game, bWholeParty ? -1 : nRegionId);
    BOOL bWithin = FALSE;
    const SHORT nStatus = CheckMembersGathered(game, *this, aMembers, gathering, bWithin);
    if (nStatus != ACTION_STATUS_RUNNING)
        return nStatus;
    if (!bWithin) {
        if (bWholeParty)
            ComplainNotGathered(game, s_bRegionComplained);
        return ACTION_STATUS_FAILED;
    }
    if (destination.IsEmpty())
        return ACTION_STATUS_FAILED;
    CGameArea* pDestination = game.GetArea(destination);
    if (pDestination == nullptr && game.GetPartySlot(m_id) == -1) {
        SpeakString(GetNameRef(), TRAVEL_STRING_NOT_LOADED, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    // The host moves the whole party for every machine of the session, once a destination it
    // holds is ready; a client asks it.
    if (TravelInSession() && bWholeParty) {
        if (!TravelIsClient() && pDestination != nullptr && !IsAreaReady(game, *pDestination))
            return ACTION_STATUS_RUNNING;
        switch (g_pTarsenSarnic->m_cTarsenMessage.RequestAreaMove(m_id, nRegionId, destination.FormatResRef())) {
        case CTarsenMessage::REQUEST_WAIT:
            return ACTION_STATUS_RUNNING;
        case CTarsenMessage::REQUEST_REFUSED:
            return ACTION_STATUS_FAILED;
        case CTarsenMessage::REQUEST_DONE:
            return ACTION_STATUS_COMPLETED;
        default:
            break;
        }
    }
    if (pDestination != nullptr && !IsAreaReady(game, *pDestination))
        return ACTION_STATUS_RUNNING;
    return TravelThroughRegion(game, *this, aMembers, destination, sEntrance, bWholeParty);
}
