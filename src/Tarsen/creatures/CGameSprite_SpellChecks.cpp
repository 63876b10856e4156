// The level a creature casts a spell at, and the two checks by which the spell-choosing action
// and a creature trigger pick a spell: whether a caster and target admit a spell at all, and
// whether one spell would do anything the target has not already got. Every missing piece
// (target, id, file, ability) answers FALSE; the spell is released on every path.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSpriteSpellChecks.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectImmunitySpell.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {
namespace SpriteSpellChecks {

using Test = CGameSpriteSpellCheck;
// The answer for an opcode without a row; TEST_NONE lands in the default case of IsEffectUseful,
// so such an effect counts as useful.
constexpr Test NOT_LISTED = {0, Test::TEST_NONE, 0};
// Each row ties an effect opcode to the question asked of the target. The third value is a mask
// for the general-state tests and a state number for TEST_STATE_BIT; the kinds with 0 that are not
// TEST_STATE_BIT ignore it and look at the effect's own parameters or at fixed states. Opcode 38,
// for instance, is useful only while bit 0x1000 is clear.
constexpr Test OPCODE_TESTS[] = {
    {3, Test::TEST_GENERAL_STATE, 0x2},          {5, Test::TEST_GENERAL_STATE, 0x2000},
    {16, Test::TEST_GENERAL_STATE, 0x8000},      {24, Test::TEST_GENERAL_STATE, 0x4},
    {25, Test::TEST_GENERAL_STATE, 0x4000},      {38, Test::TEST_GENERAL_STATE, 0x1000},
    {39, Test::TEST_GENERAL_STATE, 0x1},         {419, Test::TEST_GENERAL_STATE, 0x1},
    {40, Test::TEST_GENERAL_STATE, 0x10000},     {45, Test::TEST_GENERAL_STATE, 0x8},
    {63, Test::TEST_GENERAL_STATE, 0x20000},     {65, Test::TEST_GENERAL_STATE, 0x20000000},
    {69, Test::TEST_GENERAL_STATE, 0x200000},    {74, Test::TEST_GENERAL_STATE, 0x40000},
    {78, Test::TEST_GENERAL_STATE, 0x80000},     {119, Test::TEST_GENERAL_STATE, 0x40000000},
    {128, Test::TEST_GENERAL_STATE, 0x80000000}, {129, Test::TEST_GENERAL_STATE, 0x8000000},
    {130, Test::TEST_GENERAL_STATE, 0x800000},   {131, Test::TEST_GENERAL_STATE, 0x1000000},
    {20, Test::TEST_TARGETABLE, 0},              {76, Test::TEST_GENERAL_AND_STATE_4, 0x100000},
    {405, Test::TEST_GENERAL_AND_STATE_4, 0x100000},
    {80, Test::TEST_STATE_BIT, 38},              {109, Test::TEST_STATE_BIT, 7},
    {424, Test::TEST_STATE_BIT, 7},              {132, Test::TEST_STATE_BIT, 25},
    {153, Test::TEST_STATE_BIT, 20},             {154, Test::TEST_STATE_BIT, 26},
    {157, Test::TEST_STATE_BIT, 27},             {158, Test::TEST_STATE_BIT, 28},
    {218, Test::TEST_STATE_BIT, 18},             {244, Test::TEST_STATE_BIT, 12},
    {249, Test::TEST_STATE_BIT, 14},             {265, Test::TEST_STATE_BIT, 96},
    {278, Test::TEST_STATE_BIT, 47},             {288, Test::TEST_STATE_BIT_PARAM2, 0},
    {400, Test::TEST_STATE_BIT, 0},              {401, Test::TEST_STATE_BIT, 1},
    {403, Test::TEST_STATE_BIT, 2},              {404, Test::TEST_STATE_BIT, 3},
    {406, Test::TEST_STATE_5_OR_6, 0},           {407, Test::TEST_STATE_BIT, 8},
    {408, Test::TEST_STATE_BIT, 9},              {409, Test::TEST_STATE_16_AND_17, 0},
    {412, Test::TEST_STATE_BIT, 125},            {425, Test::TEST_STATE_BIT, 125},
    {414, Test::TEST_STATE_BIT, 21},             {415, Test::TEST_STATE_BIT, 24},
    {418, Test::TEST_STATE_BIT, 29},             {421, Test::TEST_STATE_BIT, 30},
    {422, Test::TEST_STATE_BIT, 31},             {423, Test::TEST_STATE_BIT, 32},
    {426, Test::TEST_STATE_BIT, 55},             {427, Test::TEST_STATE_BIT, 56},
    {432, Test::TEST_STATE_BIT, 58},             {433, Test::TEST_STATE_BIT, 59},
    {443, Test::TEST_STATE_BIT, 146},            {444, Test::TEST_STATE_BIT, 90},
    {450, Test::TEST_STATE_BIT, 73},             {451, Test::TEST_STATE_BIT, 140},
    {452, Test::TEST_STATE_BIT, 99},             {206, Test::TEST_SPELL_IMMUNITY, 0},
    {290, Test::TEST_SPELL_IMMUNITY, 0},
};

constexpr DWORD SPELLCHECKS_STATE_DEAD = 0x800;
// The same bit that the row of opcode 38 tests on a target; here it is asked of the caster.
constexpr DWORD SPELLCHECKS_STATE_SILENCED = 0x1000;
constexpr DWORD STATE_CASTER_BARRED = 0x20;
constexpr DWORD CREATURE_FLAG_UNTARGETABLE = 0x20000;
constexpr int SPELL_STATE_CASTER_BARRED = 7;
// Also the state in the row of opcode 153.
constexpr int SPELL_STATE_TARGET_BARRED = 20;
constexpr int SPELL_STATE_VOCALIZE = 157;
constexpr DWORD FEAT_SUBVOCAL_CASTING = 68;
// The one spell id that a silenced caster may choose without the state or the feat.
constexpr LONG SPELL_ID_ALWAYS_SPOKEN = 2219;
constexpr DWORD SPELL_FLAG_OUTDOORS = 0x2000;
constexpr DWORD AREA_FLAG_OUTDOORS = 0x1;
constexpr WORD SPELL_TYPE_WIZARD = 1;
constexpr WORD SPELL_TYPE_PRIEST = 2;
constexpr WORD SPELL_TYPE_INNATE = 4;
// Byte offset of a 16-bit minimum caster level within an ability record.
constexpr int SPELLCHECKS_ABILITY_MIN_LEVEL = 16;
constexpr int STAT_WIZARD_FAILURE = 51;
constexpr int STAT_PRIEST_FAILURE = 52;
// The classes GetCasterLevel weighs. Classes 1, 5, 6 and 9 are absent and are answered before the
// loop. The result is a maximum, so the order does not change it.
constexpr BYTE CASTING_ORDER[] = {2, 3, 4, 7, 8, 10, 11};

// The range test comes first because the number may come straight from an effect's parameter; a
// number past the end counts as a state the target does not hold.
BOOL InSet(const CDerivedStats& stats, DWORD nBit)
{
    return nBit < CDERIVEDSTATS_SPELL_STATES && stats.HasSpellState((int)nBit);
}

// The effect is useful when the target lacks what it gives.
BOOL IsEffectUseful(const CGameEffect& effect, CGameSprite& target)
{
    // The reference points into the constant table or at NOT_LISTED, so it stays valid after the
    // call.
    const CGameSpriteSpellCheck& test = GetSpellCheck((int)effect.m_opcode);
    const CDerivedStats& stats = target.m_derivedStats;
    const DWORD dwGeneral = stats.m_generalState;
    switch (test.m_nTest) {
    case Test::TEST_GENERAL_STATE:
        return (dwGeneral & test.m_dwValue) == 0;
    case Test::TEST_TARGETABLE:
        // Asked with FALSE, whereas CanCastOnTarget passes what the caster can see: the question
        // is whether the target is still targetable without that help.
        return target.IsTargetable(FALSE);
    case Test::TEST_GENERAL_AND_STATE_4:
        return (dwGeneral & test.m_dwValue) == 0 && !InSet(stats, 4);
    case Test::TEST_STATE_BIT:
        return !InSet(stats, test.m_dwValue);
    // A parameter past the 256 states names none: nothing stands in the way.
    case Test::TEST_STATE_BIT_PARAM2:
        return !InSet(stats, effect.m_param2);
    case Test::TEST_STATE_5_OR_6:
        // The effect's parameter picks the state: 0 asks about state 5, any other value about
        // state 6.
        return !InSet(stats, effect.m_param2 == 0 ? 5 : 6);
    case Test::TEST_STATE_16_AND_17:
        return !InSet(stats, 16) && !InSet(stats, 17);
    case Test::TEST_SPELL_IMMUNITY: {
        // A protection whose condition already holds on the target would end at once; one
        // that would hold is useful unless the target is immune to that spell already.
        if (effect.m_param2 == 0)
            return TRUE;
        // An effect of another class gives null here; it then skips the condition and is judged by
        // the immunity list alone.
        const auto* pProtection = dynamic_cast<const CGameEffectImmunitySpell*>(&effect);
        if (pProtection != nullptr && pProtection->TestCondition(&target))
            return FALSE;
        return !stats.m_cImmunitiesSpell.OnList(effect.m_resource);
    }
    default:
        return TRUE;
    }
}

} // namespace SpriteSpellChecks
} // namespace

const CGameSpriteSpellCheck& GetSpellCheck(int nOpcode)
{
    using namespace SpriteSpellChecks;
    // A linear scan in which the first match wins, so a second row for the same opcode would never
    // be reached.
    for (const Test& test : OPCODE_TESTS)
        if (test.m_nOpcode == nOpcode)
            return test;
    return NOT_LISTED;
}

// Loads the spell by name and hands it to the overload below. The Demand and the Release must stay
// paired, which is why the level is kept in a local before the release.
int CGameSprite::GetCasterLevel(const CResRef& spell, BYTE nClass, DWORD dwKit) const
{
    CSpell resource(spell);
    // Without the file the spell's type is unknown, so the answer is 1 when neither class nor kit
    // was asked for, and otherwise the creature's m_nLevel, at least 1.
    if (!resource.Demand())
        return nClass == 0 && dwKit == 0 ? 1 : std::max<int>(1, m_derivedStats.m_nLevel);
    const int nLevel = GetCasterLevel(&resource, nClass, dwKit);
    resource.Release();
    return nLevel;
}

// The spell must already be demanded, as its type is read here. Class 0 means the best of all
// casting classes; another class narrows the search to that one. Innate spells override the class
// given.
int CGameSprite::GetCasterLevel(CSpell* pSpell, BYTE nClass, DWORD dwKit) const
{
    using namespace SpriteSpellChecks;
    if (pSpell == nullptr) {
        SN_ASSERT(nClass == 0 && dwKit == 0, "pSpell != NULL");
        return 1;
    }
    // The class of its own specifier may be a multiclass code: only 1-11 have a level.
    const BYTE nOwnClass = m_typeAI.m_nClass;
    const int nOwnLevel =
        nOwnClass >= 1 && nOwnClass <= CAIOBJECT_CLASS_MAX ? m_derivedStats.GetClassLevel(nOwnClass) : 0;
    if (pSpell->GetSpellType() == SPELL_TYPE_INNATE) {
        CString sText;
        pSpell->GetResRef().GetResRefStr(sText);
        const std::string sName = sText.GetString();
        // With three digits, text order is number order, so the names SPIN263 to SPIN271 match.
        // The length test keeps longer names with the same start out.
        const BOOL bClericInnate = sName.size() == 7 && sName.compare(0, 4, "SPIN") == 0 && sName.compare(4, 3, "263") >= 0 &&
                                   sName.compare(4, 3, "271") <= 0;
        // Other innates go by the character level, whatever class was passed.
        if (!bClericInnate)
            return std::max<int>(m_derivedStats.GetCharacterLevel(), 1);
        nClass = 3;
        // A nonzero kit is forced so that the class 3 bonus below applies: class 3 at level 5
        // gives 6.
        dwKit = dwKit != 0 ? dwKit : 1;
    } else if (nClass == 1 || nClass == 5 || nClass == 6 || nClass == 9) {
        // These classes are not in CASTING_ORDER. The level is that of the creature's own class,
        // not of the class asked for, and it can be 0 when its class code lies outside 1 to 11.
        return nOwnLevel;
    }
    int nBest = 0;
    for (BYTE nCandidate : CASTING_ORDER) {
        if (nClass != 0 && nCandidate != nClass)
            continue;
        const int nLevel = m_derivedStats.GetClassLevel(nCandidate);
        // Class 3 gains one level when a kit is given. Classes 7 and 8 cast at half their level,
        // rounded down, and count nothing up to level 3: level 9 gives 4.
        int nValue = nLevel;
        if (nCandidate == 3 && dwKit != 0)
            nValue = nLevel + 1;
        else if (nCandidate == 7 || nCandidate == 8)
            nValue = nLevel > 3 ? nLevel / 2 : 0;
        nBest = std::max(nBest, nValue);
    }
    if (nBest != 0)
        return nBest;
    // Reached when no candidate scored; the floor of 1 keeps the result usable against an
    // ability's minimum level.
    return nOwnLevel != 0 ? nOwnLevel : 1;
}

// Judges only the pair of creatures, with no spell involved; SpellWouldAffect judges the spell.
// The last argument is ignored.
BOOL CGameSprite::CanCastOnTarget(CGameSprite* pTarget, int)
{
    using namespace SpriteSpellChecks;
    // The null test stands before the first read through pTarget, so its place in the chain
    // matters.
    if ((m_derivedStats.m_generalState & SPELLCHECKS_STATE_DEAD) != 0 || pTarget == nullptr ||
        (pTarget->m_derivedStats.m_generalState & SPELLCHECKS_STATE_DEAD) != 0)
        return FALSE;
    if ((pTarget->m_baseStats.GetFlags() & CREATURE_FLAG_UNTARGETABLE) != 0)
        return FALSE;
    if (InSet(m_derivedStats, SPELL_STATE_CASTER_BARRED) || (m_derivedStats.m_generalState & STATE_CASTER_BARRED) != 0)
        return FALSE;
    // The caster's own ability to see the invisible decides whether a hidden target qualifies.
    if (!pTarget->IsTargetable(CanSeeInvisible()))
        return FALSE;
    return !InSet(pTarget->m_derivedStats, SPELL_STATE_TARGET_BARRED);
}

// Turns the id into a loaded spell, lets SpellWouldAffectDemanded decide, and releases the spell
// once whatever the answer. The last argument is ignored.
BOOL CGameSprite::SpellWouldAffect(CGameSprite* pTarget, int nSpellId, int)
{
    using namespace SpriteSpellChecks;
    if (pTarget == nullptr || nSpellId == 0)
        return FALSE;
    // Silence stops the spell only if all three ways round it are missing: state 157, the feat,
    // and the exempt id.
    if ((m_derivedStats.m_generalState & SPELLCHECKS_STATE_SILENCED) != 0 && !InSet(m_derivedStats, SPELL_STATE_VOCALIZE) &&
        !HasFeat(FEAT_SUBVOCAL_CASTING) && nSpellId != SPELL_ID_ALWAYS_SPOKEN)
        return FALSE;
    CResRef name;
    SpellIdToResRef(nSpellId, name);
    if (name.IsEmpty())
        return FALSE;
    CSpell spell(name);
    if (!spell.Demand())
        return FALSE;
    const BOOL bUseful = SpellWouldAffectDemanded(spell, *pTarget);
    spell.Release();
    return bUseful;
}

// Needs a demanded spell and leaves the release to its caller, so the many early returns here
// cannot leak it. The tests run from the caster's situation to the target's immunities and then to
// the single effects.
BOOL CGameSprite::SpellWouldAffectDemanded(CSpell& spell, CGameSprite& target)
{
    using namespace SpriteSpellChecks;
    const WORD nLevel = spell.GetLevel();
    const WORD nType = spell.GetSpellType();
    // A caster without an area counts as indoors and is refused an outdoor spell.
    if ((spell.GetFlags() & SPELL_FLAG_OUTDOORS) != 0 && (m_pArea == nullptr || (m_pArea->GetAreaType() & AREA_FLAG_OUTDOORS) == 0))
        return FALSE;
    if (IsCastingBlocked(nType))
        return FALSE;
    // A failure of 100 or more rules the spell out; 99 still lets it be chosen. Other spell types
    // have no such stat here.
    if ((nType == SPELL_TYPE_WIZARD && m_derivedStats.GetStat(STAT_WIZARD_FAILURE) > 99) ||
        (nType == SPELL_TYPE_PRIEST && m_derivedStats.GetStat(STAT_PRIEST_FAILURE) > 99))
        return FALSE;
    if (target.m_derivedStats.m_cImmunitiesSpell.OnList(spell.GetResRef()))
        return FALSE;
    // The level indexes the array, so it is checked against the array's size first; a higher level
    // has no immunity entry and passes.
    if (nLevel < CSPELLLEVELFLAGS_COUNT && target.m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[nLevel] != 0) {
        COrvGame* pGame = Game();
        DWORD nIndex = 0;
        // Level 1 immunity does not stop spells found in the innate, song or shape lookups. Only
        // membership matters; nIndex is there because Find wants a place to write.
        const BOOL bMasterListed = nLevel == 1 && pGame != nullptr &&
                                   (pGame->m_innateSpells.Find(spell.GetResRef(), &nIndex) ||
                                    pGame->m_songs.Find(spell.GetResRef(), &nIndex) ||
                                    pGame->m_shapeshifts.Find(spell.GetResRef(), &nIndex));
        if (!bMasterListed)
            return FALSE;
    }
    // Class 0 and kit 0 ask for the best casting class, since no particular class is known at this
    // point.
    const int nCasterLevel = GetCasterLevel(&spell, 0, 0);
    int nAbility = -1;
    // Takes the last ability before the first one beyond the caster's level, so the abilities must
    // be stored in rising order of minimum level. With minimums 1, 5 and 10, a caster of level 7
    // gets index 1.
    for (int n = 0; n < spell.GetAbilityCount(); ++n) {
        const BYTE* pAbility = spell.GetAbility(n);
        if (pAbility == nullptr || (int)CByteReader::U16At(pAbility + SPELLCHECKS_ABILITY_MIN_LEVEL) > nCasterLevel)
            break;
        nAbility = n;
    }
    if (nAbility < 0)
        return FALSE;
    // Every effect must be useful: a single one the target already has rejects the spell. A null
    // effect marks the end of the ability, so an ability without effects is accepted.
    for (int nEffect = 0;; ++nEffect) {
        CSpellEffectRequest request;
        request.nAbility = nAbility;
        request.nEffect = nEffect;
        request.pCaster = this;
        CGameEffect* pEffect = spell.CreateAbilityEffect(request);
        if (pEffect == nullptr)
            return TRUE;
        const BOOL bUseful = IsEffectUseful(*pEffect, target);
        // The created effect belongs to this loop and must be deleted before either way out.
        delete pEffect;
        if (!bUseful)
            return FALSE;
    }
}
