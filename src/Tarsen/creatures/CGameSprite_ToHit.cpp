// The to-hit roll: one d20 and an attack bonus of many small pieces against the target's
// armour class, with concealment, automatic hits and misses and criticals. The pieces are
// operations of their own because the record screen shows most of them. Dice come from
// CrtRand: luck-adjusted rolls through SnRandom, the plain percentage tests directly.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cctype>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageScreenShake.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE TOHIT_RACE_DWARF = 4, TOHIT_RACE_GNOME = 6, TOHIT_RACE_HALFLING = 5, TOHIT_RACE_ELF = 2;
constexpr BYTE TOHIT_RACE_HOBGOBLIN = 111, TOHIT_RACE_KOBOLD = 112, TOHIT_RACE_OGRE = 113, TOHIT_RACE_GOBLIN = 155;
constexpr BYTE TOHIT_RACE_GIANT = 153, TOHIT_RACE_ORC = 160, TOHIT_RACE_BUGBEAR = 180;
// Subrace numbers repeat from race to race: 1 is drow for an elf, gold for a dwarf and deep for a
// gnome. They mean something only when tested together with the race.
constexpr BYTE TOHIT_SUBRACE_DROW = 1, TOHIT_SUBRACE_GOLD = 1, TOHIT_SUBRACE_GRAY = 2, TOHIT_SUBRACE_DEEP = 1;
constexpr BYTE TOHIT_CLASS_BARBARIAN = 1, TOHIT_CLASS_RANGER = 8, TOHIT_CLASS_ROGUE = 9;
// Stands in the ability's attack-bonus word as a marker. RollToHit turns it into an automatic hit,
// and GetWeaponAttackBonus must count it as 0 and not as +32767.
constexpr WORD TOHIT_ALWAYS_HITS = 0x7FFF;
constexpr DWORD TOHIT_FLAG_SECOND_AC = 0x10000;
constexpr int TOHIT_SLOT_QUIVER_LAST = 42;

// Reads a little-endian word byte by byte, so the offset need not be aligned. The caller must keep
// both bytes inside the record.
WORD ToHitU16(const BYTE* p, int nAt)
{
    return (WORD)(p[nAt] | (p[nAt + 1] << 8));
}

// Each byte is widened to DWORD before the shift, so a high byte of 0x80 or more does not shift
// into an int's sign bit.
DWORD ToHitU32(const BYTE* p, int nAt)
{
    return (DWORD)p[nAt] | ((DWORD)p[nAt + 1] << 8) | ((DWORD)p[nAt + 2] << 16) | ((DWORD)p[nAt + 3] << 24);
}

BOOL ToHitInSet(BYTE n, std::initializer_list<BYTE> set)
{
    for (BYTE m : set)
        if (m == n)
            return TRUE;
    return FALSE;
}

BOOL ToHitIsShieldLike(WORD nType)
{
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

int ToHitModifier(int nScore)
{
    // (score - 10) / 2 rounded down, as the rules give it.
    const int n = nScore - 10;
    // Plain division would round towards zero and give a score of 9 a modifier of 0. Here 9 gives
    // -((1 + 1) / 2) = -1 and 7 gives -((1 + 3) / 2) = -2.
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

} // namespace

// Does not return null: a missing item or ability falls back to the built-in entry. That entry is
// static, so the pointer stays valid and must not be freed.
const BYTE* CGameSprite::GetAbilityOrBuiltIn(CItem* pItem, int nAbility)
{
    // The fist's entry: melee, range 1, 1d2 crushing, unlimited charges.
    static const BYTE s_aBuiltIn[56] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0,
                                        0, 2, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0};
    const BYTE* p = pItem != nullptr ? pItem->GetAbility(nAbility) : nullptr;
    return p != nullptr ? p : s_aBuiltIn;
}

// Null means there is no second weapon: the last quiver slot is selected, the off-hand slot is
// empty, or it holds one of the shield-like types.
CItem* CGameSprite::GetOffHandWeapon()
{
    if (m_equipment.m_selectedWeapon == TOHIT_SLOT_QUIVER_LAST)
        return nullptr;
    CItem* pOff = m_equipment.m_items[GetOffHandSlot()];
    if (pOff == nullptr || ToHitIsShieldLike(pOff->GetItemType()))
        return nullptr;
    return pOff;
}

// Automatic results come first, then armour class, die and bonus are built up, and concealment and
// criticals may overturn the comparison. pCritical must not be null and must be cleared by the
// caller, since it is written only for a confirmed critical.
BOOL CGameSprite::RollToHit(CGameSprite* pTarget, CItem* pWeapon, int nAbility, int* pCritical, BOOL bOffHandSwing,
                            int nAttackCount)
{
    if (pTarget == nullptr || pWeapon == nullptr)
        return FALSE;
    // Each side picks by its own flag: live statistics while m_bEffectPassIdle is set, otherwise
    // the snapshot.
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const CDerivedStats& theirs = pTarget->m_bEffectPassIdle ? pTarget->m_derivedStats : pTarget->m_derivedStatsSnapshot;
    CItem* pOffHand = GetOffHandWeapon();
    // A swing counts as off-hand when the caller says so and there is such a weapon, or when the
    // weapon passed in is the very item in the off-hand slot.
    const BOOL bOffHand = (bOffHandSwing && pOffHand != nullptr) || pWeapon == m_equipment.m_items[GetOffHandSlot()];

    // Automatic hits: no roll, no line, no critical. While the game's exclusive-object switch
    // is on, every target but the exclusive object is one.
    const COrvGame* pGameNow = Game();
    const BOOL bNotExclusive = pGameNow != nullptr && pGameNow->m_bExclusiveObject &&
                               pGameNow->m_nExclusiveObjectId != pTarget->GetId();
    // Stands before Demand, so no Release is owed on this way out.
    if ((theirs.m_generalState & 0x20) != 0 || bNotExclusive || theirs.HasSpellState(58))
        return TRUE;
    // The attacker's state costs 20 swings in 100 and the target's costs 50 in 100 through a
    // separate draw, so with both states 40 in 100 get through to the real roll.
    if (mine.HasSpellState(59) && CrtRand() % 100 < 20) {
        DisplayRollFeedback(62, 0, 0, 0, (DWORD)-1, 0, 0);
        return FALSE;
    }
    if (theirs.HasSpellState(59) && CrtRand() % 100 < 50) {
        pTarget->DisplayRollFeedback(63, 0, 0, 0, (DWORD)-1, 0, 0);
        return FALSE;
    }
    // From here on each way out must pay for this with exactly one Release.
    if (!pWeapon->Demand())
        return FALSE;
    const BYTE* pAbility = GetAbilityOrBuiltIn(pWeapon, nAbility);
    if (ToHitU16(pAbility, 20) == TOHIT_ALWAYS_HITS) {
        pWeapon->Release();
        return TRUE;
    }

    int nArmorClass = (ToHitU32(pAbility, 38) & TOHIT_FLAG_SECOND_AC) != 0 ? pTarget->GetArmorClassWithoutPart1()
                                                                              : pTarget->GetArmorClass();
    // Against a melee attacker with one of these states the target loses its dexterity from armour
    // class: DEX 16 costs it 3. Feat 6, two barbarian levels or three rogue levels each prevent
    // that.
    if (pAbility[0] != 2 && (mine.m_generalState & (0x10 | 0x400000)) != 0 && !pTarget->HasFeat(6) &&
        theirs.GetClassLevel(TOHIT_CLASS_BARBARIAN) < 2 && theirs.GetClassLevel(TOHIT_CLASS_ROGUE) < 3)
        nArmorClass -= ToHitModifier(theirs.m_nDEX);
    nArmorClass += GetDamageTypeACBonus(pTarget, pWeapon, pAbility);

    const int nRoll = SnRandom(20, mine.m_nLuck) + 1;

    int nBase = 0, nAttacks = 1, nStep = 5;
    COrvGame* pGame = Game();
    if (pGame != nullptr)
        pGame->m_cRuleTables.GetBaseAttackBonus(this, nBase, nAttacks, nStep, TRUE);
    // Creatures outside the party may override the computed attack values from their own data. 0
    // means no override, and the base attack byte is signed, so it can also be a penalty.
    if (GetAIType().m_nEnemyAlly != 2) {
        const signed char nOverride = (signed char)m_baseStats.U8(CCreatureFileBaseStats::BASE_ATTACK);
        if (nOverride != 0 && nOverride != nBase)
            nBase = nOverride;
        // A fixed number of attacks also sets the step to 0, so later attacks of the round keep
        // the full base.
        if (mine.m_nNumberOfAttacks != 0 && mine.m_nNumberOfAttacks != nAttacks) {
            nAttacks = mine.m_nNumberOfAttacks;
            nStep = 0;
        }
        if ((m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 0x1) != 0) {
            nBase += 15;
            nAttacks += 3;
        }
    }
    // An off-hand swing counts as the first attack and takes no steps. The floor at 1 keeps the
    // step count nAttack - 1 from going negative.
    int nAttack = bOffHand ? 1 : std::max(1, nAttackCount);
    int nLauncherSlot = 0;
    CItem* pLauncher = GetLauncher(pAbility, nLauncherSlot);
    const BOOL bRanged = pLauncher != nullptr || pAbility[0] == 2;
    const BOOL bRapidShot = bRanged && mine.HasSpellState(88);
    // With state 88 the first ranged attack loses 5 from the base, before the steps are
    // subtracted; the further 2 comes off the clamped result on each ranged attack.
    if (bRapidShot && nAttack == 1)
        nBase -= 5;
    int nBonus = CRuleTables::ClampedSubtract(nBase, nStep, nAttack - 1);
    if (bRapidShot)
        nBonus -= 2;
    nBonus += GetAbilityAttackBonus(pWeapon, pAbility);
    nBonus += GetDaylightAttackPenalty();
    nBonus += GetRacialAttackBonus(pTarget);
    nBonus += GetThrownWeaponBonus(pWeapon, pAbility);
    if (mine.GetClassLevel(TOHIT_CLASS_RANGER) > 0 && pGame != nullptr &&
        pGame->m_cRuleTables.IsRaceInCreatureList(pTarget->GetAIType(), m_baseStats))
        nBonus += pGame->m_cRuleTables.GetRaceListBonus(pTarget->GetAIType().m_nRace, m_baseStats);
    nBonus += GetWeaponAttackBonus(pWeapon, pAbility);
    nBonus += GetBaneWeaponAttackBonus(pTarget, pWeapon, pAbility);
    nBonus += GetProficiencyAttackBonus(pWeapon, pAbility);
    nBonus += GetArmorProficiencyPenalty();
    nBonus += GetOffHandPenalty();
    nBonus += GetTwoWeaponPenalty(bOffHand);
    nBonus += GetSituationalAttackBonus(pTarget, pAbility);
    // This state bit and statistic 7 are the two terms that GetDisplayedAttackBonus adds up as
    // well, so a change here has to be matched there.
    if ((mine.m_generalState & 0x2) != 0)
        nBonus += 2;
    nBonus += mine.m_nBaseAttackBonus; // statistic 7, the general attack bonus
    if (pGame != nullptr && pTarget->GetAIType().m_nEnemyAlly == 2 && GetAIType().m_nEnemyAlly != 2) {
        // Applies only when a creature outside the party attacks a party member, from -4 at level
        // 1 to +9 at level 5. Entry 0 is not reached, because the level is checked to be 1 to 5.
        static const int s_aDifficulty[6] = {0, -4, -2, 0, 3, 9};
        const int nLevel = pGame->m_cOptions.m_nDifficultyLevel;
        if (nLevel >= 1 && nLevel <= 5)
            nBonus += s_aDifficulty[nLevel];
    }
    // Charisma helps melee attacks and is floored at 0, so a poor score costs nothing.
    if (mine.HasSpellState(91) && !bRanged)
        nBonus += std::max(0, ToHitModifier(mine.m_nCHR));

    // A tie hits: roll 12 with bonus 5 reaches armour class 17. A 20 hits whatever the armour
    // class.
    BOOL bHit = nRoll == 20 || nRoll + nBonus >= nArmorClass;
    const BOOL bSeen = CheckConcealment(pTarget);
    const int nThreat = GetCriticalRangeBonus() + pWeapon->GetCriticalRangeBonus(pAbility);
    BOOL bConfirmRolled = FALSE, bCritical = FALSE;
    int nConfirm = 0;
    // Each point of nThreat widens the range by one: with 2, a roll of 18 already threatens. Bit
    // 0x2 on the target rules out criticals altogether.
    if (nRoll + nThreat >= 20 && (pTarget->m_baseStats.U8(CCreatureFileBaseStats::STRENGTHENED) & 0x2) == 0) {
        bConfirmRolled = TRUE;
        nConfirm = SnRandom(20, mine.m_nLuck) + 1;
        // The second die gets no automatic success on 20; its total must reach the armour class.
        bCritical = nConfirm + nBonus >= nArmorClass;
    }
    if (bSeen) {
        DisplayRollFeedback(4, nRoll, bHit, nBonus, (DWORD)-1, bOffHand, nAttack);
        if (bConfirmRolled)
            DisplayRollFeedback(40, nConfirm, bCritical, nBonus, (DWORD)-1, bOffHand, nAttack);
        if (bCritical) {
            *pCritical = 1;
            bHit = TRUE;
            // The view shakes only if the option is on, the attacker is a party member in the area
            // on display, and its position lies inside the viewport. The left and top edges count
            // as inside, the right and bottom ones do not.
            if (pGame != nullptr && pGame->m_cOptions.m_bCriticalHitScreenShake && m_pArea != nullptr &&
                m_pArea == pGame->GetVisibleArea() && pGame->GetPartySlot(m_id) != -1) {
                LONG x = 0, y = 0;
                m_pArea->m_cViewport.GetViewPosition(x, y);
                const RECT& r = m_pArea->m_cViewport.GetViewportRect();
                if (g_pTarsenSarnic != nullptr && m_pos.x >= x && m_pos.y >= y && m_pos.x < x + (r.right - r.left) &&
                    m_pos.y < y + (r.bottom - r.top))
                    // The shake of a critical hit is this machine's alone.
                    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                        new CMessageScreenShake(5, 10, -10, 0, m_id, m_id), TRUE);
            }
            if (HasFeat(14) && !ToHitInSet(pTarget->GetAIType().m_nRace, {152, 156, 167})) {
                ITEM_EFFECT record;
                // An even coin toss picks one of two effects. The opcode has to be settled here
                // because ClearItemEffect fills the record for it.
                CGameEffect::ClearItemEffect(&record, (CrtRand() & 1) != 0 ? 40 : 74);
                record.targetType = 1;
                record.spellLevel = 1;
                record.duration = 35;
                record.savingThrow = 4;
                record.savingThrowBonus = 4;
                CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, pTarget->m_pos);
                if (pEffect != nullptr)
                    QueueMessageOrDrop(new CMessageAddEffect(pEffect, pTarget->GetId(), m_id));
            }
        }
        // Comes after the critical step, so a 1 misses however large the bonus is.
        if (nRoll == 1)
            bHit = FALSE;
    } else {
        // The token is set before the line is shown, so that its text can name the present target.
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_tlkTable.SetToken("TARGETNAME", pTarget->GetName());
        DisplayRollFeedback(81, 0, 0, 0, (DWORD)-1, 0, 0);
        bHit = FALSE;
    }
    // States 70 and 71 are spent by a fist attack that misses, concealment included. Both are
    // examined, so one miss can use up both. Each one found is cleared at once and an effect
    // carrying its spell's name is queued on the attacker itself.
    if (!bHit && pWeapon == m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST]) {
        static const struct { int nState; const char* pszSpell; } s_aStrikes[2] = {{70, "SPIN232"}, {71, "SPIN233"}};
        for (const auto& strike : s_aStrikes) {
            if (!m_derivedStats.HasSpellState(strike.nState))
                continue;
            m_derivedStats.SetSpellState(strike.nState, FALSE);
            ITEM_EFFECT record;
            CGameEffect::ClearItemEffect(&record, 254);
            record.targetType = 1;
            record.durationType = 1;
            CResRef(strike.pszSpell).CopyToResRef(record.res);
            if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, m_pos, m_id, m_pos))
                QueueMessageOrDrop(new CMessageAddEffect(pEffect, m_id, m_id));
        }
    }
    pWeapon->Release();
    return bHit;
}

// Returns TRUE when the target is perceived well enough to be struck. Without concealment no die
// is drawn; otherwise the highest chance that applies is used, and chances do not add up.
BOOL CGameSprite::CheckConcealment(CGameSprite* pTarget)
{
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    const CDerivedStats& theirs = pTarget->m_bEffectPassIdle ? pTarget->m_derivedStats : pTarget->m_derivedStatsSnapshot;
    int nChance = 0;
    if ((mine.m_generalState & 0x40000) != 0 ||
        ((theirs.m_generalState & 0x10) != 0 && (pTarget->m_baseStats.U8(CCreatureFileBaseStats::TARGETABLE) & 1) != 0))
        nChance = 50;
    else if ((theirs.m_generalState & 0x20000000) != 0 || pTarget->m_bHiding == 1)
        nChance = 20;
    else
        return TRUE;
    BOOL bPasses = SnRandom(100, mine.m_nLuck) >= nChance;
    if (HasFeat(6)) {
        // Feat 6 grants a second draw after a failed one. With even luck that turns a 50 in 100
        // miss into 25, and 20 into 4.
        if (!bPasses)
            bPasses = SnRandom(100, mine.m_nLuck) >= nChance;
        CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
        // The line goes out only while the world screen is the active one; the result does not
        // depend on it.
        if (pWorld != nullptr && g_pTarsenSarnic->GetActiveEngine() == pWorld) {
            CString sLine;
            sLine.Format("%s: %s - %s", FetchString(39823).GetString(), FetchString(35778).GetString(),
                         FetchString(33752 + (bPasses ? 1 : 0)).GetString());
            pWorld->DisplayText(GetName(), sLine, GetNameColor(), 0xBED7D7, -1, FALSE);
        }
    }
    return bPasses;
}

// The returned value is added to the target's armour class, so a positive modifier makes it harder
// to hit.
int CGameSprite::GetDamageTypeACBonus(CGameSprite* pTarget, CItem*, const BYTE* pAbility)
{
    if (pTarget == nullptr || pAbility == nullptr)
        return 0;
    const SHORT* a = pTarget->m_derivedStats.m_aArmorClassModifiers; // crushing, missile, piercing, slashing
    const int nCrushing = a[0], nMissile = a[1], nPiercing = a[2], nSlashing = a[3];
    switch (ToHitU16(pAbility, 28)) {
    case 1: return nPiercing;
    case 2:
    case 5: return nCrushing;
    case 3: return nSlashing;
    // Missile types add the missile modifier to that of the damage: missile 1 and piercing 2 give
    // 3.
    case 4: return nMissile + nPiercing;
    case 9: return nMissile + nCrushing;
    // A weapon with two damage types meets the better of the two defences: piercing 2 and crushing
    // 3 give 3.
    case 6: return std::max(nPiercing, nCrushing);
    case 7: return std::max(nPiercing, nSlashing);
    case 8: return std::max(nCrushing, nSlashing);
    default: return 0;
    }
}

int CGameSprite::GetAbilityAttackBonus(CItem* pWeapon, const BYTE* pAbility)
{
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    if (pAbility == nullptr)
        return 0;
    const int nDex = ToHitModifier(mine.m_nDEX);
    // These two attack kinds use dexterity alone and leave early, so the feats below touch only
    // strength-based attacks.
    if (pAbility[0] == 2 || pAbility[0] == 4)
        return nDex;
    int nBonus = ToHitModifier(mine.m_nSTR);
    const WORD nType = pWeapon != nullptr ? pWeapon->GetItemType() : 0;
    // Feat 71 lets these weapon types use the better modifier: STR 10 with DEX 16 gives 3 and not
    // 0.
    if (HasFeat(71) && (nType == 16 || nType == 19))
        nBonus = std::max(nBonus, nDex);
    // The chosen use level is taken off the attack in full, and feats 47 and 19 stack: levels 3
    // and 2 cost 5 together.
    if (HasFeat(47) && GetFeatUseLevel(47) > 0)
        nBonus -= GetFeatUseLevel(47);
    if (HasFeat(19) && GetFeatUseLevel(19) > 0)
        nBonus -= GetFeatUseLevel(19);
    return nBonus;
}

int CGameSprite::GetDaylightAttackPenalty()
{
    COrvGame* pGame = Game();
    // Both area bits must be set; one alone gives no penalty.
    if (m_pArea == nullptr || pGame == nullptr || (m_pArea->GetAreaType() & 0x3) != 0x3)
        return 0;
    const DWORD nTime = pGame->m_worldTime.m_gameTime % CGAMESPRITE_TICKS_PER_DAY;
    // The penalty holds from tick 27000 to tick 94499 of the day, both included.
    if (nTime < 27000 || nTime > 94499)
        return 0;
    const CAIObjectType& type = GetAIType();
    if (type.m_nRace == TOHIT_RACE_DWARF && type.m_nSubRace == TOHIT_SUBRACE_GRAY)
        return -2;
    if (type.m_nRace == TOHIT_RACE_ELF && type.m_nSubRace == TOHIT_SUBRACE_DROW)
        return -1;
    return 0;
}

// Returns a single value and not a sum: +1 for dwarves and gnomes against the listed races, -4 for
// giants and ogres against dwarves and against gnomes that are not of the deep subrace, and
// otherwise 0.
int CGameSprite::GetRacialAttackBonus(CGameSprite* pTarget)
{
    if (pTarget == nullptr)
        return 0;
    const CAIObjectType& me = GetAIType();
    const CAIObjectType& them = pTarget->GetAIType();
    if (me.m_nRace == TOHIT_RACE_DWARF) {
        // A gold dwarf's foes and the goblin kin give the bonus once, not twice.
        if (me.m_nSubRace == TOHIT_SUBRACE_GOLD && ToHitInSet(them.m_nRace, {107, 151, 166, 177, 181, 182, 184, 192, 193}))
            return 1;
        if (ToHitInSet(them.m_nRace, {TOHIT_RACE_HOBGOBLIN, TOHIT_RACE_GOBLIN, TOHIT_RACE_ORC, TOHIT_RACE_BUGBEAR}))
            return 1;
        return 0;
    }
    if (me.m_nRace == TOHIT_RACE_GNOME)
        return ToHitInSet(them.m_nRace, {TOHIT_RACE_HOBGOBLIN, TOHIT_RACE_KOBOLD, TOHIT_RACE_GOBLIN, TOHIT_RACE_BUGBEAR}) ? 1
                                                                                                               : 0;
    if (me.m_nRace == TOHIT_RACE_GIANT || me.m_nRace == TOHIT_RACE_OGRE) {
        if (them.m_nRace == TOHIT_RACE_DWARF || (them.m_nRace == TOHIT_RACE_GNOME && them.m_nSubRace != TOHIT_SUBRACE_DEEP))
            return -4;
    }
    return 0;
}

// A halfling gets +1, but only for the listed item types and with an ability whose first byte is
// 2.
int CGameSprite::GetThrownWeaponBonus(CItem* pWeapon, const BYTE* pAbility)
{
    if (pWeapon == nullptr || pAbility == nullptr || GetAIType().m_nRace != TOHIT_RACE_HALFLING || pAbility[0] != 2)
        return 0;
    const WORD nType = pWeapon->GetItemType();
    return (nType == 14 || nType == 16 || nType == 21 || nType == 24 || nType == 25 || nType == 29) ? 1 : 0;
}

int CGameSprite::GetWeaponAttackBonus(CItem*, const BYTE* pAbility)
{
    if (pAbility == nullptr)
        return 0;
    const WORD nToHit = ToHitU16(pAbility, 20);
    // The word is signed: 0xFFFF counts as -1.
    int nBonus = nToHit == TOHIT_ALWAYS_HITS ? 0 : (SHORT)nToHit;
    if (pAbility[0] == 2 || pAbility[0] == 4)
        nBonus += (SHORT)m_derivedStats.m_aStats71[1]; // statistic 72
    int nSlot = 0;
    // The launcher's first ability adds its own bonus to that of the ammunition. If Demand fails
    // the launcher adds nothing, and no Release is due.
    if (CItem* pLauncher = GetLauncher(pAbility, nSlot); pLauncher != nullptr && pLauncher->Demand()) {
        if (const BYTE* pLaunch = pLauncher->GetAbility(0)) {
            const WORD n = ToHitU16(pLaunch, 20);
            nBonus += n == TOHIT_ALWAYS_HITS ? 0 : (SHORT)n;
        }
        pLauncher->Release();
    }
    return nBonus;
}

// Reads the bonus from the item's name: two Zs, a kind and a digit. A letter names a race and a
// digit an alignment. ZZE7 gives +3 against race 160 and 0 against others.
int CGameSprite::GetBaneBonus(const CString& sName, const CAIObjectType& target)
{
    // The length test comes first because four characters are read below. Ordinary names leave
    // here without a report.
    if (sName.GetLength() < 4 || toupper((unsigned char)sName[0]) != 'Z' || toupper((unsigned char)sName[1]) != 'Z')
        return 0;
    const char chKind = (char)toupper((unsigned char)sName[2]);
    const char chValue = sName[3];
    // The code comes from an item name in game data: one that means nothing gives nothing.
    if (chValue < '0' || chValue > '9' || !(isalnum((unsigned char)chKind))) {
        CString sLine;
        sLine.Format("Bane code of item %s has no meaning: no bonus", sName.GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return 0;
    }
    BOOL bMatch = FALSE;
    if (chKind >= 'A' && chKind <= 'Z') {
        static const BYTE s_aRaces[26] = {156, 157, 164, 152, 160, 161, 165, 153, 168, 167, 166, 155, 2,
                                          4,   6,   5,   3,   1,   116, 150, 108, 159, 162, 117, 113, 115};
        bMatch = target.m_nRace == s_aRaces[chKind - 'A'];
    } else {
        // Kinds 0 to 2 test the high half of the alignment byte for 1 to 3, and kinds 3 to 5 the
        // low half. Kind 1 matches 0x20 and kind 4 matches 0x02; 6 to 9 match nothing.
        const int nAxis = chKind - '0';
        if (nAxis <= 2)
            bMatch = (target.m_nAlignment & 0xF0) == (nAxis + 1) << 4;
        else if (nAxis <= 5)
            bMatch = (target.m_nAlignment & 0x0F) == nAxis - 2;
    }
    if (!bMatch)
        return 0;
    const int nDigit = chValue - '0';
    // Digits 0 to 4 give -5 to -1, and 5 to 9 give +1 to +5, so no digit stands for 0.
    return nDigit <= 4 ? nDigit - 5 : nDigit - 4;
}

int CGameSprite::GetBaneWeaponAttackBonus(CGameSprite* pTarget, CItem* pWeapon, const BYTE* pAbility)
{
    if (pTarget == nullptr || pWeapon == nullptr)
        return 0;
    CString sName = pWeapon->GetResRef().FormatResRef();
    int nSlot = 0;
    if (CItem* pLauncher = GetLauncher(pAbility, nSlot)) {
        const CString sLauncher = pLauncher->GetResRef().FormatResRef();
        // A launcher with a code of its own replaces the weapon's name, so the two codes are not
        // added together.
        if (sLauncher.GetLength() >= 2 && toupper((unsigned char)sLauncher[0]) == 'Z' &&
            toupper((unsigned char)sLauncher[1]) == 'Z')
            sName = sLauncher;
    }
    return GetBaneBonus(sName, pTarget->GetAIType());
}

int CGameSprite::GetWeaponProficiencyLevel(CItem* pItem)
{
    if (pItem == nullptr)
        return 0;
    static const struct { WORD nType; DWORD nFeat; } s_aFeats[] = {
        {15, 39}, {16, 57}, {19, 57}, {17, 54}, {22, 54}, {44, 54}, {18, 55}, {24, 55}, {20, 43}, {21, 42},
        {23, 40}, {25, 38}, {26, 56}, {27, 53}, {29, 44}, {30, 44}, {57, 41}, {69, 18},
    };
    const WORD nType = pItem->GetItemType();
    int nLevel = 0;
    // Types 0 and 28 need no feat. A type found neither here nor in the table stays at level 0.
    if (nType == 0 || nType == 28)
        nLevel = 1;
    else
        for (const auto& entry : s_aFeats)
            if (entry.nType == nType)
                nLevel = std::max(0, GetFeatValue(entry.nFeat));
    // State 90 lifts an unskilled wielder to level 1 but adds nothing to a level already earned.
    if (nLevel == 0 && m_derivedStats.HasSpellState(90))
        nLevel = 1;
    return nLevel;
}

int CGameSprite::GetProficiencyAttackBonus(CItem* pWeapon, const BYTE* pAbility)
{
    int nLevel = GetWeaponProficiencyLevel(pWeapon);
    int nSlot = 0;
    // Weapon and launcher share one level, the higher of the two, so skill with the launcher
    // covers its ammunition.
    if (CItem* pLauncher = GetLauncher(pAbility, nSlot))
        nLevel = std::max(nLevel, GetWeaponProficiencyLevel(pLauncher));
    if (nLevel < 0)
        return nLevel;
    COrvGame* pGame = Game();
    // Only party members pay for level 0, and the second armour-class flag spares them the 4. For
    // other creatures level 0 is looked up in the table like the rest.
    if (nLevel == 0 && pGame != nullptr && pGame->GetPartySlot(m_id) != -1)
        return pAbility != nullptr && (ToHitU32(pAbility, 38) & TOHIT_FLAG_SECOND_AC) != 0 ? 0 : -4;
    if (pGame == nullptr)
        return 0;
    return C2daTable::ToInt(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_WSPECIAL).GetAt(0, nLevel));
}

int CGameSprite::GetTwoWeaponPenalty(BOOL bOffHand)
{
    if (m_equipment.m_selectedWeapon == TOHIT_SLOT_QUIVER_LAST)
        return 0;
    CItem* pMain = m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON + 2 * m_selectedWeaponSet];
    CItem* pOff = m_equipment.m_items[GetOffHandSlot()];
    if (pMain == nullptr || pOff == nullptr || ToHitIsShieldLike(pOff->GetItemType()))
        return 0;
    // The feats bring both hands down to the same figure. With all reductions and a light off-hand
    // type, the off hand ends at -10 + 4 + 2 + 2 = -2 and the main hand at -6 + 2 + 2 = -2.
    int nPenalty = bOffHand ? -10 : -6;
    // A ranger level stands in for both feats, but only while no armour of type 2 or 3 is worn.
    const BOOL bRanger = m_derivedStats.GetClassLevel(TOHIT_CLASS_RANGER) > 0 && !IsWearingArmorType(3) &&
                         !IsWearingArmorType(2);
    if (bOffHand && (bRanger || HasFeat(1)))
        nPenalty += 4;
    if (bRanger || HasFeat(70))
        nPenalty += 2;
    // The type of the off-hand weapon eases the penalty of both hands, whichever one is swinging.
    const WORD nType = pOff->GetItemType();
    if (nType == 16 || nType == 19)
        nPenalty += 2;
    return nPenalty;
}

int CGameSprite::GetSituationalAttackBonus(CGameSprite* pTarget, const BYTE* pAbility)
{
    if (pTarget == nullptr)
        return 0;
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    int nBonus = 0;
    const BOOL bRanged = pAbility != nullptr && pAbility[0] == 2;
    if (bRanged) {
        // The squared distance is 32 bits wide; only the reach term is a byte.
        const int64_t dx = m_pos.x / 16 - pTarget->m_pos.x / 16;
        const int64_t dy = m_pos.y / 12 - pTarget->m_pos.y / 12;
        const BYTE nReach = (BYTE)(((GetPersonalSpace() - 1) >> 1) + ((pTarget->GetPersonalSpace() - 1) >> 1) - 1);
        const int64_t q = dx * dx + dy * dy - nReach;
        // q is squared, so 1024 and 4096 stand for 32 and 64 cells. The larger bound must be
        // tested first, or the penalty of 5 would not be reached.
        if (q < 9)
            nBonus += HasFeat(48) ? -4 : -8;
        else if (q > 4096)
            nBonus -= 5;
        else if (q > 1024)
            nBonus -= 2;
    }
    // The same attacker states also strip the target's dexterity in RollToHit. Feat 6 on the
    // target denies this bonus to melee attacks but not to ranged ones.
    if ((mine.m_generalState & (0x10 | 0x400000)) != 0 && !(pTarget->HasFeat(6) && !bRanged))
        nBonus += 2;
    const CAIObjectType& them = pTarget->GetAIType();
    if (HasFeat(24) && ToHitInSet(them.m_nRace, {118, 154, 164, 186, 187, 188}))
        nBonus += 2;
    if (HasFeat(28) && (them.m_dwClassMask & 0xC) != 0)
        nBonus += 1;
    if ((pTarget->m_derivedStats.m_generalState & 0x8) != 0)
        nBonus += 2;
    nBonus += mine.m_cAttackBonusVsType.GetValue(them);
    return nBonus;
}

int CGameSprite::GetCriticalRangeBonus()
{
    const CDerivedStats& mine = m_bEffectPassIdle ? m_derivedStats : m_derivedStatsSnapshot;
    // RollToHit adds the weapon's own bonus to this; a sum of 0 leaves 20 as the one threatening
    // roll.
    return mine.m_nCriticalRangeBonus + (HasFeat(30) ? 1 : 0);
}

// Covers just the general terms that hold without a target or weapon, so it is smaller in scope
// than the bonus RollToHit arrives at.
int CGameSprite::GetDisplayedAttackBonus()
{
    return ((m_derivedStats.m_generalState & 0x2) != 0 ? 2 : 0) + m_derivedStats.m_nBaseAttackBonus;
}
