// The damage of a hit: one DAMAGE effect (opcode 12) carries the whole blow, and building it
// spends the one-shot strikes the attacker holds. The struck creature's hit-reaction spells
// strike back after a melee hit, and the weapon is checked for spent charges after each blow.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr WORD DAMAGE_OPCODE = 12;
constexpr SHORT DAMAGE_TRIGGER_WEAPON_GONE = 9;
constexpr BYTE DAMAGE_CLASS_BARBARIAN = 1, DAMAGE_CLASS_PALADIN = 7, DAMAGE_CLASS_RANGER = 8, DAMAGE_CLASS_ROGUE = 9;
constexpr BYTE DAMAGE_CLASS_MONK = 6;
constexpr DWORD DAMAGE_ITEM_TWO_HANDED = 0x2;
// Used as an exclusive bound: slot 50 is the last that can pass.
constexpr int DAMAGE_SLOT_LAST = 51;

WORD DamageU16(const BYTE* p, int nAt)
{
    // Ability records are little-endian bytes; reading them singly needs no alignment. Bytes 0x34,
    // 0x12 give 0x1234. Callers cast to SHORT where the field is signed.
    return (WORD)(p[nAt] | (p[nAt + 1] << 8));
}

DWORD DamageU32(const BYTE* p, int nAt)
{
    return (DWORD)p[nAt] | ((DWORD)p[nAt + 1] << 8) | ((DWORD)p[nAt + 2] << 16) | ((DWORD)p[nAt + 3] << 24);
}

int DamageModifier(int nScore)
{
    const int n = nScore - 10;
    // Rounds down for low scores, where plain division would cut towards zero: 9 gives -1, 8 gives
    // -1 and 7 gives -2, while 13 gives 1.
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

BOOL DamageInSet(BYTE n, std::initializer_list<BYTE> set)
{
    for (BYTE m : set)
        if (m == n)
            return TRUE;
    return FALSE;
}

// Starts from a cleared record, so the callers set only the fields that differ. The result may be
// null and each caller tests it before writing.
CGameEffect* DamageMakeEffect(WORD nOpcode, BYTE nTarget, const POINT& ptSource, LONG nSourceId, const POINT& ptTarget)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.targetType = nTarget;
    return CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, ptTarget);
}

int DamageRollDice(int nCount, int nSides, BOOL bMaximised, int nLuck)
{
    // An ability without dice rolls nothing and so adds 0. Maximised dice ignore luck: 2 dice of 6
    // give 12.
    if (nCount <= 0 || nSides <= 0)
        return 0;
    if (bMaximised)
        return nCount * nSides;
    int nSum = 0;
    for (int i = 0; i < nCount; ++i)
        nSum += SnRandom(nSides, nLuck) + 1;
    return nSum;
}

} // namespace

// Turns a weapon's damage type into the flag of the DAMAGE effect. Types 6, 7 and 8 cover two
// kinds each, and the one the target resists less is taken: type 6 against piercing 20 and
// crushing 10 becomes crushing. On a tie, 6 and 7 pierce and 8 slashes.
DWORD CGameSprite::GetDamageTypeFlags(WORD nDamageType, CGameSprite* pTarget)
{
    constexpr DWORD PIERCING = 0x100000, CRUSHING = 0, SLASHING = 0x1000000;
    const LONG nSlashing = pTarget != nullptr ? pTarget->m_derivedStats.GetStat(21) : 0;
    const LONG nCrushing = pTarget != nullptr ? pTarget->m_derivedStats.GetStat(22) : 0;
    const LONG nPiercing = pTarget != nullptr ? pTarget->m_derivedStats.GetStat(23) : 0;
    switch (nDamageType) {
    case 1: return PIERCING;
    case 2: return CRUSHING;
    case 3: return SLASHING;
    case 4: return 0x2000000;
    case 5: return 0x8000000;
    case 9: return 0x4000000;
    case 6: return pTarget == nullptr || nPiercing <= nCrushing ? PIERCING : CRUSHING;
    case 7: return pTarget == nullptr || nPiercing <= nSlashing ? PIERCING : SLASHING;
    case 8:
        // Without a target type 8 crushes, though a tie between known resistances slashes.
        if (pTarget == nullptr)
            return CRUSHING;
        return nSlashing <= nCrushing ? SLASHING : CRUSHING;
    default: return 0;
    }
}

// Builds the effect that carries the blow and hands it to the caller, null if it cannot be made.
// It is no mere calculation: sneak attacks add effects to the target, one-shot strikes are spent
// and messages are queued on the way, so call it once for each blow and not for a preview.
CGameEffect* CGameSprite::CreateDamageEffect(CItem* pWeapon, CItem* pLauncher, int nAbility, BOOL bCritical,
                                             const CAIObjectType& targetType, SHORT nTargetFacing, SHORT nDirection,
                                             CGameSprite* pTarget, BOOL bOffHandSwing)
{
    // Demand must be paired with Release at the end, so once this test has passed no path may
    // return before it.
    if (pWeapon == nullptr || !pWeapon->Demand())
        return nullptr;
    // While an effect pass is under way the live statistics are being worked on, so the snapshot
    // is read instead.
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const BOOL bOffHand = bOffHandSwing && GetOffHandWeapon() != nullptr;
    const BYTE* pAbility = GetAbilityOrBuiltIn(pWeapon, nAbility);
    const BOOL bMaximised = mine.HasSpellState(64);
    const BOOL bMelee = pAbility[0] == 1;
    const BOOL bRanged = pAbility[0] == 2;
    const int nCount = pAbility[24], nSides = pAbility[22];
    int nDamage = DamageRollDice(nCount, nSides, bMaximised, mine.m_nLuck);
    // Tells a weapon that does damage, by dice or flat bonus, from one that only carries effects.
    // Strength, sneak attack and several other bonuses are tied to it, so the second kind does not
    // start to wound through them.
    BOOL bDealt = (nCount > 0 && nSides > 0) || DamageU16(pAbility, 26) != 0;
    // Only a weapon with dice of its own is sure of at least 1 point; the others may come down to
    // 0.
    const int nMinimum = nCount > 0 ? 1 : 0;

    const BYTE* pLaunch = nullptr;
    if (pLauncher != nullptr && pLauncher->Demand())
        pLaunch = pLauncher->GetAbility(0);
    // The launcher adds its own dice and signed bonus to those of the ammunition, and can make the
    // blow count as damaging by itself.
    if (pLaunch != nullptr) {
        nDamage += DamageRollDice(pLaunch[24], pLaunch[22], bMaximised, mine.m_nLuck);
        if (pLaunch[24] > 0)
            bDealt = TRUE;
        nDamage += (SHORT)DamageU16(pLaunch, 26);
        if (DamageU16(pLaunch, 26) != 0)
            bDealt = TRUE;
    }

    int nSneak = 0;
    if (bDealt) {
        // Bit 0x1 on either the weapon or the launcher lets strength count. In the off hand a
        // modifier above 1 is halved, so 5 gives 2, while a penalty stays whole. A two-handed
        // weapon turns 3 into 4, but never enlarges a penalty.
        if ((DamageU32(pAbility, 38) & 0x1) != 0 || (pLaunch != nullptr && (DamageU32(pLaunch, 38) & 0x1) != 0)) {
            int m = DamageModifier(mine.m_nSTR);
            if (bOffHand) {
                if (m > 1)
                    m /= 2;
            } else if ((pWeapon->GetItemFlags() & DAMAGE_ITEM_TWO_HANDED) != 0 &&
                       pWeapon->GetIcon().FormatResRef().CompareNoCase("FIST") != 0 && m > 0) {
                m = m * 3 / 2;
            }
            nDamage += m;
        }
        const int nRogue = mine.GetClassLevel(DAMAGE_CLASS_ROGUE);
        // Sneak attack needs a rogue level, a target and an ability that is not ranged; spell
        // state 40 or bit 0x2 on the target rules it out.
        if (!bRanged && nRogue > 0 && pTarget != nullptr && !pTarget->m_derivedStats.HasSpellState(40) &&
            (pTarget->m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 0x2) == 0) {
            const BOOL bHelpless = (pTarget->m_derivedStats.m_generalState & 0x20) != 0 ||
                                   (pTarget->m_animation != nullptr && pTarget->m_animation->GetMoveScale() == 0);
            // From behind: the target faces away, up to three directions past the attacker's
            // line, counted the way the facings turn.
            const int nDifference = ((nTargetFacing - nDirection) % 16 + 16) % 16;
            const BOOL bBehind = nDifference <= 3;
            BOOL bSneak = FALSE, bDodgeTest = TRUE;
            // Attackers with m_nEnemyAlly up to 30 need the target's back or a helpless target;
            // the others qualify from any side. For the first group the defence below is tested
            // only from behind, so a helpless target struck from the front gets none.
            if (GetAIType().m_nEnemyAlly <= 30) {
                bSneak = bBehind || bHelpless;
                bDodgeTest = bBehind;
            } else {
                bSneak = TRUE;
            }
            if (bSneak && bDodgeTest) {
                const int nBarbarian = pTarget->m_derivedStats.GetClassLevel(DAMAGE_CLASS_BARBARIAN);
                const int nTheirRogue = pTarget->m_derivedStats.GetClassLevel(DAMAGE_CLASS_ROGUE);
                // Barbarians from level 5 and rogues from level 6 stop the sneak attack unless the
                // attacker is at least 4 rogue levels ahead: against barbarian 5, rogue 8 is
                // stopped and rogue 9 gets through.
                if ((nBarbarian >= 5 && nRogue - nBarbarian < 4) || (nTheirRogue >= 6 && nRogue - nTheirRogue < 4)) {
                    DisplayRollFeedback(82, 0, 0, 0, (DWORD)-1, 0, 0);
                    bSneak = FALSE;
                }
            }
            if (bSneak) {
                // One die of six for every two rogue levels, rounded up: level 1 rolls one, level
                // 3 two and level 5 three.
                const int nDice = (nRogue - 1) / 2 + 1;
                for (int i = 0; i < nDice; ++i)
                    nSneak += CrtRand() % 6 + 1;
                DWORD nText = 25053;
                // Either state adds its own effect to the sneak attack, and if both are on only
                // the first is used. The text number follows, so that the feedback names the
                // attack that took place.
                if (mine.HasSpellState(86) && HasFeat(5)) {
                    if (CGameEffect* p = DamageMakeEffect(416, 2, m_pos, m_id, pTarget->m_pos)) {
                        p->m_param1 = 1;
                        p->m_duration = 70;
                        p->m_flags = (p->m_flags & ~0x1u) | 0x2u;
                        pTarget->AddEffect(p, 1, 1, 1);
                    }
                    nText = 39828;
                } else if (mine.HasSpellState(87) && HasFeat(27)) {
                    if (CGameEffect* p = DamageMakeEffect(441, 2, m_pos, m_id, pTarget->m_pos)) {
                        p->m_param1 = 50;
                        p->m_param2 = 2;
                        p->m_duration = 70;
                        pTarget->AddEffect(p, 1, 1, 1);
                    }
                    nText = 39829;
                }
                DisplayRollFeedback(52, nSneak, 0, 0, nText, 0, 0);
                if (CGameEffect* p = DamageMakeEffect(287, 2, m_pos, m_id, pTarget->m_pos)) {
                    p->m_duration = 21;
                    pTarget->AddEffect(p, 1, 1, 1);
                }
                if (HasFeat(11)) {
                    if (CGameEffect* p = DamageMakeEffect(44, 2, m_pos, m_id, pTarget->m_pos)) {
                        p->m_param1 = -1;
                        p->m_duration = 700;
                        p->m_flags = (p->m_flags & ~0x1u) | 0x2u;
                        pTarget->AddEffect(p, 1, 1, 1);
                    }
                }
            }
        }
        if ((mine.m_generalState & 0x2) != 0)
            nDamage += 2;
    }
    // Not tied to bDealt: a weapon without damage of its own gains the paladin levels here as
    // well, as it does the two feat bonuses further down.
    if (mine.HasSpellState(91) && DamageInSet(targetType.m_nAlignment, {0x13, 0x23, 0x33}))
        nDamage += mine.GetClassLevel(DAMAGE_CLASS_PALADIN);
    if (bDealt && bMelee && HasFeat(47) && GetFeatUseLevel(47) > 0)
        nDamage += GetFeatUseLevel(47);
    // The weapon's own flat bonus, signed, is added outside the test because a value other than 0
    // already sets bDealt.
    nDamage += (SHORT)DamageU16(pAbility, 26);
    if (bDealt) {
        nDamage += mine.m_nDamageModifier;
        nDamage += (LONG)(bOffHand ? mine.m_aStats81[6] : mine.m_aStats81[5]); // statistics 87, 86
        COrvGame* pGame = Game();
        if (mine.GetClassLevel(DAMAGE_CLASS_RANGER) > 0 && pGame != nullptr &&
            pGame->m_cRuleTables.IsRaceInCreatureList(targetType, m_baseStats))
            nDamage += 4;
    }
    if (HasFeat(24) && DamageInSet(targetType.m_nRace, {118, 154, 164, 186, 187, 188}))
        nDamage += 2;
    if (HasFeat(28) && (targetType.m_dwClassMask & 0xC) != 0)
        nDamage += 3;

    // One-shot strikes: spent by the blow that lands.
    CGameSprite* pStruck = pTarget;
    // Spends one strike: the state and its icon go first, then a message effect is queued for the
    // attacker. pStrike is handed over for good, to the target's queue or to delete, so callers
    // must not touch it afterwards. With no target, or with mirror images up, the strike is spent
    // but has no effect.
    auto strike = [&](int nState, DWORD nIcon, const char* pszSpell, CGameEffect* pStrike) {
        m_derivedStats.SetSpellState(nState, FALSE);
        RemovePortraitIcon(nIcon);
        if (CGameEffect* p = DamageMakeEffect(254, 1, m_pos, m_id, m_pos)) {
            p->m_timing = 1;
            p->m_resource = CResRef(pszSpell);
            QueueMessageOrDrop(new CMessageAddEffect(p, m_id, m_id));
        }
        if (pStrike != nullptr && pStruck != nullptr && pStruck->m_nMirrorImages == 0)
            QueueMessageOrDrop(new CMessageAddEffect(pStrike, pStruck->GetId(), m_id));
        else
            delete pStrike;
    };
    const POINT ptTarget = pTarget != nullptr ? pTarget->m_pos : m_pos;
    const BOOL bFist = pWeapon == m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST];
    // Makes the save harder or easier with wisdom and monk levels: wisdom 16 and monk 6 give 3 + 3
    // - 1 = 5.
    const LONG nSaveBonus = DamageModifier(mine.m_nWIS) + mine.GetClassLevel(DAMAGE_CLASS_MONK) / 2 - 1;
    if (bFist && mine.HasSpellState(70)) {
        CGameEffect* p = DamageMakeEffect(45, 2, m_pos, m_id, ptTarget);
        if (p != nullptr) {
            p->m_power = 1;
            p->m_duration = 14;
            p->m_saveType = 4;
            p->m_saveBonus = nSaveBonus;
            p->m_flags |= 0x3;
        }
        // The else below lets one blow spend only one fist strike; if state 71 is also on, it
        // waits for a later blow.
        strike(70, 134, "SPIN232", p);
    } else if (bFist && mine.HasSpellState(71)) {
        CGameEffect* p = DamageMakeEffect(13, 2, m_pos, m_id, ptTarget);
        if (p != nullptr) {
            p->m_power = 1;
            p->m_param2 = 4;
            p->m_timing = 1;
            p->m_saveType = 4;
            p->m_saveBonus = nSaveBonus;
        }
        strike(71, 135, "SPIN233", p);
    }
    if (!bFist && mine.HasSpellState(69)) {
        CGameEffect* p = DamageMakeEffect(25, 2, m_pos, m_id, ptTarget);
        if (p != nullptr) {
            p->m_power = 10;
            // Gives -1 to -6; the enchantment field further down gets a roll of its own.
            p->m_param1 = -(CrtRand() % 6) - 1;
            p->m_param2 = 8;
            p->m_duration = 7;
            p->m_saveType = 4;
            p->m_param3 = -(CrtRand() % 6) - 1; // the field that carries the enchantment
        }
        strike(69, 116, "SPIN231", p);
    }

    nDamage += GetBaneBonus(pWeapon->GetResRef().FormatResRef(), targetType);
    nDamage += mine.m_cDamageBonusVsType.GetValue(targetType);
    // The floor comes before the critical, so the multiplier never enlarges a negative sum: -1 is
    // raised to 1, and a multiplier of 2 makes it 2.
    if ((SHORT)nDamage < nMinimum)
        nDamage = nMinimum;
    if (bCritical)
        nDamage *= pWeapon->GetCriticalMultiplier();
    // Added after the critical, so sneak dice are never multiplied.
    nDamage += nSneak;

    // Compares the full blow with the target's hit points, before any resistance is taken off by
    // this method. The effect goes on the attacker and is not renewed while one is held, unless
    // the feat's value is 2.
    if (pTarget != nullptr && (SHORT)nDamage >= pTarget->m_nHitPoints && bMelee && HasFeat(8)) {
        const BOOL bHeld = m_aEffects.HasEffectOfType(442);
        if (!bHeld || GetFeatValue(8) == 2) {
            if (CGameEffect* p = DamageMakeEffect(442, 1, m_pos, m_id, m_pos)) {
                p->m_param1 = m_nAttackCount - 1;
                p->m_param2 = (DWORD)GetFeatValue(8);
                p->m_duration = 7;
                p->m_special = pTarget->GetId();
                QueueMessageOrDrop(new CMessageAddEffect(p, m_id, m_id));
            }
        }
    }

    CGameEffect* pDamage = DamageMakeEffect(DAMAGE_OPCODE, 2, m_pos, m_id, ptTarget);
    if (pDamage != nullptr) {
        pDamage->m_param1 = (SHORT)nDamage;
        pDamage->m_param2 = GetDamageTypeFlags(DamageU16(pAbility, 28), pTarget);
        CItemWeaponInfo info;
        pWeapon->GetWeaponInfo(&info);
        pDamage->m_param3 = (LONG)info.nEnchantment; // the weapon's enchantment
    }
    if (pLaunch != nullptr || pLauncher != nullptr)
        pLauncher->Release();
    // Comes after the last read of pAbility, which may point into the weapon's loaded record.
    pWeapon->Release();
    return pDamage;
}

// Each spell in m_meleeHitSpells answers the hit with all the effects of one ability. A spell that
// cannot be loaded is passed over and the next still runs.
void CGameSprite::OnMeleeHit(CGameSprite* pAttacker)
{
    if (pAttacker == nullptr)
        return;
    for (const CMeleeHitSpell& entry : m_meleeHitSpells) {
        CSpell spell(entry.m_spell);
        if (!spell.Demand())
            continue;
        // The ability of the entry's level: the last whose minimum level it reaches.
        const int nAbilities = spell.GetAbilityCount();
        int nAbility = 0;
        // The last ability that fits wins, so minimum levels are expected to rise: with 1, 5 and
        // 9, an entry of level 7 takes the second. If none fits, the first is used.
        for (int a = 0; a < nAbilities; ++a)
            if (const BYTE* p = spell.GetAbility(a); p != nullptr && DamageU16(p, 0x10) <= entry.m_nLevel)
                nAbility = a;
        // The number of effects is not asked for; the loop ends when CreateAbilityEffect returns
        // null for the next index.
        for (int e = 0;; ++e) {
            CSpellEffectRequest request;
            request.nAbility = nAbility;
            request.nEffect = e;
            request.pCaster = this;
            request.nCasterLevel = (BYTE)std::clamp<LONG>(entry.m_nLevel, 0, 255);
            CGameEffect* pEffect = spell.CreateAbilityEffect(request);
            if (pEffect == nullptr)
                break;
            pEffect->m_targetX = entry.m_pt.x;
            pEffect->m_targetY = entry.m_pt.y;
            pEffect->m_parentResource = entry.m_spell;
            // Target type 1 stays with the creature that was hit; every other type goes to the
            // attacker.
            if (pEffect->m_targetType == 1)
                QueueMessageOrDrop(new CMessageAddEffect(pEffect, m_id, m_id));
            else
                QueueMessageOrDrop(new CMessageAddEffect(pEffect, pAttacker->GetId(), m_id));
        }
        spell.Release();
    }
}

// Checks the item in nSlot after a blow and removes or replaces it when its charges are spent.
// TRUE means the weapon is gone or has changed and trigger 9 was queued; FALSE means nothing to
// report, which includes ammunition refilled with the same kind.
BOOL CGameSprite::CheckWeaponDepleted(int nSlot, int nAbility)
{
    // Looked up first, because removing the item changes the selected weapon this depends on.
    const int nLauncherSlot = FindLauncherSlot(m_equipment.m_selectedWeapon, m_equipment.m_selectedWeaponAbility);
    if (nSlot < 0 || nSlot >= DAMAGE_SLOT_LAST || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS ||
        m_equipment.m_items[nSlot] == nullptr) {
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(DAMAGE_TRIGGER_WEAPON_GONE, 0), m_id, m_id));
        return TRUE;
    }
    CItem* pItem = m_equipment.m_items[nSlot];
    // A copy, since the item may be deleted before the name is compared and put into the trigger.
    const CResRef name = pItem->GetResRef();
    const BOOL bSelected = nSlot == m_equipment.m_selectedWeapon;
    auto removeItem = [&]() {
        if (pItem->GetMaxStackAmount() <= 1)
            PlaySound(CResRef("EFF_M02"));
        // The creature lets go of the item while the slot still holds it; only then is the slot
        // emptied and the object deleted. In the other order, deselecting would work on a missing
        // or dead item.
        if (bSelected)
            SelectWeapon(CGameSpriteEquipment::SLOT_FIST, 0, FALSE, TRUE);
        else
            UnequipSlot(nSlot);
        m_equipment.m_items[nSlot] = nullptr;
        delete pItem;
        pItem = nullptr;
    };
    auto reselect = [&]() -> BOOL {
        if (!bSelected)
            return TRUE;
        COrvGame* pGame = Game();
        if (nLauncherSlot < 0) {
            if (GetAIType().m_nEnemyAlly != 2)
                SelectBestWeapon(static_cast<CGameObject*>(nullptr));
        } else if (SelectAmmunition(m_equipment.m_items[nLauncherSlot], FALSE) != ACTION_STATUS_FAILED) {
            // If the launcher found more ammunition of the same name, the creature can simply go
            // on, so FALSE suppresses the trigger.
            CItem* pNow = m_equipment.m_items[m_equipment.m_selectedWeapon];
            if (pNow != nullptr && pNow->GetResRef() == name)
                return FALSE;
        }
        if (pGame != nullptr && pGame->GetPartySlot(m_id) != -1 && (m_derivedStats.m_generalState & 0x2000) == 0)
            SetWeaponSet(m_selectedWeaponSet);
        else
            SelectRangedWeapon(static_cast<CGameObject*>(nullptr));
        return TRUE;
    };
    if (!pItem->Demand())
        return FALSE;
    const BYTE* pAbility = pItem->GetAbility(nAbility);
    if (pAbility == nullptr) {
        // Released before removeItem, which deletes the object.
        pItem->Release();
        if (nAbility != 0)
            return FALSE;
        removeItem();
        if (!reselect())
            return FALSE;
        QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(DAMAGE_TRIGGER_WEAPON_GONE, 0), m_id, m_id));
        return TRUE;
    }
    const WORD nCharges = DamageU16(pAbility, 34);
    const WORD nDepletion = DamageU16(pAbility, 36);
    // An item has three usage counters, so a higher ability number shares the last one.
    const int nCount = std::clamp(nAbility, 0, 2);
    // A count of 0xFFFF is taken as run out for items that vanish when spent, so that the test
    // below sees 0.
    if (pItem->GetUsageCount(nCount) == 0xFFFF && nCharges != 0 && nDepletion == 1)
        pItem->SetUsageCount(nCount, 0);
    // An ability listed with no charges never runs out, whatever its counter says.
    if (pItem->GetUsageCount(nCount) != 0 || nCharges == 0) {
        pItem->Release();
        return FALSE;
    }
    pItem->Release();
    if (nDepletion == 1) {
        removeItem();
    } else if (nDepletion == 2) {
        // The same object stays in the slot under its replacement name; without a replacement it
        // is removed like the first kind. Any other depletion value leaves the spent item in place
        // and reports nothing.
        const CResRef replacement = pItem->GetUsedUpItem();
        if (replacement != CResRef())
            pItem->SetResRef(replacement, TRUE);
        else
            removeItem();
    } else {
        return FALSE;
    }
    if (!reselect())
        return FALSE;
    CScriptTrigger trigger(DAMAGE_TRIGGER_WEAPON_GONE, 0);
    // Carries the old name, so a script can tell which item was used up even after a replacement.
    trigger.m_sParam1 = name.FormatResRef();
    QueueMessageOrDrop(new CMessageAddTrigger(trigger, m_id, m_id));
    return TRUE;
}

// The leading :: picks the free function of the same name; without it the method would look for
// itself.
void CGameSprite::AdjustDamageForResistance(CGameEffect* pEffect) const
{
    ::AdjustDamageForResistance(this, pEffect);
}

void CGameSprite::CopySelectedAbility(BYTE* pAbility56)
{
    CItem* pWeapon = m_equipment.m_items[m_equipment.m_selectedWeapon];
    // An item whose file is refused is not held: its record cannot be read.
    const BOOL bHeld = pWeapon != nullptr && pWeapon->Demand();
    // The buffer must hold 56 bytes, the size of one ability record. The copy is made before
    // Release, so the caller keeps valid data once the item's record is let go.
    std::memcpy(pAbility56, GetAbilityOrBuiltIn(bHeld ? pWeapon : nullptr, m_equipment.m_selectedWeaponAbility), 56);
    if (bHeld)
        pWeapon->Release();
}
