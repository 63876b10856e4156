/*
 * Manages a path-search request from its construction until the search thread takes it or it is
 * deleted. The setters keep private copies of the three lists and hold their counts to one shared
 * limit. Submit, CountDown and Cancel work under the game's m_searchLock, because a WAITING
 * request with m_delay 0 is already in a queue, while one with a delay left is in none. Cancel
 * uses that difference to decide who deletes the object.
 */
#include "Tarsen/areas/CSearchRequest.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Random.h"
#include "platform/Sync.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/video/CVidMode.h"

namespace {

template <class T> T* CopyList(const T* pList, BYTE nCount, BYTE& nCopied)
{
    nCopied = 0;
    if (pList == nullptr || nCount == 0)
        return nullptr;
    T* pCopy = new (std::nothrow) T[nCount];
    if (pCopy == nullptr)
        return nullptr;
    memcpy((void*)pCopy, pList, sizeof(T) * nCount);
    // The count is set only once the copy exists, so a null list has count 0.
    nCopied = nCount;
    return pCopy;
}

// A limit cut to the game's path-search level: (level + 1) tenths of it below the whole level.
LONG LimitAtSearchLevel(LONG nLimit)
{
    const COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pObjectGame : nullptr;
    const BYTE nLevel = pGame != nullptr ? pGame->GetPathSearchLevel() : CVIDMODE_PATH_SEARCH_WHOLE;
    if (nLevel >= CVIDMODE_PATH_SEARCH_WHOLE)
        return nLimit;
    // Level 4 with a limit of 1000 gives 5 * 1000 / 10 = 500; the 64-bit product keeps a large
    // limit from overflowing.
    return (LONG)(((int64_t)nLevel + 1) * nLimit / 10);
}

} // namespace

CSearchRequest::CSearchRequest()
    : m_maxNodes(LimitAtSearchLevel(CPathSearch::GetFrontBudget())),
      m_maxNodesBack(LimitAtSearchLevel(CPathSearch::GetBackBudget()))
{
    // 0xFF is the impassable price: every terrain code is closed until the requester fills the
    // table.
    memset(m_terrainTable, 0xFF, sizeof(m_terrainTable));
}

CSearchRequest::CSearchRequest(const CSearchRequest& other)
    : m_searchMode(other.m_searchMode), m_checkRequester(other.m_checkRequester),
      m_pSearchBitmap(other.m_pSearchBitmap), m_smooth(other.m_smooth), m_firstGoalOnly(other.m_firstGoalOnly),
      m_requesterId(other.m_requesterId), m_maxNodes(other.m_maxNodes), m_maxNodesBack(other.m_maxNodesBack),
      m_crowdCost(other.m_crowdCost)
{
    memcpy(m_terrainTable, other.m_terrainTable, sizeof(m_terrainTable));
    m_pPassIds = CopyList(other.m_pPassIds, other.m_nPassIds, m_nPassIds);
    m_pGoalIds = CopyList(other.m_pGoalIds, other.m_nGoalIds, m_nGoalIds);
    m_pGoalPoints = CopyList(other.m_pGoalPoints, other.m_nGoalPoints, m_nGoalPoints);
}

CSearchRequest::~CSearchRequest()
{
    delete[] m_pPassIds;
    delete[] m_pGoalIds;
    delete[] m_pGoalPoints;
    delete[] m_pPath;
}

BOOL CSearchRequest::SetGoalPoints(const POINT* pPoints, BYTE nPoints)
{
    // Only the other two lists are added, since this one is replaced: beside 12 pass ids and 2
    // goal ids one point fits, two are refused.
    if (m_nPassIds + m_nGoalIds + nPoints > CSEARCHREQUEST_MAX_ENTRIES)
        return FALSE;
    // The old list is freed before the copy, so pPoints must not be the request's own list.
    delete[] m_pGoalPoints;
    m_pGoalPoints = CopyList(pPoints, nPoints, m_nGoalPoints);
    return TRUE;
}

BOOL CSearchRequest::SetGoalIds(const LONG* pIds, BYTE nIds)
{
    if (m_nPassIds + nIds + m_nGoalPoints > CSEARCHREQUEST_MAX_ENTRIES)
        return FALSE;
    delete[] m_pGoalIds;
    m_pGoalIds = CopyList(pIds, nIds, m_nGoalIds);
    return TRUE;
}

BOOL CSearchRequest::SetPassIds(const LONG* pIds, BYTE nIds)
{
    if (nIds > CSEARCHREQUEST_MAX_PASS_IDS || nIds + m_nGoalIds + m_nGoalPoints > CSEARCHREQUEST_MAX_ENTRIES)
        return FALSE;
    delete[] m_pPassIds;
    m_pPassIds = CopyList(pIds, nIds, m_nPassIds);
    return TRUE;
}

void CSearchRequest::Queue(COrvGame& game)
{
    if (m_backQueue != 0) {
        game.m_searchRequestsBack.AddTail(this);
    } else {
        game.m_searchRequests.AddTail(this);
        game.m_bSearchExtend.store(0);
    }
    ReleaseSemaphore(game.m_hSearchSemaphore.load(), 1, nullptr);
}

void CSearchRequest::Submit(COrvGame& game, DWORD dwReplan, BYTE bBackQueue)
{
    CCriticalSectionGuard guard(game.m_searchLock);
    m_serviceState.store(STATE_WAITING);
    m_replan = dwReplan;
    m_delay = dwReplan != 0 ? (BYTE)(CrtRand() % 15) : 0;
    m_backQueue = bBackQueue;
    if (m_delay == 0)
        Queue(game);
}

void CSearchRequest::CountDown(COrvGame& game)
{
    CCriticalSectionGuard guard(game.m_searchLock);
    // Delay 0 while WAITING means already queued; going on would append the request twice.
    if (m_serviceState.load() != STATE_WAITING || m_delay == 0)
        return;
    if (m_delay > 1) {
        --m_delay;
        return;
    }
    m_delay = 0;
    Queue(game);
}

void CSearchRequest::Cancel(COrvGame& game, CSearchRequest* pRequest)
{
    if (pRequest == nullptr)
        return;
    BOOL bDelete = FALSE;
    {
        CCriticalSectionGuard guard(game.m_searchLock);
        const BYTE nState = pRequest->m_serviceState.load();
        SN_ASSERT(nState != CSearchRequest::STATE_STALE,
                  "m_currentSearchRequest->m_serviceState != CSearchRequest::STATE_STALE");
        // A queue or the search thread still has the pointer in these states, so deleting here
        // would leave it dangling.
        if ((nState == STATE_WAITING && pRequest->m_delay == 0) || nState == STATE_PROCESSING)
            pRequest->m_serviceState.store(STATE_STALE);
        else
            bDelete = TRUE;
    }
    if (bDelete)
        delete pRequest;
}
