// Wandering about a home point or after kin, guarding a point and protecting another creature:
// each step inserts simpler actions (walk 23, wait 63, turn 84) at the head of the queue, with
// a copy of itself behind them so that it goes on afterwards.
#include <algorithm>
#include <cstdlib>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/rules/CItem.h"
#include "platform/Random.h"

// A value of 0 or more in either field replaces the live counter; -1 leaves the counter in charge.
int CGameSprite::s_nFramesPerSecondSeam = -1;
int CGameSprite::s_nUpdatesPerSecondSeam = -1;

namespace {

constexpr SHORT WANDER_WALK = 23;
constexpr SHORT WANDER_WAIT = 63;
constexpr SHORT WANDER_TURN = 84;
// Under this action id Wander turns and waits but does not walk.
constexpr SHORT WANDER_TURN_ONLY = 130;
constexpr int WANDER_SLOW_RATE = 15;
constexpr int WANDER_DRAWS = 20;
// Up to this many draws onto impassable cells are not counted, so the loop in Wander ends after at
// most 120 draws: 100 free and 20 counted.
constexpr int WANDER_BLOCKED_DRAWS = 100;
constexpr BYTE WANDER_IMPASSABLE = 255;
constexpr int WANDER_FEEDBACK_CANNOT_MOVE = 15;
constexpr LONG WANDER_STAT_MOVE_BLOCK = 71;
constexpr BYTE WANDER_ABILITY_RANGED = 2;
constexpr BYTE WANDER_ABILITY_LAUNCHER = 4;
constexpr WORD WANDER_STAYS_EMPTY = 3;
constexpr int WANDER_LAST_ATTACKER = 0; // the remembered object of the attacked trigger

// The selected weapon's ability, copied, and whether it can strike: no launcher, not spent for
// good (a weapon whose file cannot be read strikes with the built-in ability).
BOOL WanderStrikingAbility(CGameSprite& sprite, BYTE* pAbility56)
{
    // The buffer is filled before the other tests, since they return early. It must hold 56 bytes;
    // callers later read the type from byte 0 and the range from bytes 14 and 15.
    sprite.CopySelectedAbility(pAbility56);
    CItem* pWeapon = sprite.m_equipment.m_items[sprite.m_equipment.m_selectedWeapon];
    // A successful Demand has to be matched by the Release below, and the ability pointer is read
    // only between the two.
    if (pWeapon == nullptr || !pWeapon->Demand())
        return pAbility56[0] != WANDER_ABILITY_LAUNCHER;
    const int nAbility = sprite.m_equipment.m_selectedWeaponAbility;
    const BYTE* pAbility = pWeapon->GetAbility(nAbility);
    BOOL bUsable = pAbility != nullptr && pAbility[0] != WANDER_ABILITY_LAUNCHER;
    if (bUsable) {
        // Both words are stored low byte first. A weapon with depletion 3, charges above 0 and a
        // usage count of 0 is spent; one with 0 charges does not count as spent.
        const WORD nCharges = (WORD)(pAbility[34] | (pAbility[35] << 8));
        const WORD nDepletion = (WORD)(pAbility[36] | (pAbility[37] << 8));
        bUsable = !(nDepletion == WANDER_STAYS_EMPTY && nCharges != 0 && pWeapon->GetUsageCount(nAbility) == 0);
    }
    pWeapon->Release();
    return bUsable;
}

CScriptAction WanderAction(SHORT nId, LONG nParam1)
{
    return CScriptAction(nId, nParam1);
}

CScriptAction WanderWalkTo(const POINT& pt)
{
    CScriptAction walk(WANDER_WALK, -2);
    walk.m_ptTarget = pt;
    return walk;
}

int WanderFramesPerSecond()
{
    return CGameSprite::s_nFramesPerSecondSeam >= 0 ? CGameSprite::s_nFramesPerSecondSeam
                                                    : g_pTarsenSarnic->m_nFramesPerSecond.load();
}

int WanderUpdatesPerSecond()
{
    return CGameSprite::s_nUpdatesPerSecondSeam >= 0 ? CGameSprite::s_nUpdatesPerSecondSeam
                                                     : g_pTarsenSarnic->m_nUpdatesPerSecond.load();
}

// Distance in cells, the larger of the two differences: from (0, 0) to (50, 50) is 3 columns and 4
// rows, so 4.
LONG WanderChebyshev(const POINT& a, const POINT& b)
{
    return std::max(std::abs(a.x / 16 - b.x / 16), std::abs(a.y / 12 - b.y / 12));
}

} // namespace

SHORT CGameSprite::Wander(CGameObject*)
{
    // The facing is drawn before the early returns, so a call that ends at once still uses up one
    // random number.
    const CScriptAction turn = WanderAction(WANDER_TURN, CrtRand() % 16);
    if (m_interrupt)
        return ACTION_STATUS_PREEMPTIBLE;
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    // Insertion is at the head, so what goes in last runs first. This copy must go in before the
    // wait, turn or walk that is to precede it.
    InsertAction(WanderAction(m_curAction.m_nActionId, 0));
    const RECT rView = m_pArea->m_cViewport.GetViewArea();
    const BOOL bOnScreen = m_pos.x >= rView.left && m_pos.x < rView.right && m_pos.y >= rView.top &&
                           m_pos.y < rView.bottom;
    // A low frame rate makes every wanderer wait 1 to 40; a low update rate spares those on
    // screen.
    if (WanderFramesPerSecond() < WANDER_SLOW_RATE || (WanderUpdatesPerSecond() < WANDER_SLOW_RATE && !bOnScreen)) {
        InsertAction(WanderAction(WANDER_WAIT, CrtRand() % 40 + 1));
        return ACTION_STATUS_COMPLETED;
    }
    // An area whose view was never laid out here (no rectangle) lends its own size.
    LONG nWidth = rView.right > rView.left ? rView.right - rView.left : m_pArea->m_nWidth;
    LONG nHeight = rView.bottom > rView.top ? rView.bottom - rView.top : m_pArea->m_nHeight;
    // A wander distance under half the view narrows the box of draws: in a view 800 wide, a
    // distance of 100 gives offsets from -50 to 49.
    if (m_wanderDistance != 0 && m_wanderDistance < nWidth / 2)
        nWidth = m_wanderDistance;
    if (m_wanderDistance != 0 && m_wanderDistance < nHeight / 2)
        nHeight = m_wanderDistance;
    // For the turning action the first test settles it and no random number is drawn; otherwise
    // half the calls turn.
    const BOOL bTurn = m_curAction.m_nActionId == WANDER_TURN_ONLY || CrtRand() % 2 == 1;
    if (bTurn || nWidth <= 0 || nHeight <= 0) {
        // The wait goes in after the turn and so runs before it.
        InsertAction(turn);
        InsertAction(WanderAction(WANDER_WAIT, CrtRand() % 10 + 1));
        return ACTION_STATUS_COMPLETED;
    }
    const LONG dxHome = m_pos.x - m_rememberedPoint.x;
    const LONG dyHome = m_pos.y - m_rememberedPoint.y;
    const BOOL bFromHome = m_wanderDistance != 0 && dxHome * dxHome + dyHome * dyHome >= m_wanderDistance;
    const POINT base = bFromHome ? m_rememberedPoint : m_pos;
    int nBlocked = 0;
    for (int nCounted = 1; nCounted <= WANDER_DRAWS;) {
        const LONG ox = CrtRand() % nWidth - nWidth / 2;
        const LONG oy = CrtRand() % nHeight - nHeight / 2;
        // The upper bound is kept at 0 or above because std::clamp needs a range that is not
        // reversed.
        const POINT target{std::clamp<LONG>(base.x + ox, 0, std::max<LONG>(0, m_pArea->m_nWidth - 1)),
                           std::clamp<LONG>(base.y + oy, 0, std::max<LONG>(0, m_pArea->m_nHeight - 1))};
        const BOOL bImpassable = m_pArea->m_search.GetCellCost(POINT{target.x / 16, target.y / 12}, GetTerrainTable(),
                                                               GetPersonalSpace(), nullptr, FALSE) == WANDER_IMPASSABLE;
        if (bImpassable && nBlocked < WANDER_BLOCKED_DRAWS) {
            ++nBlocked;
            continue;
        }
        // Past its allowance a point it cannot reach counts, refused: it never walks into a wall.
        const BOOL bAcceptable = !bImpassable && (m_wanderDistance == 0 || (m_rememberedPoint.x == -1 && m_rememberedPoint.y == -1) ||
                                 ox * ox + oy * oy <= (LONG)m_wanderDistance * m_wanderDistance);
        if (nCounted == WANDER_DRAWS)
            break;
        if (bAcceptable) {
            InsertAction(WanderWalkTo(target));
            return ACTION_STATUS_COMPLETED;
        }
        ++nCounted;
    }
    // The long wait stands in front of the copy inserted above, so wandering is tried again after
    // it despite the failed status.
    InsertAction(WanderAction(WANDER_WAIT, 255));
    return ACTION_STATUS_FAILED;
}

// Works like Wander, but shifts the draws towards the nearest creature of its kind. If no flag
// picks a field, or no kin is found, the pull stays zero.
SHORT CGameSprite::WanderNearKin(CGameObject*)
{
    if (m_interrupt)
        return ACTION_STATUS_PREEMPTIBLE;
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    InsertAction(WanderAction(m_curAction.m_nActionId, 0));
    const RECT rView = m_pArea->m_cViewport.GetViewArea();
    // At least 1, because the size is used as a divisor for the random draw.
    LONG nWidth = std::max<LONG>(1, rView.right > rView.left ? rView.right - rView.left : m_pArea->m_nWidth);
    LONG nHeight = std::max<LONG>(1, rView.bottom > rView.top ? rView.bottom - rView.top : m_pArea->m_nHeight);
    if (m_wanderDistance != 0 && m_wanderDistance < nWidth / 2)
        nWidth = m_wanderDistance;
    if (m_wanderDistance != 0 && m_wanderDistance < nHeight / 2)
        nHeight = m_wanderDistance;
    // The flags pick the fields of its own kind that its kin share.
    const CAIObjectType& own = GetAIType();
    CAIObjectType kin(0);
    const DWORD dwFlags = m_curAction.m_dwFlags;
    BOOL bPicked = FALSE;
    auto pick = [&](DWORD dwBit, BYTE& field, BYTE value) {
        if ((dwFlags & dwBit) != 0) {
            field = value;
            bPicked = TRUE;
        }
    };
    pick(0x01000000, kin.m_nEnemyAlly, own.m_nEnemyAlly);
    pick(0x02000000, kin.m_nGeneral, own.m_nGeneral);
    pick(0x04000000, kin.m_nRace, own.m_nRace);
    pick(0x08000000, kin.m_nClass, own.m_nClass);
    pick(0x10000000, kin.m_nSpecific, own.m_nSpecific);
    pick(0x20000000, kin.m_nGender, own.m_nGender);
    pick(0x40000000, kin.m_nAlignment, own.m_nAlignment);
    POINT pull{0, 0};
    if (bPicked) {
        const LONG nKin = m_pArea->GetNearestObject(m_id, kin, GetVisualRange(), GetVisibleTerrainTable(), TRUE,
                                                    m_bSeeInvisible != 0);
        CGameObject* pKin = nullptr;
        COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
        if (nKin != -1 && pGame->GetObjectArray().GetShareWaiting(nKin, CGameObjectArray::THREAD_ASYNCH, &pKin) ==
                              CGameObjectArray::SUCCESS) {
            // The pull is cut to half the box: with a width of 400 and kin 900 pixels to the right
            // it is 200, so the offsets run from 0 to 399, all towards the kin.
            auto cut = [](LONG n, LONG nHalf) { return n < 0 ? -std::min(-n, nHalf) : std::min(n, nHalf); };
            pull = POINT{cut(pKin->m_pos.x - m_pos.x, nWidth / 2), cut(pKin->m_pos.y - m_pos.y, nHeight / 2)};
            // The position is read while the share is held, and from here on only the copied pull
            // is used.
            pGame->GetObjectArray().FreeShare(nKin, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    const LONG dxHome = m_pos.x - m_rememberedPoint.x;
    const LONG dyHome = m_pos.y - m_rememberedPoint.y;
    const BOOL bFromHome = m_wanderDistance != 0 && dxHome * dxHome + dyHome * dyHome >= m_wanderDistance;
    const POINT base = bFromHome ? m_rememberedPoint : m_pos;
    POINT target = base;
    int nBlocked = 0;
    for (int nRefused = 0; nRefused < WANDER_DRAWS;) {
        const LONG ox = CrtRand() % nWidth - nWidth / 2;
        const LONG oy = CrtRand() % nHeight - nHeight / 2;
        target = POINT{std::clamp<LONG>(base.x + ox + pull.x, 0, std::max<LONG>(0, m_pArea->m_nWidth - 1)),
                       std::clamp<LONG>(base.y + oy + pull.y, 0, std::max<LONG>(0, m_pArea->m_nHeight - 1))};
        // After 100 blocked draws the cost is no longer asked, which keeps the loop from running
        // on where nearly everything is blocked.
        if (nBlocked < WANDER_BLOCKED_DRAWS &&
            m_pArea->m_search.GetCellCost(POINT{target.x / 16, target.y / 12}, GetTerrainTable(), GetPersonalSpace(),
                                          nullptr, FALSE) == WANDER_IMPASSABLE) {
            ++nBlocked;
            continue;
        }
        // The limit applies to the random offset alone; the pull towards the kin is not counted.
        if (m_wanderDistance == 0 || (m_rememberedPoint.x == -1 && m_rememberedPoint.y == -1) ||
            ox * ox + oy * oy <= (LONG)m_wanderDistance * m_wanderDistance)
            break;
        ++nRefused;
    }
    InsertAction(WanderWalkTo(target));
    return ACTION_STATUS_COMPLETED;
}

// Fights an opponent who comes near while the creature is inside its radius. Outside it, it walks
// back without looking for one.
SHORT CGameSprite::GuardPoint(CGameObject*)
{
    if (m_equipment.m_items[m_equipment.m_selectedWeapon] == nullptr) {
        SelectBestWeapon(nullptr);
        return ACTION_STATUS_PREEMPTIBLE;
    }
    BYTE aAbility[56];
    if (!WanderStrikingAbility(*this, aAbility))
        return ACTION_STATUS_PREEMPTIBLE;
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    // The radius arrives in pixels and is used in cells: 160 becomes 10.
    const LONG nRadius = m_curAction.m_nParam1 / 16;
    const POINT guarded = m_curAction.m_ptTarget;
    const BOOL bInside = WanderChebyshev(m_pos, guarded) <= nRadius;
    if (bInside) {
        const LONG nOpponent = m_pArea->GetNearestObject(m_id, GetAIType().GetOpponentType(), GetVisualRange(),
                                                         GetVisibleTerrainTable(), TRUE, m_bSeeInvisible != 0);
        CGameObject* pOpponent = nullptr;
        COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
        if (nOpponent != -1 && pGame->GetObjectArray().GetShareWaiting(nOpponent, CGameObjectArray::THREAD_ASYNCH,
                                                                       &pOpponent) == CGameObjectArray::SUCCESS) {
            // The weapon's range, low byte first, is lengthened by half the creature's own
            // footprint: a personal space of 3 adds 1 cell.
            const LONG nReach = (LONG)(aAbility[14] | (aAbility[15] << 8)) + (GetPersonalSpace() - 1) / 2;
            BOOL bNear = FALSE;
            const SHORT nStatus = FightWithinReach(*pOpponent, nReach, nRadius, aAbility[0], bNear);
            pGame->GetObjectArray().FreeShare(nOpponent, CGameObjectArray::THREAD_ASYNCH, -1);
            // The status counts only if the opponent was near; otherwise the creature goes on to
            // see whether it has strayed from its post.
            if (bNear)
                return nStatus;
        }
        if (WanderChebyshev(m_pos, guarded) <= 2)
            return ACTION_STATUS_PREEMPTIBLE;
    }
    if (m_derivedStats.GetStat(WANDER_STAT_MOVE_BLOCK) == 2) {
        DisplayRollFeedback(WANDER_FEEDBACK_CANNOT_MOVE, 0, 0, 0, (DWORD)-1, 0, 0);
        return ACTION_STATUS_COMPLETED;
    }
    // The whole action is put back, since its radius and target are needed again, and the walk
    // goes in front of it.
    InsertAction(m_curAction);
    InsertAction(WanderWalkTo(guarded));
    return ACTION_STATUS_COMPLETED;
}

// The caller must hold the opponent throughout. When bNear comes back FALSE nothing was done and
// the returned status says nothing about a fight.
SHORT CGameSprite::FightWithinReach(CGameObject& opponent, LONG nReach, LONG nRadius, BYTE nAbilityType,
                                    BOOL& bNear)
{
    const LONG nDistance = WanderChebyshev(m_pos, opponent.m_pos);
    LONG nDistance2 = nDistance * nDistance;
    // A ranged weapon measures in a straight line, the others by the larger difference: 3 columns
    // and 4 rows give 25 for the first and 16 for the rest.
    if (nAbilityType == WANDER_ABILITY_RANGED) {
        const LONG dx = m_pos.x / 16 - opponent.m_pos.x / 16, dy = m_pos.y / 12 - opponent.m_pos.y / 12;
        nDistance2 = dx * dx + dy * dy;
    }
    // With reach 1 and radius 10 an opponent is near up to 12 cells away, compared as squares, so
    // 144.
    bNear = nDistance2 <= (nReach + nRadius + 1) * (nReach + nRadius + 1);
    if (!bNear)
        return ACTION_STATUS_PREEMPTIBLE;
    if (nDistance2 > (nReach + 1) * (nReach + 1)) {
        const SHORT nStatus = MoveToObjectForAction(&opponent);
        // The end of the approach must not end the guarding, so both finished statuses become one
        // that lets it go on.
        return nStatus == ACTION_STATUS_COMPLETED || nStatus == ACTION_STATUS_FAILED ? ACTION_STATUS_PREEMPTIBLE
                                                                                       : nStatus;
    }
    // It may arrive with path left over, and the queued message stops the walk before the attack.
    if (m_pPath != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(m_id, m_id), FALSE);
    if (m_nAttackRoundTick == -2)
        m_nAttackRoundTick = -1;
    if (opponent.GetObjectType() != TYPE_SPRITE)
        return ACTION_STATUS_PREEMPTIBLE;
    return AttackRoundStep(static_cast<CGameSprite*>(&opponent));
}

SHORT CGameSprite::ProtectObject(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    if (m_equipment.m_items[m_equipment.m_selectedWeapon] == nullptr) {
        SelectBestWeapon(nullptr);
        return ACTION_STATUS_PREEMPTIBLE;
    }
    BYTE aAbility[56];
    if (!WanderStrikingAbility(*this, aAbility) || m_pArea == nullptr)
        return ACTION_STATUS_PREEMPTIBLE;
    // Without a radius, 5000 cells stand for no practical limit.
    const LONG nRadius = m_curAction.m_nParam1 == 0 ? 5000 : m_curAction.m_nParam1 / 16;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr)
        return ACTION_STATUS_PREEMPTIBLE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Whoever last attacked the charge (A) or the protector (B): creatures only, never itself.
    auto holdAttacker = [&](const CAIObjectType& attacker) -> CGameSprite* {
        if (attacker == CAIObjectType::NOONE || attacker == CAIObjectType::INACTIVE)
            return nullptr;
        CAIObjectType named(attacker);
        CGameObject* pObject = named.GetShareObject(this, FALSE);
        if (pObject == nullptr)
            return nullptr;
        if (pObject->GetObjectType() != TYPE_SPRITE || pObject == this || pObject == pTarget) {
            objects.FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
            return nullptr;
        }
        return static_cast<CGameSprite*>(pObject);
    };
    CGameAIBase* pCharge = dynamic_cast<CGameAIBase*>(pTarget);
    // A target without remembered attackers, being no AI object, leaves the protector's own
    // attacker as the one candidate.
    CGameSprite* pA = pCharge != nullptr ? holdAttacker(pCharge->m_rememberedObjects[WANDER_LAST_ATTACKER]) : nullptr;
    CGameSprite* pB = holdAttacker(m_rememberedObjects[WANDER_LAST_ATTACKER]);
    CGameSprite* pChosen = pA != nullptr ? pA : pB;
    if (pA != nullptr && pB != nullptr) {
        // Its alignment decides whom it strikes: its own foe, either, or its charge's.
        switch (GetAIType().m_nAlignment) {
        case 0x13: case 0x23: case 0x33:
            pChosen = pB;
            break;
        case 0x12: case 0x22: case 0x32:
            pChosen = CrtRand() % 2 == 0 ? pB : pA;
            break;
        default:
            pChosen = pA;
            break;
        }
    }
    if (pChosen != nullptr) {
        // Both footprints lengthen the reach: range 1 with personal spaces of 3 and 5 gives 1 + 1
        // + 2 - 1 = 3.
        const LONG nReach = (LONG)(aAbility[14] | (aAbility[15] << 8)) + (GetPersonalSpace() - 1) / 2 +
                            (pChosen->GetPersonalSpace() - 1) / 2 - 1;
        BOOL bNear = FALSE;
        FightWithinReach(*pChosen, nReach, nRadius, aAbility[0], bNear);
    } else if (WanderChebyshev(m_pos, pTarget->m_pos) > std::min<LONG>(nRadius, 6)) {
        MoveToObjectForAction(pTarget);
    }
    // The holds last until the fight step is over. If one attacker struck both, it is held twice
    // and is freed twice here.
    for (CGameSprite* pHeld : {pA, pB})
        if (pHeld != nullptr)
            objects.FreeShare(pHeld->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
    return ACTION_STATUS_PREEMPTIBLE; // it protects until something else is ordered
}
