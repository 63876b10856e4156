// Moves into another area during a session: one creature (MoveCreatureToArea) or the party
// through a travel region (MovePartyToEntrance). Every machine loads the destination and
// moves the creatures it controls; the host tells the others ("XA", "xA") and then holds
// everyone at a barrier: each client signals "S3" once its characters are in, the host
// answers "C4" when all have, or once the session's time-out has removed those that never
// come. Every wait is bounded by that time-out and ends when the session closes, so a
// silent client or a vanished host cannot hold a machine; each pass sleeps 60 ms so that the
// main thread draws the loading screen and the network thread delivers.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD TRANSITION_LOADING_TEXT = 9891;
constexpr DWORD TRANSITION_AREA_TEXT = 9885;
constexpr DWORD TRANSITION_CREATURE_TARGET = 6000000;
constexpr DWORD TRANSITION_HOST_PARTY_TARGET = 11000000;
constexpr int TRANSITION_DEMAND_PASSES = 40;
constexpr DWORD TRANSITION_PASS_MS = 60;
constexpr LONG TRANSITION_KICK_SECONDS = 10;
constexpr DWORD TRANSITION_WAIT_STATE = 0x4D03;
constexpr BYTE TRANSITION_CODE_ARRIVED = '3';
constexpr BYTE TRANSITION_CODE_RELEASED = '4';
constexpr WORD TRANSITION_AREA_RESOURCE = 1010;
constexpr WORD TRANSITION_SESSION_FORMATION = 6;
constexpr DWORD TRANSITION_AREA_NO_SAVE = 0x1;
constexpr SHORT TRANSITION_ACTION_MOVE_TO_AREA = 110;
constexpr BYTE TRANSITION_CHANGE_AREA_MESSAGE = 57; // CMessageChangeArea

struct CTransition {
    CTarsenSarnic& app;
    COrvGame& game;
    CTarsenMessage& session;
    CNetwork& network;
    BOOL bSession;
    BOOL bHost;
    CResRef destination;
    BOOL bListenToJoin = FALSE;
    std::vector<CResRef> aSaved; // the old areas written into the temporary folder
};

CTransition MakeTransition(COrvGame& game, const CString& sArea)
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CTransition move{app, game, app.m_cTarsenMessage, app.cNetwork, FALSE, FALSE, CResRef(sArea), FALSE, {}};
    move.bSession = app.cNetwork.GetSessionOpen();
    move.bHost = move.bSession && app.cNetwork.GetSessionHosting();
    return move;
}

// One pass of a wait: the others' turn, a frame, 60 ms.
void WaitPass(CTransition& move)
{
    if (move.session.m_fnWaitPass)
        move.session.m_fnWaitPass();
    move.app.RequestDraw();
    SleepEx(TRANSITION_PASS_MS, FALSE);
}

int CountPlayers(const CNetwork& network)
{
    int nPlayers = 0;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        if (network.GetPlayerID(nSlot) != 0)
            ++nPlayers;
    return nPlayers;
}

// The players' creatures that have changed area: the barrier must know who has arrived, or
// it takes over characters that stand in the destination already.
void ServeAreaChanges(CTransition& move)
{
    while (move.app.m_cMessageDispatcher.ServeGameMessage(TRANSITION_CHANGE_AREA_MESSAGE))
        ;
}

void ServeWaitingKinds(CTransition& move, BOOL bDemands, BOOL bParty)
{
    while (bDemands &&
           move.session.ServeSpecificMessage(CTarsenMessage::TYPE_RESOURCE, CTarsenMessage::SUBTYPE_RESOURCE_DEMAND))
        ;
    while (move.session.ServeSpecificMessage(CTarsenMessage::TYPE_PROGRESS, CTarsenMessage::SUBTYPE_PROGRESS_STATUS))
        ;
    if (bParty)
        ServeAreaChanges(move);
}

void SendBar(CTransition& move, LONG nSecondsLeft)
{
    if (!move.bSession)
        return;
    CProgressBar& bar = move.app.m_cProgressBar;
    move.session.SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown, bar.m_nTitleStrRef,
                                       bar.m_bStillWaiting, nSecondsLeft);
}

// The music and the area's sounds stop while the area changes; the weather follows the view.
void LeaveSounds(CTransition& move, BOOL bStopSong)
{
    if (CGameArea* pVisible = move.game.GetVisibleArea())
        pVisible->StoreMusicPosition();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr && move.app.GetActiveEngine() != pWorld && move.bSession)
        pWorld->SwitchTo(pWorld);
    if (bStopSong)
        move.app.cSoundMixer.StopMusic(TRUE);
    move.app.cSoundMixer.UpdateSoundList();
    if (pWorld != nullptr)
        pWorld->m_cWeather.RefreshWeather(TRUE);
}

void ShowLoading(CTransition& move, BOOL bShow, DWORD nTarget)
{
    CProgressBar& bar = move.app.m_cProgressBar;
    if (move.app.m_pLoadingScreen != nullptr)
        move.app.LoadingProgress(bShow, TRANSITION_LOADING_TEXT, 0, (LONG)nTarget, TRUE, TRANSITION_AREA_TEXT, 0, 0,
                                 FALSE, FALSE, 255);
    if (bShow) {
        bar.m_nActionDone = 0;
        bar.m_nActionTarget = nTarget;
    }
}

// The host keeps joiners out while the party moves, and waits a little for the players'
// demands of the destination's files (40 passes of 60 ms at most).
void HoldForDemands(CTransition& move)
{
    if (!move.bHost)
        return;
    CMultiplayerSettings& settings = move.game.m_cMultiplayerSettings;
    move.bListenToJoin = settings.GetListenToJoin();
    settings.SetListenToJoin(FALSE, FALSE);
    CProgressBar& bar = move.app.m_cProgressBar;
    int nPlayers = CountPlayers(move.network);
    if (move.network.GetServiceProvider() != 0) {
        bar.m_nProgressState = TRANSITION_WAIT_STATE;
        bar.m_bStillWaiting = 1;
    }
    int nAnswered = 0;
    int nPass = 0;
    for (; nPass < TRANSITION_DEMAND_PASSES && nAnswered < nPlayers - 1 && move.network.GetSessionOpen(); ++nPass) {
        while (
            move.session.ServeSpecificMessage(CTarsenMessage::TYPE_RESOURCE, CTarsenMessage::SUBTYPE_RESOURCE_DEMAND))
            ++nAnswered;
        WaitPass(move);
        nPlayers = CountPlayers(move.network);
    }
    bar.m_bStillWaiting = 0;
}

// The first old area of the move goes into the temporary folder, unless its flag keeps it
// out; a client writes nothing, the host keeps the world.
void SaveOldArea(CTransition& move, CGameArea* pArea)
{
    if (pArea == nullptr || !move.aSaved.empty() || (move.bSession && !move.bHost) ||
        (pArea->m_header.m_dwFlags & TRANSITION_AREA_NO_SAVE) != 0)
        return;
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    BOOL bWritten = FALSE;
    if (pArea->Marshal(&pData, &nSize, FALSE) && pData != nullptr) {
        CDimm& dimm = move.app.cDimm;
        if (CRes* pRes = dimm.GetResObject(pArea->m_resRef, TRANSITION_AREA_RESOURCE, FALSE)) {
            bWritten = pRes->WriteToDirectory(move.game.m_sTemporaryDirectory, pData, nSize);
            dimm.ReleaseResObject(pRes);
        }
    }
    delete[] pData;
    if (!bWritten)
        LogPrintf("Area transition: %s could not be written into %s\n", pArea->m_resRef.FormatResRef().GetString(),
                  move.game.m_sTemporaryDirectory.GetString());
    move.aSaved.push_back(pArea->m_resRef);
    move.game.m_aTransitionSavedAreas = move.aSaved;
}

// Out of its area without being deleted: a traveller outlives the area it leaves.
void TakeOutOfArea(CGameSprite& sprite)
{
    const BOOL bDelete = sprite.m_bDeleteOnRemove;
    sprite.m_bDeleteOnRemove = FALSE;
    sprite.RemoveFromArea();
    sprite.m_bDeleteOnRemove = bDelete;
}

// Puts the creature down at the open cell nearest the target cell and turns the view to it
// when it leaves the visible area.
void PlaceAt(CTransition& move, CGameSprite& sprite, CGameArea& destination, const POINT& targetCell, SHORT nFacing)
{
    CGameArea* pOld = sprite.GetArea();
    SaveOldArea(move, pOld);
    move.game.m_bMovingCreatures = 1;
    const POINT cell =
        destination.m_search.GetNearestOpenSquare(targetCell, sprite.GetTerrainTable(), sprite.GetPersonalSpace(), -1);
    const POINT pt{16 * cell.x + 8, 12 * cell.y + 6};
    if (pOld != nullptr)
        TakeOutOfArea(sprite);
    const BOOL bLies = !sprite.IsActive() && sprite.m_animation != nullptr && sprite.m_animation->IsCorpseKept();
    sprite.AddToArea(&destination, pt, 0, bLies ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
    move.game.m_bMovingCreatures = 0;
    if (!bLies) {
        sprite.SetDirection((SHORT)(nFacing & 15));
        const BOOL bViewLeaves = pOld == nullptr || pOld == move.game.GetVisibleArea();
        if (&destination != move.game.GetVisibleArea() && bViewLeaves) {
            destination.BecomeVisible();
            if (sprite.IsLocallyControlled())
                move.game.UnselectAll();
        }
        if (&destination == move.game.GetVisibleArea()) {
            const RECT& r = destination.m_cViewport.GetViewportRect();
            destination.m_cViewport.SetViewPosition(sprite.m_pos.x - (r.right - r.left) / 2,
                                                    sprite.m_pos.y - (r.bottom - r.top) / 2, TRUE);
        }
        if (move.game.GetPartySlot(sprite.GetId()) != -1 && !sprite.m_bSelected)
            move.game.SelectCharacter(sprite.GetId(), TRUE);
    }
    move.app.m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(&sprite, sprite.GetId(), sprite.GetId()), FALSE);
}

void FinishLoading(CTransition& move)
{
    CProgressBar& bar = move.app.m_cProgressBar;
    bar.m_nActionDone = bar.m_nActionTarget - 1;
    move.app.RequestDraw();
    move.game.YieldAreaLock(FALSE);
    bar.m_nActionDone = bar.m_nActionTarget.load();
    SendBar(move, 0);
}

void CloseLoading(CTransition& move)
{
    CProgressBar& bar = move.app.m_cProgressBar;
    bar.m_nActionDone = bar.m_nActionTarget.load();
    move.app.RequestDraw();
    move.game.YieldAreaLock(FALSE);
    ShowLoading(move, FALSE, 0);
    move.app.cSoundMixer.UpdateSoundList();
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->m_cWeather.RefreshWeather(FALSE);
}

// The party places that are active but stand outside the destination.
std::vector<int> StragglerPlaces(CTransition& move)
{
    std::vector<int> aPlaces;
    CGameObjectArray& objects = move.game.GetObjectArray();
    for (int nPlace = 0; nPlace < CORVGAME_MAXCHARACTERS; ++nPlace) {
        const LONG nId = move.game.m_aCharacterIds[nPlace];
        CGameObject* pObject = nullptr;
        if (nId == -1 ||
            objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pObject);
        if (pSprite != nullptr && pSprite->IsActive() &&
            (pSprite->GetArea() == nullptr || !(pSprite->GetArea()->m_resRef == move.destination)))
            aPlaces.push_back(nPlace);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return aPlaces;
}

// Ten seconds before the end, the players whose characters have not come are removed: only
// players of the session, and never the host itself.
void KickStragglers(CTransition& move)
{
    const DWORD nHost = move.network.m_nHostPlayerId.load();
    for (int nPlace : StragglerPlaces(move)) {
        const int nSlot = move.game.m_cMultiplayerSettings.GetCharacterControlledByPlayer(nPlace);
        if (nSlot < 0 || nSlot >= CNETWORK_MAX_PLAYERS)
            continue;
        const DWORD nPlayer = move.network.GetPlayerID(nSlot);
        if (nPlayer == 0 || nPlayer == nHost || nPlayer == move.network.m_nLocalPlayerId.load())
            continue;
        LogPrintf("Area transition: player %u's characters did not reach %s; the player is removed\n",
                  (unsigned)nPlayer, move.destination.FormatResRef().GetString());
        move.network.KickPlayer(nPlayer, FALSE);
    }
}

// Characters whose player has gone are the host's now, and walk in by the move-to-area action.
void TakeOverStragglers(CTransition& move, const POINT& ptEntrance, BOOL bAll)
{
    const int nLocalSlot = move.network.FindPlayerLocationByID(move.network.m_nLocalPlayerId.load(), FALSE);
    CGameObjectArray& objects = move.game.GetObjectArray();
    for (int nPlace : StragglerPlaces(move)) {
        const int nSlot = move.game.m_cMultiplayerSettings.GetCharacterControlledByPlayer(nPlace);
        const BOOL bGone = nSlot < 0 || nSlot >= CNETWORK_MAX_PLAYERS || move.network.GetPlayerID(nSlot) == 0;
        if (!bGone && !bAll)
            continue;
        if (nSlot != nLocalSlot && nLocalSlot >= 0)
            move.game.m_cMultiplayerSettings.SetCharacterControlledByPlayer(nPlace, nLocalSlot, TRUE, TRUE);
        const LONG nId = move.game.m_aCharacterIds[nPlace];
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
            pSprite->ClearActions(FALSE);
            CScriptAction walkIn(TRANSITION_ACTION_MOVE_TO_AREA, ptEntrance, 0, 0);
            walkIn.m_sParam1 = move.destination.FormatResRef();
            pSprite->SetCurrentAction(walkIn);
            pSprite->ExecuteAction();
        }
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// The host's barrier: "S3" from every player, then "C4". Past the time-out each pass removes
// the first player still missing; a party move removes, ten seconds before the end, the
// players whose characters have not come. The wait leaves, with a log line, when the session
// closes or ten seconds after the time-out.
void HostBarrier(CTransition& move, BOOL bParty, const POINT& ptEntrance)
{
    CProgressBar& bar = move.app.m_cProgressBar;
    const LONG nTimeout = std::max<LONG>(move.session.m_nClientTimeout, 1);
    LONG nShown = nTimeout;
    BOOL bKicked = FALSE;
    bar.m_bStillWaiting = 1;
    const DWORD nStart = GetTickCount();
    SendBar(move, nShown);
    while (move.session.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, TRANSITION_CODE_ARRIVED) == 0) {
        if (!move.network.GetSessionOpen()) {
            LogPrintf("Area transition: the session closed while the host waited for the players in %s\n",
                      move.destination.FormatResRef().GetString());
            break;
        }
        const DWORD nElapsed = GetTickCount() - nStart;
        if (nElapsed >= (DWORD)(nTimeout + TRANSITION_KICK_SECONDS) * 1000) {
            LogPrintf("Area transition: the players did not all reach %s within %d seconds; play goes on\n",
                      move.destination.FormatResRef().GetString(), (int)nTimeout);
            break;
        }
        const LONG nLeft = nElapsed < (DWORD)nTimeout * 1000 ? nTimeout - (LONG)(nElapsed / 1000) : 0;
        if (nLeft == 0)
            move.session.CheckSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, TRANSITION_CODE_ARRIVED);
        if (bParty && !bKicked && nLeft <= TRANSITION_KICK_SECONDS) {
            bKicked = TRUE;
            KickStragglers(move);
        }
        if (nLeft != nShown) {
            nShown = nLeft;
            SendBar(move, nShown);
        }
        ServeWaitingKinds(move, TRUE, bParty);
        if (bParty)
            TakeOverStragglers(move, ptEntrance, FALSE);
        WaitPass(move);
    }
    if (bParty)
        ServeAreaChanges(move);
    move.session.SendSyncSignal(CTarsenMessage::SYNC_LETTER_HOST, TRANSITION_CODE_RELEASED);
    bar.m_bStillWaiting = 0;
    move.game.m_cMultiplayerSettings.SetListenToJoin(move.bListenToJoin, TRUE);
}

// A client signals "S3" and waits for the host's "C4", at most the session's time-out.
void ClientBarrier(CTransition& move, BOOL bParty)
{
    if (bParty)
        ServeAreaChanges(move);
    move.session.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, TRANSITION_CODE_ARRIVED);
    const LONG nTimeout = std::max<LONG>(move.session.m_nClientTimeout, 1);
    const DWORD nStart = GetTickCount();
    while (move.network.GetSessionOpen()) {
        if (move.session.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_HOST, TRANSITION_CODE_RELEASED) != 0)
            return;
        if (GetTickCount() - nStart >= (DWORD)nTimeout * 1000) {
            LogPrintf("Area transition: no release from the host within %d seconds in %s; play goes on\n",
                      (int)nTimeout, move.destination.FormatResRef().GetString());
            return;
        }
        ServeWaitingKinds(move, FALSE, bParty);
        WaitPass(move);
    }
    LogPrintf("Area transition: the session closed while waiting for the host in %s\n",
              move.destination.FormatResRef().GetString());
}

void Synchronise(CTransition& move, BOOL bParty, const POINT& ptEntrance)
{
    if (!move.bSession)
        return;
    move.app.m_cProgressBar.m_bStillWaiting = 1;
    if (move.bHost)
        HostBarrier(move, bParty, ptEntrance);
    else
        ClientBarrier(move, bParty);
    move.app.m_cProgressBar.m_bStillWaiting = 0;
}

CGameArea* LoadDestination(CTransition& move, BYTE nVariation)
{
    move.game.m_sLoadingArea = move.destination;
    if (CGameArea* pLoaded = move.game.GetArea(move.destination))
        return pLoaded;
    return move.game.LoadArea(move.destination, nVariation, 0, TRUE);
}

} // namespace

DWORD COrvGame::GetAreaLoadingText(const CString&)
{
    return TRANSITION_AREA_TEXT;
}

void COrvGame::MoveCreatureToArea(LONG nId, LONG x, LONG y, SHORT nFacing, const CString& sArea, const CString& sEntry)
{
    SN_ASSERT(g_pTarsenSarnic != nullptr, "pGame != NULL && pMessage != NULL");
    CTransition move = MakeTransition(*this, sArea);
    if (CGameArea* pVisible = GetVisibleArea())
        pVisible->StoreMusicPosition();
    if (!move.bSession)
        return;
    LeaveSounds(move, TRUE);
    if (move.bHost)
        move.session.SendAreaTransition(nId, x, y, nFacing, sArea, sEntry);
    YieldAreaLock(FALSE);
    ShowLoading(move, TRUE, TRANSITION_CREATURE_TARGET);
    HoldForDemands(move);
    CGameArea* pDestination = LoadDestination(move, sEntry.IsEmpty() ? 255 : 5);
    CGameObject* pObject = nullptr;
    const BOOL bHeld =
        m_cObjectArray.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS;
    if (pDestination == nullptr) {
        if (bHeld)
            m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        LogPrintf("Area transition: %s does not load\n", move.destination.FormatResRef().GetString());
        ShowLoading(move, FALSE, 0);
        if (move.bHost)
            m_cMultiplayerSettings.SetListenToJoin(move.bListenToJoin, TRUE);
        return;
    }
    CGameSprite* pSprite = bHeld ? dynamic_cast<CGameSprite*>(pObject) : nullptr;
    if (pSprite != nullptr && pSprite->IsLocallyControlled()) {
        CSummonTable::GetInstance().UnsummonAllOf(pSprite);
        // A point from a peer or a script is held to the destination.
        const SIZE size = pDestination->m_search.GetGridSize();
        const POINT cell{std::clamp<LONG>(x / 16, 0, std::max<LONG>(size.cx - 1, 0)),
                         std::clamp<LONG>(y / 12, 0, std::max<LONG>(size.cy - 1, 0))};
        PlaceAt(move, *pSprite, *pDestination, cell, nFacing);
        UpdateActionBar();
    }
    if (bHeld)
        m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    FinishLoading(move);
    Synchronise(move, FALSE, POINT{x, y});
    CloseLoading(move);
    LogPrintf("Area transition: creature %d moved to %s\n", (int)nId, move.destination.FormatResRef().GetString());
}

void COrvGame::MovePartyToEntrance(LONG nCreatureId, LONG nRegionId, const CString& sArea)
{
    SN_ASSERT(g_pTarsenSarnic != nullptr, "pGame != NULL && pMessage != NULL");
    CTransition move = MakeTransition(*this, sArea);
    if (!move.bSession)
        return;
    LeaveSounds(move, FALSE);
    if (move.bHost) {
        SaveAutomatic(1, 0, 1);
        move.session.SendAreaMove(nCreatureId, nRegionId, sArea);
    }
    YieldAreaLock(FALSE);
    ShowLoading(move, TRUE, move.bHost ? TRANSITION_HOST_PARTY_TARGET : TRANSITION_CREATURE_TARGET);
    // The region names the destination's entrance; it cannot be had: nothing moves, nobody waits.
    CString sEntrance;
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nRegionId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS) {
        ShowLoading(move, FALSE, 0);
        return;
    }
    if (const CGameTrigger* pRegion = dynamic_cast<const CGameTrigger*>(pObject))
        sEntrance = CString(pRegion->m_szEntrance, (int)strnlen(pRegion->m_szEntrance, sizeof(pRegion->m_szEntrance)));
    m_cObjectArray.FreeShare(nRegionId, CGameObjectArray::THREAD_ASYNCH, -1);
    HoldForDemands(move);
    CGameArea* pDestination = LoadDestination(move, 255);
    POINT ptEntrance{0, 0};
    SHORT nFacing = 0;
    int nPlaced = 0;
    const BOOL bEntrance = pDestination != nullptr && pDestination->GetEntrance(sEntrance, ptEntrance, nFacing);
    if (bEntrance) {
        const POINT entranceCell{ptEntrance.x / 16, ptEntrance.y / 12};
        const WORD nAngle = (WORD)(((nFacing + 8) * 360 / 16) % 360);
        const std::vector<POINT> aOffsets = GetGroup()->GetFormationPoints(
            move.network.GetServiceProvider() != 0 ? TRANSITION_SESSION_FORMATION : m_nCurrentFormation, nAngle, TRUE);
        SN_ASSERT(!aOffsets.empty(), "pOffsets != NULL");
        std::vector<LONG> aMembers;
        for (int nPlace = 0; nPlace < CORVGAME_MAXCHARACTERS; ++nPlace)
            if (m_aCharacterIds[nPlace] != -1 &&
                (move.network.GetServiceProvider() != 0 || nPlace < (int)m_nCharacters))
                aMembers.push_back(m_aCharacterIds[nPlace]);
        const size_t nParty = aMembers.size();
        aMembers.insert(aMembers.end(), m_aFamiliars.begin(), m_aFamiliars.end());
        for (size_t i = 0; i < aMembers.size(); ++i) {
            const LONG nId = aMembers[i];
            CGameObject* pMember = nullptr;
            if (m_cObjectArray.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pMember) !=
                CGameObjectArray::SUCCESS)
                continue;
            CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pMember);
            if (pSprite != nullptr && pSprite->IsLocallyControlled()) {
                CSummonTable::GetInstance().UnsummonAllOf(pSprite);
                // The creature whose travel action asked for the move finishes that action.
                pSprite->DropOrdersForTravel(nId == nCreatureId);
                // It has arrived: the region it was sent to is behind it.
                pSprite->m_nTravelRegionId = -1;
                // Familiars gather at the first point of the formation.
                const POINT offset = i < nParty && i < aOffsets.size() ? aOffsets[i] : aOffsets[0];
                PlaceAt(move, *pSprite, *pDestination,
                        POINT{entranceCell.x + offset.x / 1000, entranceCell.y + offset.y / 1000}, nFacing);
                ++nPlaced;
            }
            m_cObjectArray.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        UpdateActionBar();
    } else {
        LogPrintf("Area transition: %s %s; nobody is placed\n", move.destination.FormatResRef().GetString(),
                  pDestination == nullptr ? "does not load" : ("has no entrance " + sEntrance).GetString());
    }
    FinishLoading(move);
    Synchronise(move, TRUE, ptEntrance);
    CloseLoading(move);
    if (move.bHost && bEntrance)
        TakeOverStragglers(move, ptEntrance, TRUE);
    // The same line as a travel outside a session: the members this machine placed.
    if (bEntrance)
        LogPrintf("Travel: %d of the party arrived in %s at %s (%d, %d)\n", nPlaced,
                  move.destination.FormatResRef().GetString(), sEntrance.GetString(), (int)ptEntrance.x,
                  (int)ptEntrance.y);
}
