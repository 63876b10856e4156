/*
 * Keeps a creature immune to one spell for as long as a numbered condition is false. On each
 * application ApplyEffect asks TestCondition first; a true answer ends the effect, a false one
 * appends the spell to the derived immunity list. TestCondition tries the conditions that stand
 * alone, then a table of pairs in which two neighbouring numbers share one predicate and give
 * opposite answers. A few predicates compare the creature with the effect's source, which is
 * shared from the object table only while they run. Numbers that neither step knows are reported
 * and count as false, so the immunity goes on.
 */
#include "Tarsen/effects/CGameEffectImmunitySpell.h"

#include <atomic>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr WORD OPCODE_IMMUNITY_SPELL_SHOWN = 290;
constexpr int FEEDBACK_IMMUNE = 58;
constexpr DWORD DAY_TICKS = 108000;
constexpr DWORD DAY_FIRST_TICK = 27000;
constexpr DWORD DAY_LAST_TICK = 94499;

// What a condition may ask besides the creature.
struct ConditionContext {
    CGameSprite* pSprite;
    // Null unless the pair is marked as needing the source; a predicate that reads it must carry
    // that mark.
    CGameObject* pSource; // held while the test runs, for the conditions that need it
    // The id alone is enough to ask whether the creature is its own source, so that condition
    // needs no share.
    LONG nSourceId;
    LONG nParam1;
};

using Predicate = BOOL (*)(const ConditionContext&);

const CAIObjectType& TypeOf(const ConditionContext& c)
{
    return c.pSprite->GetAIType();
}

BOOL IsRace(const ConditionContext& c, BYTE nRace)
{
    return TypeOf(c).m_nRace == nRace;
}

BOOL IsDaytime()
{
    COrvGame* pGame = Game();
    // The remainder drops whole days: time 200000 gives 92000, which is day, while 94500 is
    // already night. Without a game the time counts as 0, which is night too.
    const DWORD nTime = (pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0) % DAY_TICKS;
    return nTime >= DAY_FIRST_TICK && nTime <= DAY_LAST_TICK;
}

// A condition pair: the first number holds when the predicate is false, the second when it is
// true. Predicates of the source hold nothing without one.
struct ConditionPair {
    // The second number is not stored; it is this one plus 1.
    BYTE nFirst;
    Predicate pfnHolds;
    BOOL bNeedsSource;
};

// The pairs must not overlap one another or the numbers TestSingle handles, since the first match
// wins. First numbers are odd up to 61 and even from 64 on, because 63 stands alone. In pair 47
// the predicate negates its helper, so 47 holds when IsNotCreatureInSetF is true and 48 when it is
// false.
const ConditionPair CONDITION_PAIRS[] = {
    {1, [](const ConditionContext& c) -> BOOL { return IsGeneralType4(c.pSprite); }, FALSE},
    {3, [](const ConditionContext& c) -> BOOL { return IsStat14AtLeast100(c.pSprite); }, FALSE},
    {5, [](const ConditionContext& c) -> BOOL { return IsGeneralType1(c.pSprite); }, FALSE},
    {7, [](const ConditionContext& c) -> BOOL { return IsGeneralType2(c.pSprite); }, FALSE},
    {9, [](const ConditionContext& c) -> BOOL { return IsRace152(c.pSprite); }, FALSE},
    {11, [](const ConditionContext& c) -> BOOL { return IsRace159Or162(c.pSprite); }, FALSE},
    {13, [](const ConditionContext& c) -> BOOL { return IsAnimationInSetA(c.pSprite); }, FALSE},
    {15, [](const ConditionContext& c) -> BOOL { return IsRace2(c.pSprite); }, FALSE},
    {17, [](const ConditionContext& c) -> BOOL { return IsRace166(c.pSprite); }, FALSE},
    {19, [](const ConditionContext& c) -> BOOL { return IsRace3(c.pSprite); }, FALSE},
    {21, [](const ConditionContext& c) -> BOOL { return IsGeneralType1(c.pSprite) || IsGeneralType2(c.pSprite); }, FALSE},
    {23, [](const ConditionContext& c) -> BOOL { return HasState40000(c.pSprite); }, FALSE},
    {25, [](const ConditionContext& c) -> BOOL { return IsStat15AtLeast100(c.pSprite); }, FALSE},
    {27, [](const ConditionContext& c) -> BOOL { return IsRace156(c.pSprite); }, FALSE},
    {29, [](const ConditionContext& c) -> BOOL { return IsAnimationE708(c.pSprite); }, FALSE},
    {31, [](const ConditionContext& c) -> BOOL { return IsGeneralType4(c.pSprite) || IsRace159Or162(c.pSprite); }, FALSE},
    {33, [](const ConditionContext& c) -> BOOL { return IsAlignmentX1(c.pSprite); }, FALSE},
    {35, [](const ConditionContext& c) -> BOOL { return IsAlignmentX2(c.pSprite); }, FALSE},
    {37, [](const ConditionContext& c) -> BOOL { return IsAlignmentX3(c.pSprite); }, FALSE},
    {39, [](const ConditionContext& c) -> BOOL { return HasPaladinClass(c.pSprite); }, FALSE},
    {41, [](const ConditionContext& c) -> BOOL { return IsSameAlignmentX(c.pSprite, c.pSource); }, TRUE},
    {43, [](const ConditionContext& c) -> BOOL { return c.pSprite->GetId() == c.nSourceId; }, FALSE},
    {45, [](const ConditionContext& c) -> BOOL { return IsCreatureInSetD(c.pSprite); }, FALSE},
    {47, [](const ConditionContext& c) -> BOOL { return !IsNotCreatureInSetF(c.pSprite); }, FALSE},
    {49, [](const ConditionContext& c) -> BOOL { return IsSameSide(c.pSprite, c.pSource); }, TRUE},
    {51, [](const ConditionContext& c) -> BOOL { return IsOpposingSide(c.pSprite, c.pSource); }, TRUE},
    {53, [](const ConditionContext& c) -> BOOL { return IsStat14AtLeast100(c.pSprite) || IsStat15AtLeast100(c.pSprite); },
     FALSE},
    {55, [](const ConditionContext& c) -> BOOL { return IsCreatureInSetB(c.pSprite); }, FALSE},
    {57, [](const ConditionContext& c) -> BOOL { return IsGender1(c.pSprite); }, FALSE},
    {59, [](const ConditionContext& c) -> BOOL { return IsAlignment1X(c.pSprite); }, FALSE},
    {61, [](const ConditionContext& c) -> BOOL { return IsAlignment3X(c.pSprite); }, FALSE},
    {64, [](const ConditionContext& c) -> BOOL { return IsRace(c, 160); }, FALSE},
    {66, [](const ConditionContext& c) -> BOOL { return c.pSprite->m_derivedStats.HasSpellState(38); }, FALSE},
    {68, [](const ConditionContext& c) -> BOOL { return (c.pSprite->m_derivedStats.m_generalState & 0x10000000) != 0; },
     FALSE},
    {70, [](const ConditionContext& c) -> BOOL { return IsRace(c, 184); }, FALSE},
    {72, [](const ConditionContext& c) -> BOOL { return (c.pSprite->m_derivedStats.m_generalState & 0x1000) != 0; },
     FALSE},
    {80, [](const ConditionContext& c) -> BOOL { return IsOpponentNear(c.pSprite); }, FALSE},
    {82, [](const ConditionContext& c) -> BOOL { return IsRace(c, 2) && TypeOf(c).m_nSubRace == 1; }, FALSE},
    {84, [](const ConditionContext& c) -> BOOL { return IsRace(c, 4) && TypeOf(c).m_nSubRace == 2; }, FALSE},
    {86, [](const ConditionContext&) -> BOOL { return IsDaytime(); }, FALSE},
    {90, [](const ConditionContext& c) -> BOOL { return IsRace(c, 190); }, FALSE},
    {92, [](const ConditionContext& c) -> BOOL { return IsRaceInSetC(c.pSprite); }, FALSE},
};

// Gives the pair that holds the number as its first or second, so 64 and 65 both find the race 160
// row; null when no row has it.
const ConditionPair* FindPair(DWORD nCondition)
{
    for (const ConditionPair& pair : CONDITION_PAIRS)
        if (nCondition == pair.nFirst || nCondition == pair.nFirst + 1u)
            return &pair;
    return nullptr;
}

// The conditions that stand alone.
BOOL TestSingle(const ConditionContext& c, DWORD nCondition, BOOL* pbHolds)
{
    // The return value tells whether the number is known here; the answer itself goes through
    // pbHolds, which stays untouched when the number is not.
    const LONG nIntelligence = c.pSprite->m_derivedStats.GetStat(38);
    const CGameArea* pArea = c.pSprite->GetArea();
    const WORD nAreaType = pArea != nullptr ? pArea->GetAreaType() : 0;
    switch (nCondition) {
    // With condition 0 the immunity never ends through its condition; with 63 it ends at the first
    // application.
    case 0: *pbHolds = FALSE; return TRUE;
    case 63: *pbHolds = TRUE; return TRUE;
    // Conditions 74 to 77 compare with param1: a stat of 10 against param1 10 makes 74 and 75
    // true, 76 and 77 false.
    case 74: *pbHolds = nIntelligence >= c.nParam1; return TRUE;
    case 75: *pbHolds = nIntelligence <= c.nParam1; return TRUE;
    case 76: *pbHolds = nIntelligence > c.nParam1; return TRUE;
    case 77: *pbHolds = nIntelligence < c.nParam1; return TRUE;
    // Unlike the table pairs, 88 and 89 are not opposites: they need both low bits clear or both
    // set, so an area type of 1 makes both false, as does having no area.
    case 88: *pbHolds = pArea != nullptr && (nAreaType & 0x3) == 0; return TRUE;
    case 89: *pbHolds = pArea != nullptr && (nAreaType & 0x3) == 0x3; return TRUE;
    default: return FALSE;
    }
}

void ReportCondition(DWORD nCondition)
{
    // One flag each for 78 and 79 and a third shared by the other numbers: once 94 has been
    // reported, 95 stays silent. The effect is tested on each application, so without the flags
    // the report would repeat.
    static std::atomic<BOOL> s_bReported78{FALSE};
    static std::atomic<BOOL> s_bReported79{FALSE};
    static std::atomic<BOOL> s_bReportedOther{FALSE};
    std::atomic<BOOL>& bReported = nCondition == 78 ? s_bReported78 : nCondition == 79 ? s_bReported79 : s_bReportedOther;
    // The exchange reads and sets the flag in one step, so two threads cannot both find it clear.
    if (bReported.exchange(TRUE))
        return;
    if (nCondition == 78)
        SnReport(__LINE__, __FILE__, "CGameEffectImmunitySpell::ApplyEffect - Test for IF_BARD_SKALD is obsolete");
    else if (nCondition == 79)
        SnReport(__LINE__, __FILE__, "CGameEffectImmunitySpell::ApplyEffect - Test for IF_NOT_BARD_SKALD is obsolete");
    else {
        CString sText;
        sText.Format("A spell protection names condition %u, which no test knows; it counts as not met",
                     (unsigned)nCondition);
        SnReport(__LINE__, __FILE__, sText);
    }
}

} // namespace

BOOL CGameEffectImmunitySpell::TestCondition(CGameSprite* pSprite) const
{
    const DWORD nCondition = m_param2;
    ConditionContext context{pSprite, nullptr, m_sourceId, m_param1};
    BOOL bHolds = FALSE;
    if (TestSingle(context, nCondition, &bHolds))
        return bHolds;
    // The limit is the second number of the last pair, 92 and 93; a pair added beyond it is not
    // found until the constant is raised as well.
    const ConditionPair* pPair = nCondition <= CGAMEEFFECTIMMUNITYSPELL_LAST_CONDITION ? FindPair(nCondition) : nullptr;
    if (pPair == nullptr) {
        ReportCondition(nCondition);
        return FALSE;
    }
    if (pPair->bNeedsSource) {
        // A source that cannot be held returns before the negation below, so both numbers of the
        // pair come out false and the immunity stays.
        if (ShareSource(m_sourceId, &context.pSource) != SOURCE_HELD)
            return FALSE;
        bHolds = pPair->pfnHolds(context);
        // Pairs with the successful share above; the predicate must not keep the pointer past this
        // call.
        FreeSource(m_sourceId);
    } else {
        bHolds = pPair->pfnHolds(context);
    }
    // The first number of a pair is the negated one: for a creature of race 160 the predicate is
    // true, so 64 gives false and 65 gives true.
    return nCondition == pPair->nFirst ? !bHolds : bHolds;
}

LONG CGameEffectImmunitySpell::ApplyEffect(CGameSprite* pSprite)
{
    // Tested before the list is touched, so the application that ends the effect adds no immunity.
    if (TestCondition(pSprite)) {
        m_done = TRUE;
        return 1;
    }
    if (m_resource.IsEmpty()) {
        m_done = TRUE;
        return 1;
    }
    // The effect is not marked done, so the condition is asked again at the next application.
    pSprite->m_derivedStats.m_cImmunitiesSpell.AddTail(m_resource);
    if (m_opcode == OPCODE_IMMUNITY_SPELL_SHOWN && m_firstApplication) {
        // The name shown is that of the parent resource, which brought the protection, not of the
        // spell being ignored; -1 means it has no name, and nothing is shown.
        const DWORD nName = GetResourceNameRef(m_parentResource);
        if (nName != (DWORD)-1)
            pSprite->DisplayRollFeedback(FEEDBACK_IMMUNE, 0, 0, 0, nName, 0, 0);
    }
    return 1;
}
