// CSearchRequest.h — what a mover asks of the path search: its terrain table, start, goals and
// budget, and what it gets back (the state it polls, the path). The requester builds it,
// submits it to one of the game's two queues and polls it each tick; the search thread
// serves it. Every change of m_serviceState is made under the game's search lock.
#pragma once
#include <atomic>

#include "platform/WinTypes.h"

class COrvGame;
class CSearchBitmap;

constexpr int CSEARCHREQUEST_MAX_ENTRIES = 15;   // of the three lists together
constexpr int CSEARCHREQUEST_MAX_PASS_IDS = 12;

class CSearchRequest {
public:
    static constexpr BYTE STATE_WAITING = 0;
    static constexpr BYTE STATE_PROCESSING = 1;
    static constexpr BYTE STATE_NO_PATH = 2;
    static constexpr BYTE STATE_DONE = 3;
    static constexpr BYTE STATE_STALE = 4;
    static constexpr BYTE STATE_FAILED = 5;

    CSearchRequest();
    // Copies the query with its lists; the state, result and path start empty. A list that
    // cannot be copied is left empty.
    CSearchRequest(const CSearchRequest& other);
    CSearchRequest& operator=(const CSearchRequest&) = delete;
    ~CSearchRequest();

    // The lists, replacing the old ones; FALSE (nothing changed) past the limits above.
    BOOL SetGoalPoints(const POINT* pPoints, BYTE nPoints);
    BOOL SetGoalIds(const LONG* pIds, BYTE nIds);
    BOOL SetPassIds(const LONG* pIds, BYTE nIds);

    // Requester side, update thread. Submit: WAITING, delayed 0-14 ticks with a non-zero
    // word, else queued now (the front queue clears the extend flag) and the thread woken.
    void Submit(COrvGame& game, DWORD dwReplan, BYTE bBackQueue);
    // Each tick: a delayed request counts down and is queued when its delay runs out.
    void CountDown(COrvGame& game);
    // Gives the request up: one the thread holds or will take (queued WAITING, PROCESSING)
    // becomes STALE and the thread deletes it; any other is deleted now. The caller forgets
    // the pointer either way.
    static void Cancel(COrvGame& game, CSearchRequest* pRequest);

    BYTE GetState() const { return m_serviceState.load(); }
    BOOL IsStale() const { return m_serviceState.load(std::memory_order_relaxed) == STATE_STALE; }

    std::atomic<BYTE> m_serviceState{STATE_WAITING};
    BYTE m_delay = 0;
    DWORD m_replan = 0;
    BYTE m_searchMode = 2;
    BYTE m_nPassIds = 0;
    BYTE m_nGoalIds = 0;
    BYTE m_nGoalPoints = 0;
    DWORD m_checkRequester = 1;
    BYTE m_backQueue = 0;
    CSearchBitmap* m_pSearchBitmap = nullptr;
    BYTE m_terrainTable[16];
    DWORD m_smooth = 0;
    DWORD m_firstGoalOnly = 0;
    LONG m_requesterId = -1;
    BYTE m_personalSpace = 3; // the requester's footprint
    BYTE m_allegiance = 0;    // its allegiance byte
    BYTE m_requestKind = 0;   // 2: a walk that gives up when the path ends short
    POINT m_startPoint{-1, -1};
    LONG* m_pPassIds = nullptr;
    LONG* m_pGoalIds = nullptr;
    POINT* m_pGoalPoints = nullptr;
    LONG m_maxNodes;
    LONG m_maxNodesBack;
    DWORD m_crowdCost = 1;
    SHORT m_result = 0;
    LONG m_nSteps = 0;        // cells in m_pPath
    LONG* m_pPath = nullptr;  // start cell first, (319 - y) x 320 + x

private:
    // Appends to its queue under the held search lock and wakes the thread.
    void Queue(COrvGame& game);
};
