/*
 * Answers yes-or-no questions about a creature from its type fields, base animation, class levels
 * and states, and builds ready-filled effects from item-effect records. The predicates go through
 * small helpers that treat a null creature as FALSE. The effect builders fill one record, turn it
 * into an effect and return it; attaching it to a creature is left to the caller. Damage effects
 * also pass through a step that shifts their amount by the creature's percentage modifiers. The
 * rest is dice, direction and vector arithmetic, feedback lines, and names and button data read
 * from spells and items, which are loaded on demand and released before returning.
 */
#include "Tarsen/game/VelkaraMisc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CQuickButtonData.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr WORD VELKARAMISC_OPCODE_DAMAGE = 12;
constexpr DWORD VELKARAMISC_ROGUE_BIT = 0x100;
constexpr DWORD VELKARAMISC_PALADIN_BIT = 0x40;

const CAIObjectType& VelkaraMiscType(CGameObject* pObject)
{
    return pObject->GetAIType();
}

// Taken from the base stats, so the animation tests below do not see a value held only in the
// derived stats.
WORD VelkaraMiscAnimation(CGameSprite* pSprite)
{
    return pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID);
}

BOOL VelkaraMiscIn(int n, std::initializer_list<int> aSet)
{
    return std::find(aSet.begin(), aSet.end(), n) != aSet.end();
}

// A null creature gives FALSE here and in the three helpers that follow, which is why the one-line
// predicates built on them need no test of their own.
BOOL VelkaraMiscGeneral(CGameSprite* p, int n)
{
    return p != nullptr && VelkaraMiscType(p).m_nGeneral == n;
}

BOOL VelkaraMiscRace(CGameSprite* p, std::initializer_list<int> aSet)
{
    return p != nullptr && VelkaraMiscIn(VelkaraMiscType(p).m_nRace, aSet);
}

BOOL VelkaraMiscAnimationIn(CGameSprite* p, std::initializer_list<int> aSet)
{
    return p != nullptr && VelkaraMiscIn(VelkaraMiscAnimation(p), aSet);
}

BOOL VelkaraMiscAlignment(CGameSprite* p, std::initializer_list<int> aSet)
{
    return p != nullptr && VelkaraMiscIn(VelkaraMiscType(p).m_nAlignment, aSet);
}

// Dereferences the creature without a null test, so callers must rule null out first. Race 1 alone
// is not enough; the subrace must be 1 or 2 as well.
BOOL VelkaraMiscAasimarOrTiefling(CGameSprite* p)
{
    const CAIObjectType& type = VelkaraMiscType(p);
    return type.m_nRace == 1 && (type.m_nSubRace == 1 || type.m_nSubRace == 2);
}

// One builder's record before the fields of its row: cleared, certain, aimed at a creature.
ITEM_EFFECT VelkaraMiscRecord(WORD nOpcode, BYTE nTiming)
{
    ITEM_EFFECT record;
    record.effectID = nOpcode;
    record.targetType = 2;
    record.durationType = nTiming;
    record.probabilityUpper = 100;
    record.probabilityLower = 0;
    return record;
}

// What happens to bit 0 of the finished effect's m_flags: left as creation set it, forced on or
// forced off.
enum class VelkaraMiscFlag { KEEP, SET, CLEAR };

// Shared last step of the builders. The record comes by value, so creation works on a private
// copy. The creature is not passed to CreateFromItemEffect and the effect is not added to it here;
// the caller receives the pointer, or null when creation fails.
CGameEffect* VelkaraMiscBuild(CGameSprite* pSprite, ITEM_EFFECT record, VelkaraMiscFlag flag)
{
    const POINT ptNone{-1, -1};
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptNone, -1, ptNone);
    if (pEffect == nullptr)
        return nullptr;
    // The creature serves as both target position and source. Without one, as for MakeEffect232,
    // these fields keep what creation gave them.
    if (pSprite != nullptr) {
        pEffect->m_targetX = pSprite->m_pos.x;
        pEffect->m_targetY = pSprite->m_pos.y;
        pEffect->m_sourceId = pSprite->GetId();
    }
    if (flag == VelkaraMiscFlag::SET)
        pEffect->m_flags |= 1;
    else if (flag == VelkaraMiscFlag::CLEAR)
        pEffect->m_flags &= ~1u;
    return pEffect;
}

constexpr BYTE VELKARAMISC_CLASS_MONK = 6, VELKARAMISC_CLASS_ROGUE = 9;
// Combines the bits 0x800, 0x20, 0x8 and 0x1; one of them set is enough to fail the test in
// CanAvoidEffectOnSave.
constexpr DWORD VELKARAMISC_HELPLESS_STATES = 0x829;
constexpr WORD VELKARAMISC_SEQ_DIE = 5;

// Reads a little-endian word byte by byte, so the offset need not be aligned: bytes 34 12 give
// 0x1234.
WORD VelkaraMiscU16(const BYTE* p, int nAt)
{
    return (WORD)(p[nAt] | (p[nAt + 1] << 8));
}

} // namespace

// Needs two rogue levels or one monk level, counted in the base stats, while the states come from
// the derived stats. A helpless state, the dying sequence or armor of type 2 or 3 then rules it
// out. The creature must not be null.
BOOL CanAvoidEffectOnSave(CGameSprite* pSprite)
{
    const CCreatureFileBaseStats& base = pSprite->m_baseStats;
    if (base.GetClassLevel(VELKARAMISC_CLASS_ROGUE) < 2 && base.GetClassLevel(VELKARAMISC_CLASS_MONK) == 0)
        return FALSE;
    if ((pSprite->m_derivedStats.m_generalState & VELKARAMISC_HELPLESS_STATES) != 0 ||
        pSprite->m_nSequence == VELKARAMISC_SEQ_DIE)
        return FALSE;
    return !pSprite->IsWearingArmorType(2) && !pSprite->IsWearingArmorType(3);
}

// Appends the effects of one ability of the spell to the list, with the target standing in as its
// own caster. Entries already in the list stay, and nothing is added when the spell cannot be
// loaded or has no ability for this level.
void ApplySpellToTarget(std::vector<CGameEffect*>& aEffects, CGameSprite* pTarget, const CResRef& spellRef,
                        BYTE nCasterLevel)
{
    CSpell spell(spellRef);
    if (!spell.Demand())
        return;
    // Stays -1 when even the first ability asks for a higher level, and the effect loop below is
    // then never entered.
    int nAbility = -1;
    const int nAbilities = spell.GetAbilityCount();
    for (int a = 0; a < nAbilities; ++a) {
        const BYTE* p = spell.GetAbility(a);
        // Stopping at the first ability that is too high relies on the abilities being stored by
        // rising level. With required levels 1, 5 and 9 and caster level 7, the loop ends at the
        // third and keeps index 1.
        if (p == nullptr || VelkaraMiscU16(p, 0x10) > nCasterLevel)
            break;
        nAbility = a;
    }
    // nAbility does not change inside the loop, so its real end is the null returned for the first
    // effect index that yields nothing.
    for (int e = 0; nAbility >= 0; ++e) {
        CSpellEffectRequest request;
        request.nAbility = nAbility;
        request.nEffect = e;
        request.pCaster = pTarget;
        request.nCasterLevel = nCasterLevel;
        CGameEffect* pEffect = spell.CreateAbilityEffect(request);
        if (pEffect == nullptr)
            break;
        pEffect->m_targetX = pTarget->m_pos.x;
        pEffect->m_targetY = pTarget->m_pos.y;
        pEffect->m_sourceId = pTarget->GetId();
        aEffects.push_back(pEffect);
    }
    // Balances the successful Demand; both loops leave by break rather than return so that this
    // line is reached.
    spell.Release();
}

// Each die gives 1 to nSides, so 3 dice of 6 sides give 3 to 18. A die with no sides counts as 1,
// which also avoids a modulo by zero, and a count of zero or less gives 0.
int RollDice(int nCount, int nSides)
{
    int nSum = 0;
    for (int i = 0; i < nCount; ++i)
        nSum += nSides > 0 ? CrtRand() % nSides + 1 : 1;
    return nSum;
}

// Offsets for sixteen directions, starting at (0, 20) and passing (-20, 0) at 4, (0, -20) at 8 and
// (20, 0) at 12. Entries eight apart are exact opposites, which an edit to the table should
// preserve. An index outside 0 to 15 asserts, and yields no offset if execution goes on.
POINT GetDirectionOffset(int nDirection)
{
    static const POINT s_aOffsets[16] = {{0, 20},   {-10, 18}, {-19, 14}, {-25, 8}, {-20, 0},  {-25, -8},
                                         {-19, -14}, {-10, -18}, {0, -20}, {10, -18}, {19, -14}, {25, -8},
                                         {20, 0},   {25, 8},   {19, 14},  {10, 18}};
    if (nDirection < 0 || nDirection > 15) {
        SN_ASSERT(FALSE, "FALSE");
        return POINT{0, 0};
    }
    return s_aOffsets[nDirection];
}

// Returns the point nLength away from the start in the direction (dx, dy), whose own length does
// not matter. From (10, 10) along (3, 4) with length 10 the factor is sqrt(100 / 25) = 2, giving
// (16, 18). The casts drop the fraction toward zero.
POINT MovePointAlongVector(const POINT& ptStart, LONG dx, LONG dy, LONG nLength)
{
    // A zero vector has no direction and would make the division below divide by zero.
    if (dx == 0 && dy == 0)
        return ptStart;
    const double fLength = nLength;
    // The squares are taken in double because they could overflow a LONG. Squaring also drops the
    // sign of nLength, so only its size counts.
    const double f = std::sqrt(fLength * fLength / ((double)dx * dx + (double)dy * dy));
    return POINT{(LONG)(dx * f + ptStart.x), (LONG)(dy * f + ptStart.y)};
}

BOOL IsGeneralType1(CGameSprite* p) { return VelkaraMiscGeneral(p, 1); }
BOOL IsGeneralType2(CGameSprite* p) { return VelkaraMiscGeneral(p, 2); }
BOOL IsGeneralType4(CGameSprite* p) { return VelkaraMiscGeneral(p, 4); }
// The cast compares the low 16 bits as a signed number: 0xFFFF counts as -1 and fails.
// IsStat15AtLeast100 does the same.
BOOL IsStat14AtLeast100(CGameSprite* p) { return p != nullptr && (SHORT)p->m_derivedStats.GetStat(14) >= 100; }
BOOL IsStat15AtLeast100(CGameSprite* p) { return p != nullptr && (SHORT)p->m_derivedStats.GetStat(15) >= 100; }

// Unlike its neighbours this one asserts on null; should execution continue, the helper still
// answers FALSE.
BOOL IsRaceInSetC(CGameSprite* p)
{
    SN_ASSERT(p != nullptr, "pSprite != NULL");
    return VelkaraMiscRace(p, {107, 151, 166, 177, 181, 182, 184, 192, 193});
}

BOOL IsRace152(CGameSprite* p) { return VelkaraMiscRace(p, {152}); }
BOOL IsRace159Or162(CGameSprite* p) { return VelkaraMiscRace(p, {159, 162}); }

BOOL IsAnimationInSetA(CGameSprite* p)
{
    return VelkaraMiscAnimationIn(p, {0xA000, 0xE048, 0xE050, 0xE108, 0xE118, 0xE138, 0xE218, 0xE228,
                                      0xE238, 0xE51D, 0xE528, 0xE759, 0xE7F9, 0xE899, 0xEB39, 0xEB52,
                                      0xEB8A, 0xEC0B, 0xEC1D, 0xED09, 0xED19, 0xF308, 0xF41B});
}

// The null test has to come first, because the subrace helper and the class level read both
// dereference the creature. Any one of the four conditions is enough.
BOOL IsCreatureInSetD(CGameSprite* p)
{
    if (p == nullptr)
        return FALSE;
    return IsRace152(p) || VelkaraMiscAasimarOrTiefling(p) || p->m_baseStats.GetClassLevel(VELKARAMISC_CLASS_MONK) >= 20 ||
           VelkaraMiscAnimationIn(p, {0x7F05, 0x7F06, 0x7F2E, 0x7F32, 0xE7C9, 0xEBD8, 0xEBE8, 0xED09, 0xED19, 0xED28});
}

BOOL IsRace2(CGameSprite* p) { return VelkaraMiscRace(p, {2}); }
BOOL IsRace166(CGameSprite* p) { return VelkaraMiscRace(p, {166}); }
BOOL IsRace3(CGameSprite* p) { return VelkaraMiscRace(p, {3}); }

// The two flag words are joined first, so the state counts whether it is in the base stats or only
// in the derived ones.
BOOL HasState40000(CGameSprite* p)
{
    return p != nullptr && ((p->m_baseStats.GetStateFlags() | p->m_derivedStats.m_generalState) & 0x40000) != 0;
}

BOOL IsRace156(CGameSprite* p) { return VelkaraMiscRace(p, {156}); }
BOOL IsAnimationE708(CGameSprite* p) { return VelkaraMiscAnimationIn(p, {0xE708}); }
BOOL IsAlignmentX1(CGameSprite* p) { return VelkaraMiscAlignment(p, {0x11, 0x21, 0x31}); }
// Holds the values with a 2 in either hex digit, so 0x21 and 0x23 belong here too. The X1 and X3
// sets look at the low digit alone, which makes 0x21 a member of both X1 and X2.
BOOL IsAlignmentX2(CGameSprite* p) { return VelkaraMiscAlignment(p, {0x12, 0x21, 0x22, 0x23, 0x32}); }
BOOL IsAlignmentX3(CGameSprite* p) { return VelkaraMiscAlignment(p, {0x13, 0x23, 0x33}); }

BOOL HasPaladinClass(CGameSprite* p)
{
    return p != nullptr && (VelkaraMiscType(p).m_dwClassMask & VELKARAMISC_PALADIN_BIT) != 0;
}

// Searches the creature's own area for the nearest object of its opponent type within its visual
// range; an id of -1 means none was found. A creature that is in no area has no opponent near.
BOOL IsOpponentNear(CGameSprite* p)
{
    if (p == nullptr || p->m_pArea == nullptr)
        return FALSE;
    return p->m_pArea->GetNearestObject(p->GetId(), VelkaraMiscType(p).GetOpponentType(), p->GetVisualRange(),
                                        p->GetVisibleTerrainTable(), TRUE, p->CanSeeInvisible()) != -1;
}

BOOL IsAnimationInSetE(CGameSprite* p)
{
    return VelkaraMiscAnimationIn(p, {0xE238, 0xE252, 0xE3A8, 0xE7E8, 0xE7F9, 0xF40B, 0xF41B});
}

// Null gives FALSE, the same answer as a creature that is in the set, so a FALSE here does not
// prove membership.
BOOL IsNotCreatureInSetF(CGameSprite* p)
{
    return p != nullptr && !IsGeneralType4(p) && !IsRace156(p) &&
           !VelkaraMiscAnimationIn(p, {0x7902, 0xE218, 0xE228, 0xE238, 0xE252, 0xEB08, 0xEB18, 0xEB28});
}

BOOL IsCreatureInSetB(CGameSprite* p)
{
    if (p == nullptr)
        return FALSE;
    return IsGeneralType4(p) || VelkaraMiscRace(p, {152, 156}) || VelkaraMiscAasimarOrTiefling(p) ||
           VelkaraMiscAnimationIn(p, {0x7F05, 0x7F06, 0x7F2E, 0xE7C9, 0xEB08, 0xEB18, 0xEB28, 0xEBCD, 0xEBD8,
                                      0xEBE8, 0xEC1D, 0xED09, 0xED19, 0xED28, 0xEF50, 0xEF60, 0xEF70});
}

BOOL IsGender1(CGameSprite* p) { return p != nullptr && VelkaraMiscType(p).m_nGender == 1; }
BOOL IsAlignment1X(CGameSprite* p) { return VelkaraMiscAlignment(p, {0x11, 0x12, 0x13}); }
BOOL IsAlignment3X(CGameSprite* p) { return VelkaraMiscAlignment(p, {0x31, 0x32, 0x33}); }

// Tests for any bit of 0x8C0, in the derived state alone, whereas HasState40000 also looks at the
// base flags.
BOOL IsDeadState(CGameSprite* p)
{
    return p != nullptr && (p->m_derivedStats.m_generalState & (0x800 | 0xC0)) != 0;
}

BOOL IsEA2(CGameSprite* p) { return p != nullptr && VelkaraMiscType(p).m_nEnemyAlly == 2; }
BOOL IsRace1To6(CGameSprite* p) { return VelkaraMiscRace(p, {1, 2, 3, 4, 5, 6}); }

// Reaches up to 30, a wider band than the 15 that IsSameSide uses.
BOOL IsFriendlySide(CGameObject* p)
{
    return p != nullptr && VelkaraMiscType(p).m_nEnemyAlly <= 30;
}

// Both must be at most 15 or both at least 200. Values between belong to neither group, so two
// objects with value 20 are not on the same side.
BOOL IsSameSide(CGameObject* pA, CGameObject* pB)
{
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    const BYTE a = VelkaraMiscType(pA).m_nEnemyAlly, b = VelkaraMiscType(pB).m_nEnemyAlly;
    return (a <= 15 && b <= 15) || (a >= 200 && b >= 200);
}

// Not the opposite of IsSameSide, since the low band here ends at 30: values 20 and 200 oppose
// each other, while 20 and 10 are neither opposing nor the same side. Both tests can be FALSE for
// one pair.
BOOL IsOpposingSide(CGameObject* pA, CGameObject* pB)
{
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    const BYTE a = VelkaraMiscType(pA).m_nEnemyAlly, b = VelkaraMiscType(pB).m_nEnemyAlly;
    return (a <= 30 && b >= 200) || (a >= 200 && b <= 30);
}

BOOL IsSameAlignment(CGameObject* pA, CGameObject* pB)
{
    return pA != nullptr && pB != nullptr && VelkaraMiscType(pA).m_nAlignment == VelkaraMiscType(pB).m_nAlignment;
}

// Compares the low hex digit only: 0x11 and 0x31 match here but not in IsSameAlignment.
BOOL IsSameAlignmentX(CGameObject* pA, CGameObject* pB)
{
    return pA != nullptr && pB != nullptr &&
           (VelkaraMiscType(pA).m_nAlignment & 0x0F) == (VelkaraMiscType(pB).m_nAlignment & 0x0F);
}

// Builds a damage effect with timing 1 and the damage type in the record's dwFlags. For a sprite
// the amount is adjusted at once, using the modifiers it has now, so later changes to them do not
// alter this effect. Without a creature the amount stays as given.
CGameEffect* MakeDamageEffect(CGameSprite* pSprite, DWORD dwDamageType, LONG nDice, LONG nSides, LONG nAmount,
                              BYTE nPower, DWORD dwSave)
{
    ITEM_EFFECT r = VelkaraMiscRecord(VELKARAMISC_OPCODE_DAMAGE, 1);
    r.dwFlags = dwDamageType;
    r.effectAmount = nAmount;
    r.numDice = nDice;
    r.diceSize = nSides;
    r.spellLevel = nPower;
    r.savingThrow = dwSave;
    CGameEffect* pEffect = VelkaraMiscBuild(pSprite, r, VelkaraMiscFlag::KEEP);
    if (pEffect != nullptr && pSprite != nullptr && pSprite->GetObjectType() == CGameObject::TYPE_SPRITE)
        AdjustDamageForResistance(pSprite, pEffect);
    return pEffect;
}

// This type uses modifier 4 in AdjustDamageForResistance; the next three builders use 0, 1 and 8.
CGameEffect* ApplyDamageEffectTo(CGameSprite* p, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower, DWORD dwSave)
{
    return MakeDamageEffect(p, 0x00400000, nDice, nSides, nAmount, nPower, dwSave);
}

CGameEffect* ApplyDamage80000EffectTo(CGameSprite* p, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                      DWORD dwSave)
{
    return MakeDamageEffect(p, 0x00080000, nDice, nSides, nAmount, nPower, dwSave);
}

CGameEffect* ApplyDamage20000EffectTo(CGameSprite* p, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower,
                                      DWORD dwSave)
{
    return MakeDamageEffect(p, 0x00020000, nDice, nSides, nAmount, nPower, dwSave);
}

CGameEffect* ApplyDamage0EffectTo(CGameSprite* p, LONG nDice, LONG nSides, LONG nAmount, BYTE nPower, DWORD dwSave)
{
    return MakeDamageEffect(p, 0, nDice, nSides, nAmount, nPower, dwSave);
}

// Clears bit 0 of the flags, where the other builders set it or leave it alone.
CGameEffect* ApplyEffect287To(CGameSprite* p, DWORD nDuration)
{
    ITEM_EFFECT r = VelkaraMiscRecord(287, 0);
    r.duration = nDuration;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::CLEAR);
}

CGameEffect* ApplyStrEffectTo(CGameSprite* p, LONG nParam1, DWORD nDuration, BYTE nPower)
{
    ITEM_EFFECT r = VelkaraMiscRecord(44, 0);
    r.effectAmount = nParam1;
    r.dwFlags = 0;
    r.duration = nDuration;
    r.spellLevel = nPower;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::SET);
}

namespace {

// For effects that run out: timing 0 with a duration, and bit 0 of the flags set.
// VelkaraMiscPermanent is the counterpart, with timing 1, no duration argument, two parameters and
// the flags left alone.
CGameEffect* VelkaraMiscTimed(CGameSprite* p, WORD nOpcode, DWORD nDuration, BYTE nPower, DWORD dwSave)
{
    ITEM_EFFECT r = VelkaraMiscRecord(nOpcode, 0);
    r.duration = nDuration;
    r.spellLevel = nPower;
    r.savingThrow = dwSave;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::SET);
}

CGameEffect* VelkaraMiscPermanent(CGameSprite* p, WORD nOpcode, LONG nParam1, DWORD nParam2, BYTE nPower, DWORD dwSave)
{
    ITEM_EFFECT r = VelkaraMiscRecord(nOpcode, 1);
    r.effectAmount = nParam1;
    r.dwFlags = nParam2;
    r.spellLevel = nPower;
    r.savingThrow = dwSave;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::KEEP);
}

} // namespace

CGameEffect* ApplyBerserkEffectTo(CGameSprite* p, DWORD nDuration, BYTE nPower, DWORD dwSave)
{
    return VelkaraMiscTimed(p, 3, nDuration, nPower, dwSave);
}

// Matches VelkaraMiscTimed except that it also fills the second parameter, which that helper does
// not take.
CGameEffect* ApplyPortraitIconEffectTo(CGameSprite* p, DWORD nParam2, DWORD nDuration, BYTE nPower, DWORD dwSave)
{
    ITEM_EFFECT r = VelkaraMiscRecord(142, 0);
    r.dwFlags = nParam2;
    r.duration = nDuration;
    r.spellLevel = nPower;
    r.savingThrow = dwSave;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::SET);
}

CGameEffect* ApplyDisplayStringEffectTo(CGameSprite* p, LONG nParam1, BYTE nPower, DWORD dwSave)
{
    return VelkaraMiscPermanent(p, 139, nParam1, 0, nPower, dwSave);
}

CGameEffect* ApplyVisualEffectTo(CGameSprite* p, DWORD nParam2, BYTE nPower, DWORD dwSave)
{
    return VelkaraMiscPermanent(p, 233, 0, nParam2, nPower, dwSave);
}

// A duration of 0 switches the timing from 0 to 1, so callers ask for a change without time limit
// by passing 0. The target type given replaces the default of 2.
CGameEffect* ApplyHitPointsEffectTo(CGameSprite* p, LONG nParam1, DWORD nDuration, BYTE nPower, BYTE nTargetType)
{
    ITEM_EFFECT r = VelkaraMiscRecord(18, nDuration != 0 ? 0 : 1);
    r.effectAmount = nParam1;
    r.duration = nDuration;
    r.spellLevel = nPower;
    r.targetType = nTargetType;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::SET);
}

// Has timing 0 and a duration like the timed effects, yet leaves the flags alone instead of
// setting bit 0. The resource name is copied into the record's own field.
CGameEffect* ApplyEffect206To(CGameSprite* p, const CResRef& resource, DWORD nParam2, DWORD nDuration, BYTE nPower,
                              BYTE nTargetType)
{
    ITEM_EFFECT r = VelkaraMiscRecord(206, 0);
    resource.CopyToResRef(r.res);
    r.dwFlags = nParam2;
    r.duration = nDuration;
    r.spellLevel = nPower;
    r.targetType = nTargetType;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::KEEP);
}

// Builds an effect of opcode 276 carrying nParam2; the call itself removes nothing from the
// creature.
CGameEffect* RemoveEffectsOfOpcode(CGameSprite* p, DWORD nParam2, BYTE nPower)
{
    return VelkaraMiscPermanent(p, 276, 0, nParam2, nPower, 0);
}

CGameEffect* ApplyEffect128To(CGameSprite* p, DWORD nDuration, BYTE nPower, DWORD dwSave)
{
    return VelkaraMiscTimed(p, 128, nDuration, nPower, dwSave);
}

CGameEffect* ApplyStunEffectTo(CGameSprite* p, DWORD nDuration, BYTE nPower, DWORD dwSave)
{
    return VelkaraMiscTimed(p, 45, nDuration, nPower, dwSave);
}

// Uses timing 4 with its duration, where the other builders that take one use 0, so it cannot go
// through VelkaraMiscTimed.
CGameEffect* ApplyUnsummonEffectTo(CGameSprite* p, DWORD nDuration, BYTE nPower)
{
    ITEM_EFFECT r = VelkaraMiscRecord(68, 4);
    r.duration = nDuration;
    r.spellLevel = nPower;
    return VelkaraMiscBuild(p, r, VelkaraMiscFlag::KEEP);
}

// Packs four bytes into the two parameters: a, b and c go to bits 8, 16 and 24 of the first, whose
// low byte stays zero, and d to bit 16 of the second. With 1, 2, 3 and 4 these are 0x03020100 and
// 0x00040000. Widening to DWORD first keeps a c of 0x80 or more from being shifted into the sign
// bit of an int.
CGameEffect* MakeEffect232(BYTE a, BYTE b, BYTE c, BYTE d)
{
    ITEM_EFFECT r = VelkaraMiscRecord(232, 1);
    r.effectAmount = (LONG)(((DWORD)c << 24) | ((DWORD)b << 16) | ((DWORD)a << 8));
    r.dwFlags = (DWORD)d << 16;
    return VelkaraMiscBuild(nullptr, r, VelkaraMiscFlag::KEEP);
}

// Rewrites the effect's fixed amount from the creature's modifier for the damage type. The result
// replaces the old amount, so a second call on the same effect would apply the modifier twice.
// Effects of other opcodes are left untouched.
void AdjustDamageForResistance(const CGameSprite* pSprite, CGameEffect* pEffect)
{
    if (pSprite == nullptr || pEffect == nullptr || pEffect->m_opcode != VELKARAMISC_OPCODE_DAMAGE)
        return;
    // The damage type's high word picks one of the nine percentage modifiers, in their
    // member order: fire, cold, electricity, acid, magic, poison, slashing, piercing, blunt.
    static const struct { DWORD dwType; int nModifier; } s_aTypes[] = {
        {0x00080000, 0}, {0x00020000, 1}, {0x00040000, 2}, {0x00010000, 3}, {0x00400000, 4}, {0x10000000, 4},
        {0x00200000, 5}, {0x01000000, 6}, {0x00100000, 7}, {0x02000000, 7}, {0x00000000, 8}, {0x04000000, 8},
        {0x08000000, 8},
    };
    // The low word is masked off, and what remains must equal a table row exactly. A high word
    // that matches no row, such as two types combined, leaves the amount as it was.
    const DWORD dwType = pEffect->m_param2 & 0xFFFF0000;
    const CDerivedStats& stats = pSprite->m_bEffectPassIdle ? pSprite->m_derivedStats : pSprite->m_derivedStatsSnapshot;
    for (const auto& type : s_aTypes) {
        if (type.dwType != dwType)
            continue;
        // 64-bit values keep the product with the modifier from overflowing before it is divided
        // by 100.
        const int64_t nModifier = stats.m_aDamageModifiers[type.nModifier];
        const int64_t nAmount = pEffect->m_param1;
        // Until each opcode has its own effect class an effect built from a record keeps the
        // record's offsets 28 and 32, a DAMAGE effect's dice, in its level pair.
        const LONG nCount = pEffect->m_diceCount != 0 ? pEffect->m_diceCount : pEffect->m_maxLevel;
        const LONG nSides = pEffect->m_diceSides != 0 ? pEffect->m_diceSides : pEffect->m_minLevel;
        // The dice are not rolled here, so half of their maximum stands in for the roll: 3 dice of
        // 6 sides count as 9.
        const int64_t nHalfDice = ((DWORD)nCount * (DWORD)nSides) / 2;
        // The modifier's share of amount plus dice estimate all goes into the fixed amount, and
        // the dice stay unchanged. Amount 10 with 3 dice of 6 and modifier -50 gives 10 + (-50 *
        // 19) / 100 = 10 - 9 = 1. The amount can fall below zero to offset dice still to be
        // rolled: 0 with 4 dice of 6 and -100 becomes -12.
        pEffect->m_param1 = (LONG)(nAmount + nModifier * (nAmount + nHalfDice) / 100);
        return;
    }
}

// One use at rogue levels 1 and 2, two at 3 and 4, three at 5. The class test is needed because
// the formula does not give 0 at level zero.
int GetClassAbilityUses(CGameSprite* p)
{
    if (p == nullptr || (VelkaraMiscType(p).m_dwClassMask & VELKARAMISC_ROGUE_BIT) == 0)
        return 0;
    return (p->m_derivedStats.GetClassLevel(VELKARAMISC_CLASS_ROGUE) - 1) / 2 + 1;
}

namespace {

constexpr DWORD VELKARAMISC_START_LINES = 0x8; // of the feedback options
constexpr COLORREF VELKARAMISC_FEEDBACK_TEXT_COLOR = 0xBED7D7;
constexpr int VELKARAMISC_ABILITY_ICON = 4;    // the ability record's use icon
constexpr int VELKARAMISC_ABILITY_TARGET = 12; // and its target byte

} // namespace

// Shows a line under the creature's name, provided the option bit for these lines is on; a
// reference of -1 means there is no text. A number of 0 means no number, so "(0)" is never shown.
void DisplayStrrefFeedback(CGameSprite* pSprite, LONG nStrref, LONG nNumber)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pSprite == nullptr || nStrref == -1 || pGame == nullptr ||
        (pGame->m_cOptions.m_nEffectTextLevel & VELKARAMISC_START_LINES) == 0)
        return;
    // Both forms go to every machine, as the creature's other feedback does.
    if (nNumber == 0) {
        // Without a number the string reference itself is sent. The numbered form below has to
        // fetch the text first, because the number is formatted into it, as in "Text (3)".
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageDisplayTextRef((LONG)pSprite->GetNameRef(), nStrref, pSprite->GetNameColor(),
                                       VELKARAMISC_FEEDBACK_TEXT_COLOR, -1, 0, pSprite->GetId(), pSprite->GetId()),
            FALSE);
        return;
    }
    const CString sText = FetchString((DWORD)nStrref);
    if (sText.IsEmpty())
        return;
    CString sLine;
    sLine.Format("%s (%d)", (LPCSTR)sText, (int)nNumber);
    g_pTarsenSarnic->m_cTarsenMessage.DisplayText(pSprite->GetName(), sLine, pSprite->GetNameColor(),
                                                  VELKARAMISC_FEEDBACK_TEXT_COLOR, -1, pSprite->GetId(),
                                                  pSprite->GetId());
}

// Makes button data from the spell's first ability, whatever the caster's level. The caller
// receives a newly allocated object, or null when the spell cannot be loaded or has no ability.
CQuickButtonData* MakeSpellButtonData(const CResRef& spellRef)
{
    CSpell spell(spellRef);
    if (!spell.Demand())
        return nullptr;
    const BYTE* pAbility = spell.GetAbilityCount() > 0 ? spell.GetAbility(0) : nullptr;
    CQuickButtonData* pButton = nullptr;
    if (pAbility != nullptr) {
        pButton = new CQuickButtonData;
        // pAbility belongs to the loaded spell, so the icon and target byte are read before the
        // Release below.
        pButton->m_icon = CResRef(pAbility + VELKARAMISC_ABILITY_ICON);
        pButton->m_nName = (LONG)spell.GetNameRef();
        pButton->m_nCount = 1;
        pButton->m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
        pButton->m_abilityId.m_res = spellRef;
        pButton->m_abilityId.m_nTargetType = pAbility[VELKARAMISC_ABILITY_TARGET];
        pButton->m_abilityId.m_nToolTip = pButton->m_nName;
        pButton->m_abilityId.m_nToolTip2 = pButton->m_nName;
    }
    spell.Release();
    return pButton;
}

// Tries the name as an item first and as a spell only when that fails, so an item wins if both
// exist. An empty name, or one that is neither, gives an empty string.
CString GetResourceDisplayName(const CResRef& resource)
{
    if (resource == CResRef())
        return CString();
    CItem item(resource, 0, 0, 0, 0, 0);
    if (item.Demand()) {
        // The reference is copied out before the item is released; the text is then fetched
        // without needing the item. It is the identified name that is asked for.
        const DWORD nRef = item.GetIdentifiedNameRef();
        item.Release();
        return FetchString(nRef);
    }
    CSpell spell(resource);
    if (!spell.Demand())
        return CString();
    const DWORD nRef = spell.GetNameRef();
    spell.Release();
    return FetchString(nRef);
}
