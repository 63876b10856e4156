// Walking a path. A finished search reaches the creature through Walk's request step (under
// the game's search lock; the lock is recursive, so Submit and Cancel take it again); the
// path then arrives by a set-path message on every machine and is walked in fixed point, x
// and the rows stretched by 4/3 each with 10 fraction bits. The footprint follows the cell;
// a blocked cell pushes bumpable allies aside or undoes the step and searches again.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/creatures/CGameMarkerList.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetPath.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Path cells are numbered within a square of 320 by 320, so a valid number runs from 0 to 102399.
constexpr LONG CGAMESPRITE_GRID = 320;
constexpr LONG CGAMESPRITE_VISIBILITY_TILE = 32;    // pixels a side
constexpr BYTE CGAMESPRITE_EA_PUSHES_NOBODY = 30;   // allegiances above push nobody
// Below this value, half the byte is the number of bumpable creatures on the cell: a byte of 5
// asks for 2 pushes, while 16 ends the attempt at once.
constexpr BYTE CGAMESPRITE_SOLID_LAYER = 16;        // a dynamic byte from here holds a solid occupant
constexpr DWORD CGAMESPRITE_WALK_STATE_SILENT = 0x1000;
constexpr DWORD CGAMESPRITE_STATE_LYING = 0x01;

// With cells of 16 by 12 pixels, cell (2, 3) has its centre at (40, 42). FetchWaypoint builds the
// same centre in stretched rows, so the two must agree.
POINT WalkCellCentre(const POINT& cell)
{
    return POINT{cell.x * CSearchBitmap::CELL_WIDTH + 8, cell.y * CSearchBitmap::CELL_HEIGHT + 6};
}

// Rows count up from the bottom of the grid: 0 is cell (0, 319) and 321 is cell (1, 318).
// NumberOfCell is the inverse, so both must change together.
POINT CellOfNumber(LONG n)
{
    return POINT{n % CGAMESPRITE_GRID, CGAMESPRITE_GRID - 1 - n / CGAMESPRITE_GRID};
}

// Column and row must lie within 0 to 319, or two cells share a number: (320, 319) would give 320,
// which also stands for (0, 318).
LONG NumberOfCell(const POINT& cell)
{
    return (CGAMESPRITE_GRID - 1 - cell.y) * CGAMESPRITE_GRID + cell.x;
}

// The coordinates are widened before the subtraction, so neither the difference nor its square
// overflows a LONG. Callers compare the squares and need no root.
int64_t Distance2(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y;
    return dx * dx + dy * dy;
}

// Subtype 58: the object named to hear of a walk learns that its path has come, which ends
// its waiting action. It runs where the object is controlled.
class CMessageWalkSignal : public CMessage {
public:
    CMessageWalkSignal(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 58; }
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    void Run() override
    {
        CGameObject* pObject = HoldTarget();
        if (pObject == nullptr)
            return;
        // The id may name an object of another kind, so the type is tested before the cast; the
        // hold is given back either way.
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            static_cast<CGameSprite*>(pObject)->m_bWaitSignal = 1;
        ReleaseTarget();
    }
    CString Describe() const override { return DescribeAs("CMessageSetWaitSignal", CString()); }
};

} // namespace

POINT CGameSprite::CellOfPoint(const POINT& pt)
{
    // Plain division rounds towards zero and would put x = -1 into column 0. Rounding down gives
    // -1 for -1 to -16 and -2 from -17, so points left of or above the map keep cells of their
    // own.
    const auto floorDiv = [](LONG n, LONG d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    return POINT{floorDiv(pt.x, CSearchBitmap::CELL_WIDTH), floorDiv(pt.y, CSearchBitmap::CELL_HEIGHT)};
}

// Puts down or lifts the creature's footprint on the search map. The map is handed
// m_bFootprintMarked with the request, and MoveToPoint reads that flag to learn whether there is a
// mark to carry along.
void CGameSprite::MarkFootprintAt(const POINT& cell, BOOL bMark)
{
    if (m_pArea == nullptr || !m_pArea->m_search.IsLoaded())
        return;
    // A creature standing off the map (saved creatures may, by up to 100 pixels) leaves no mark.
    const SIZE grid = m_pArea->m_search.GetGridSize();
    if (cell.x < 0 || cell.y < 0 || cell.x >= grid.cx || cell.y >= grid.cy) {
        m_bFootprintMarked = 0;
        return;
    }
    m_bOccupantFlag = m_bBumpable;
    if (bMark)
        m_pArea->m_search.AddObject(cell, GetPersonalSpace(), m_bBumpable, &m_bFootprintMarked);
    else
        m_pArea->m_search.RemoveObject(cell, GetPersonalSpace(), m_bBumpable, &m_bFootprintMarked);
}

// Works from m_pos, so a mark has to be lifted before m_pos changes; afterwards the old cell is no
// longer known here.
void CGameSprite::MarkSearchMap(BOOL bMark)
{
    MarkFootprintAt(CellOfPoint(m_pos), bMark);
}

// Moves the creature and carries its mark from the old cell to the new one. An unmarked creature
// stays unmarked, and a move within one cell leaves the map alone.
void CGameSprite::MoveToPoint(const POINT& pt)
{
    const POINT cellOld = CellOfPoint(m_pos);
    const POINT cellNew = CellOfPoint(pt);
    // Decided before the mark is lifted, because lifting it may change the flag that this test
    // reads.
    const BOOL bMoveMark = m_bFootprintMarked != 0 && (cellOld.x != cellNew.x || cellOld.y != cellNew.y);
    if (bMoveMark)
        MarkFootprintAt(cellOld, FALSE);
    m_pos = pt;
    // FollowPath derives m_pos from the exact position, so a stale value here would throw the
    // creature back at its next step.
    m_posExact = ExactOf(pt);
    if (bMoveMark)
        MarkFootprintAt(cellNew, TRUE);
}

// Setting m_lastPosition to the same point makes both distances in FollowPath equal, which counts
// as reached. The next walking call then fetches a waypoint and works out a fresh step from the
// new place.
void CGameSprite::JumpToPoint(const POINT& pt)
{
    MoveToPoint(pt);
    m_lastPosition = pt;
    NoteMapMarkerMoved();
}

// The length and index keep their old values, so a reader has to test m_pPath before using them,
// as GetPos does.
void CGameSprite::ClearPath()
{
    delete[] m_pPath;
    m_pPath = nullptr;
}

// Takes ownership of pPath in both outcomes: a bad path is freed here and the old walk goes on, a
// good one replaces the old array. The caller must not free it or pass in the current m_pPath.
void CGameSprite::SetPath(LONG* pPath, WORD nPath)
{
    // Paths come from peers as well: a cell off the grid would address rows and footprint
    // cells outside the map.
    BOOL bValid = pPath != nullptr && nPath > 0;
    for (WORD i = 0; bValid && i < nPath; ++i)
        bValid = pPath[i] >= 0 && pPath[i] < CGAMESPRITE_GRID * CGAMESPRITE_GRID;
    if (!bValid) {
        delete[] pPath;
        return;
    }
    ClearPath();
    m_pPath = pPath;
    m_nPath = nPath;
    // Cell 0 is where the path starts, so the first waypoint to fetch is cell 1. A path of one
    // cell therefore ends at the first walking call.
    m_nPathIndex = 1;
    // This false waypoint passes the nearness test in FollowPath straight away, since both sides
    // divide the same numbers. The first call thus fetches a real waypoint before it takes a step.
    m_nextWaypoint = POINT{m_pos.x + 4, m_pos.y + 3};
    const POINT first = CellOfNumber(pPath[0]);
    const POINT last = CellOfNumber(pPath[nPath - 1]);
    // A path of up to 4 cells whose ends lie within 4 columns and 4 rows of each other is walked
    // without stopping to turn in place.
    m_bBackStep = nPath <= 4 && std::abs(first.x - last.x) <= 4 && std::abs(first.y - last.y) <= 4;
    SetSequence(CGameAnimationType::SEQ_WALK);
}

// During a walk this gives the centre of the cell being walked to, not the place where the
// creature stands: the index already points past the waypoint in use, hence the minus 1.
void CGameSprite::GetPos(POINT& pos)
{
    if (m_pPath != nullptr && m_nPathIndex >= 1 && m_nPathIndex <= m_nPath)
        pos = WalkCellCentre(CellOfNumber(m_pPath[m_nPathIndex - 1]));
    else
        pos = m_pos;
}

BOOL CGameSprite::CancelSearchRequest()
{
    CSearchRequest* pRequest = m_currentSearchRequest;
    if (pRequest == nullptr)
        return FALSE;
    // The field is emptied before the request is given away, so that no later call takes up a
    // request this creature no longer owns.
    m_currentSearchRequest = nullptr;
    if (COrvGame* pGame = Game())
        CSearchRequest::Cancel(*pGame, pRequest);
    else
        delete pRequest; // no game, no search thread: nobody else can hold it
    return TRUE;
}

// A path in hand comes first. The search for the rest of a partial path is looked at again when
// the current piece has been cleared.
void CGameSprite::Walk()
{
    if (m_animation == nullptr)
        return;
    if (m_pPath == nullptr) {
        if (m_currentSearchRequest != nullptr)
            TakeSearchResult();
        return;
    }
    FollowPath();
}

// The state is read and the found path taken while the lock is held; messages, sequences and
// deletions follow after it is released. A state not handled below, such as one still processing,
// leaves the outcome at Wait.
void CGameSprite::TakeSearchResult()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CSearchRequest* pRequest = m_currentSearchRequest;
    enum class Outcome { Wait, Requeue, Failed, Found } outcome = Outcome::Wait;
    LONG* pFound = nullptr;
    LONG nFound = 0;
    BOOL bComplete = TRUE;
    {
        CCriticalSectionGuard guard(pGame->m_searchLock);
        const BYTE nState = pRequest->GetState();
        SN_ASSERT(nState != CSearchRequest::STATE_STALE,
                  "m_currentSearchRequest->m_serviceState != CSearchRequest::STATE_STALE");
        // A delayed request is counted down here, once for each call, and this test must come
        // before the background one so that a delay is not cut short.
        if (nState == CSearchRequest::STATE_WAITING && pRequest->m_delay > 0) {
            pRequest->CountDown(*pGame);
        } else if (nState == CSearchRequest::STATE_WAITING && pRequest->m_backQueue != 0) {
            // A background search not yet started while nothing is left to walk: the search
            // thread drops it, and a copy goes to the primary queue.
            pRequest->m_serviceState.store(CSearchRequest::STATE_STALE);
            outcome = Outcome::Requeue;
        } else if (nState == CSearchRequest::STATE_NO_PATH || nState == CSearchRequest::STATE_FAILED) {
            // A search that ended without a path raises the flag; one that failed in another way
            // leaves it as it was.
            m_bPathSearchFailed = nState == CSearchRequest::STATE_NO_PATH ? TRUE : m_bPathSearchFailed;
            outcome = Outcome::Failed;
        } else if (nState == CSearchRequest::STATE_DONE) {
            pFound = pRequest->m_pPath;
            // The message and SetPath count cells in a WORD, so a longer path is cut to 65535
            // cells.
            nFound = std::min<LONG>(pRequest->m_nSteps, 0xFFFF);
            bComplete = pRequest->m_result != 0;
            // Taking the array out makes this method its owner and leaves the request empty, ready
            // to be deleted or submitted again for the next piece.
            pRequest->m_pPath = nullptr;
            pRequest->m_nSteps = 0;
            outcome = pFound != nullptr && nFound > 0 ? Outcome::Found : Outcome::Failed;
        }
    }
    switch (outcome) {
    case Outcome::Wait:
        return;
    case Outcome::Requeue:
        m_currentSearchRequest = nullptr;
        // Without memory for the copy the creature is left with no request and drops out of its
        // walk.
        if (CSearchRequest* pCopy = new (std::nothrow) CSearchRequest(*pRequest))
            SubmitSearchRequest(pCopy, FALSE, FALSE);
        else
            SetSequence(CGameAnimationType::SEQ_TURN);
        return;
    case Outcome::Failed:
        delete[] pFound;
        delete pRequest;
        m_currentSearchRequest = nullptr;
        SetSequence(CGameAnimationType::SEQ_TURN);
        return;
    case Outcome::Found:
        break;
    }
    // The array still belongs to this method after the message is queued: it is read below and
    // freed on both ways out.
    QueueMessageOrDrop(new CMessageSetPath(m_id, m_id, NumberOfCell(CellOfPoint(m_pos)), pFound, (WORD)nFound, 1,
                                           m_ptWalkTarget));
    // A partial path of one cell leads nowhere, so searching on from its end would only repeat the
    // search; it is treated as finished.
    if (!bComplete && nFound != 1) {
        // Walk this piece while the rest is searched from its end.
        pRequest->m_startPoint = CellOfNumber(pFound[nFound - 1]);
        SubmitSearchRequest(pRequest, FALSE, TRUE);
    } else {
        delete pRequest;
        m_currentSearchRequest = nullptr;
        if (nFound == 1) {
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
            if (m_nSequence != GetIdleSequence())
                QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)GetIdleSequence(), m_id, m_id));
            delete[] pFound;
            return;
        }
    }
    SetSequence(CGameAnimationType::SEQ_WALK);
    UpdateWalkingSound();
    // The argument is read and both fields are reset before the path is handed over, so one order
    // passes on one path.
    if (m_bFormationMove) {
        // The leader of a formation move hands its path to the members behind it.
        std::vector<DWORD> aCells(pFound, pFound + nFound);
        const LONG nArgument = m_nFormationArgument;
        m_bFormationMove = FALSE;
        m_nFormationArgument = 0;
        pGame->GetGroup()->PassLeaderPath(aCells.data(), (WORD)nFound, m_ptWalkTarget.x, m_ptWalkTarget.y, 0,
                                          nArgument, FALSE);
    }
    // Clearing the id after the signal keeps the later pieces of a partial path from signalling
    // the same object again.
    if (m_nFollowUpId != -1) {
        QueueMessageOrDrop(new CMessageWalkSignal(m_nFollowUpId, m_id));
        m_nFollowUpId = -1;
    }
    delete[] pFound;
}

// Called with TRUE when the last cell is reached and with FALSE when the next waypoint is the very
// point it stands on.
void CGameSprite::EndPath(BOOL bMoveViewer)
{
    ClearPath();
    SetIdleSequence();
    // UpdateViewerPosition drops the registration on an impassable cell and leaves the viewer
    // behind; here it catches up with the place where the walk ended.
    if (bMoveViewer && !m_bViewerRegistered && m_pArea != nullptr) {
        m_pArea->m_visibility.MoveViewer(m_viewerPosition, m_pos, m_id, m_visibleTerrainTable);
        m_viewerPosition = m_pos;
        m_bViewerRegistered = TRUE;
    }
}

// Needs a path with a cell left at the index, which FollowPath checks first. It aims from the true
// position, not from the last cell's centre, so small misses do not add up.
BOOL CGameSprite::FetchWaypoint()
{
    const POINT cell = CellOfNumber(m_pPath[m_nPathIndex]);
    ++m_nPathIndex;
    const POINT target = WalkCellCentre(cell);
    const int64_t dx = target.x - m_pos.x;
    // Rows are compared in stretched units: a cell of 12 pixels counts as 16, which makes a step
    // down as long as a step across.
    const int64_t dy = (int64_t)(cell.y * 16 + 8) - ((int64_t)m_pos.y * 4) / 3;
    const int64_t d = (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
    // No distance means no direction, and the divisions below would divide by zero.
    if (d == 0)
        return FALSE;
    const int64_t s = m_animation->GetMoveScale();
    if (s <= 8) {
        // Slow walkers cover s units a call: for 16 units straight across and s = 5, the step is
        // 16 * 5 * 1024 / 16 = 5120, or 5 pixels.
        m_walkStep = POINT{(LONG)(dx * s * 1024 / d), (LONG)(dy * s * 1024 / d)};
    } else {
        // Faster ones split the leg into whole steps: for d = 16 and s = 9, k is (16 + 4) / 9 = 2
        // and the step 8 pixels. A leg shorter than s takes one step.
        const int64_t k = d < s ? 1 : (d + s / 2) / s;
        m_walkStep = POINT{(LONG)(dx * 1024 / k), (LONG)(dy * 1024 / k)};
    }
    m_nextWaypoint = target;
    SetTargetDirectionToPoint(target);
    return TRUE;
}

void CGameSprite::FollowPath()
{
    const POINT w = m_nextWaypoint;
    // For a centre at (40, 42) the first test holds from x 36 to 43 and y 39 to 44. The second
    // catches a step that ran past: the creature is no nearer than one step before.
    const BOOL bReached = (w.x / 8 == (m_pos.x + 4) / 8 && w.y / 6 == (m_pos.y + 3) / 6) ||
                          Distance2(m_pos, w) >= Distance2(m_lastPosition, w);
    if (bReached) {
        if (m_nPathIndex >= m_nPath) {
            EndPath(TRUE);
            return;
        }
        if (!FetchWaypoint()) {
            EndPath(FALSE);
            return;
        }
    }
    const int nTurn = std::abs(m_nNewDirection - m_nDirection);
    m_bTurnInPlace = !m_bBackStep && nTurn >= 5 && nTurn <= 8;
    SetSequence(CGameAnimationType::SEQ_WALK);

    // These three values are what a blocked step has to put back.
    const POINT before = m_pos, exactBefore = m_posExact, lastBefore = m_lastPosition;
    m_lastPosition = m_pos;
    m_posExact.x += m_walkStep.x;
    m_posExact.y += m_walkStep.y;
    m_pos.x = m_posExact.x >> 10;
    // The product is taken in 64 bits because a large exact row times 3 could overflow a LONG. An
    // exact row of 24576 becomes 18432, which is pixel 18.
    m_pos.y = (LONG)((((int64_t)m_posExact.y * 3) / 4) >> 10);

    const POINT cellOld = CellOfPoint(before), cellNew = CellOfPoint(m_pos);
    BOOL bBlocked = FALSE;
    if (cellOld.x != cellNew.x || cellOld.y != cellNew.y)
        bBlocked = !EnterCell(cellOld, cellNew);
    if (bBlocked) {
        m_pos = before;
        m_posExact = exactBefore;
        // Left at the current position, this would make both distances equal at the next call, and
        // the blocked waypoint would pass for reached and be skipped.
        m_lastPosition = lastBefore;
        SearchAgain();
    } else {
        PlayFootstep();
        NoteMapMarkerMoved();
        m_sound5.SetPosition(m_pos.x, m_pos.y, m_posZ);
        m_ambientSound.SetPosition(m_pos.x, m_pos.y, m_posZ);
    }
    UpdateViewerPosition();
}

// Returns FALSE with the old mark restored when the cell stays blocked. The test runs where the
// creature is controlled; elsewhere the step is accepted as it comes.
BOOL CGameSprite::EnterCell(const POINT& cellOld, const POINT& cellNew)
{
    const BOOL bHidden = m_baseStats.U8(CCreatureFileBaseStats::INACTIVE) != 0;
    // Its own footprint overlaps the new one and would block the step, so it is lifted before the
    // cost is asked.
    MarkFootprintAt(cellOld, FALSE);
    // Bumpable occupants count here, so that the step tries to push them aside.
    if (IsLocallyControlled() && m_pArea != nullptr &&
        m_pArea->m_search.GetSquareCost(cellNew, m_terrainTable, GetPersonalSpace(), TRUE) ==
            CSEARCHBITMAP_IMPASSABLE &&
        !BumpCreaturesAside(cellOld, cellNew)) {
        if (!bHidden)
            MarkFootprintAt(cellOld, TRUE);
        return FALSE;
    }
    if (!bHidden)
        MarkFootprintAt(cellNew, TRUE);
    if (m_pArea != nullptr) {
        // The sound goes into the slot that PlayFootstep copies from at its next step. A terrain
        // without a sound keeps the one before.
        const CString sStep = m_animation->GetWalkingSound(m_pArea->m_search.GetTerrainCode(cellNew.x, cellNew.y));
        if (!sStep.IsEmpty())
            m_footstepSounds[m_nFootstepIndex & 1].SetResRef(CResRef(sStep));
    }
    return TRUE;
}

// With no open request it aims at the last cell of the path in hand. An open one, such as the
// search for the rest of a partial path, is submitted again instead, since this piece may end
// short of the goal.
void CGameSprite::SearchAgain()
{
    COrvGame* pGame = Game();
    if (m_currentSearchRequest == nullptr) {
        const POINT goal = WalkCellCentre(CellOfNumber(m_pPath[m_nPath - 1]));
        SearchPathTo(goal, TRUE);
        return;
    }
    if (pGame == nullptr)
        return;
    CSearchRequest* pRequest = m_currentSearchRequest;
    {
        CCriticalSectionGuard guard(pGame->m_searchLock);
        const BYTE nState = pRequest->GetState();
        SN_ASSERT(nState != CSearchRequest::STATE_STALE,
                  "m_currentSearchRequest->m_serviceState != CSearchRequest::STATE_STALE");
        // A request still counting down its delay, or already finished, is left to the other
        // branch, where it is reused in place without its old result.
        if ((nState == CSearchRequest::STATE_WAITING && pRequest->m_delay == 0) ||
            nState == CSearchRequest::STATE_PROCESSING) {
            // The search thread holds or will take it: it keeps the original.
            pRequest->m_serviceState.store(CSearchRequest::STATE_STALE);
            CSearchRequest* pCopy = new (std::nothrow) CSearchRequest(*pRequest);
            m_currentSearchRequest = pCopy;
            if (pCopy == nullptr) {
                SetSequence(CGameAnimationType::SEQ_TURN);
                return;
            }
            pRequest = pCopy;
        } else {
            delete[] pRequest->m_pPath;
            pRequest->m_pPath = nullptr;
            pRequest->m_nSteps = 0;
        }
    }
    SubmitSearchRequest(pRequest, TRUE, FALSE);
}

void CGameSprite::PlayFootstep()
{
    if ((m_derivedStateFlags & CGAMESPRITE_WALK_STATE_SILENT) != 0 || !FootstepsHeard() || !IsInViewedArea())
        return;
    const LONG nInterval = m_animation->GetFootstepInterval();
    const DWORD nStep = m_nFootstepStep++;
    // A family without a footstep rhythm makes no steps.
    if (nInterval <= 0 || nStep % (DWORD)nInterval != 0)
        return;
    const BYTE nOther = m_nFootstepIndex & 1;
    // The two slots take turns, so a new step does not cut off the one played just before it.
    m_nFootstepIndex = (BYTE)(nOther ^ 1);
    CSound& sound = m_footstepSounds[m_nFootstepIndex];
    sound.Stop();
    sound.SetResRef(m_footstepSounds[nOther].GetResRef());
    sound.SetPriority(GetSoundPriority());
    sound.PlayAtPosition(m_pos.x, m_pos.y, m_posZ, FALSE);
}

void CGameSprite::UpdateViewerPosition()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return;
    // Sight is refreshed when the creature crosses into another tile of 32 pixels: moving from x
    // 31 to 32 counts, from 32 to 63 does not.
    if (m_pos.x / CGAMESPRITE_VISIBILITY_TILE == m_viewerPosition.x / CGAMESPRITE_VISIBILITY_TILE &&
        m_pos.y / CGAMESPRITE_VISIBILITY_TILE == m_viewerPosition.y / CGAMESPRITE_VISIBILITY_TILE)
        return;
    if (pGame->GetPartySlot(m_id) == -1 || !IsLocallyControlled())
        return;
    // m_viewerPosition stays as it was, so the tile test keeps passing and each later call tries
    // again until a passable cell is reached.
    if (m_pArea->m_search.GetCost(CellOfPoint(m_pos), m_terrainTable, nullptr, FALSE) == CSEARCHBITMAP_IMPASSABLE) {
        m_bViewerRegistered = FALSE;
        return;
    }
    m_pArea->m_visibility.MoveViewer(m_viewerPosition, m_pos, m_id, m_visibleTerrainTable);
    m_viewerPosition = m_pos;
    m_bViewerRegistered = TRUE;
}

void CGameSprite::UpdateTurn()
{
    if (m_nNewDirection == m_nDirection)
        return;
    const DWORD nScale = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
    if (nScale < 12) {
        // A scale below 6 gives k = 2, so the creature turns on every second tick, odd and even
        // ids taking turns. From 6 to 11 k is 1 and the test below holds back no tick.
        const DWORD k = 2 - nScale / 6;
        COrvGame* pGame = Game();
        const DWORD nTime = pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
        if ((DWORD)m_id % k != nTime % k)
            return;
    }
    // Masking keeps a step of -1 from facing 0 at 15, where C's remainder gave -1.
    if (m_nTurnPause > 0) {
        m_nTurnPause = (SHORT)(m_nTurnPause - 2);
        if (m_nTurnPause <= 1)
            m_nDirection = (SHORT)((m_nDirection + 2 * m_nTurnStep) & 15);
    }
    m_nDirection = (SHORT)((m_nDirection + m_nTurnStep) & 15);
    // The second step is taken only while the facing is still off, or it would run past the wanted
    // one: from 2 to 5 a call reaches 4 and the next stops at 5.
    if (m_nDirection != m_nNewDirection)
        m_nDirection = (SHORT)((m_nDirection + m_nTurnStep) & 15);
    if (m_animation == nullptr)
        return;
    m_animation->SetDirection((WORD)m_nDirection);
    if ((m_derivedStateFlags & CGAMESPRITE_WALK_STATE_SILENT) == 0 && FootstepsHeard() && IsInViewedArea())
        PlayPositionalSound(m_walkingSounds[0], m_animation->GetArmorSound(), FALSE);
}

// m_lastPosition serves as the fixed start or centre of the whole move. That is why the steps use
// MoveToPoint; JumpToPoint would overwrite it.
void CGameSprite::StepScriptedMove()
{
    const double fSteps = m_fScriptedMoveSteps;
    if (m_fScriptedMoveStep >= fSteps)
        return;
    const double t = std::min(m_fScriptedMoveStep + 1, fSteps);
    const POINT c = m_lastPosition;
    const double r = m_nScriptedMoveDistance;
    POINT pt = m_pos;
    if (m_nScriptedMoveArc != 0) {
        if (m_nScriptedMoveDistance == 0) {
            // An arc without a radius has nowhere to go.
            m_fScriptedMoveStep = fSteps;
            SetSequence(CGameAnimationType::SEQ_READY);
            return;
        }
        const double s = m_animation != nullptr ? m_animation->GetMoveScale() : 0;
        // Path length divided by radius gives the angle in radians: scale 10, step 5 and radius
        // 100 add 0.5.
        const double fAngle = m_nScriptedMoveArc * s * t / r + m_fScriptedMoveAngle;
        pt.x = c.x + (LONG)(std::cos(fAngle) * r);
        // The minus is there because rows grow downwards, and 3/4 flattens the circle. With radius
        // 100 and angle 0.5 the point lies 87 right of the centre and 35 above it.
        pt.y = c.y - (LONG)(std::sin(fAngle) * r * 3 / 4);
        MoveToPoint(pt);
        // The rows are stretched back so that the facing is taken on a true circle; a quarter turn
        // from the centre then points along the arc. On the centre itself there is no direction to
        // take.
        const SHORT nToCentre = (pt.x == c.x && pt.y == c.y)
                                    ? m_nNewDirection
                                    : GetDirection(POINT{pt.x, (LONG)(((int64_t)pt.y * 4) / 3)},
                                                   POINT{c.x, (LONG)(((int64_t)c.y * 4) / 3)});
        SetTargetDirection((SHORT)((nToCentre + (m_nScriptedMoveArc == 1 ? 4 : 12)) % 16));
    } else {
        const LONG nAlong = (LONG)(r * t / fSteps);
        switch (m_nDirection) {
        // Vertical moves are shortened by 3/4: halfway through a distance of 80 the creature is 40
        // pixels along sideways, but 30 up or down.
        case 0: pt.y = c.y + (LONG)(r * t / fSteps * 3 / 4); break;
        case 4: pt.x = c.x - nAlong; break;
        case 8: pt.y = c.y - (LONG)(r * t / fSteps * 3 / 4); break;
        case 12: pt.x = c.x + nAlong; break;
        default:
            // Scripts can start a straight move in any facing: it ends where it stands.
            m_fScriptedMoveStep = fSteps;
            SetSequence(CGameAnimationType::SEQ_READY);
            return;
        }
        MoveToPoint(pt);
    }
    m_fScriptedMoveStep += 1;
    // The ready sequence begins one step early: of 10 steps, it is set when the counter reaches 9,
    // with the last move still to come.
    if (m_fScriptedMoveStep + 1 >= fSteps)
        SetSequence(CGameAnimationType::SEQ_READY);
}

// Returns TRUE when the footprint at cellNew is free of others. Creatures pushed before a failure
// stay where they were put.
BOOL CGameSprite::BumpCreaturesAside(const POINT& cellOld, const POINT& cellNew)
{
    if (m_typeAI.m_nEnemyAlly > CGAMESPRITE_EA_PUSHES_NOBODY)
        return FALSE;
    if (cellOld.x == cellNew.x && cellOld.y == cellNew.y)
        return TRUE;
    if (m_pArea == nullptr || !m_pArea->m_search.IsLoaded())
        return FALSE;
    CSearchBitmap& search = m_pArea->m_search;
    // The pushed creature tries the cell ahead of the move first and the one behind last.
    BYTE aOrder[8] = {0, 1, 2, 3, 5, 6, 7, 8};
    // A fast step can span more than one cell, so the direction is cut to one cell each way.
    const int dx = std::clamp<int>(cellNew.x - cellOld.x, -1, 1);
    const int dy = std::clamp<int>(cellNew.y - cellOld.y, -1, 1);
    const auto moveTo = [&aOrder](BYTE nCell, int nPlace) {
        for (int i = 0; i < 8; ++i)
            if (aOrder[i] == nCell)
                std::swap(aOrder[i], aOrder[nPlace]);
    };
    // The numbers count a block of 3 by 3 row by row, with 4, the middle, left out. For a move to
    // the right, 5 comes first and 3 last.
    moveTo((BYTE)(3 * dy + dx + 4), 0);
    moveTo((BYTE)(4 - 3 * dy - dx), 7);
    // Bumpable occupants are left out of this cost, so what still blocks here is something no push
    // can move.
    if (search.GetCellCost(cellNew, m_terrainTable, GetPersonalSpace(), nullptr, FALSE) == CSEARCHBITMAP_IMPASSABLE)
        return FALSE;

    const int p = GetPersonalSpace();
    // A personal space of up to 3 checks just the middle cell, 5 checks one ring more, and 7 gives
    // l = 2, where the test below drops the four corners.
    const int l = (p - 2) / 2;
    const SIZE grid = search.GetGridSize();
    std::vector<LONG> aIds;
    BOOL bCollected = FALSE;
    for (int j = -l; j <= l; ++j) {
        for (int i = -l; i <= l; ++i) {
            if (std::abs(i) + std::abs(j) > l + 1)
                continue;
            const POINT cell{cellNew.x + i, cellNew.y + j};
            if (cell.x < 0 || cell.y < 0 || cell.x >= grid.cx || cell.y >= grid.cy)
                continue;
            // Read afresh for each cell, so a creature pushed off an earlier cell is not counted
            // again here.
            const BYTE b = search.GetDynamicByte(cell.x, cell.y);
            if (b >= CGAMESPRITE_SOLID_LAYER)
                return FALSE;
            int k = b / 2;
            if (k == 0)
                continue;
            if (!bCollected) {
                m_pArea->GetObjectsInRange(m_posVertList, WalkCellCentre(cellNew), CAIObjectType::ANYONE,
                                           ((p + 11) / 2) * 16, m_terrainTable, aIds, FALSE, TRUE);
                bCollected = TRUE;
            }
            for (auto it = aIds.begin(); it != aIds.end() && k > 0;) {
                if (*it != m_id && PushAside(*it, cell, cellNew, aOrder)) {
                    it = aIds.erase(it);
                    --k;
                } else {
                    ++it;
                }
            }
            if (k > 0)
                return FALSE;
        }
    }
    return TRUE;
}

// Moves one creature off cellChecked and returns whether it went. The object is held under deny
// from here on, so each way out has to free it.
BOOL CGameSprite::PushAside(LONG nId, const POINT& cellChecked, const POINT& cellNew, const BYTE* pOrder)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    CGameSprite* pOther =
        pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject) : nullptr;
    const POINT cellOther = pOther != nullptr ? CellOfPoint(pOther->m_pos) : POINT{-1, -1};
    // A creature already pushing in this chain is refused, which keeps a chain of pushes from
    // coming back to where it began.
    if (pOther == nullptr || !pOther->m_bBumpable || pOther->m_bInBumpChain ||
        !m_pArea->m_search.SquareCoversPoint(cellOther, pOther->GetPersonalSpace(), &cellChecked, 1)) {
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }
    // Its own mark at the new cell keeps the pushed creature from landing there, and the other's
    // mark is lifted so that it does not block itself. Both are undone below.
    MarkFootprintAt(cellNew, TRUE);
    pOther->MarkFootprintAt(cellOther, FALSE);
    const auto around = [&cellOther](BYTE c) { return POINT{cellOther.x + c % 3 - 1, cellOther.y + c / 3 - 1}; };
    int nFree = -1;
    for (int i = 0; i < 8 && nFree < 0; ++i)
        if (m_pArea->m_search.GetCellCost(around(pOrder[i]), pOther->m_terrainTable, pOther->GetPersonalSpace(),
                                          nullptr, FALSE) != CSEARCHBITMAP_IMPASSABLE)
            nFree = i;
    // Only when no neighbouring cell is free does the pushed creature push in its turn, which
    // makes this call recursive.
    if (nFree < 0) {
        m_bInBumpChain = 1;
        for (int i = 0; i < 8 && nFree < 0; ++i)
            if (pOther->BumpCreaturesAside(cellOther, around(pOrder[i])))
                nFree = i;
        m_bInBumpChain = 0;
    }
    // The mark must be back before the jump, because MoveToPoint carries along only a mark that
    // exists.
    pOther->MarkFootprintAt(cellOther, TRUE);
    if (nFree >= 0) {
        pOther->JumpToPoint(WalkCellCentre(around(pOrder[nFree])));
        // The first cell is kept through repeated bumps, so it still names the place the creature
        // was first pushed from.
        if (!pOther->m_bBumped) {
            pOther->m_bBumped = 1;
            pOther->m_bumpedFromCell = cellOther;
        }
    }
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    MarkFootprintAt(cellNew, FALSE);
    return nFree >= 0;
}

void CGameSprite::MoveToBackList()
{
    // A figure that cannot lie down stays in its list with its footprint; dead, it shows no
    // markers.
    if (m_animation != nullptr && !m_animation->IsCorpseKept()) {
        if (!IsActive())
            CGameMarkerList::RemoveFromAreaList(m_pArea, m_id);
        return;
    }
    if (m_pArea == nullptr) {
        // Without an area the move is counted for later, and opposite moves cancel: a front move
        // waiting is taken back instead of a back move being added.
        if (m_nPendingFrontMoves > 0)
            --m_nPendingFrontMoves;
        else
            ++m_nPendingBackMoves;
        return;
    }
    if (m_listType == LIST_BACK) {
        // Lying in the back list while still marked: the mark gives way to the occupied cell.
        if ((m_derivedStateFlags & CGAMESPRITE_STATE_LYING) != 0) {
            CGameMarkerList::RemoveFromAreaList(m_pArea, m_id);
            MarkSearchMap(FALSE);
            m_pArea->SetCellOccupied(m_pos);
            m_derivedStateFlags &= ~CGAMESPRITE_STATE_LYING;
        }
        return;
    }
    // The old list type and position are what finds the entry, so it is removed before either is
    // overwritten.
    m_pArea->RemoveFromVertList(m_posVertList, m_listType, m_id);
    if (!IsActive()) {
        CGameMarkerList::RemoveFromAreaList(m_pArea, m_id);
        MarkSearchMap(FALSE);
        m_pArea->SetCellOccupied(m_pos);
    }
    m_listType = LIST_BACK;
    m_posVertList = m_pArea->AddToVertList(m_id, LIST_BACK);
}

// Mirrors MoveToBackList: unless the lying flag is set, the markers and the footprint return and
// the occupied cell is cleared.
void CGameSprite::MoveToFrontList()
{
    // A figure that cannot lie down only shows its markers again.
    if (m_animation != nullptr && !m_animation->IsCorpseKept()) {
        if ((m_derivedStateFlags & CGAMESPRITE_STATE_LYING) == 0)
            CGameMarkerList::AddToAreaList(m_pArea, m_id);
        return;
    }
    if (m_pArea == nullptr) {
        if (m_nPendingBackMoves > 0)
            --m_nPendingBackMoves;
        else
            ++m_nPendingFrontMoves;
        return;
    }
    if (m_listType != LIST_BACK)
        return;
    m_pArea->RemoveFromVertList(m_posVertList, LIST_BACK, m_id);
    if ((m_derivedStateFlags & CGAMESPRITE_STATE_LYING) == 0) {
        CGameMarkerList::AddToAreaList(m_pArea, m_id);
        MarkSearchMap(TRUE);
        m_pArea->ClearCellOccupied(m_pos);
    }
    m_listType = LIST_FRONT;
    m_posVertList = m_pArea->AddToVertList(m_id, LIST_FRONT);
}
