// Bringing a creature to a place: to an object, to a point, or to its place in a formation.
// Each routine runs once per action step and only decides whether the creature has arrived
// and whether a new path search is due; the walk itself is the creature's own per-tick
// movement. A chaser asks for a path at most once in 8 steps, so that many creatures
// following moving targets do not flood the search thread.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The action numbers below are compared with m_curAction.m_nActionId or stored in new actions, so
// they must stay in step with the numbers the actions carry. They let one routine serve several
// actions that differ only in when they end and whether they can be interrupted.
constexpr SHORT APPROACH_STAY_NEAR = 180;
constexpr SHORT APPROACH_WALK_UNINTERRUPTIBLE = 208;
constexpr SHORT APPROACH_NOTICE = 263;
constexpr SHORT APPROACH_ATTACK_ONCE = 105;
constexpr SHORT APPROACH_WALK = 23;
constexpr SHORT APPROACH_WALK_FORMATION = 90;
constexpr SHORT APPROACH_WALK_FIXED = 207;
constexpr SHORT APPROACH_WALK_THEN_JUMP = 261;
constexpr SHORT APPROACH_JUMP = 48;
constexpr SHORT APPROACH_WAIT = 83;
constexpr SHORT APPROACH_NOTICE_TRIGGER = 0x401C;
// Counted in m_nParam2 of the walk action itself, so the count survives when one walk is replaced
// by the next.
constexpr int APPROACH_MAX_RETRIES = 4;
constexpr int APPROACH_REPATH_EVERY = 8;
constexpr BYTE APPROACH_IMPASSABLE = 255;
constexpr BYTE APPROACH_LIST_TOP = 2;

// A search cell is 16 units wide and 12 high, and division drops the remainder: (100, 50) lies in
// cell (6, 4).
POINT ApproachCellOf(const POINT& pt)
{
    return POINT{pt.x / 16, pt.y / 12};
}

BOOL ApproachSameCell(const POINT& a, const POINT& b)
{
    const POINT ca = ApproachCellOf(a), cb = ApproachCellOf(b);
    return ca.x == cb.x && ca.y == cb.y;
}

// The argument is widened to 64 bits before multiplying. A difference of 50000 squares to
// 2500000000, which a signed 32-bit value cannot hold.
int64_t ApproachSquare(int64_t n)
{
    return n * n;
}

} // namespace

// Builds one search request and hands it over. With nGoalId other than -1 the goal is that object
// and pt is not used; with -1 the goal is pt. It does not touch m_ptLastPathRequest or
// m_bPathRequested, so each caller must keep its own record of what it asked for. FALSE means
// nothing was submitted.
BOOL CGameSprite::RequestPathTo(const POINT& pt, LONG nGoalId, BOOL bAlternateTerrain, BYTE nKind)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pArea == nullptr)
        return FALSE;
    CSearchRequest* pRequest = new (std::nothrow) CSearchRequest;
    if (pRequest == nullptr)
        return FALSE;
    const BOOL bTop = m_animation != nullptr && m_animation->GetListType() == APPROACH_LIST_TOP;
    pRequest->m_pSearchBitmap = &m_pArea->m_search;
    // The flight table is used only when the caller allows it and the creature's animation is in
    // the top list; otherwise the ordinary table applies. The copy is sized by the request's
    // array, so both source tables must be at least that large.
    memcpy(pRequest->m_terrainTable, bAlternateTerrain && bTop ? m_flightTerrainTable : m_terrainTable,
           sizeof(pRequest->m_terrainTable));
    pRequest->m_checkRequester = bTop ? 0 : 1;
    pRequest->m_personalSpace = GetPersonalSpace();
    pRequest->m_requesterId = m_id;
    pRequest->m_allegiance = GetAIType().m_nEnemyAlly;
    pRequest->m_requestKind = nKind;
    if (nKind == 2)
        pRequest->m_startPoint = ApproachCellOf(m_pos);
    BOOL bOk = nGoalId != -1 ? pRequest->SetGoalIds(&nGoalId, 1) : pRequest->SetGoalPoints(&pt, 1);
    CPartyGroup* pGroup = pGame->GetGroup();
    // A party member passes the ids of the whole party along with the request. The number is
    // clamped before the cast to BYTE, so a longer list is cut rather than wrapped.
    if (bOk && pGroup != nullptr && pGroup->InGroup(m_id)) {
        const std::vector<LONG> aIds = pGroup->GetMemberIds();
        const BYTE nIds = (BYTE)std::min<size_t>(aIds.size(), CSEARCHREQUEST_MAX_PASS_IDS);
        bOk = pRequest->SetPassIds(aIds.data(), nIds);
    }
    // Until it is submitted the request belongs to this routine, so a refused goal or id list must
    // free it here. After SubmitSearchRequest it must not be touched.
    if (!bOk) {
        delete pRequest;
        return FALSE;
    }
    m_nLastPathRequestKind = nKind;
    SubmitSearchRequest(pRequest, FALSE, FALSE);
    return TRUE;
}

// Runs its tests in a fixed order: cases that end the action at once, then arrival by distance,
// then whether the present path still serves, and last the throttled new search. A missing target
// fails the action, while a target that is in no area completes it.
SHORT CGameSprite::MoveToObjectForAction(CGameObject* pTarget)
{
    if (m_derivedStats.m_aStats71[0] == 2) { // statistic 71, the move restriction
        DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    if (pTarget->m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    const SHORT nAction = m_curAction.m_nActionId;
    const int64_t nDistance2 = ApproachSquare(pTarget->m_pos.x - m_pos.x) + ApproachSquare(pTarget->m_pos.y - m_pos.y);
    // Noticing needs no walk to the target: it is enough to be in the same area, in line of sight
    // and within half the visual range. A range of 400 gives 200, compared in position units and
    // not in cells.
    if (nAction == APPROACH_NOTICE && nDistance2 <= ApproachSquare(((SHORT)GetVisualRange()) >> 1) &&
        pTarget->m_pArea == m_pArea && m_pArea != nullptr &&
        m_pArea->CheckLineOfSight(m_pos, pTarget->m_pos, GetVisibleTerrainTable(), FALSE)) {
        const CAIObjectType& seen = pTarget->GetAIType();
        CAIObjectType& remembered = m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(APPROACH_NOTICE_TRIGGER)];
        if (remembered == seen)
            return ACTION_STATUS_COMPLETED;
        COrvGame* pGame = Game();
        if (pGame != nullptr && pGame->GetPartySlot(pTarget->GetId()) != -1)
            m_nNoticeCountdown = 32;
        // The slot is written at once, besides the queued message, so a later notice of the same
        // target finds it equal above and ends without queueing another.
        remembered = seen;
        QueueMessageOrDrop(new CMessageSetLastTriggerObject(seen, APPROACH_NOTICE_TRIGGER, m_id, m_id));
        return ACTION_STATUS_COMPLETED;
    }
    const POINT cellMe = ApproachCellOf(m_pos), cellThem = ApproachCellOf(pTarget->m_pos);
    // The single attack gives up before any search when the target's cell cannot be entered.
    if (nAction == APPROACH_ATTACK_ONCE && m_pArea != nullptr &&
        m_pArea->m_search.GetCost(cellThem, m_terrainTable, nullptr, FALSE) == APPROACH_IMPASSABLE)
        return ACTION_STATUS_FAILED;
    // Distance is the larger of the column and row differences, so a diagonal step counts as one:
    // 3 columns and 2 rows apart gives 3.
    const int64_t d = std::max(std::abs(cellMe.x - cellThem.x), std::abs(cellMe.y - cellThem.y));
    const BYTE p = GetPersonalSpace();
    BYTE w = p;
    if (pTarget->GetObjectType() == TYPE_SPRITE) {
        const BYTE q = static_cast<CGameSprite*>(pTarget)->GetPersonalSpace();
        w = (BYTE)(((q - 1) >> 1) + ((p - 1) >> 1) - 1);
    }
    const SHORT nWalking = nAction == APPROACH_WALK_UNINTERRUPTIBLE ? ACTION_STATUS_RUNNING : ACTION_STATUS_PREEMPTIBLE;
    // Staying near uses a wider ring than arrival. For a target that is no sprite and a personal
    // space of 3, it is content within 7 cells, where other actions must come within 4. It answers
    // PREEMPTIBLE rather than COMPLETED, so the action goes on and follows the target when it
    // moves off.
    if (nAction == APPROACH_STAY_NEAR && ApproachSquare(d) <= ApproachSquare(w + 4)) {
        if (m_pPath != nullptr)
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
        return ACTION_STATUS_PREEMPTIBLE;
    }
    if (ApproachSquare(d) <= ApproachSquare(w + 1))
        return nAction == APPROACH_STAY_NEAR ? ACTION_STATUS_PREEMPTIBLE : ACTION_STATUS_COMPLETED;
    // Keeps the present path or pending search while the target remains in the cell last asked
    // for. Comparing cells rather than exact positions spares a new search for small movements.
    if (ApproachSameCell(pTarget->m_pos, m_ptLastPathRequest) && m_bPathRequested &&
        (m_pPath != nullptr || m_currentSearchRequest != nullptr))
        return nWalking;
    m_bPathRequested = FALSE;
    // Only steps that need a new path are counted. After a request at count 0, the counts 1 to 7
    // pass without a search, and the step that finds 8 asks again.
    if (m_nRepathSteps % APPROACH_REPATH_EVERY != 0) {
        ++m_nRepathSteps;
        return nWalking;
    }
    m_ptLastPathRequest = pTarget->m_pos;
    if (!RequestPathTo(pTarget->m_pos, pTarget->GetId(), FALSE, 0))
        return ACTION_STATUS_FAILED;
    m_bPathRequested = TRUE;
    ++m_nRepathSteps;
    return nWalking;
}

// The destination comes from m_curAction, not from the parameter. The action is held by reference,
// so changes to its parameters last into the next step.
SHORT CGameSprite::MoveToPoint(CGameObject*)
{
    CScriptAction& action = m_curAction;
    if (action.m_nActionId == APPROACH_WALK_THEN_JUMP) {
        // m_nParam1 counts down the steps left for walking. Starting at 3, two calls walk and the
        // third jumps to the target.
        if (action.m_nParam1 < 2) {
            action.m_nActionId = APPROACH_JUMP;
            JumpToPoint(action.m_ptTarget);
            return ACTION_STATUS_COMPLETED;
        }
        --action.m_nParam1;
    }
    if (m_derivedStats.m_aStats71[0] == 2) {
        DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    POINT pt = action.m_ptTarget;
    const POINT saved{(LONG)m_baseStats.U16(CCreatureFileBaseStats::START_X),
                      (LONG)m_baseStats.U16(CCreatureFileBaseStats::START_Y)};
    // Each axis is resolved by itself: -1 stands for the remembered point and -2 for the saved
    // start point. This must come before the range check, which refuses negative coordinates.
    if (pt.x == -1)
        pt.x = m_rememberedPoint.x;
    else if (pt.x == -2)
        pt.x = saved.x;
    if (pt.y == -1)
        pt.y = m_rememberedPoint.y;
    else if (pt.y == -2)
        pt.y = saved.y;
    if (ApproachSameCell(pt, m_pos))
        return ACTION_STATUS_COMPLETED;
    if (m_pArea == nullptr || pt.x < 0 || pt.y < 0 || pt.x >= m_pArea->m_nWidth || pt.y >= m_pArea->m_nHeight)
        return ACTION_STATUS_FAILED;
    // The first step of the action, or any step with a path or search in hand, stays in this
    // branch. Past it, the walk has ended away from the goal.
    if (m_pPath != nullptr || m_currentSearchRequest != nullptr || m_actionTicks < 1) {
        if (pt.x != m_ptLastPathRequest.x || pt.y != m_ptLastPathRequest.y) {
            m_ptLastPathRequest = pt;
            if (!RequestPathTo(pt, -1, TRUE, action.m_nParam1 == -2 ? 2 : 0))
                return ACTION_STATUS_FAILED;
        }
        return action.m_nActionId == APPROACH_WALK_FIXED ? ACTION_STATUS_RUNNING : ACTION_STATUS_PREEMPTIBLE;
    }
    // A walk with -2 here was searched with kind 2 and gets no retry.
    if (action.m_nParam1 == -2)
        return ACTION_STATUS_FAILED;
    // The walk ended short: a bounded retry after a short random wait.
    ++action.m_nParam2;
    // Starting from 0, four short walks are retried and the fifth fails the action.
    if (action.m_nParam2 > APPROACH_MAX_RETRIES)
        return ACTION_STATUS_FAILED;
    if (m_pArea->m_search.GetCost(ApproachCellOf(pt), m_terrainTable, nullptr, FALSE) == APPROACH_IMPASSABLE)
        return ACTION_STATUS_FAILED;
    m_ptLastPathRequest = pt;
    CScriptAction walk;
    // Only the formation walk keeps its number. Other walks are retried as the plain one, which
    // answers PREEMPTIBLE.
    walk.m_nActionId = action.m_nActionId == APPROACH_WALK_FORMATION ? APPROACH_WALK_FORMATION : APPROACH_WALK;
    // The unresolved target is copied, so a -1 or -2 is looked up afresh when the retry runs.
    walk.m_ptTarget = action.m_ptTarget;
    walk.m_nParam1 = action.m_nParam1;
    walk.m_nParam2 = action.m_nParam2;
    CScriptAction wait;
    wait.m_nActionId = APPROACH_WAIT;
    // Gives 1 to 8.
    wait.m_nParam1 = CrtRand() % 8 + 1;
    wait.m_ptTarget = POINT{-1, -1};
    // The walk goes in first and the wait second, so that the wait comes ahead of it. COMPLETED
    // here ends only the present action; the creature has not arrived.
    InsertAction(walk);
    InsertAction(wait);
    return ACTION_STATUS_COMPLETED;
}

// nRange is in cells, and zero or less demands the very cell. Distance is a straight line here:
// with a range of 5, 3 columns and 4 rows away is near enough (25 against 25), but 4 and 4 is not
// (32).
SHORT CGameSprite::MoveToPointForAction(const POINT& pt, LONG nRange)
{
    const POINT cellMe = ApproachCellOf(m_pos), cellPt = ApproachCellOf(pt);
    if (nRange <= 0) {
        if (cellMe.x == cellPt.x && cellMe.y == cellPt.y)
            return ACTION_STATUS_COMPLETED;
    } else if (ApproachSquare(cellMe.x - cellPt.x) + ApproachSquare(cellMe.y - cellPt.y) <= ApproachSquare(nRange)) {
        return ACTION_STATUS_COMPLETED;
    }
    if (m_pArea == nullptr || pt.x < 0 || pt.y < 0 || pt.x >= m_pArea->m_nWidth || pt.y >= m_pArea->m_nHeight)
        return ACTION_STATUS_FAILED;
    // Only an action whose m_nParam1 is -2 can reach the failure at the end, once its first step
    // is past and neither path nor search remains.
    if (m_pPath != nullptr || m_currentSearchRequest != nullptr || m_actionTicks < 1 || m_curAction.m_nParam1 != -2) {
        if (pt.x == m_ptLastPathRequest.x && pt.y == m_ptLastPathRequest.y)
            return ACTION_STATUS_PREEMPTIBLE;
        m_ptLastPathRequest = pt;
        if (!RequestPathTo(pt, -1, TRUE, m_curAction.m_nParam1 == -2 ? 2 : 0))
            return ACTION_STATUS_FAILED;
        return ACTION_STATUS_PREEMPTIBLE;
    }
    return ACTION_STATUS_FAILED;
}

// Has no completed state: standing in place answers PREEMPTIBLE, so the creature takes up its
// place again whenever the leader moves. The action ends from here only by failing.
SHORT CGameSprite::FollowInFormation(CGameObject* pTarget)
{
    if (pTarget == nullptr || pTarget->GetObjectType() != TYPE_SPRITE)
        return ACTION_STATUS_FAILED;
    if (m_derivedStats.m_aStats71[0] == 2) {
        DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        return ACTION_STATUS_FAILED;
    }
    CGameSprite* pLeader = static_cast<CGameSprite*>(pTarget);
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    // Turns the 16 directions into degrees, half a turn round: direction 0 gives 180, 4 gives 270
    // and 12 gives 90. Fractions are dropped, so direction 1 gives 202.
    const WORD nAngle = (WORD)((((pLeader->m_nDirection + 8) * 360) / 16) % 360);
    const std::vector<POINT> aOffsets =
        pGame->GetGroup()->GetFormationPoints((WORD)(m_curAction.m_nParam1 & 0xFF), nAngle, TRUE);
    if (aOffsets.empty()) {
        // The formation comes from a script: one without a table fails the action.
        CString sLine;
        sLine.Format("Formation %d has no points: %s cannot follow", (int)(m_curAction.m_nParam1 & 0xFF),
                     GetScriptNameText().GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return ACTION_STATUS_FAILED;
    }
    // The slot must name one of the offsets the formation gave, whatever the group's size.
    size_t nSlot = (size_t)(m_curAction.m_nParam2 & 0xFF);
    if (nSlot >= aOffsets.size())
        nSlot = 0;
    const POINT cellLeader = ApproachCellOf(pLeader->m_pos);
    // Offsets are in thousandths of a cell and are cut to whole cells; adding 8 and 6 picks the
    // middle of the cell. A leader in cell (10, 10) with offset (2500, -1000) gives cell (12, 9),
    // or point (200, 114).
    const POINT place{(cellLeader.x + aOffsets[nSlot].x / 1000) * 16 + 8, (cellLeader.y + aOffsets[nSlot].y / 1000) * 12 + 6};
    if (ApproachSameCell(place, m_pos))
        return ACTION_STATUS_PREEMPTIBLE;
    if (ApproachSameCell(place, m_ptLastPathRequest) && m_bPathRequested &&
        (m_pPath != nullptr || m_currentSearchRequest != nullptr))
        return ACTION_STATUS_PREEMPTIBLE;
    m_bPathRequested = FALSE;
    // The same throttle as for chasing an object, on the same counter.
    if (m_nRepathSteps % APPROACH_REPATH_EVERY == 0) {
        m_ptLastPathRequest = place;
        if (!RequestPathTo(place, -1, FALSE, 0))
            return ACTION_STATUS_FAILED;
        m_bPathRequested = TRUE;
    }
    ++m_nRepathSteps;
    return ACTION_STATUS_PREEMPTIBLE;
}
