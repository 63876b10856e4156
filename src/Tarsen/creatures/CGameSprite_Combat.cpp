// The attack actions and the attack round. A round lasts 100 ticks of the creature's round
// clock; the animation's timing tables give each tick a code (idle, wind-up, swing, recovery,
// blow, swing n begins, round over). Every change that others must see leaves as a game
// message: facing, sequences, effects, triggers and projectiles. Item ability records are
// game data: a record whose type, range, dice or projectile lies outside its range ends that
// blow without effect, with a log line.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/messages/CMessagePlaySoundSet.h"
#include "Tarsen/messages/CMessageSetAttackSequence.h"
#include "Tarsen/messages/CMessageSetLastAttacker.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/scripts/ScriptText.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr SHORT COMBAT_ACTION_ATTACK = 3;
constexpr SHORT COMBAT_ACTION_ONE_ROUND = 105;
constexpr SHORT COMBAT_ACTION_APPROACH = 22;
constexpr SHORT COMBAT_TRIGGER_ATTACKED = 2;
constexpr SHORT COMBAT_TRIGGER_WEAPON_GONE = 9;
constexpr SHORT COMBAT_TRIGGER_HIT = 32;
constexpr SHORT COMBAT_TRIGGER_TARGET_LOST = 38;
// Single bits, each naming one reason for SignalAutoPause.
constexpr DWORD COMBAT_PAUSE_NO_WEAPON = 1, COMBAT_PAUSE_TARGET_LOST = 32, COMBAT_PAUSE_ROUND = 64;
constexpr BYTE COMBAT_CLASS_MONK = 6;
constexpr WORD COMBAT_SEQ_ATTACK = 0, COMBAT_SEQ_SHOOT = 8;
constexpr BYTE COMBAT_MELEE = 1, COMBAT_RANGED = 2, COMBAT_NO_ATTACK = 4;
constexpr WORD COMBAT_MAX_PROJECTILE = 386;
constexpr WORD COMBAT_SEEDED_PROJECTILE = 304;
constexpr DWORD COMBAT_GOOD_FLAG = 0x200000;
constexpr DWORD COMBAT_ATTACKED_GOOD = 0x100000;
// The bytes copied out of an ability record. The copy has to reach every field read from it: type
// at byte 0, range at 14, speed at 18, effect count at 30, charges at 34, the word at 36 that
// decides whether an empty weapon is refused, and projectile at 42.
constexpr size_t COMBAT_ABILITY_BYTES = 56;

WORD CombatU16(const BYTE* p, int nAt)
{
    return (WORD)(p[nAt] | (p[nAt + 1] << 8));
}

// The AI type alone describes a kind of creature; with the instance filled in, the selector names
// this one object.
CAIObjectType CombatSelectorOf(CGameObject* pObject)
{
    CAIObjectType type = pObject->GetAIType();
    type.m_nInstance = pObject->GetId();
    return type;
}

// An ability record from an item file: one whose fields fall outside what the round handles
// gives no blow.
BOOL CombatIsUsableAbility(const BYTE* pAbility, const CResRef& item)
{
    const BYTE nType = pAbility[0];
    // Types 1 to 4 pass, and that includes type 4, which has no attack. Callers that want a blow
    // therefore test for COMBAT_NO_ATTACK themselves.
    const BOOL bOk = (nType == COMBAT_MELEE || nType == COMBAT_RANGED || nType == COMBAT_NO_ATTACK || nType == 3) &&
                     CombatU16(pAbility, 14) <= 255 && CombatU16(pAbility, 42) <= COMBAT_MAX_PROJECTILE;
    if (!bOk) {
        CString sLine;
        sLine.Format("Ability of item %s has type %d, range %d, projectile %d: no blow", item.FormatResRef().GetString(),
                     (int)nType, (int)CombatU16(pAbility, 14), (int)CombatU16(pAbility, 42));
        SnReport(__LINE__, __FILE__, sLine);
    }
    return bOk;
}

BOOL CombatIsMonk(CGameSprite& sprite)
{
    // Class n has bit n - 1 in the mask, so class 6 is tested with 0x20.
    return (sprite.GetAIType().m_dwClassMask & (1u << (COMBAT_CLASS_MONK - 1))) != 0;
}

} // namespace

// Checks the target and then the weapon, and passes a copy of the ability record to AttackInReach.
// The result tells how the action ends: FAILED for a target or weapon that cannot be used,
// COMPLETED for a target that is already dead or that bare hands are not to strike.
SHORT CGameSprite::Attack(CGameObject* pObject)
{
    const SHORT nAction = m_curAction.m_nActionId;
    // Ends the attack for a lost target: signals the pause and sends this creature the trigger for
    // the object the action named.
    auto lost = [&]() -> SHORT {
        SignalAutoPause(COMBAT_PAUSE_TARGET_LOST);
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(COMBAT_TRIGGER_TARGET_LOST, m_curAction.m_object2, 0),
                                                  m_id, m_id));
        return ACTION_STATUS_FAILED;
    };
    // The type must be tested before the cast below; any object that is not a sprite counts as a
    // lost target.
    if (pObject == nullptr || pObject->GetObjectType() != TYPE_SPRITE)
        return lost();
    CGameSprite* pTarget = static_cast<CGameSprite*>(pObject);
    // A target about to be removed fails the action without the pause or the trigger.
    if (pTarget->m_bRemoveOnNextUpdate)
        return ACTION_STATUS_FAILED;
    if (pTarget->m_animation != nullptr && pTarget->m_animation->GetListType() == 2)
        return lost();
    COrvGame* pGame = Game();
    auto unmark = [&]() {
        if (pGame != nullptr)
            pGame->ClearMarkedAttackTarget(pTarget->GetId());
    };
    // The mark on the target is cleared first, so that the game does not keep an attack mark on a
    // creature this one can no longer attack.
    if (!pTarget->IsTargetable(CanSeeInvisible()) || pTarget->m_derivedStats.HasSpellState(20)) {
        unmark();
        return lost();
    }
    if (pTarget == this)
        return ACTION_STATUS_FAILED;
    // A dead target completes the action. If another opponent is in visual range, an attack on
    // that very instance is inserted first, so the fight goes on with a new action instead of this
    // one.
    if ((pTarget->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) != 0) {
        unmark();
        SignalAutoPause(COMBAT_PAUSE_TARGET_LOST);
        if (m_pArea != nullptr) {
            const LONG nNext = m_pArea->GetNearestObject(m_id, GetAIType().GetOpponentType(), GetVisualRange(),
                                                         m_terrainTable, TRUE, CanSeeInvisible());
            if (nNext != -1) {
                CScriptAction attack;
                attack.m_nActionId = COMBAT_ACTION_ATTACK;
                attack.m_object2 = CAIObjectType::ANYONE;
                attack.m_object2.m_nInstance = nNext;
                InsertAction(attack);
            }
        }
        return ACTION_STATUS_COMPLETED;
    }
    // With the fist slot selected, a target with state bit 0x1 ends the action without a blow.
    // Monks are exempt and go on.
    if ((pTarget->m_derivedStats.m_generalState & 0x1) != 0 &&
        m_equipment.m_selectedWeapon == CGameSpriteEquipment::SLOT_FIST && !CombatIsMonk(*this)) {
        unmark();
        SignalAutoPause(COMBAT_PAUSE_TARGET_LOST);
        return ACTION_STATUS_COMPLETED;
    }
    CItem* pWeapon = m_equipment.m_items[m_equipment.m_selectedWeapon];
    if (pWeapon == nullptr) {
        // The newly selected weapon is not used in this call: the action fails now, and a later
        // attack finds the slot filled.
        SelectBestWeapon(static_cast<CGameObject*>(nullptr));
        SignalAutoPause(COMBAT_PAUSE_NO_WEAPON);
        return ACTION_STATUS_FAILED;
    }
    // From here the item is held so that its record can be read, and each way out has to release
    // it once.
    if (!pWeapon->Demand()) {
        SignalAutoPause(COMBAT_PAUSE_NO_WEAPON);
        return ACTION_STATUS_FAILED;
    }
    const BYTE* pAbility = pWeapon->GetAbility(m_equipment.m_selectedWeaponAbility);
    if (pAbility == nullptr) {
        pWeapon->Release();
        SignalAutoPause(COMBAT_PAUSE_NO_WEAPON);
        return ACTION_STATUS_FAILED;
    }
    // The usage count is looked up with an index of at most 2, so ability 4 shares the count of
    // ability 2.
    const WORD nUses = pWeapon->GetUsageCount(std::min<int>(m_equipment.m_selectedWeaponAbility, 2));
    // The weapon is refused when its ability has no attack, or when the word at 36 is 3 and no
    // charges are left. A record with 0 charges does not count as used up, since it had none to
    // spend.
    if (pAbility[0] == COMBAT_NO_ATTACK || (CombatU16(pAbility, 36) == 3 && nUses == 0 && CombatU16(pAbility, 34) > 0)) {
        pWeapon->Release();
        CScriptTrigger trigger(COMBAT_TRIGGER_WEAPON_GONE, 0);
        trigger.m_sParam1 = pWeapon->GetResRef().FormatResRef();
        QueueMessageOrDrop(new CMessageAddTrigger(trigger, m_id, m_id));
        return ACTION_STATUS_FAILED;
    }
    // The round may use the weapon up: the record is read from a copy from here on.
    BYTE aAbility[COMBAT_ABILITY_BYTES];
    std::memcpy(aAbility, pAbility, sizeof(aAbility));
    pWeapon->Release();
    const SHORT nStatus = AttackInReach(pTarget, aAbility, nAction == COMBAT_ACTION_ATTACK);
    if (nStatus == ACTION_STATUS_IDLE) // the round boundary of a one-round attack
        return ACTION_STATUS_COMPLETED;
    return nStatus;
}

// Strikes when the target is in reach and in sight, and otherwise walks toward it. The record is
// the caller's own copy, so it stays readable whatever the round does to the weapon. IDLE is
// returned to mark the round boundary of a one-round attack, and both callers turn it into
// COMPLETED.
SHORT CGameSprite::AttackInReach(CGameSprite* pTarget, const BYTE* pAbility, BOOL bBattleCry)
{
    COrvGame* pGame = Game();
    // The target is announced once, when it differs from the last one; without the stored id the
    // line would appear on every tick.
    if (pTarget->GetId() != m_lastAnnouncedTargetId) {
        DisplayRollFeedback(6, 0, 0, 0, pTarget->GetNameRef(), 0, 0);
        m_lastAnnouncedTargetId = pTarget->GetId();
    }
    if (m_pArea != nullptr) {
        CString sRange;
        if (pTarget->m_animation != nullptr)
            pTarget->m_animation->GetRangeResRef(sRange, 0);
        // A target with one of these four range names leaves the area's song as it is. A target
        // without an animation matches none of them, so the song is set.
        if (sRange != "MGEN" && sRange != "MKG1" && sRange != "MKG2" && sRange != "MKG3")
            m_pArea->SetSong(3, 66036);
    }
    // The cry belongs to the first tick of the action. A creature outside the party gives it each
    // time, a party member about one time in six; the random number is drawn for party members
    // alone.
    if (bBattleCry && m_actionTicks == 0 &&
        (pGame == nullptr || pGame->GetPartySlot(m_id) == -1 || CrtRand() % 6 == 0))
        QueueMessageOrDrop(new CMessagePlaySoundSet(5, TRUE, FALSE, m_id, m_id));

    const BOOL bRanged = pAbility[0] == COMBAT_RANGED;
    // Positions are compared in cells of 16 by 12 pixels.
    const POINT cellMe{m_pos.x / 16, m_pos.y / 12}, cellThem{pTarget->m_pos.x / 16, pTarget->m_pos.y / 12};
    const int64_t dx = cellMe.x - cellThem.x, dy = cellMe.y - cellThem.y;
    int64_t nDistance2 = 0;
    // Shots measure a straight line and blows count a diagonal step as one cell. For 3 cells
    // across and 4 down the squared distance is 25 for a shot and 16 for a blow.
    if (bRanged)
        nDistance2 = dx * dx + dy * dy;
    else {
        const int64_t d = ChebyshevDistance(cellMe, cellThem);
        nDistance2 = d * d;
    }
    int nRange = CombatU16(pAbility, 14) + 1;
    if (bRanged) {
        // A launcher can lengthen the range of its ammunition but not shorten it. It is held just
        // long enough to read its first ability.
        int nSlot = 0;
        if (CItem* pLauncher = GetLauncher(pAbility, nSlot); pLauncher != nullptr && pLauncher->Demand()) {
            if (const BYTE* pLaunch = pLauncher->GetAbility(0))
                nRange = std::max(nRange, CombatU16(pLaunch, 14) + 1);
            pLauncher->Release();
        }
    }
    // Half of each creature's personal space beyond its own cell is added to the range. Range 1
    // gives nRange 2; with two creatures of space 3 the reach is 2 + 1 + 1 - 1 = 3 cells.
    const BYTE nReach = (BYTE)(nRange + ((GetPersonalSpace() - 1) >> 1) + ((pTarget->GetPersonalSpace() - 1) >> 1) - 1);
    const int64_t nReach2 = (int64_t)nReach * nReach;
    // A swing already under way gets one more cell, so a target that shifts a little does not
    // break it: with reach 3 the swing still counts at 4 cells.
    const BOOL bInReach = nDistance2 <= nReach2 || (m_bSwinging && nDistance2 <= (int64_t)(nReach + 1) * (nReach + 1));
    if (bInReach && m_pArea != nullptr &&
        m_pArea->CheckLineOfSight(pTarget->m_pos, m_pos, m_terrainTable, pTarget->IsControllable(FALSE))) {
        // A creature that still has a path gets a sequence message before the round step, so that
        // it does not walk on while it strikes.
        if (m_pPath != nullptr)
            QueueMessageOrDrop(new CMessageSetSequence(m_id, m_id));
        // -2 marks a finished round and -1 asks for a new one. AttackRoundStep sets up a round at
        // -1 alone, so without this change the next round would not begin.
        if (m_nAttackRoundTick == -2)
            m_nAttackRoundTick = -1;
        const SHORT nStatus = AttackRoundStep(pTarget);
        m_lastActionId = COMBAT_ACTION_ATTACK;
        // After the step a tick of 0 or less means that a round has just begun or ended. The test
        // of m_actionTicks leaves out the very first tick, where the opening round would otherwise
        // look like a boundary and end a one-round attack before any blow.
        if (m_nAttackRoundTick <= 0 && m_actionTicks != 0) {
            SignalAutoPause(COMBAT_PAUSE_ROUND);
            if (m_curAction.m_nActionId == COMBAT_ACTION_ONE_ROUND)
                return ACTION_STATUS_IDLE;
        }
        return nStatus;
    }
    // Reaching the target does not finish the attack, so COMPLETED becomes PREEMPTIBLE and the
    // next call can strike. A target that cannot be reached ends the action as COMPLETED, not as a
    // failure.
    const SHORT nStatus = MoveToObjectForAction(pTarget);
    if (nStatus == ACTION_STATUS_FAILED)
        return ACTION_STATUS_COMPLETED;
    m_lastActionId = COMBAT_ACTION_APPROACH;
    return nStatus == ACTION_STATUS_COMPLETED ? ACTION_STATUS_PREEMPTIBLE : nStatus;
}

// Keeps the object the action asked for in m_object2 and the creature now fought in m_object3. A
// lost target is replaced by the nearest one that fits m_object2, and m_nParam1 limits how long
// the attack lasts.
SHORT CGameSprite::AttackReevaluate(CGameObject*)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    if (m_actionTicks == 0) {
        m_curAction.m_object3 = m_curAction.m_object2;
        // On the first tick the wanted object is resolved to one instance, so that later ticks
        // stay with the same creature. The share taken for the lookup is given back at once, since
        // AcquireTarget takes its own below.
        if (CGameObject* pFound = CAIObjectType(m_curAction.m_object2).GetShareObject(this, FALSE)) {
            m_curAction.m_object3 = CombatSelectorOf(pFound);
            pGame->GetObjectArray().FreeShare(pFound->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    CGameObject* pObject = AcquireTarget(m_curAction.m_object3, TYPE_SPRITE);
    // An object that is not a sprite leaves pTarget null, but it is still held through pObject and
    // is given back by release().
    CGameSprite* pTarget = pObject != nullptr && pObject->GetObjectType() == TYPE_SPRITE ? static_cast<CGameSprite*>(pObject)
                                                                                       : nullptr;
    if (pTarget != nullptr && (m_baseStats.GetFlags() & COMBAT_ATTACKED_GOOD) == 0 &&
        pTarget->GetAIType().m_nEnemyAlly <= 30)
        m_baseStats.SetFlags(m_baseStats.GetFlags() | COMBAT_ATTACKED_GOOD);
    // The same conditions that end Attack, gathered into one test. Here they lead to a search for
    // another target. The null test has to come first, because all the others read the target.
    const BOOL bLost = pTarget == nullptr || (pTarget->m_animation != nullptr && pTarget->m_animation->GetListType() == 2) ||
                       !pTarget->IsTargetable(CanSeeInvisible()) || pTarget->m_derivedStats.HasSpellState(20) ||
                       pTarget == this || (pTarget->m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) != 0 ||
                       ((pTarget->m_derivedStats.m_generalState & 0x1) != 0 &&
                        m_equipment.m_selectedWeapon == CGameSpriteEquipment::SLOT_FIST && !CombatIsMonk(*this));
    // Clears pObject after giving the share back, so a second call does nothing.
    auto release = [&]() {
        if (pObject != nullptr)
            pGame->GetObjectArray().FreeShare(pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        pObject = nullptr;
    };
    if (bLost) {
        release();
        if (m_pArea == nullptr)
            return ACTION_STATUS_COMPLETED;
        CAIObjectType wanted(m_curAction.m_object2);
        // The instance is cleared in a copy, so the search goes by the kind of creature wanted and
        // not by one particular creature. m_object2 itself stays unchanged for later searches.
        wanted.m_nInstance = -1;
        const LONG nNext =
            m_pArea->GetNearestObject(m_id, wanted, GetVisualRange(), m_terrainTable, TRUE, CanSeeInvisible());
        if (nNext == -1)
            return ACTION_STATUS_COMPLETED;
        m_curAction.m_object3 = CAIObjectType::ANYONE;
        m_curAction.m_object3.m_nInstance = nNext;
        // The new target is fought from the next call on; this one ends without a step.
        return ACTION_STATUS_PREEMPTIBLE;
    }
    // FAILED stands when the slot is empty, the item cannot be had or its ability gives no attack.
    SHORT nStatus = ACTION_STATUS_FAILED;
    CItem* pWeapon = m_equipment.m_items[m_equipment.m_selectedWeapon];
    if (pWeapon == nullptr) {
        SelectBestWeapon(static_cast<CGameObject*>(nullptr));
    } else if (pWeapon->Demand()) {
        const BYTE* pAbility = pWeapon->GetAbility(m_equipment.m_selectedWeaponAbility);
        const WORD nUses = pWeapon->GetUsageCount(std::min<int>(m_equipment.m_selectedWeaponAbility, 2));
        if (pAbility == nullptr || pAbility[0] == COMBAT_NO_ATTACK ||
            (CombatU16(pAbility, 36) == 3 && nUses == 0 && CombatU16(pAbility, 34) > 0)) {
            CScriptTrigger trigger(COMBAT_TRIGGER_WEAPON_GONE, 0);
            trigger.m_sParam1 = pWeapon->GetResRef().FormatResRef();
            QueueMessageOrDrop(new CMessageAddTrigger(trigger, m_id, m_id));
            pWeapon->Release();
        } else {
            BYTE aAbility[COMBAT_ABILITY_BYTES];
            std::memcpy(aAbility, pAbility, sizeof(aAbility));
            pWeapon->Release();
            nStatus = AttackInReach(pTarget, aAbility, TRUE);
            if (nStatus == ACTION_STATUS_IDLE)
                nStatus = ACTION_STATUS_COMPLETED;
        }
    }
    // The share is held until AttackInReach has returned, because the round works on pTarget all
    // the way through.
    release();
    // The time limit overrides the status of the step, even a failure: with m_nParam1 = 30 the
    // action completes once m_actionTicks is 31.
    if (m_actionTicks > m_curAction.m_nParam1)
        return ACTION_STATUS_COMPLETED;
    return nStatus;
}

// Does one tick of the round: picks the weapon in use, sets the round up when the tick is -1, asks
// the animation for the tick's code and acts on it. Code 9 alone goes on to the blow after the
// switch. The step starts and ends rounds but does not advance the tick itself.
SHORT CGameSprite::AttackRoundStep(CGameSprite* pTarget)
{
    int nSlot = m_equipment.m_selectedWeapon;
    int nAbility = m_equipment.m_selectedWeaponAbility;
    // m_bOffHandSwing is set by the swing that began on an earlier tick. A creature without an
    // off-hand weapon keeps its selected one.
    if (m_bOffHandSwing && GetOffHandWeapon() != nullptr) {
        nSlot = GetOffHandSlot();
        nAbility = 0;
    }
    if (m_equipment.m_items[nSlot] == nullptr) {
        // A better weapon may be selected here, but this step goes on with the fists and ability
        // 0; the selection counts from the next step.
        SelectBestWeapon(static_cast<CGameObject*>(nullptr));
        nSlot = CGameSpriteEquipment::SLOT_FIST;
        nAbility = 0;
    }
    CItem* pWeapon = m_equipment.m_items[nSlot];
    if (pWeapon == nullptr) // the fist slot is never empty in a built creature; a bare one has no blow
        return ACTION_STATUS_FAILED;
    // An item file the resources refuse gives no blow: its record cannot be read unheld.
    if (!pWeapon->Demand())
        return ACTION_STATUS_FAILED;
    m_cStats.AddWeaponUse(pWeapon->GetResRef());
    const BYTE* pAbility = GetAbilityOrBuiltIn(pWeapon, nAbility);
    if (pAbility[0] == COMBAT_NO_ATTACK || !CombatIsUsableAbility(pAbility, pWeapon->GetResRef())) {
        pWeapon->Release();
        return ACTION_STATUS_FAILED;
    }
    const BOOL bRanged = pAbility[0] == COMBAT_RANGED;
    int nLauncherSlot = 0;
    CItem* pLauncher = bRanged ? GetLauncher(pAbility, nLauncherSlot) : nullptr;
    const BOOL bLauncherHeld = pLauncher != nullptr && pLauncher->Demand();
    // Gives back the weapon and, if it was held, the launcher. Every return below has to go
    // through it, or an item stays held.
    auto finish = [&](SHORT nStatus) {
        if (bLauncherHeld)
            pLauncher->Release();
        pWeapon->Release();
        return nStatus;
    };
    // The message is sent only when the facing differs, so a creature already turned to its target
    // sends none.
    if (pTarget != nullptr && m_nDirection != GetDirectionToPoint(pTarget->m_pos))
        QueueMessageOrDrop(new CMessageFacePoint(pTarget->m_pos.x, pTarget->m_pos.y, m_id, m_id));

    // While an effect pass is running the live stats may be half built, so the snapshot is read
    // instead.
    const CDerivedStats& stats = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const WORD nProjectileType = CombatU16(pAbility, 42);
    if (m_nAttackRoundTick == -1) {
        m_nAttackRoundTick = 0;
        // The offset is worked out once for each round. Speed 5 with a statistic of 2 leaves 3, a
        // random value of 1 gives 3 + 1 - 3 = 1, and a monk of level 12 takes off 2 more, giving
        // -1, which the clamp below raises to 0.
        int nOffset = std::max(0, (int)pAbility[18] - (int)stats.m_aStats77[1]); // statistic 78
        nOffset += SnRandom(6, -stats.m_nLuck) - 3;
        if (CombatIsMonk(*this)) {
            const int nMonk = stats.GetClassLevel(COMBAT_CLASS_MONK);
            nOffset -= (nMonk >= 8 ? 1 : 0) + (nMonk >= 12 ? 1 : 0);
        }
        if (HasFeat(32))
            --nOffset;
        m_nAttackSpeedOffset = (SHORT)std::clamp(nOffset, 0, 10);
        // No swing strikes until one of the codes 10 to 14 begins it, and the round opens with the
        // main weapon.
        m_bSwingStrikes = 0;
        m_bOffHandSwing = FALSE;
        if (bRanged) {
            // The sprite owns the round's projectile; one left from a broken-off round is deleted
            // before the new one takes its place.
            delete m_pRoundProjectile;
            m_pRoundProjectile = CProjectile::CreateProjectile(nProjectileType, this, 0);
        }
    }
    const int nAttacks = stats.m_nNumberOfAttacks;
    BYTE nCode = 0;
    // With no attacks or no animation the code stays 0, and the tick is idle.
    if (nAttacks >= 1 && m_animation != nullptr)
        nCode = m_animation->GetAttackFrameCode(nAttacks, m_nAttackSpeedOffset, m_nAttackRoundTick);
    // A swing count above the number of attacks ends the round, whatever the table says for this
    // tick.
    if (m_nAttackCount > nAttacks)
        nCode = 15;
    if (bRanged && m_animation != nullptr) {
        const WORD nId = m_animation->m_id;
        const SHORT nDelay = m_animation->GetMissileReleaseDelay();
        SHORT& nSwung = m_animation->m_nSwingTick;
        // For these animations the shot leaves a fixed delay after the swing began, not at the
        // table's blow, which becomes an ordinary swing tick. A swing at tick 20 with delay 8
        // fires at tick 28. A swing tick of -1 means that no shot is pending.
        if ((nId & 0xF000) == 0xE000) {
            if (nCode == 9)
                nCode = 7;
            if (nSwung != -1 && m_nAttackRoundTick == nSwung + nDelay)
                nCode = 9;
        } else if ((nId & 0xFF00) == 0xF100) {
            // Here the table's blow becomes idle, and the shot is followed by its own recovery. A
            // swing at tick 20 with delay 8 fires at 28, recovers from 29 to 34, and tick 34 also
            // clears the pending swing.
            if (nCode == 9)
                nCode = 0;
            if (nSwung != -1) {
                const int nRelease = nSwung + nDelay;
                if (m_nAttackRoundTick == nRelease)
                    nCode = 9;
                else if (m_nAttackRoundTick > nRelease && m_nAttackRoundTick < nRelease + 6)
                    nCode = 8;
                else if (m_nAttackRoundTick == nRelease + 6) {
                    nCode = 8;
                    nSwung = -1;
                }
            }
        }
    }
    const WORD nIdle = GetIdleSequence();
    const WORD nSequence = m_nSequence;
    const WORD nOwn = bRanged ? COMBAT_SEQ_SHOOT : COMBAT_SEQ_ATTACK;
    switch (nCode) {
    case 0:
        m_bSwinging = FALSE;
        // An attack or shoot sequence is left to run on; any other sequence goes back to idle.
        if (nSequence != nIdle && nSequence != COMBAT_SEQ_SHOOT && nSequence != COMBAT_SEQ_ATTACK)
            QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id));
        return finish(ACTION_STATUS_PREEMPTIBLE);
    // A melee wind-up takes up the attack sequence and tells the target who is attacking, before
    // any blow falls. A ranged attack does neither here.
    case 6:
        if (bRanged)
            return finish(ACTION_STATUS_PREEMPTIBLE);
        if (nSequence != COMBAT_SEQ_ATTACK)
            QueueMessageOrDrop(new CMessageSetAttackSequence(COMBAT_SEQ_ATTACK, m_id, m_id));
        if (pTarget != nullptr)
            QueueMessageOrDrop(new CMessageSetLastAttacker(CombatSelectorOf(this), m_id, pTarget->GetId()));
        return finish(ACTION_STATUS_PREEMPTIBLE);
    case 7:
        m_bSwinging = TRUE;
        // A ranged attack takes up its sequence here only if the current swing is one that
        // strikes.
        if (nSequence != nOwn && (!bRanged || m_bSwingStrikes))
            QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)nOwn, m_id, m_id));
        return finish(ACTION_STATUS_RUNNING);
    case 8:
        m_bSwinging = FALSE;
        return finish(ACTION_STATUS_RUNNING);
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: {
        // Codes 10 to 14 begin swings 1 to 5. With 2 attacks, code 12 gives k = 3, which is one
        // too many: the swing does not strike, and the count forces code 15 on the next step.
        const int k = nCode - 9;
        m_nAttackCount = k;
        if (k <= nAttacks) {
            m_bSwinging = TRUE;
            m_bSwingStrikes = 1;
            // The last swing goes to the off hand. The weapon for this tick is already chosen, so
            // the change takes effect at the next step, before the blow.
            if (k == nAttacks)
                m_bOffHandSwing = TRUE;
        } else {
            m_bSwinging = FALSE;
            m_bSwingStrikes = 0;
            m_bOffHandSwing = FALSE;
        }
        if (bRanged) {
            if (nSequence != COMBAT_SEQ_SHOOT && m_bSwingStrikes) {
                QueueMessageOrDrop(new CMessageSetAttackSequence(COMBAT_SEQ_SHOOT, m_id, m_id));
                // Notes when the swing began; the delayed shot above is counted from this tick.
                if (m_animation != nullptr && m_animation->GetMissileReleaseDelay() != 0)
                    m_animation->m_nSwingTick = m_nAttackRoundTick;
            }
        } else if (nSequence != COMBAT_SEQ_ATTACK && m_bSwingStrikes) {
            QueueMessageOrDrop(new CMessageSetAttackSequence(COMBAT_SEQ_ATTACK, m_id, m_id));
        }
        return finish(ACTION_STATUS_RUNNING);
    }
    case 15:
        m_bSwinging = FALSE;
        if (nSequence != nIdle && nSequence != COMBAT_SEQ_SHOOT && nSequence != COMBAT_SEQ_ATTACK)
            QueueMessageOrDrop(new CMessageSetAttackSequence((SHORT)nIdle, m_id, m_id));
        if (bRanged) {
            // The projectile kept for a further shot is not needed once the round is over.
            delete m_pRoundProjectile;
            m_pRoundProjectile = nullptr;
        }
        m_nAttackRoundTick = -2;
        return finish(ACTION_STATUS_PREEMPTIBLE);
    case 9:
        break;
    default:
        // The tables hold no other codes; one from odd game data does nothing.
        return finish(ACTION_STATUS_PREEMPTIBLE);
    }

    // The blow.
    m_bSwinging = TRUE;
    // Clears the pending swing so that it fires once. The 0xF100 animations keep theirs, because
    // their recovery ticks are still counted from it.
    if (m_animation != nullptr && (m_animation->m_id & 0xF000) == 0xE000)
        m_animation->m_nSwingTick = -1;
    if (pTarget != nullptr)
        QueueMessageOrDrop(new CMessageSetLastAttacker(CombatSelectorOf(this), m_id, pTarget->GetId()));
    // Sends this creature an effect built from an otherwise cleared record, with its own position
    // as source and target. If no effect can be made, nothing is sent.
    auto selfEffect = [&](WORD nOpcode) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, nOpcode);
        record.durationType = 1;
        if (CGameEffect* p = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, m_pos))
            QueueMessageOrDrop(new CMessageAddEffect(p, m_id, m_id));
    };
    // Asked as for a viewer that cannot see the invisible. An attacker that could not be targeted
    // that way gets effect 136 with its blow, and spell state 20 brings effect 160 in the same
    // manner; both come before the roll, so a miss does not prevent them.
    if (!IsTargetable(FALSE))
        selfEffect(136);
    if (m_derivedStats.HasSpellState(20))
        selfEffect(160);

    BOOL bHit = FALSE;
    const WORD nCharges = CombatU16(pAbility, 34);
    if (pTarget != nullptr && bRanged) {
        if (nSequence != COMBAT_SEQ_SHOOT && m_bSwingStrikes)
            QueueMessageOrDrop(new CMessageSetAttackSequence(COMBAT_SEQ_SHOOT, m_id, m_id));
        if (m_pRoundProjectile == nullptr)
            m_pRoundProjectile = CProjectile::CreateProjectile(nProjectileType, this, 0);
        if (m_pRoundProjectile != nullptr) {
            if (m_bSwingStrikes) {
                int nCritical = 0;
                bHit = RollToHit(pTarget, pWeapon, nAbility, &nCritical, m_bOffHandSwing, (int)m_nAttackCount);
                CItemWeaponInfo info;
                pWeapon->GetWeaponInfo(&info);
                CWeaponIdentification identification;
                identification.m_itemType = info.nItemType;
                identification.m_itemFlags = info.dwItemFlags;
                identification.m_attributes = info.nEnchantment;
                // A hit can still do nothing: a monk of level 20 or more ignores weapons without
                // flag 0x40, and the target's immunity list may hold this weapon. bHit stays set
                // in that case.
                const BOOL bImmune = bHit && ((pTarget->m_derivedStats.GetClassLevel(COMBAT_CLASS_MONK) >= 20 &&
                                               (info.dwItemFlags & 0x40) == 0) ||
                                              pTarget->m_derivedStats.m_cImmunitiesWeapon.OnList(identification));
                // A miss or an immune target strips the projectile of its effects, but it is still
                // fired and seen to fly.
                if (!bHit || bImmune) {
                    if (bImmune)
                        DisplayRollFeedback(37, 0, 0, 0, (DWORD)-1, 0, 0);
                    m_pRoundProjectile->m_aEffects.clear();
                } else {
                    if (CGameEffect* pDamage =
                            CreateDamageEffect(pWeapon, bLauncherHeld ? pLauncher : nullptr, nAbility, nCritical,
                                               CombatSelectorOf(pTarget), pTarget->m_nDirection,
                                               GetDirectionToPoint(pTarget->m_pos), pTarget, m_bOffHandSwing))
                        m_pRoundProjectile->AddEffect(pDamage);
                    std::vector<CGameEffect*> aEffects;
                    ApplyItemAbilityEffects(aEffects, pWeapon, nAbility, pTarget->m_pos);
                    for (CGameEffect* p : aEffects)
                        m_pRoundProjectile->AddEffect(p);
                }
            }
            // The height is worked out once, so the message and the local shot start from the same
            // point.
            const LONG nHeight = m_pRoundProjectile->GetSourceHeight(this);
            LONG nSeed = 0;
            // The same seed on every machine: the message carries what the projectile holds.
            if (nProjectileType == COMBAT_SEEDED_PROJECTILE) {
                nSeed = CrtRand() % 1000000;
                m_pRoundProjectile->m_nRandom = nSeed;
            }
            QueueMessageOrDrop(new CMessageFireProjectile(nProjectileType, pTarget->GetId(), pTarget->m_pos, nHeight,
                                                          m_id, nSeed));
            // The member is cleared before Fire, so the projectile in flight is no longer the
            // round's to delete. Without an area it cannot fly and is deleted here.
            CProjectile* pFired = m_pRoundProjectile;
            m_pRoundProjectile = nullptr;
            if (m_pArea != nullptr)
                pFired->Fire(m_pArea, m_id, pTarget->GetId(), pTarget->m_pos.x, pTarget->m_pos.y, nHeight, 0);
            else
                delete pFired;
            // The next shot of the round gets a fresh projectile; code 15 or the next round start
            // deletes it if it is not fired.
            m_pRoundProjectile = CProjectile::CreateProjectile(nProjectileType, this, 0);
        }
    } else if (pTarget != nullptr) {
        if (nSequence != COMBAT_SEQ_ATTACK)
            QueueMessageOrDrop(new CMessageSetAttackSequence(COMBAT_SEQ_ATTACK, m_id, m_id));
        if (m_bSwingStrikes) {
            int nCritical = 0;
            bHit = RollToHit(pTarget, pWeapon, nAbility, &nCritical, m_bOffHandSwing, (int)m_nAttackCount);
            if (bHit)
                DeliverMeleeHit(pTarget, pWeapon, nAbility, pAbility, nCritical);
        }
    }
    // A shot costs a charge whether it hits or not, a melee blow only when it hits. The count goes
    // from 3 to 2, and a count of 0 is left alone, since subtracting would wrap the word round to
    // 65535.
    if (m_bSwingStrikes && nCharges != 0 && (bRanged || bHit)) {
        const int nCount = std::clamp(nAbility, 0, 2);
        const WORD nUses = pWeapon->GetUsageCount(nCount);
        if (nUses > 0)
            pWeapon->SetUsageCount(nCount, (WORD)(nUses - 1));
    }
    // The buttons of the ability count the charge just spent; a quick weapon whose count
    // runs out goes.
    if (m_bSwingStrikes && nCharges != 0) {
        CQuickSlotRef abilityId;
        abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
        abilityId.m_nItemSlot = (SHORT)nSlot;
        abilityId.m_nItemAbility = (SHORT)nAbility;
        UpdateQuickSpell(abilityId, -1, FALSE, FALSE);
    }
    // With spell state 91 the blow ends the effects of opcode 446, hit or miss.
    if (m_derivedStats.HasSpellState(91)) {
        if (CGameEffect* pRemove = CGameEffect::RemoveEffectsOfOpcode(m_pos, m_id, 446, 0))
            QueueMessageOrDrop(new CMessageAddEffect(pRemove, m_id, m_id));
    }
    // The holds are given back before the depletion check, which may take the weapon away.
    // pWeapon, pLauncher and pAbility must not be used after this line.
    finish(0);
    SHORT nStatus = ACTION_STATUS_RUNNING;
    if (CheckWeaponDepleted(nSlot, nAbility)) {
        SignalAutoPause(COMBAT_PAUSE_NO_WEAPON);
        nStatus = ACTION_STATUS_FAILED;
    }
    // The target learns of the attack even when it missed; the hit trigger is sent separately by
    // DeliverMeleeHit.
    if (pTarget != nullptr)
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(COMBAT_TRIGGER_ATTACKED, CombatSelectorOf(this), 0),
                                                  pTarget->GetId(), m_id));
    return nStatus;
}

// Carries out a melee blow that has already been rolled as a hit: the trigger and the damage go
// out first, then the ability's effects one by one. pAbility points into the held item, so the
// caller must not release the weapon before this returns.
void CGameSprite::DeliverMeleeHit(CGameSprite* pTarget, CItem* pWeapon, int nAbility, const BYTE* pAbility,
                                  int nCritical)
{
    // The flag makes this happen once for each target: later hits find it set and leave the team
    // variables alone.
    if (GetAIType().m_nEnemyAlly <= 30 && (pTarget->m_baseStats.GetFlags() & COMBAT_GOOD_FLAG) == 0) {
        pTarget->m_baseStats.SetFlags(pTarget->m_baseStats.GetFlags() | COMBAT_GOOD_FLAG);
        pTarget->SetTeamEnemyVariables();
    }
    QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(COMBAT_TRIGGER_HIT, CombatSelectorOf(this), 0),
                                              pTarget->GetId(), m_id));
    if (CGameEffect* pDamage = CreateDamageEffect(pWeapon, nullptr, nAbility, nCritical, CombatSelectorOf(pTarget),
                                                  pTarget->m_nDirection, GetDirectionToPoint(pTarget->m_pos), pTarget,
                                                  m_bOffHandSwing))
        QueueMessageOrDrop(new CMessageAddEffect(pDamage, pTarget->GetId(), m_id));
    const WORD nEffects = CombatU16(pAbility, 30);
    for (int i = 0; i < nEffects; ++i) {
        CGameEffect* pEffect = pWeapon->CreateAbilityEffect(nAbility, i);
        // The first effect that cannot be created ends the list; any after it are not tried.
        if (pEffect == nullptr)
            break;
        // Position and resistance are settled before the switch, because types 1 and 2 give the
        // effect away there.
        StampReleasedEffect(pEffect, pTarget->m_pos);
        AdjustDamageForResistance(pEffect);
        // In types 1 and 2 the message takes the effect over, and continue skips the delete below.
        // The other types leave the switch by break and have the effect deleted, so a new case
        // must choose between the two by who owns the effect.
        switch (pEffect->m_targetType) {
        case 1:
            QueueMessageOrDrop(new CMessageAddEffect(pEffect, m_id, m_id));
            continue;
        case 2:
            QueueMessageOrDrop(new CMessageAddEffect(pEffect, pTarget->GetId(), m_id));
            continue;
        case 3:
            AddEffectToParty(pEffect);
            break;
        case 4:
            if (m_pArea != nullptr)
                m_pArea->AddEffectToCreatures(pEffect, FALSE, FALSE, 0, nullptr);
            break;
        case 5:
            if (m_pArea != nullptr)
                m_pArea->AddEffectToCreatures(pEffect, TRUE, FALSE, 0, nullptr);
            break;
        case 6:
            // Types 6 and 7 pick creatures by allegiance: the attacker's own here, the target's in
            // type 7.
            if (m_pArea != nullptr)
                m_pArea->AddEffectToCreatures(pEffect, FALSE, TRUE, GetAIType().m_nEnemyAlly, nullptr);
            break;
        case 7:
            if (m_pArea != nullptr)
                m_pArea->AddEffectToCreatures(pEffect, FALSE, TRUE, pTarget->GetAIType().m_nEnemyAlly, nullptr);
            break;
        case 8:
            if (m_pArea != nullptr)
                m_pArea->AddEffectToCreatures(pEffect, FALSE, FALSE, 0, this);
            break;
        default:
            break;
        }
        delete pEffect;
    }
    // Ability type 3 also comes through this method, but its target gets no OnMeleeHit call.
    if (pAbility[0] == COMBAT_MELEE)
        pTarget->OnMeleeHit(this);
}

// Gives the nearest opponent in melee reach one step of the round. TRUE means that the step was
// taken, not that a blow landed; ranged weapons and abilities without an attack give FALSE.
BOOL CGameSprite::StrikeNearestInReach(BOOL bRunningAway)
{
    COrvGame* pGame = Game();
    if (m_pArea == nullptr || pGame == nullptr || m_equipment.m_items[m_equipment.m_selectedWeapon] == nullptr)
        return FALSE;
    BYTE aAbility[COMBAT_ABILITY_BYTES];
    CopySelectedAbility(aAbility);
    if (aAbility[0] == COMBAT_RANGED || aAbility[0] == COMBAT_NO_ATTACK ||
        !CombatIsUsableAbility(aAbility, m_equipment.m_items[m_equipment.m_selectedWeapon]->GetResRef()))
        return FALSE;
    // The search asks in pixels; the reach is then checked in cells with both personal spaces.
    const int nRange = CombatU16(aAbility, 14) + 1 + ((GetPersonalSpace() - 1) >> 1);
    // Four cells are added to the search, so that a large opponent whose centre lies farther off
    // is still found. Range 1 and personal space 3 give nRange 3 and a search of (3 + 4) * 16 =
    // 112 pixels.
    const LONG nFound = m_pArea->GetNearestObject(m_id, GetAIType().GetOpponentType(), (nRange + 4) * 16,
                                                  m_terrainTable, TRUE, CanSeeInvisible());
    CGameObject* pObject = nullptr;
    // Once the share is obtained, every path has to reach the FreeShare at the end.
    if (nFound == -1 || pGame->GetObjectArray().GetShareWaiting(nFound, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                            CGameObjectArray::SUCCESS)
        return FALSE;
    BOOL bStruck = FALSE;
    if (pObject->GetObjectType() == TYPE_SPRITE) {
        CGameSprite* pOpponent = static_cast<CGameSprite*>(pObject);
        const POINT cellMe{m_pos.x / 16, m_pos.y / 12}, cellThem{pOpponent->m_pos.x / 16, pOpponent->m_pos.y / 12};
        const int64_t d = ChebyshevDistance(cellMe, cellThem);
        const int64_t nReach = nRange + ((pOpponent->GetPersonalSpace() - 1) >> 1) - 1;
        // The opponent's space is added now that it is known: nRange 3 and an opponent of space 3
        // give 3 + 1 - 1 = 3 cells. An opponent with spell state 20 is struck only when the caller
        // passes bRunningAway.
        if (d <= nReach && (bRunningAway || !pOpponent->m_derivedStats.HasSpellState(20))) {
            // As every other caller of the round: a finished round starts again.
            if (m_nAttackRoundTick == -2)
                m_nAttackRoundTick = -1;
            AttackRoundStep(pOpponent);
            bStruck = TRUE;
        }
    }
    pGame->GetObjectArray().FreeShare(nFound, CGameObjectArray::THREAD_ASYNCH, -1);
    return bStruck;
}
