// The search thread serves the two request queues, the front one first. It holds the search
// lock while it looks at the queues and while it finishes a request, and releases it while it
// prepares, snapshots and searches; a search therefore runs on a private copy of the map's
// dynamic layer and touches no lock. The semaphore (maximum 1) is only a wake-up: several
// submissions collapse into one, so each wake-up drains both queues.
// Lock order: the search lock, then a search map's lock (for the snapshot only).
// Every request leaves PROCESSING and WAITING in the end: a request dropped for a teardown
// or a stop becomes FAILED, so no requester polls for ever.
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <vector>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Sync.h"
#include "platform/Threads.h"
#include "platform/Timing.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"

namespace {

constexpr int CORVGAME_SHARE_TRIES = 256;   // a busy object is given up after this many tries
constexpr BYTE CORVGAME_EA_CROWDED = 30;    // creatures above this allegiance are never crowded
constexpr SHORT CORVGAME_SEQUENCE_WALK = 10;
constexpr SHORT CORVGAME_ACTION_PASS = 23;
constexpr LONG CORVGAME_GOAL_STEPS = 10;    // a goal in a wall moves at most this far out

DWORD SearchThreadEntry(LPVOID pGame)
{
    return static_cast<COrvGame*>(pGame)->SearchThreadMain();
}

// What the search needs of an object it shares.
struct CSearchParty {
    LONG nId = -1;
    BOOL bShared = FALSE;
    BOOL bUsable = FALSE;
    BOOL bCreature = FALSE;
    POINT cell{-1, -1};   // where it stands
    POINT goal{-1, -1};   // where a goal object is to be reached
    BYTE nPersonalSpace = 0;
    BYTE bOccupantFlag = 0;
    BYTE bPassMark = 0;
};

POINT CellOf(const POINT& pt, const SIZE& grid)
{
    return POINT{std::clamp<LONG>(pt.x / CSearchBitmap::CELL_WIDTH, 0, std::max<LONG>(grid.cx - 1, 0)),
                 std::clamp<LONG>(pt.y / CSearchBitmap::CELL_HEIGHT, 0, std::max<LONG>(grid.cy - 1, 0))};
}

// The share for the search thread, retried while the table answers busy, yielding between
// tries and giving up after a bound: an object held for good must not hold the thread.
BYTE ShareForSearch(CGameObjectArray& objects, LONG nId, CGameObject** ppObject)
{
    BYTE nResult = CGameObjectArray::DENIED;
    for (int nTry = 0; nTry < CORVGAME_SHARE_TRIES; ++nTry) {
        nResult = objects.GetShare(nId, CGameObjectArray::THREAD_SEARCH, ppObject, 0);
        if (nResult != CGameObjectArray::SHARED && nResult != CGameObjectArray::DENIED)
            return nResult;
        Sleep(nTry < 8 ? 0 : 1);
    }
    return nResult;
}

void Release(CGameObjectArray& objects, CSearchParty& party)
{
    if (party.bShared)
        objects.FreeShare(party.nId, CGameObjectArray::THREAD_SEARCH, 0);
    party.bShared = FALSE;
}

// Shares a goal or pass object and reads it; unusable ones are released at once.
void ReadParty(CGameObjectArray& objects, CGameArea* pArea, const SIZE& grid, LONG nId, BOOL bGoal,
               CSearchParty& party)
{
    party.nId = nId;
    CGameObject* pObject = nullptr;
    if (nId == -1 || ShareForSearch(objects, nId, &pObject) != CGameObjectArray::SUCCESS)
        return;
    party.bShared = TRUE;
    if (!pObject->IsInArea() || pObject->GetArea() != pArea) {
        Release(objects, party);
        return;
    }
    party.bUsable = TRUE;
    party.bCreature = pObject->GetObjectType() == CGameObject::TYPE_SPRITE;
    party.cell = CellOf(*pObject->GetPosPtr(), grid);
    if (bGoal) {
        POINT pos = *pObject->GetPosPtr();
        if (party.bCreature)
            pObject->GetPos(pos);
        party.goal = CellOf(pos, grid);
    }
    if (party.bCreature) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        party.nPersonalSpace = pSprite->GetPersonalSpace();
        party.bOccupantFlag = pSprite->m_bOccupantFlag;
        party.bPassMark = pSprite->m_nSequence == CORVGAME_SEQUENCE_WALK ||
                          pSprite->GetCurrentAction().HasId(CORVGAME_ACTION_PASS);
    } else {
        Release(objects, party);
    }
}

} // namespace

void COrvGame::StartSearchThread()
{
    if (m_hSearchThread != nullptr)
        return;
    m_pPathSearchNodes = new CPathSearchNode*[CPATHSEARCH_CELLS]();
    m_pPathSearch = new CPathSearch(m_pPathSearchNodes);
    m_pPathSearch->m_pExtendFlag = &m_bSearchExtend;
    m_pPathSearch->m_pStopFlag = &m_bSearchTeardown;
    m_bSearchStop.store(0);
    m_pSearchApp = g_pSarnic;
    m_hSearchSemaphore.store(CreateSemaphoreA(nullptr, 0, 1, nullptr));
    m_hSearchThread = CreateThread(nullptr, 0, SearchThreadEntry, this, 0, nullptr);
    if (m_hSearchThread == nullptr) {
        CloseHandle(m_hSearchSemaphore.load());
        m_hSearchSemaphore.store(nullptr);
    }
}

namespace {

constexpr DWORD SEARCH_STOP_WAIT_MS = 10000;

} // namespace

void COrvGame::StopSearchThread()
{
    if (m_hSearchThread != nullptr) {
        {
            CCriticalSectionGuard guard(m_searchLock);
            m_bSearchStop.store(1);
            ReleaseSemaphore(m_hSearchSemaphore.load(), 1, nullptr);
        }
        // A search in progress finishes first; one that takes past the limit is logged, and
        // the thread is still joined, since the search and its nodes go with it.
        DWORD nWaited = 0;
        while (m_hSearchSemaphore.load() != nullptr && nWaited < SEARCH_STOP_WAIT_MS) {
            Sleep(1);
            ++nWaited;
        }
        if (m_hSearchSemaphore.load() != nullptr)
            LogPrintf("Game: gave up waiting for the search thread to stop after %u ms; joining it\n",
                      (unsigned)SEARCH_STOP_WAIT_MS);
        WaitForSingleObject(m_hSearchThread, INFINITE);
        CloseHandle(m_hSearchThread);
        m_hSearchThread = nullptr;
    }
    // Whatever was queued after the last drain ends too.
    {
        CCriticalSectionGuard guard(m_searchLock);
        for (CPtrList* pQueue : {&m_searchRequests, &m_searchRequestsBack})
            while (!pQueue->IsEmpty()) {
                CSearchRequest* pRequest = (CSearchRequest*)pQueue->RemoveHead();
                if (pRequest->GetState() == CSearchRequest::STATE_STALE)
                    delete pRequest;
                else
                    pRequest->m_serviceState.store(CSearchRequest::STATE_FAILED);
            }
    }
    delete m_pPathSearch;
    m_pPathSearch = nullptr;
    delete[] m_pPathSearchNodes;
    m_pPathSearchNodes = nullptr;
}

namespace {

// Ends a request the thread gave up on, under the search lock: a STALE one is deleted, any
// other takes the state.
void Finish(COrvGame& game, CSearchRequest* pRequest, BYTE nState)
{
    CCriticalSectionGuard guard(game.m_searchLock);
    if (pRequest->GetState() == CSearchRequest::STATE_STALE)
        delete pRequest;
    else
        pRequest->m_serviceState.store(nState);
}

// Steps g to v for one request taken from a queue, without the search lock.
void Serve(COrvGame& game, CSearchRequest* pRequest, BOOL bFront, BYTE* pSnapshot)
{
    CGameObjectArray& objects = game.GetObjectArray();
    CPathSearch& search = *game.m_pPathSearch;
    search.m_bSmooth = pRequest->m_replan != 0 ? FALSE : (BOOL)(pRequest->m_smooth != 0);
    CSearchBitmap* pBitmap = pRequest->m_pSearchBitmap;
    CGameArea* pArea = pBitmap != nullptr ? pBitmap->GetArea() : nullptr;

    CSearchParty requester;
    requester.nId = pRequest->m_requesterId;
    CGameObject* pObject = nullptr;
    if (pArea != nullptr && ShareForSearch(objects, requester.nId, &pObject) == CGameObjectArray::SUCCESS)
        requester.bShared = TRUE;
    if (!requester.bShared || (pRequest->m_checkRequester != 0 && !pObject->IsInArea()) ||
        pObject->GetArea() != pArea) {
        Release(objects, requester);
        Finish(game, pRequest, CSearchRequest::STATE_FAILED);
        return;
    }
    // Raised before the area is touched; an unload that began meanwhile wins.
    pArea->m_bSearching.store(1);
    auto leave = [&](BYTE nState) {
        pArea->m_bSearching.store(0);
        Finish(game, pRequest, nState);
    };
    if (pArea->m_bUnloading.load() != 0 || !pBitmap->IsLoaded()) {
        Release(objects, requester);
        leave(CSearchRequest::STATE_FAILED);
        return;
    }
    const SIZE grid = pBitmap->GetGridSize();
    const POINT start = CellOf(*pObject->GetPosPtr(), grid);
    BOOL bCrowd = FALSE;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        requester.nPersonalSpace = pSprite->GetPersonalSpace();
        requester.bOccupantFlag = pSprite->m_bOccupantFlag;
        bCrowd = pRequest->m_crowdCost != 0 && pSprite->GetAIType().m_nEnemyAlly <= CORVGAME_EA_CROWDED;
    }

    std::vector<CSearchParty> aGoals(pRequest->m_nGoalIds);
    BOOL bUsableGoal = FALSE;
    for (BYTE i = 0; i < pRequest->m_nGoalIds; ++i) {
        ReadParty(objects, pArea, grid, pRequest->m_pGoalIds[i], TRUE, aGoals[i]);
        if (!aGoals[i].bUsable)
            pRequest->m_pGoalIds[i] = -1;
        bUsableGoal |= aGoals[i].bUsable;
    }
    auto releaseAll = [&](std::vector<CSearchParty>& aParties) {
        for (CSearchParty& party : aParties)
            Release(objects, party);
    };
    if (pRequest->m_nGoalPoints == 0 && !bUsableGoal) {
        releaseAll(aGoals);
        Release(objects, requester);
        leave(CSearchRequest::STATE_NO_PATH);
        return;
    }
    std::vector<CSearchParty> aPass;
    if (pRequest->m_replan == 0) {
        aPass.resize(pRequest->m_nPassIds);
        for (BYTE i = 0; i < pRequest->m_nPassIds; ++i)
            ReadParty(objects, pArea, grid, pRequest->m_pPassIds[i], FALSE, aPass[i]);
    }

    const RECT gridVirtual{0, 0, grid.cx - 1, grid.cy - 1};
    pBitmap->SnapshotDynamicCost(pRequest->m_terrainTable, pSnapshot, pRequest->m_searchMode,
                                 requester.nPersonalSpace);
    Release(objects, requester);
    for (CSearchParty& goal : aGoals) {
        Release(objects, goal);
        if (goal.bUsable)
            pBitmap->RemoveFromSnapshot(goal.cell, goal.nPersonalSpace, goal.bOccupantFlag);
    }
    for (CSearchParty& pass : aPass) {
        Release(objects, pass);
        if (pass.bUsable && pass.bPassMark && pass.nId != requester.nId)
            pBitmap->RemoveFromSnapshot(pass.cell, pass.nPersonalSpace, pass.bOccupantFlag);
    }
    if (pRequest->m_checkRequester != 0) {
        pBitmap->RemoveFromSnapshot(start, requester.nPersonalSpace, requester.bOccupantFlag);
        if (pRequest->m_replan != 0)
            pBitmap->AddSnapshotCorners(start, requester.nPersonalSpace, FALSE);
    }

    std::vector<POINT> aCells;
    for (BYTE i = 0; i < pRequest->m_nGoalPoints; ++i) {
        const POINT& pt = pRequest->m_pGoalPoints[i];
        if (pt.x == -1 && pt.y == -1)
            continue;
        if (pRequest->m_firstGoalOnly != 0 && !aCells.empty())
            break;
        POINT cell = CellOf(pt, grid);
        if (pArea->GetFirstPassablePointOnLine(start, cell, bCrowd, CORVGAME_GOAL_STEPS))
            aCells.push_back(cell);
    }
    if (aCells.empty() && !bUsableGoal) {
        leave(CSearchRequest::STATE_NO_PATH);
        return;
    }
    for (const CSearchParty& goal : aGoals)
        aCells.push_back(goal.bUsable ? goal.goal : POINT{-1, -1});
    if (game.m_bSearchTeardown.load() != 0) {
        leave(CSearchRequest::STATE_FAILED);
        return;
    }
    POINT from = start;
    if (!bFront && pRequest->m_startPoint.x >= 0 && pRequest->m_startPoint.y >= 0)
        from = POINT{std::min<LONG>(pRequest->m_startPoint.x, grid.cx - 1),
                     std::min<LONG>(pRequest->m_startPoint.y, grid.cy - 1)};
    const SHORT nResult = search.GetPath(&from, aCells.data(), (int)aCells.size(),
                                         bFront ? pRequest->m_maxNodes : pRequest->m_maxNodesBack, pBitmap, pRequest,
                                         bCrowd, &gridVirtual);
    LONG nSteps = 0;
    LONG* pPath = search.TakePath(&nSteps);
    if (game.m_bSearchTeardown.load() != 0) {
        delete[] pPath;
        leave(CSearchRequest::STATE_FAILED);
        return;
    }
    pArea->m_bSearching.store(0);
    CCriticalSectionGuard guard(game.m_searchLock);
    if (pRequest->GetState() == CSearchRequest::STATE_STALE) {
        delete[] pPath;
        delete pRequest;
        return;
    }
    pRequest->m_result = nResult;
    pRequest->m_pPath = pPath;
    pRequest->m_nSteps = nSteps;
    pRequest->m_serviceState.store(CSearchRequest::STATE_DONE);
}

} // namespace

DWORD COrvGame::SearchThreadMain()
{
    if (m_pSearchApp != nullptr)
        m_pSearchApp->RegisterThread();
    // The snapshot of the map being searched: no other thread sees it.
    std::vector<BYTE> aSnapshot(CSEARCHBITMAP_CELLS);
    HANDLE hSemaphore = m_hSearchSemaphore.load();
    BOOL bWoken = WaitForSingleObject(hSemaphore, INFINITE) == WAIT_OBJECT_0;
    m_searchLock.Lock();
    while (bWoken && !(m_searchRequests.IsEmpty() && m_searchRequestsBack.IsEmpty())) {
        const BYTE bStop = m_bSearchStop.load();
        while (!(m_searchRequests.IsEmpty() && m_searchRequestsBack.IsEmpty())) {
            const BOOL bFront = !m_searchRequests.IsEmpty();
            CSearchRequest* pRequest =
                (CSearchRequest*)(bFront ? m_searchRequests.RemoveHead() : m_searchRequestsBack.RemoveHead());
            if (pRequest->GetState() == CSearchRequest::STATE_STALE) {
                delete pRequest;
                continue;
            }
            SN_ASSERT(pRequest->GetState() == CSearchRequest::STATE_WAITING,
                      "searchRequest->m_serviceState == CSearchRequest::STATE_WAITING");
            if (m_bSearchTeardown.load() != 0 || bStop) {
                pRequest->m_serviceState.store(CSearchRequest::STATE_FAILED);
                continue;
            }
            if (bFront && m_searchRequests.IsEmpty())
                m_bSearchExtend.store(1);
            pRequest->m_serviceState.store(CSearchRequest::STATE_PROCESSING);
            m_searchLock.Unlock();
            Serve(*this, pRequest, bFront, aSnapshot.data());
            m_searchLock.Lock();
        }
        // Consume a wake-up that came for requests already served.
        ReleaseSemaphore(hSemaphore, 1, nullptr);
        WaitForSingleObject(hSemaphore, INFINITE);
        // The stop is read again here: one that came during the last search was consumed
        // with that wake-up and would otherwise leave the thread waiting for ever.
        const BOOL bStopNow = bStop || m_bSearchStop.load() != 0;
        m_searchLock.Unlock();
        bWoken = !bStopNow && WaitForSingleObject(hSemaphore, INFINITE) == WAIT_OBJECT_0;
        m_searchLock.Lock();
    }
    CloseHandle(hSemaphore);
    m_hSearchSemaphore.store(nullptr);
    m_searchLock.Unlock();
    if (g_pSarnic != nullptr)
        g_pSarnic->UnregisterThread();
    return 0;
}
