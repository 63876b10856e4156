// Putting a creature down, turning it, running it away or after a leader, walking a leader's
// path to a point short of its end, and the actions that only play animation sequences. Sequences go through the attack-sequence message the
// creature queues for itself, so that every machine shows the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "platform/Random.h"

namespace {

constexpr SHORT MOVING_FLEE_QUIET = 184;  // flees without giving way to queued actions
// Compared with dx * dx + dy * dy in cells, so it means a distance of 8 cells.
constexpr LONG MOVING_FLEE_NEAR = 64;     // squared cells: close enough to run straight away
constexpr int MOVING_STAT_EXACT_PLACE = 75;
constexpr SHORT MOVING_PHASE_ROUND_END = 15;
constexpr SHORT MOVING_ACTION_MOVE = 90;
// A bit in m_actionFlags that tells the later steps of MoveWithinRangeOfPoint that the pending
// path has become the creature's own.
constexpr DWORD MOVING_PATH_TAKEN = 0x10000000;
constexpr int64_t MOVING_FOLLOW_REACH = 0x40000; // squared pixels: 512
// Must match the grid with which path entries are numbered, or MovingPathCentre turns them into
// wrong places.
constexpr LONG MOVING_GRID_SIDE = 320;

POINT MovingCell(const POINT& pt)
{
    // A cell is 16 by 12 pixels and the division drops the rest: (100, 100) lies in cell (6, 8).
    return POINT{pt.x / 16, pt.y / 12};
}

int64_t MovingDistance2(const POINT& a, const POINT& b)
{
    // The squares are taken in 64 bits so that long distances do not overflow. No root is drawn,
    // so limits must be squared too.
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The centre of a path entry's cell (numbered from the grid's bottom row).
POINT MovingPathCentre(LONG nCell)
{
    const LONG nGrid = MOVING_GRID_SIDE;
    // Entry 325 is column 5 in the second row from the bottom: x is 5 * 16 + 8 = 88 and y is (319
    // - 1) * 12 + 6 = 3822.
    return POINT{(nCell % nGrid) * 16 + 8, (nGrid - 1 - nCell / nGrid) * 12 + 6};
}

} // namespace

SHORT CGameSprite::JumpToPoint(LONG x, LONG y, BOOL bTellPeers)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    // Effects and peers name the point: one off the area, on either side, is its corner.
    if (x < 0 || x >= m_pArea->m_nWidth)
        x = 0;
    // Each axis is corrected alone, and past the far edge it also becomes 0: (-5, 300) turns into
    // (0, 300).
    if (y < 0 || y >= m_pArea->m_nHeight)
        y = 0;
    if (m_pPath != nullptr)
        QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
    // The creature's own mark is lifted before the search for an open square, or it could stand in
    // its own way. It is set again only after m_pos has changed, so that the new place is marked.
    const BOOL bMarked = m_bFootprintMarked != 0;
    if (bMarked)
        MarkSearchMap(FALSE);
    const POINT cellWanted = MovingCell(POINT{x, y});
    POINT cell = cellWanted;
    // With this stat set the wanted cell is taken as it is, occupied or not.
    if (m_derivedStats.GetStat(MOVING_STAT_EXACT_PLACE) == 0) {
        const WORD nAnimation = m_animation != nullptr ? m_animation->m_id : 0;
        // True for animation ids 0x4400 to 0x4FFF. A creature without an animation has 0 here and
        // uses the ordinary terrain table.
        const BOOL bSightTable = (nAnimation & 0xF000) == 0x4000 && nAnimation >= 0x4400;
        cell = m_pArea->m_search.GetNearestOpenSquare(cellWanted, bSightTable ? GetVisibleTerrainTable() : GetTerrainTable(),
                                                      GetPersonalSpace(), -1);
    }
    // If the wanted cell was open the exact pixel is kept, otherwise the creature lands on the
    // corner of the cell found. A jump to (100, 100) that is moved to cell (7, 8) ends at (112,
    // 96).
    const POINT pt = cell.x == cellWanted.x && cell.y == cellWanted.y ? POINT{x, y} : POINT{cell.x * 16, cell.y * 12};
    // The three positions change together; a stale one would still describe the place the creature
    // has left.
    m_pos = pt;
    m_posExact = ExactOf(pt);
    m_lastPosition = pt;
    if (bMarked)
        MarkSearchMap(TRUE);
    // A party member sees from where it landed; its moving sound goes with it.
    UpdateViewerPosition();
    UpdateMoveSound(m_nSequence);
    // Queued last, when the position, the footprint and the view are settled.
    if (bTellPeers && IsLocallyControlled())
        QueueMessageOrDrop(new CMessageChangeArea(this, m_id, m_id));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::FaceDirection(CGameObject*)
{
    // Keeps the direction within 0 to 15: a parameter of 18 gives 2.
    SetTargetDirection((SHORT)(m_curAction.m_nParam1 & 15));
    if (m_pArea != nullptr && IsLocallyControlled())
        QueueMessageOrDrop(new CMessageChangeArea(this, m_id, m_id));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::FaceObject(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    SetTargetDirection(GetDirectionToPoint(pTarget->m_pos));
    if (m_pArea != nullptr && IsLocallyControlled())
        QueueMessageOrDrop(new CMessageChangeArea(this, m_id, m_id));
    return ACTION_STATUS_COMPLETED;
}

// Follows the phase of the attack round without moving the clock. While the round tick is 0 a new
// speed offset is drawn, and 5 plus 0 to 5 minus 3 gives 2 to 7, inside the clamp's limits.
SHORT CGameSprite::PlayAttackSequences(CGameObject*)
{
    // The round clock is the per-tick AI's: this only reads it.
    if (m_nAttackRoundTick == 0)
        m_nAttackSpeedOffset = (SHORT)std::clamp(5 + CrtRand() % 6 - 3, 0, 10);
    const LONG nAttacks = m_derivedStats.GetStat(8);
    // No attacks or no animation counts as phase 0, so such a creature idles and can be
    // interrupted.
    const SHORT nPhase = nAttacks > 0 && m_animation != nullptr
                             ? m_animation->GetAttackFrameCode(nAttacks, m_nAttackSpeedOffset, m_nAttackRoundTick)
                             : 0;
    switch (nPhase) {
    case 0:
        // The comparison keeps the same sequence from being queued again on each tick.
        if (m_nSequence != GetIdleSequence())
            QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)GetIdleSequence(), m_id, m_id));
        return ACTION_STATUS_PREEMPTIBLE;
    case 6:
    case 7:
    case 9:
        if (m_nSequence != CGameAnimationType::SEQ_ATTACK)
            QueueMessageOrDrop(new CMessageSetAttackSequence(CGameAnimationType::SEQ_ATTACK, m_id, m_id));
        return ACTION_STATUS_RUNNING;
    case MOVING_PHASE_ROUND_END:
        return ACTION_STATUS_COMPLETED;
    // The phases between leave the current sequence running and do not let the action be
    // interrupted.
    default:
        return ACTION_STATUS_RUNNING;
    }
}

SHORT CGameSprite::PlaySequenceUntilEnd(CGameObject*)
{
    // Tested before the first step only: a creature already at 0 hit points does not start, but
    // one that drops to 0 while the sequence plays still finishes it.
    if (m_nSequenceSteps == 0 && m_nHitPoints == 0) {
        m_bSequenceDone = FALSE;
        return ACTION_STATUS_COMPLETED;
    }
    if (m_nSequence != CGameAnimationType::SEQ_DAMAGE)
        QueueMessageOrDrop(new CMessageSetAttackSequence(CGameAnimationType::SEQ_DAMAGE, m_id, m_id));
    ++m_nSequenceSteps;
    if (m_bSequenceDone) {
        // Cleared on the way out, or the next action of this kind would end at its first step.
        m_bSequenceDone = FALSE;
        m_nSequenceSteps = 0;
        QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)GetIdleSequence(), m_id, m_id));
        return ACTION_STATUS_COMPLETED;
    }
    return ACTION_STATUS_RUNNING;
}

SHORT CGameSprite::PlaySequenceForSteps(CGameObject*)
{
    // A creature already twitching is not sent back to the dying sequence.
    if (m_nSequence != CGameAnimationType::SEQ_DIE && m_nSequence != CGameAnimationType::SEQ_TWITCH)
        QueueMessageOrDrop(new CMessageSetAttackSequence(CGameAnimationType::SEQ_DIE, m_id, m_id));
    if (m_actionTicks == 0)
        PlaySoundSetString(7, TRUE, TRUE, FALSE);
    // The action's own parameter is the counter: 3 gives three running steps and completes on the
    // fourth call. Zero or less completes at once.
    if (m_curAction.m_nParam1 > 0) {
        --m_curAction.m_nParam1;
        return ACTION_STATUS_RUNNING;
    }
    QueueMessageOrDrop(new CMessageSetAttackSequence(CGameAnimationType::SEQ_AWAKE, m_id, m_id));
    return ACTION_STATUS_COMPLETED;
}

// The action id decides whether queued actions may interrupt the flight; the flight itself is the
// one RunAwayFrom uses.
SHORT CGameSprite::FleeFromObject(CGameObject* pTarget)
{
    const SHORT nRunning = m_curAction.m_nActionId == MOVING_FLEE_QUIET ? ACTION_STATUS_RUNNING
                                                                       : ACTION_STATUS_PREEMPTIBLE;
    return Flee(pTarget, nRunning, FALSE);
}

SHORT CGameSprite::RunAwayFrom(CGameObject* pTarget)
{
    return Flee(pTarget, ACTION_STATUS_PREEMPTIBLE, TRUE);
}

SHORT CGameSprite::Flee(CGameObject* pTarget, SHORT nRunning, BOOL bRunningAway)
{
    if (pTarget == nullptr || m_pArea == nullptr || pTarget->GetArea() != m_pArea)
        return ACTION_STATUS_FAILED;
    // Counted before the test, so a parameter of 3 gives three steps of flight and ends on the
    // fourth. The counter then returns to 0, so that the next flight gets its full length.
    ++m_nFleeSteps;
    if (m_curAction.m_nParam1 < m_nFleeSteps) {
        m_nFleeSteps = 0;
        if (m_nSequence != CGameAnimationType::SEQ_READY) {
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
            SetIdleSequence();
        }
        return ACTION_STATUS_COMPLETED;
    }
    // TRUE means that a place to run to was chosen in this step. In all other cases, also while an
    // earlier walk is still going on, the creature may strike at what is in reach.
    if (FleeWalkAway(*pTarget))
        return nRunning;
    StrikeNearestInReach(bRunningAway);
    return nRunning;
}

BOOL CGameSprite::FleeWalkAway(CGameObject& target)
{
    const LONG nWidth = m_pArea->m_nWidth;
    const LONG nHeight = m_pArea->m_nHeight;
    // The inner max keeps the upper bound from falling below 0 in an area without size, since
    // std::clamp needs its bounds in order.
    auto clampToArea = [&](POINT pt) {
        return POINT{std::clamp<LONG>(pt.x, 0, std::max<LONG>(0, nWidth - 1)),
                     std::clamp<LONG>(pt.y, 0, std::max<LONG>(0, nHeight - 1))};
    };
    const POINT own = MovingCell(m_pos);
    const POINT them = MovingCell(target.m_pos);
    const LONG dx = own.x - them.x;
    const LONG dy = own.y - them.y;
    // Eight cells along one axis is still near (64), while six cells along both is not (72).
    if (dx * dx + dy * dy <= MOVING_FLEE_NEAR) {
        // Asks for a new path at steps 1, 16, 31 and so on, not at each step. The goal is the
        // target's position mirrored through the creature's own: from (500, 400) with the target
        // at (450, 400) it is (550, 400).
        if (m_nFleeSteps % 15 == 1)
            SearchPathTo(clampToArea(POINT{2 * m_pos.x - target.m_pos.x, 2 * m_pos.y - target.m_pos.y}), FALSE);
        return FALSE; // close by, it may still strike
    }
    // One walk at a time: the present path or a pending search is left to finish before a new
    // place is drawn.
    if (m_pPath != nullptr || m_currentSearchRequest != nullptr)
        return FALSE;
    // Away from the target on each axis.
    const LONG sx = m_pos.x >= target.m_pos.x ? 1 : -1;
    // Equal coordinates count as positive, so the sign is never 0 and the offsets below always
    // have an effect.
    const LONG sy = m_pos.y >= target.m_pos.y ? 1 : -1;
    // One table for all 480 tries.
    const BYTE* pTerrainTable = GetTerrainTable();
    // Accepts a point in clear line of sight and asks for a path to it. If clamping brings the
    // point back to where the creature stands, no path is requested but the try still counts as
    // successful.
    auto tryPoint = [&](POINT pt) {
        pt = clampToArea(pt);
        if (!m_pArea->CheckLineOfSight(m_pos, pt, pTerrainTable, FALSE))
            return false;
        if (pt.x != m_pos.x || pt.y != m_pos.y)
            SearchPathTo(pt, FALSE);
        return true;
    };
    // The best direction first: away on both axes, by 16 to 215 pixels across and 12 to 211 down.
    for (int i = 0; i < 120; ++i) {
        const LONG ox = CrtRand() % 200 + 16;
        const LONG oy = CrtRand() % 200 + 12;
        if (tryPoint(POINT{m_pos.x + sx * ox, m_pos.y + sy * oy}))
            return TRUE;
    }
    // Then sideways: away on one axis, chosen at random, and towards the target on the other.
    for (int i = 0; i < 240; ++i) {
        const LONG ox = CrtRand() % 200 + 16;
        const LONG oy = CrtRand() % 200 + 12;
        const bool bAwayInX = (CrtRand() & 1) != 0;
        const POINT pt = bAwayInX ? POINT{m_pos.x + sx * ox, m_pos.y - sy * oy} : POINT{m_pos.x - sx * ox, m_pos.y + sy * oy};
        if (tryPoint(pt))
            return TRUE;
    }
    // As a last resort towards the target on both axes, which may bring the creature out on its
    // far side.
    for (int i = 0; i < 120; ++i) {
        const LONG ox = CrtRand() % 200 + 16;
        const LONG oy = CrtRand() % 200 + 12;
        if (tryPoint(POINT{m_pos.x - sx * ox, m_pos.y - sy * oy}))
            return TRUE;
    }
    return FALSE;
}

// Does not complete by itself: apart from failure it answers preemptible, so following goes on
// until another action takes over.
SHORT CGameSprite::FollowAtOffset(CGameObject* pTarget)
{
    if (pTarget == nullptr || pTarget->GetObjectType() != TYPE_SPRITE)
        return ACTION_STATUS_FAILED;
    CGameSprite* pLeader = static_cast<CGameSprite*>(pTarget);
    // Aims at where the leader is going, and at where it stands when its walk target is -1, -1.
    POINT goal = pLeader->m_ptWalkTarget.x == -1 && pLeader->m_ptWalkTarget.y == -1 ? pLeader->m_pos
                                                                                     : pLeader->m_ptWalkTarget;
    // The action's target point holds an offset in cells: (2, -1) moves the goal by 32 and -12
    // pixels.
    goal.x += m_curAction.m_ptTarget.x * 16;
    goal.y += m_curAction.m_ptTarget.y * 12;
    // The path to this very goal has already been requested, so there is nothing to do until the
    // leader's goal changes.
    if (goal.x == m_ptWalkTarget.x && goal.y == m_ptWalkTarget.y && m_bFollowPathRequested) {
        m_nFollowSteps = 0;
        return ACTION_STATUS_PREEMPTIBLE;
    }
    const POINT own = MovingCell(m_pos);
    const POINT want = MovingCell(goal);
    const LONG nDistance = std::max(std::abs(own.x - want.x), std::abs(own.y - want.y));
    // Close enough when the two bodies nearly touch: personal spaces of 3 and 5 allow 1 + 2 + 1 =
    // 4 cells, measured along the longer axis.
    if (nDistance <= (GetPersonalSpace() - 1) / 2 + (pLeader->GetPersonalSpace() - 1) / 2 + 1) {
        m_nFollowSteps = 0;
        m_bFollowPathRequested = FALSE;
        return ACTION_STATUS_PREEMPTIBLE;
    }
    m_ptWalkTarget = goal;
    m_bFollowPathRequested = FALSE;
    // A leader that keeps changing its goal would otherwise cause a search at each step. The count
    // starts at 0, so the first step searches at once and the next search comes eight steps later.
    if (m_nFollowSteps % 8 == 0) {
        SearchPathTo(goal, FALSE);
        m_ptWalkTarget = goal;
        m_bFollowPathRequested = TRUE;
    }
    ++m_nFollowSteps;
    return ACTION_STATUS_PREEMPTIBLE;
}

// Works over several ticks: the first trims the leader's path, the next ones walk to its start,
// then the path is installed and followed to the stop. Wherever this does not work out, an
// ordinary move to the stop replaces it.
SHORT CGameSprite::MoveWithinRangeOfPoint(CGameObject*)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_FAILED;
    CScriptAction& action = m_curAction;
    // The inserted move takes over the rest of the way, so this action reports itself completed.
    auto walkInstead = [&](const POINT& pt, LONG nSecond) {
        InsertAction(CScriptAction(MOVING_ACTION_MOVE, pt, 0, nSecond));
        return ACTION_STATUS_COMPLETED;
    };
    const BOOL bFirst = m_actionTicks == 0;
    if (bFirst) {
        // Cleared on the first tick, since a bit left by an earlier action would skip taking the
        // path.
        m_actionFlags &= ~MOVING_PATH_TAKEN;
        if (m_aPendingPaths.empty() || m_aPendingPaths.front().empty())
            return ACTION_STATUS_FAILED;
        // The leader's path, cut so that this follower stops its place in the line short.
        std::vector<DWORD>& copy = m_aPendingPaths.front();
        // The counts run beside the paths, and their front entries belong together. Wherever a
        // path is removed its count must go too, or later paths would be paired with wrong
        // lengths.
        const WORD nCount = m_aPendingPathCounts.empty() ? (WORD)copy.size() : m_aPendingPathCounts.front();
        WORD nPath = (WORD)std::min<size_t>(std::min<size_t>(nCount, copy.size()), 0xFFFF);
        std::vector<LONG> aPath(copy.begin(), copy.begin() + nPath);
        BYTE bTooShort = 0;
        // Shortens nPath and may set bTooShort, so both must be read only after this call.
        const POINT stop = TrimPathEnd(aPath.data(), nPath, (SHORT)action.m_nParam1, bTooShort);
        action.m_ptTarget = stop;
        // The path starts where the leader stood: the follower walks there first.
        const POINT start = aPath.empty() ? m_pos : MovingPathCentre(aPath[0]);
        // Later ticks need the start again, and the action's parameters are what lasts until then.
        action.m_nParam2 = start.x;
        action.m_nParam3 = start.y;
        copy.assign(aPath.begin(), aPath.begin() + nPath);
        if (!m_aPendingPathCounts.empty())
            m_aPendingPathCounts.front() = nPath;
        // The leader's path is not worth taking if its start is more than 512 pixels away, if the
        // stop is nearer than the start, or if trimming left too little. With the start 300 pixels
        // off and the stop 200, the follower goes directly.
        if (MovingDistance2(m_pos, start) > MOVING_FOLLOW_REACH ||
            MovingDistance2(m_pos, stop) < MovingDistance2(m_pos, start) || bTooShort) {
            m_aPendingPaths.erase(m_aPendingPaths.begin());
            if (!m_aPendingPathCounts.empty())
                m_aPendingPathCounts.erase(m_aPendingPathCounts.begin());
            return walkInstead(stop, -1);
        }
    }
    if ((m_actionFlags & MOVING_PATH_TAKEN) == 0) {
        const POINT start{action.m_nParam2, action.m_nParam3};
        const BOOL bInSight = m_pArea->CheckLineOfSight(m_pos, start, GetTerrainTable(), FALSE);
        const SHORT nWalk = MoveToPointForAction(start, bInSight ? 1 : 0);
        // The list is tested again on each tick, because front() must not be called on an empty
        // one.
        if (nWalk == ACTION_STATUS_FAILED || m_aPendingPaths.empty()) {
            if (!m_aPendingPaths.empty()) {
                m_aPendingPaths.erase(m_aPendingPaths.begin());
                if (!m_aPendingPathCounts.empty())
                    m_aPendingPathCounts.erase(m_aPendingPathCounts.begin());
            }
            return walkInstead(action.m_ptTarget, -1);
        }
        if (nWalk != ACTION_STATUS_COMPLETED)
            return nWalk; // the path copy stays for the next step
        // Moved out before the erase destroys the entry.
        const std::vector<DWORD> copy = std::move(m_aPendingPaths.front());
        m_aPendingPaths.erase(m_aPendingPaths.begin());
        if (!m_aPendingPathCounts.empty())
            m_aPendingPathCounts.erase(m_aPendingPathCounts.begin());
        m_actionFlags |= MOVING_PATH_TAKEN;
        // A search left over from the walk to the start could otherwise still deliver its result
        // over the path set below.
        CancelSearchRequest();
        // Handed to SetPath and not freed here.
        LONG* pPath = new LONG[copy.size()];
        std::copy(copy.begin(), copy.end(), pPath);
        SetPath(pPath, (WORD)copy.size());
    }
    // Arrival is judged by cell, so the exact pixel does not matter.
    const POINT here = MovingCell(m_pos), stopCell = MovingCell(action.m_ptTarget);
    if (here.x == stopCell.x && here.y == stopCell.y)
        return ACTION_STATUS_COMPLETED;
    if (m_pPath != nullptr || bFirst)
        return ACTION_STATUS_PREEMPTIBLE;
    // The path has ended or was dropped before the stop was reached, so an ordinary move covers
    // what is left.
    return walkInstead(action.m_ptTarget, -1);
}
