// The selection group's orders. A click becomes script actions on every member: queued
// directly on the local copy (moves, following) or by game message where every machine must
// see it (general orders, stopping, triggers, following flags). Members are held one at a
// time, except that the leader stays held while a formation is worked out.
#include "Tarsen/objects/CPartyGroup.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnCreature.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageSetIdle.h"
#include "Tarsen/messages/CMessageStartFollowing.h"
#include "Tarsen/messages/CMessageStopFollowing.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// Turns one click into work for each selected member. Formation moves run through OrderFormation,
// which takes the angle and goal from the first member it reaches and passes each member's spot to
// OrderMember; SpreadToPoint computes its own spots and shares that last step. Both lift the group
// off the search map before testing destinations and put it back at the end. Formation 0 works in
// two stages: FollowLeader starts the leader alone, and PassLeaderPath later hands its path to the
// others. Queued actions take effect through the member's queue, with m_interrupt set where the
// current action should give way.
constexpr int CPARTYGROUP_WAIT_CHOICES = 7;  // a member waits 0-6 ticks before it moves
constexpr LONG CPARTYGROUP_FOLLOW_WAIT = 5;  // ticks a follower waits behind the one ahead

BOOL IsCurrent(const CGameSprite& sprite, std::initializer_list<SHORT> aIds)
{
    for (SHORT nId : aIds)
        if (sprite.GetCurrentAction().m_nActionId == nId)
            return TRUE;
    return FALSE;
}

POINT OrdersCellOf(const POINT& pt)
{
    return {pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT};
}

BOOL SameCell(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// Tested for plain moves only: Send orders, the lead action and path following go out whatever the
// load.
BOOL Overloaded(const CGameSprite& sprite)
{
    return sprite.m_nEncumbranceState == CGAMESPRITE_ENCUMBRANCE_OVERLOADED;
}

// A move order's part every member shares: the countdown and no travel region.
void MarkOrdered(CGameSprite& sprite)
{
    // This wipes a travel region set earlier, so SetTravelRegion has to come after the order it
    // belongs to.
    sprite.m_nOrderCountdown = CPARTYGROUP_ORDER_COUNTDOWN;
    sprite.m_nTravelRegionId = -1;
}

// Whether the member can reach the cell from where it stands: the cell itself, or a cell
// at most the step limit back toward the member that is explored and passable for it.
BOOL CanReach(CGameSprite& sprite, POINT ptCell)
{
    CGameArea* pArea = sprite.GetArea();
    const POINT ptMember = OrdersCellOf(sprite.m_pos);
    if (SameCell(ptMember, ptCell))
        return TRUE;
    return pArea != nullptr &&
           pArea->GetFirstExploredPointOnLine(ptMember, ptCell, sprite.GetPersonalSpace(), CPARTYGROUP_REACH_STEPS);
}

} // namespace

void CPartyGroup::OrderAll(CScriptAction action, BOOL bClearFirst, const CScriptAction* pLeaderAction)
{
    // Cleared only after a member was really held, so when the head of the list cannot be reached
    // the next member takes pLeaderAction and the sound.
    BOOL bFirst = TRUE;
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        if (bClearFirst) {
            pSprite->ClearActions(FALSE);
            pSprite->m_interrupt = TRUE;
        }
        MarkOrdered(*pSprite);
        const CScriptAction& given = bFirst && pLeaderAction != nullptr ? *pLeaderAction : action;
        if (given.m_nActionId == ACTION_MOVE_TO_POINT && Overloaded(*pSprite))
            pSprite->DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        else
            QueueMessageOrDrop(new CMessageAddAction(given, nId, nId));
        // An attack by several members comes as two calls, the first with ACTION_ATTACK_KIND and
        // the second without bClearFirst, so neither plays the sound. A single attacker does play
        // it.
        if (bFirst && bClearFirst && given.m_nActionId != ACTION_ATTACK_KIND)
            pSprite->PlaySoundSetString(CGAMESPRITE_SOUND_MOVE_ORDER, TRUE, FALSE, FALSE);
        pSprite->m_bGroupOrder = 1;
        ReleaseMember(nId, TRUE);
        bFirst = FALSE;
    }
}

void CPartyGroup::MoveToPoint(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nOriginX, LONG nOriginY)
{
    if (nFormation == CPARTYGROUP_FORMATION_FOLLOW) {
        FollowLeader(x, y, bAppend);
        return;
    }
    if (m_memberList.GetCount() == 1)
        OrderSingle(x, y, bAppend, FormationOrder::Move, 0);
    else if (m_memberList.GetCount() > 1)
        OrderFormation(x, y, bAppend, nFormation, nOriginX, nOriginY, FormationOrder::Move, 0);
}

void CPartyGroup::SpreadToPoint(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nFacingX, LONG nFacingY,
                                LONG nRadius)
{
    const int nMembers = m_memberList.GetCount();
    // The facing point is passed on as the origin, so the fallback move still faces away from it.
    if (nMembers <= 1 || nRadius < CPARTYGROUP_SPREAD_MIN_RADIUS) {
        MoveToPoint(x, y, bAppend, nFormation, nFacingX, nFacingY);
        return;
    }
    // The facing point mirrors the drag's end through the centre: the first place lies
    // toward the drag's end.
    const double dx = (double)x - nFacingX;
    // Screen circles are squashed to 3/4 in y, so y is stretched by 4/3 before the angle is taken
    // and squashed again when the spot is placed.
    const double dy = ((double)y - nFacingY) * 4.0 / 3.0;
    const double dFirst = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan2(dy, dx);
    const POINT ptCentre{x, y};
    RemoveFromSearchMap();
    int nReached = 0;
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        if (nReached == 0)
            pSprite->PlaySoundSetString(CGAMESPRITE_SOUND_MOVE_ORDER, TRUE, FALSE, FALSE);
        // Four members, radius 100 and a first angle of 0 give the offsets (100, 0), (0, 75),
        // (-100, 0) and (0, -75). The count is of members reached, but the divisor is the whole
        // group: if one of the four cannot be reached, the last place stays empty.
        const double dAngle = dFirst + 2.0 * M_PI * nReached / nMembers;
        POINT ptSpot{x + (LONG)std::lround(nRadius * std::cos(dAngle)),
                     y + (LONG)std::lround(nRadius * std::sin(dAngle) * 3.0 / 4.0)};
        if (CGameArea* pArea = pSprite->GetArea()) {
            // The inner max keeps the upper bound from falling below 0, since std::clamp is
            // undefined when its bounds cross.
            ptSpot.x = std::clamp<LONG>(ptSpot.x, 0, std::max<LONG>(pArea->m_nWidth - 1, 0));
            ptSpot.y = std::clamp<LONG>(ptSpot.y, 0, std::max<LONG>(pArea->m_nHeight - 1, 0));
        }
        const POINT ptDestination = CanReach(*pSprite, OrdersCellOf(ptSpot)) ? ptSpot : ptCentre;
        // The facing is taken from the spot on the circle, not from the destination, so a member
        // sent to the centre still faces outward.
        OrderMember(pSprite, ptDestination, CSpawnCreature::DirectionTo(ptCentre, ptSpot), bAppend,
                    FormationOrder::Move, 0);
        ReleaseMember(nId, TRUE);
        ++nReached;
    }
    AddToSearchMap();
}

// Formation 0 is not turned into following here. It goes through OrderFormation with the points of
// formation 1, and the first twelve members face straight along the order's angle.
void CPartyGroup::SendToPoint(LONG x, LONG y, WORD nFormation, LONG nOriginX, LONG nOriginY, LONG nValue)
{
    if (m_memberList.GetCount() == 1)
        OrderSingle(x, y, FALSE, FormationOrder::Send, nValue);
    else if (m_memberList.GetCount() > 1)
        OrderFormation(x, y, FALSE, nFormation, nOriginX, nOriginY, FormationOrder::Send, nValue);
}

void CPartyGroup::PreviewDestinations(LONG x, LONG y, WORD nFormation, LONG nOriginX, LONG nOriginY)
{
    if (m_memberList.IsEmpty())
        return;
    // Followers get their path only once the leader walks, so the leader's goal is the one place
    // known now.
    if (nFormation == CPARTYGROUP_FORMATION_FOLLOW) {
        const LONG nLeader = GetLeader();
        if (CGameSprite* pSprite = HoldMember(nLeader, TRUE)) {
            pSprite->m_ptDestinationPreview = {x, y};
            ReleaseMember(nLeader, TRUE);
        }
        return;
    }
    // A single member takes this way too: GetFormationPoints then returns one point at (0, 0), so
    // the preview shows the goal itself.
    OrderFormation(x, y, FALSE, nFormation, nOriginX, nOriginY, FormationOrder::Preview, 0);
}

void CPartyGroup::OrderSingle(LONG x, LONG y, BOOL bAppend, FormationOrder order, LONG nValue)
{
    const LONG nId = GetLeader();
    CGameSprite* pSprite = HoldMember(nId, TRUE);
    if (pSprite == nullptr)
        return;
    if (order == FormationOrder::Move && Overloaded(*pSprite)) {
        pSprite->DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        ReleaseMember(nId, TRUE);
        return;
    }
    const BOOL bSend = order == FormationOrder::Send;
    const CScriptAction move(bSend ? ACTION_SEND_TO_POINT : ACTION_MOVE_TO_POINT, {x, y}, bSend ? nValue : 0, -1);
    MarkOrdered(*pSprite);
    // An appended move lets a running move finish, while another current action is interrupted.
    // Without bAppend the move goes to the head of the queue and the current action always gives
    // way.
    if (bAppend) {
        pSprite->AddAction(move);
        if (!IsCurrent(*pSprite, {ACTION_MOVE_TO_POINT}))
            pSprite->m_interrupt = TRUE;
    } else {
        pSprite->InsertAction(move);
        pSprite->m_interrupt = TRUE;
    }
    pSprite->PlaySoundSetString(CGAMESPRITE_SOUND_MOVE_ORDER, TRUE, FALSE, FALSE);
    ReleaseMember(nId, TRUE);
}

void CPartyGroup::OrderFormation(LONG x, LONG y, BOOL bAppend, WORD nFormation, LONG nOriginX, LONG nOriginY,
                                 FormationOrder order, LONG nValue)
{
    const BOOL bPreview = order == FormationOrder::Preview;
    // Members standing on each other's destinations would otherwise block the reach tests below.
    // Each later way out has to call AddToSearchMap.
    RemoveFromSearchMap();
    std::vector<POINT> aPoints;
    std::vector<SHORT> aFacings;
    POINT ptGroup{x, y};
    // Counts the members reached, and indexes both points and facings, so a member passed over
    // leaves its place to the next one.
    size_t nReached = 0;
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        if (nReached == 0) {
            if (!bPreview)
                pSprite->PlaySoundSetString(CGAMESPRITE_SOUND_MOVE_ORDER, TRUE, FALSE, FALSE);
            const WORD nAngle = GetOrderAngle(x, y, nOriginX, nOriginY, pSprite->m_pos);
            // This reads the leader's position through a shared hold while the loop already holds
            // the creature exclusively, both as THREAD_ASYNCH. It relies on the object table
            // granting that; a refusal would leave all points at (0, 0).
            aPoints = GetFormationPoints(nFormation, nAngle, FALSE);
            if (!bPreview)
                aFacings = GetFormationDirections(nFormation, nAngle);
            // The clicked cell, or the first cell back toward the leader that it can stand
            // on; none within reach ends the order with everyone back on the map.
            const POINT ptClicked = OrdersCellOf({x, y});
            const POINT ptLeaderCell = OrdersCellOf(pSprite->m_pos);
            POINT ptGoal = ptClicked;
            CGameArea* pArea = pSprite->GetArea();
            if (!SameCell(ptLeaderCell, ptGoal) &&
                (pArea == nullptr || !pArea->GetFirstExploredPointOnLine(ptLeaderCell, ptGoal,
                                                                         pSprite->GetPersonalSpace(),
                                                                         CPARTYGROUP_REACH_STEPS))) {
                // AddToSearchMap takes its own exclusive hold on each member, so this one is given
                // up first. No member has been given an action yet.
                ReleaseMember(nId, TRUE);
                AddToSearchMap();
                return;
            }
            // The clicked pixel is kept as long as its cell is used. Only a goal moved back
            // becomes a cell corner: cell (10, 5) gives (160, 60).
            if (!SameCell(ptGoal, ptClicked))
                ptGroup = {ptGoal.x * CGAMEAREA_CELL_WIDTH, ptGoal.y * CGAMEAREA_CELL_HEIGHT};
        }
        const POINT ptPoint = nReached < aPoints.size() ? aPoints[nReached] : POINT{0, 0};
        // Points are thousandths of a cell: (4000, 7000) becomes 4000 * 16 / 1000 = 64 pixels
        // across and 7000 * 12 / 1000 = 84 down.
        const POINT ptSpot{ptGroup.x + ptPoint.x * CGAMEAREA_CELL_WIDTH / 1000,
                           ptGroup.y + ptPoint.y * CGAMEAREA_CELL_HEIGHT / 1000};
        const POINT ptDestination = CanReach(*pSprite, OrdersCellOf(ptSpot)) ? ptSpot : ptGroup;
        // A preview computes no facings, so the 0 applies there and OrderMember ignores it.
        const SHORT nFacing = nReached < aFacings.size() ? aFacings[nReached] : 0;
        OrderMember(pSprite, ptDestination, nFacing, bAppend, order, nValue);
        ReleaseMember(nId, TRUE);
        ++nReached;
    }
    AddToSearchMap();
}

// The caller holds the creature exclusively and releases it afterwards; the early returns here
// rely on that.
void CPartyGroup::OrderMember(CGameSprite* pSprite, const POINT& ptDestination, SHORT nFacing, BOOL bAppend,
                              FormationOrder order, LONG nValue)
{
    if (order == FormationOrder::Preview) {
        pSprite->m_ptDestinationPreview = ptDestination;
        return;
    }
    if (order == FormationOrder::Move && Overloaded(*pSprite)) {
        pSprite->DisplayRollFeedback(CGAMESPRITE_FEEDBACK_TOO_HEAVY, 0, 0, 0, (DWORD)-1, 0, 0);
        return;
    }
    const BOOL bSend = order == FormationOrder::Send;
    const CScriptAction face(ACTION_FACE, {-1, -1}, nFacing, 0);
    const CScriptAction move(bSend ? ACTION_SEND_TO_POINT : ACTION_MOVE_TO_POINT, ptDestination, bSend ? nValue : 0,
                             -1);
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const BOOL bWait = pGame->m_worldTime.m_active != 0;
    // The random delay keeps the members from setting off in the same tick. While the world time
    // stands still no wait is queued and no random number is drawn.
    const CScriptAction wait(ACTION_WAIT_TICKS, {-1, -1}, bWait ? CrtRand() % CPARTYGROUP_WAIT_CHOICES : 0, 0);
    MarkOrdered(*pSprite);
    // Either way the member runs the wait, the move and the turn in that order.
    if (bAppend) {
        // A member in the middle of an earlier formation order, whether waiting, moving or
        // turning, finishes it first; with another current action it is interrupted to get to the
        // queue.
        if (!IsCurrent(*pSprite, {ACTION_MOVE_TO_POINT, ACTION_WAIT_TICKS, ACTION_FACE}))
            pSprite->m_interrupt = TRUE;
        if (bWait)
            pSprite->AddAction(wait);
        pSprite->AddAction(move);
        pSprite->AddAction(face);
    } else {
        pSprite->m_interrupt = TRUE;
        // InsertAction puts each action at the head, so they go in backwards: the wait, inserted
        // last, runs first.
        pSprite->InsertAction(face);
        pSprite->InsertAction(move);
        if (bWait)
            pSprite->InsertAction(wait);
    }
    pSprite->m_bGroupOrder = 1;
    pSprite->m_bDestinationMarker = 0;
}

void CPartyGroup::ClearDestinationPreview()
{
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        // (-1, -1) stands for no preview, the same value ClearActions writes.
        pSprite->m_ptDestinationPreview = {-1, -1};
        pSprite->m_bDestinationMarker = 0;
        ReleaseMember(nId, TRUE);
    }
}

void CPartyGroup::ClearActions()
{
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        // The path and the pending search request go as well as the queue, so that no route from
        // the old order is left to walk. The message carries the idle state to the other machines.
        pSprite->ClearPath();
        pSprite->CancelSearchRequest();
        pSprite->ClearActions(FALSE);
        pSprite->SetCurrentAction(CScriptAction());
        pSprite->SetIdleSequence();
        pSprite->m_ptDestinationPreview = {-1, -1};
        QueueMessageOrDrop(new CMessageSetIdle(nId, nId));
        ReleaseMember(nId, TRUE);
    }
}

void CPartyGroup::Attack(LONG nTargetId)
{
    CScriptAction attack(ACTION_ATTACK, {-1, -1}, 0, 0);
    attack.m_object2.m_nInstance = nTargetId;
    // One line per order a player gives: the log then tells who was sent against what.
    LogPrintf("Party: attack on object %d queued for %d members, leader %d\n", (int)nTargetId,
              (int)m_memberList.GetCount(), (int)GetLeader());
    // An empty group also comes this way, and OrderAll then has nobody to loop over.
    if (m_memberList.GetCount() <= 1) {
        OrderAll(attack, TRUE, nullptr);
        return;
    }
    CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
    CGameObject* pTarget = nullptr;
    // The share is kept until both passes are done, because the kind is read from the target. If
    // the target cannot be had, no member is ordered or stopped.
    if (objects.GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) != CGameObjectArray::SUCCESS)
        return;
    // First anything of the target's kind, then the target itself: the queues take each at
    // their head, so the target comes first.
    CScriptAction attackKind(ACTION_ATTACK_KIND, {-1, -1}, 0, 0);
    attackKind.m_object2 = pTarget->GetAIType();
    // The assignment above copies the target's whole type, its own id and name included. Both are
    // blanked afterwards so that the action describes the kind and not this one creature.
    attackKind.m_object2.m_nInstance = -1;
    attackKind.m_object2.SetName(CString());
    OrderAll(attackKind, TRUE, nullptr);
    // bClearFirst is FALSE so that this pass adds to the order just given instead of stopping the
    // members again. The leader action equals the common one, so all members get the same attack.
    OrderAll(attack, FALSE, &attack);
    objects.FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CPartyGroup::AddTriggerToAll(const CScriptTrigger& trigger)
{
    for (LONG nId : GetMemberIds()) {
        // Nothing is read from the creature; the shared hold only checks that the id still names
        // one before a message is queued for it.
        if (HoldMember(nId, FALSE) == nullptr)
            continue;
        QueueMessageOrDrop(new CMessageAddTrigger(trigger, nId, nId));
        ReleaseMember(nId, FALSE);
    }
}

void CPartyGroup::SetTravelRegion(LONG nRegionId)
{
    for (LONG nId : GetMemberIds()) {
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        pSprite->m_nTravelRegionId = nRegionId;
        ReleaseMember(nId, TRUE);
    }
}

void CPartyGroup::FollowLeader(LONG x, LONG y, BOOL bAppend)
{
    if (m_memberList.IsEmpty())
        return;
    // The action carries bAppend as 1 or 0 along with the goal.
    const CScriptAction lead(ACTION_LEAD, {x, y}, bAppend ? 1 : 0, -1);
    const LONG nLeader = GetLeader();
    CGameSprite* pLeader = HoldMember(nLeader, TRUE);
    // Leaving here, before the stop messages, lets the others go on following as before when the
    // leader gets no order.
    if (pLeader == nullptr)
        return;
    pLeader->PlaySoundSetString(CGAMESPRITE_SOUND_MOVE_ORDER, TRUE, FALSE, FALSE);
    MarkOrdered(*pLeader);
    if (bAppend) {
        if (!IsCurrent(*pLeader, {ACTION_MOVE_TO_POINT, ACTION_WAIT_TICKS, ACTION_FACE, ACTION_LEAD}))
            pLeader->m_interrupt = TRUE;
        pLeader->AddAction(lead);
    } else {
        pLeader->m_interrupt = TRUE;
        pLeader->InsertAction(lead);
    }
    pLeader->m_bGroupOrder = 1;
    ReleaseMember(nLeader, TRUE);
    // The former chain of followers is broken up for the whole list, the leader included;
    // PassLeaderPath links it again.
    for (LONG nId : GetMemberIds())
        QueueMessageOrDrop(new CMessageStopFollowing(nId, nId));
}

void CPartyGroup::PassLeaderPath(const DWORD* pPath, WORD nNodes, LONG x, LONG y, LONG nReserved, LONG nValue,
                                 BOOL bAppend)
{
    const std::vector<LONG> aIds = GetMemberIds();
    LONG nReached = 0;
    for (size_t i = 0; i < aIds.size(); ++i) {
        const LONG nId = aIds[i];
        // The next id in the list is taken as it stands, without checking that its creature can be
        // reached.
        const LONG nNextId = i + 1 < aIds.size() ? aIds[i + 1] : -1;
        CGameSprite* pSprite = HoldMember(nId, TRUE);
        if (pSprite == nullptr)
            continue;
        if (nReached == 0) {
            // The first member reached already has the path, so it only announces who follows it.
            if (nNextId != -1)
                QueueMessageOrDrop(new CMessageStartFollowing(nNextId, nId));
        } else {
            // nReached gives the place in the line: 1 for the first follower, 2 for the second.
            CScriptAction follow(ACTION_FOLLOW_PATH, {x, y}, nReached, nValue);
            const CScriptAction wait(ACTION_WAIT_TICKS, {-1, -1}, CPARTYGROUP_FOLLOW_WAIT, 0);
            const CScriptAction takePath(ACTION_TAKE_PATH, {-1, -1}, 0, 0);
            MarkOrdered(*pSprite);
            // A follower already on its way only takes the new leg; the others start over.
            const BOOL bRestart = !bAppend || !IsCurrent(*pSprite, {ACTION_MOVE_TO_POINT, ACTION_FACE,
                                                                    ACTION_WAIT_TICKS, ACTION_FOLLOW_PATH,
                                                                    ACTION_FOLLOW_FORMATION});
            if (bRestart) {
                if (nNextId != -1)
                    pSprite->m_nFollowerId = nNextId;
                // The pending lists are emptied before the new path is pushed below; clearing them
                // later would drop it.
                pSprite->ClearPendingLists();
                pSprite->m_interrupt = TRUE;
            }
            // Both ways give the order take path, wait, follow: appended in that order, or
            // inserted at the head in reverse. Without bAppend bRestart is always TRUE, so only
            // the appending branch has to test it.
            if (bAppend) {
                if (bRestart) {
                    pSprite->AddAction(takePath);
                    pSprite->AddAction(wait);
                }
                pSprite->AddAction(follow);
            } else {
                pSprite->InsertAction(follow);
                pSprite->InsertAction(wait);
                pSprite->InsertAction(takePath);
            }
            // A null path counts as 0 nodes, which makes the range below empty whatever nNodes
            // says.
            const WORD nCopied = pPath != nullptr ? nNodes : 0;
            // Each follower gets its own copy of the cells, and the count goes into a second list.
            // The two lists have to grow together, one entry each per path.
            pSprite->m_aPendingPaths.emplace_back(pPath, pPath + nCopied);
            pSprite->m_aPendingPathCounts.push_back(nCopied);
        }
        pSprite->m_bGroupOrder = 1;
        ReleaseMember(nId, TRUE);
        ++nReached;
    }
}
