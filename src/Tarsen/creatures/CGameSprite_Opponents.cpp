// Fighting the other side, berserk rage, panic, the random walk and alerting the neighbours.
// Each handler queues the real work at the head of the queue and ends its own step, so that
// the looping ones run again behind what they queued.
#include <array>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "platform/Random.h"

namespace {

constexpr SHORT OPPONENTS_ATTACK = 3;
constexpr SHORT OPPONENTS_ATTACK_QUIET = 98;
constexpr SHORT OPPONENTS_WAIT = 63;
constexpr SHORT OPPONENTS_WANDER = 85;
constexpr SHORT OPPONENTS_RANDOM_WALK = 100;
constexpr SHORT OPPONENTS_ARC_WALK = 101;
// The same number as OPPONENTS_ATTACK, but a trigger id and not an action id; the two are not
// interchangeable.
constexpr SHORT OPPONENTS_TRIGGER_ALERTED = 3;
constexpr int RANDOM_WALK_TRIES = 1000;
constexpr double RANDOM_WALK_PI = 3.1415926535;

// An action of that id aimed nowhere: point (-1, -1), second parameter -1.
CScriptAction OpponentLoopAction(SHORT nId)
{
    CScriptAction action(nId, 0);
    // The second parameter is set by hand because the constructor call gives only the id and a
    // first value of 0.
    action.m_nParam2 = -1;
    return action;
}

// The cosine and sine of a turned walk's angle, for each snapped facing (0, 4, 8, 12), side
// and number of quarter turns (1 to 4): a walk draws up to a thousand times from these 32.
struct CRandomWalkTurn {
    double fCos;
    double fSin;
};
using CRandomWalkTurns = std::array<CRandomWalkTurn, 4 * 2 * 4>;

size_t RandomWalkTurnIndex(SHORT nFacing, LONG nSide, LONG nQuarters)
{
    // Eight entries per facing, side -1 before side 1: facing 12, side 1, four quarters gives 24 +
    // 4 + 3 = 31, the last entry. Zero quarters has no entry and must not be asked for.
    return (size_t)((nFacing / 4) * 8 + (nSide == 1 ? 4 : 0) + (nQuarters - 1));
}

CRandomWalkTurn RandomWalkTurn(SHORT nFacing, LONG nSide, LONG nQuarters)
{
    // The angle of the walk's end as seen from the centre of its circle. Facing 0 starts at pi and
    // facing 8 at 0; the other side starts half a turn further on, and each quarter then adds or
    // takes off pi / 2.
    double fAngle = (8 - nFacing) * RANDOM_WALK_PI / 8;
    if (nSide == -1)
        fAngle += RANDOM_WALK_PI;
    fAngle += nSide * nQuarters * RANDOM_WALK_PI / 2;
    return {std::cos(fAngle), std::sin(fAngle)};
}

CRandomWalkTurns BuildRandomWalkTurns()
{
    CRandomWalkTurns aTurns{};
    for (SHORT nFacing = 0; nFacing < 16; nFacing += 4)
        for (LONG nSide = -1; nSide <= 1; nSide += 2)
            for (LONG nQuarters = 1; nQuarters <= 4; ++nQuarters)
                aTurns[RandomWalkTurnIndex(nFacing, nSide, nQuarters)] = RandomWalkTurn(nFacing, nSide, nQuarters);
    return aTurns;
}

} // namespace

// A missing, absent or non-creature target completes the action without queueing anything, which
// is what ends the loop. An interrupt is looked at only after that test.
SHORT CGameSprite::AttackOpponents(CGameObject* pTarget)
{
    const CGameSprite* pOpponent =
        pTarget != nullptr && pTarget->GetObjectType() == TYPE_SPRITE ? static_cast<CGameSprite*>(pTarget) : nullptr;
    if (pOpponent == nullptr || !pOpponent->IsPresent())
        return ACTION_STATUS_COMPLETED;
    if (m_interrupt)
        return ACTION_STATUS_PREEMPTIBLE;
    // The kind of the opponent, not the opponent: the attack looks for one afresh.
    CAIObjectType kind(pTarget->GetAIType());
    kind.m_sName = "";
    kind.m_nInstance = -1;
    m_curAction.m_object2 = kind;
    // Both go to the head of the queue, so the one inserted last runs first: the attack, then this
    // action again. Swapping the two would put the loop ahead of its own attack.
    InsertAction(m_curAction);
    CScriptAction attack(OPPONENTS_ATTACK_QUIET, 0);
    attack.m_ptTarget = POINT{0, 0};
    attack.m_object2 = kind;
    InsertAction(attack);
    return ACTION_STATUS_COMPLETED;
}

// The first parameter counts the rounds and is lowered before it is tested, so a count of 3 acts
// twice (2, then 1) and stops at 0. It is written back to m_curAction because that is the action
// queued again.
SHORT CGameSprite::Berserk(CGameObject*)
{
    const LONG nRounds = m_curAction.m_nParam1 - 1;
    m_curAction.m_nParam1 = nRounds;
    if (!m_bEnemySeen || nRounds <= 0 || m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    // About three rounds in four look for opponents only; in the rest anyone near will do.
    const bool bOpponents = CrtRand() % 100 >= 25;
    const CAIObjectType type = bOpponents ? GetAIType().GetOpponentType() : CAIObjectType::ANYONE;
    const LONG nFound = m_pArea->GetNearestObject(m_id, type, GetVisualRange(), GetTerrainTable(), TRUE,
                                                  m_bSeeInvisible != 0);
    if (nFound == -1 && !bOpponents) {
        // Nothing at all near: the empty action ends the rage.
        InsertAction(CScriptAction());
        return ACTION_STATUS_COMPLETED;
    }
    // Queued before the attack or the wait so that it ends up behind them and starts the next
    // round.
    InsertAction(m_curAction);
    if (nFound != -1) {
        CScriptAction attack(OPPONENTS_ATTACK, 0);
        attack.m_ptTarget = POINT{0, 0};
        // The type matches anyone, and the instance id then narrows it to the creature just found.
        attack.m_object2 = CAIObjectType::ANYONE;
        attack.m_object2.m_nInstance = nFound;
        InsertAction(attack);
    } else {
        // Reached only when opponents were wanted and none was found. The wait still uses up a
        // round, and the next one may draw the wider search.
        InsertAction(CScriptAction(OPPONENTS_WAIT, 6));
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::Panic(CGameObject*)
{
    // The sequences are sent only on the action's first step, so running it again does not restart
    // them.
    if (m_actionTicks == 0) {
        QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
        QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)GetIdleSequence(), m_id, m_id));
    }
    InsertAction(OpponentLoopAction(OPPONENTS_WANDER));
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameSprite::RandomWalk(CGameObject*)
{
    static const CRandomWalkTurns s_aTurns = BuildRandomWalkTurns();
    // Queued first so that it lies behind the arc walk inserted at the end; the walk therefore
    // repeats without end of its own accord, also after a jump.
    InsertAction(OpponentLoopAction(OPPONENTS_RANDOM_WALK));
    // Rounds to the nearest of 0, 4, 8 and 12, halves upward: 5 becomes 4, 6 becomes 8, and 14
    // becomes 16, which wraps to 0.
    const SHORT nFacing = (SHORT)(((m_nNewDirection + 2) / 4) * 4 % 16);
    m_nDirection = m_nNewDirection = nFacing;
    const LONG nWidth = m_pArea != nullptr ? m_pArea->m_nWidth : 0;
    const LONG nHeight = m_pArea != nullptr ? m_pArea->m_nHeight : 0;
    LONG nQuarters = 0;
    LONG nSide = 1;
    LONG nDistance = 0;
    for (int nTry = 1;; ++nTry) {
        // Zero quarters is a straight walk and 1 to 4 are parts of a circle; the distance is 128
        // to 1023. Each try starts afresh from m_pos.
        nQuarters = CrtRand() % 5;
        nSide = (CrtRand() & 1) != 0 ? 1 : -1;
        nDistance = CrtRand() % 896 + 128;
        LONG x = m_pos.x;
        LONG y = m_pos.y;
        if (nQuarters == 0) {
            switch (nFacing) {
            case 0: y += 3 * nDistance / 4; break;
            case 4: x -= nDistance; break;
            case 8: y += (-3 * nDistance) / 4; break;
            default: x += nDistance; break;
            }
        } else {
            // Moves first to the circle's centre, beside the creature; the turn then adds the way
            // from there to the end. With facing 0, side 1, one quarter and distance 200 the
            // centre is (+200, 0) and the end (+200, +150). Heights are three quarters of widths,
            // and four quarters come back to the start.
            switch (nFacing) {
            case 0: x += nSide * nDistance; break;
            case 4: y += (3 * nSide * nDistance) / 4; break;
            case 8: x -= nSide * nDistance; break;
            default: y += (-3 * nSide * nDistance) / 4; break;
            }
            // A facing outside 0..15 before the snap has no row of its own.
            const CRandomWalkTurn turn = nFacing >= 0 && nFacing < 16
                                             ? s_aTurns[RandomWalkTurnIndex(nFacing, nSide, nQuarters)]
                                             : RandomWalkTurn(nFacing, nSide, nQuarters);
            x += (LONG)std::trunc(turn.fCos * nDistance);
            y += (LONG)std::trunc(turn.fSin * nDistance * -3 / 4);
        }
        // The last draw is used without the bounds test below, so the loop cannot run for ever.
        // Only a coordinate that lies outside is moved.
        if (nTry == RANDOM_WALK_TRIES) {
            // The area has no room for any walk: put it down, unannounced.
            if (x < 0)
                x = 10;
            else if (x >= nWidth)
                x = nWidth - 10;
            if (y < 0)
                y = 10;
            else if (y >= nHeight)
                y = nHeight - 10;
            JumpToPoint(x, y, FALSE);
            return ACTION_STATUS_COMPLETED;
        }
        // Only the end point is held against the area's bounds, not the way to it.
        if (x >= 0 && x < nWidth && y >= 0 && y < nHeight)
            break;
    }
    CScriptAction arc = OpponentLoopAction(OPPONENTS_ARC_WALK);
    // The arc walk gets its data in borrowed fields: the distance as first parameter, the side and
    // the quarters in the object type. Side -1 is stored as the byte 255 and has to be read back
    // as signed.
    arc.m_nParam1 = nDistance;
    arc.m_object2 = CAIObjectType(0);
    arc.m_object2.m_nEnemyAlly = (BYTE)(signed char)nSide;
    arc.m_object2.m_nGeneral = (BYTE)nQuarters;
    InsertAction(arc);
    return ACTION_STATUS_COMPLETED;
}

// Works with ids and not with pointers: each creature found gets its own message carrying this
// creature's type as the cause. An empty list sends nothing and the action still completes.
SHORT CGameSprite::AlertNearby(CGameObject*)
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    std::vector<LONG> aIds;
    m_pArea->GetFrontObjectsInRange(m_pos, CAIObjectType::ANYONE, GetShoutRange(), GetTerrainTable(), aIds, FALSE,
                                    FALSE);
    const CScriptTrigger trigger(OPPONENTS_TRIGGER_ALERTED, GetAIType(), 0);
    for (LONG nId : aIds)
        QueueMessageOrDrop(new CMessageAddTrigger(trigger, nId, m_id));
    return ACTION_STATUS_COMPLETED;
}

POINT CGameSprite::GetOffsetTowards(const POINT& pt) const
{
    const LONG dx = pt.x - m_pos.x;
    const LONG dy = pt.y - m_pos.y;
    const LONG nLength = (LONG)std::sqrt((double)(dx * dx + dy * dy));
    // No direction from its own place.
    if (nLength == 0)
        return POINT{0, 0};
    // Multiplied before dividing, since dx / nLength alone would mostly truncate to 0. An offset
    // of (30, 40) has length 50 and gives (9, 12), which is 15 long. Very short offsets come out
    // longer, as the length is truncated too: (1, 1) gives (15, 15).
    return POINT{dx * 15 / nLength, dy * 15 / nLength};
}
