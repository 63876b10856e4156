// The conditions and their cures, laid through the creature's intake and read back from the
// state words, icons and statistics its effect passes rebuild.
#include "Tarsen/effects/CGameEffectPanic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "support/ConditionEffects.h"

namespace {

// Written into the spell file as its name and looked for again in the roll feedback, which ties
// the immunity line to that spell.
constexpr DWORD SPELL_NAME_REF = 30001;

bool HasIcon(CGameSprite* pSprite, DWORD nIcon)
{
    return pSprite->HasPortraitIcon(nIcon);
}

} // namespace

// A timed condition shows in the derived word and leaves the file's word alone. A permanent one is
// written to the file's word and leaves the list, which is why those rows have bits in both words
// and no effect left.
TEST(CGameEffectPanic, ConditionsSetTheirBitsIconsAndSpellStates)
{
    struct Case {
        const char* pszName;
        ConditionLay lay;
        DWORD dwDerived; // bits the derived word holds
        DWORD dwBase;    // bits the creature file's word holds
        DWORD nIcon;     // 0xFFFF none
        int nSpellState; // -1 none
        int nLeft;       // effects left in the timed list
    };
    // The bits combine: panic is 0x4, and kind 1 adds the stun's 0x28 to make 0x2C. Sleep is 0x21,
    // which contains the 0x20 of hold. The sleep of 285 leaves two effects in the list.
    const Case aCases[] = {
        {"panic", {24}, 0x4, 0, 36, -1, 1},
        {"panic kind 1 also stuns", {24, 0, 1}, 0x2C, 0, 36, -1, 1},
        {"permanent panic is the file's", {24, 0, 0, 1}, 0x4, 0x4, 36, -1, 0},
        {"panic of 236", {236}, 0x4, 0, 36, -1, 1},
        {"silence", {38}, 0x1000, 0, 34, -1, 1},
        {"stun", {45, 0, 1}, 0x28, 0, 44, 37, 1},
        {"vocalize", {48}, 0, 0, 139, 157, 1},
        {"permanent infravision", {63, 0, 0, 1}, 0x20000, 0x20000, 0xFFFF, -1, 0},
        {"nondetection", {69}, 0x200000, 0, 0xFFFF, -1, 1},
        {"feeblemindedness", {76}, 0x100000, 0, 54, -1, 1},
        {"deafness", {80}, 0, 0, 83, 38, 1},
        {"hold", {109}, 0x20, 0, 13, 7, 1},
        {"hold of 424", {424}, 0x20, 0, 13, 7, 1},
        {"sleep of 285", {285}, 0x21, 0, 14, -1, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        ASSERT_NE(LayCondition(pSprite, c.lay), nullptr);
        RunConditionPass(pSprite);
        // Only the named bits are asked for, so a row does not fail on further bits in the derived
        // word.
        EXPECT_EQ(pSprite->m_derivedStats.m_generalState & c.dwDerived, c.dwDerived);
        // Stricter than the check above: the low 24 bits must match exactly, so a timed condition
        // that leaked into the file's word would show.
        EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & 0xFFFFFF, c.dwBase);
        if (c.nIcon != 0xFFFF)
            EXPECT_TRUE(HasIcon(pSprite, c.nIcon));
        if (c.nSpellState >= 0)
            EXPECT_TRUE(pSprite->m_derivedStats.HasSpellState(c.nSpellState));
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), c.nLeft);
    }
    // Feeblemindedness holds intelligence at 3.
    CEffectWorld w;
    LayCondition(w.pTarget, {76});
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(38), 3);
}

// Two copies lower the armor class part by 2 in all, not by 4. The feat takes away only that
// penalty; the blind state bit and the icon are there either way.
TEST(CGameEffectBlindness, LowersArmorClassOnceAndNotWithBlindFighting)
{
    for (bool bFeat : {false, true}) {
        SCOPED_TRACE(bFeat ? "with blind fighting" : "without");
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        if (bFeat)
            pSprite->SetFeat(6, 1);
        // The pass after setting the feat comes before the reading, so anything the feat itself
        // changes is already in nBefore.
        RunConditionPass(pSprite);
        const SHORT nBefore = pSprite->m_derivedStats.m_aArmorClassParts[0];
        LayCondition(pSprite, {74});
        LayCondition(pSprite, {74});
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_aArmorClassParts[0], nBefore - (bFeat ? 0 : 2));
        EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x40000, 0u);
        EXPECT_TRUE(HasIcon(pSprite, 8));
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), 2);
    }
}

// Both kinds set the sleep bits and the interrupt. The permanent one goes into the file's word
// without line, icon or wake-up, while the timed one has all three.
TEST(CGameEffectSleep, OnlyATimedSleepShowsItsLineAndWakes)
{
    for (BYTE nTiming : {1, 0}) {
        SCOPED_TRACE(nTiming == 1 ? "permanent" : "timed");
        CEffectWorld w({{14001, "falls asleep"}});
        CGameSprite* pSprite = w.pTarget;
        // Clears what setting up the world may have sent, so the lines read later belong to the
        // sleep.
        w.world.ClearMessages();
        ASSERT_NE(LayCondition(pSprite, {39, 0, 0, nTiming, 30}), nullptr);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_generalState & 0x21, 0x21u);
        EXPECT_EQ(pSprite->m_interrupt, TRUE);
        const std::vector<std::string> asLines = w.Lines();
        if (nTiming == 1) {
            EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & 0x21, 0x21u);
            EXPECT_TRUE(asLines.empty());
            EXPECT_FALSE(HasIcon(pSprite, 14));
            // Effect 138 is the wake-up laid beside a timed sleep. A permanent sleep has no end to
            // wait for, so there must be none.
            EXPECT_EQ(w.CountTimed(138), 0);
        } else {
            EXPECT_EQ(asLines, std::vector<std::string>{"falls asleep"});
            EXPECT_TRUE(HasIcon(pSprite, 14));
            EXPECT_EQ(w.CountTimed(138), 1) << "the wake-up waits for the sleep's end";
            // A second pass shows no second line.
            w.world.ClearMessages();
            RunConditionPass(pSprite);
            EXPECT_TRUE(w.Lines().empty());
        }
    }
}

TEST(CGameEffectVisible, NondetectionKeepsTheInvisibility)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        // The general state placed in the snapshot before the cure acts. The bit 0x200000 is
        // nondetection, and it alone decides whether the cure works.
        DWORD dwSnapshot;
        DWORD dwBaseAfter;
    };
    const Case aCases[] = {
        {"visible", 47, 0, 0},
        {"visible under nondetection", 47, 0x200000, 0x400010},
        {"dispel invisible", 116, 0, 0},
        {"dispel invisible under nondetection", 116, 0x200000, 0x400010},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // The two invisibility bits go into the file's word and effect 20 into the timed list, so
        // both places can be checked after the cure.
        pSprite->m_baseStats.SetStateFlags(0x400010);
        LayCondition(pSprite, {20, 0, 1});
        pSprite->m_derivedStatsSnapshot.m_generalState = c.dwSnapshot;
        // Applied at once, as a spell's effect is, against the snapshot set above.
        CGameEffect* pEffect = LayCondition(pSprite, {c.nOpcode, 0, 0, 1});
        ASSERT_NE(pEffect, nullptr);
        // Set a second time so that Update sees this value whatever laying the effect did to the
        // snapshot.
        pSprite->m_derivedStatsSnapshot.m_generalState = c.dwSnapshot;
        // Called directly rather than through a pass, which would rebuild the statistics around
        // it.
        pEffect->Update(pSprite);
        // The cure is used up even when nondetection kept it from doing anything.
        EXPECT_TRUE(pEffect->m_done);
        EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & 0x400010, c.dwBaseAfter);
        // The file's bits and the effect go together: either both are removed or both are kept.
        EXPECT_EQ(w.CountTimed(20), c.dwBaseAfter != 0 ? 1 : 0);
    }
}

// The word is a stun with param2 2. It looks at the hit points, lays an ordinary stun with param2
// 0 for a rolled time and is then done; above 150 hit points it lays none and reports immunity.
TEST(CGameEffectStun, PowerWordStunsByHitPoints)
{
    // The spell file exists before any word is cast, because the immunity line takes the spell's
    // name from it.
    CEffectWorld w({}, [](COverrideApplication& resources) {
        fixtures::AbilityFile file;
        file.bSpell = true;
        file.spell.nNameRef = SPELL_NAME_REF;
        EXPECT_TRUE(resources.Add("SPWI903.SPL", fixtures::WriteAbilityFile(file)));
    });
    CGameSprite* pSprite = w.pTarget;
    struct Case {
        const char* pszName;
        SHORT nHitPoints;
        DWORD nLow, nHigh; // seconds of the stun laid, 0 none
    };
    // A die gives 1 to 4 and each point is worth 7 seconds. One die therefore lies between 7 and
    // 28, two between 14 and 56, and four between 28 and 112. The hit points sit right on the
    // limits: 151 is immune, 150 is not.
    const Case aCases[] = {
        {"151 is immune", 151, 0, 0},
        {"150 one die", 150, 7, 28},
        {"100 two dice", 100, 14, 56},
        {"50 four dice", 50, 28, 112},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pSprite->m_aEffects.RemoveAllEffects();
        pSprite->m_nHitPoints = c.nHitPoints;
        // Luck is held at 0 so that it cannot shift the rolls out of the ranges in the table.
        pSprite->m_derivedStatsSnapshot.m_nLuck = 0;
        w.world.ClearMessages();
        // Twenty words are cast one after another because the length is random. Their stuns gather
        // in the list and are examined together afterwards.
        for (int nTry = 0; nTry < 20; ++nTry) {
            CGameEffect* pWord = LayCondition(pSprite, {45, 0, 2, 0, 60, 0, w.nSource});
            ASSERT_NE(pWord, nullptr);
            // The parent resource has to be set before the pass, as it is how the word leads to
            // its spell and so to the name.
            pWord->m_parentResource = CResRef("SPWI903");
            RunConditionPass(pSprite);
        }
        int nStuns = 0;
        for (POSITION pos = pSprite->m_aEffects.GetHeadPosition(); pos != nullptr;) {
            // GetNext also moves pos on, so p is the entry that was just passed.
            const CGameEffect* p = static_cast<const CGameEffect*>(pSprite->m_aEffects.GetNext(pos));
            ASSERT_EQ(p->m_opcode, 45u);
            ASSERT_EQ(p->m_param2, 0u) << "the power words are done";
            ++nStuns;
            EXPECT_EQ(p->m_sourceId, w.nSource);
            // The stun's end is a clock value. Taking off the 1000 of the start and dividing by 15
            // ticks gives seconds, so an end at 1105 is 7 seconds.
            const DWORD nSeconds = (p->m_duration - 1000) / 15;
            EXPECT_GE(nSeconds, c.nLow);
            EXPECT_LE(nSeconds, c.nHigh);
        }
        // Each of the twenty words must have left exactly one stun, or none at all for the immune
        // creature.
        EXPECT_EQ(nStuns, c.nLow == 0 ? 0 : 20);
        // The immunity line names the spell.
        const bool bImmune = pSprite->m_nLastRollFeedback == 58 && pSprite->m_nLastRollFeedbackRef == SPELL_NAME_REF;
        EXPECT_EQ(bImmune, c.nLow == 0);
        // Reset by hand, or the feedback of the immune row would still be there and make the next
        // row look immune too.
        pSprite->m_nLastRollFeedback = -1;
    }
}

TEST(CGameEffectStun, PowerWordOfASourceGoneStunsAtOnceFromWhereItWasCast)
{
    // A source that is gone is not waited for: the stun comes in the same pass, from the
    // point the word was cast from, and the effects behind the word still run.
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // The upper half names the entry and the lower half its sequence: 0x00050203 becomes
    // 0x00050303. The entry exists, but the id no longer matches the object in it. Masking the sum
    // keeps a carry out of the entry part.
    const LONG nGone = (w.nSource & 0x7FFF0000) | ((w.nSource + 0x100) & 0xFFFF); // its entry, another sequence
    struct Case {
        const char* pszName;
        LONG nSourceId;
        LONG nStunSource;
        POINT ptStunSource;
    };
    // A source that is there passes on its id and its present position. Without one the stun
    // carries -1 and the point the word was cast from.
    const Case aCases[] = {
        {"source there", w.nSource, w.nSource, w.pSource->m_pos},
        {"source gone", nGone, -1, {300, 200}},
        {"no source", -1, -1, {300, 200}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pSprite->m_aEffects.RemoveAllEffects();
        // At 50 hit points the word always stuns, so every row has a stun to look at.
        pSprite->m_nHitPoints = 50;
        pSprite->m_derivedStatsSnapshot.m_nLuck = 0;
        CGameEffect* pWord = LayCondition(pSprite, {45, 0, 2, 0, 60, 0, c.nSourceId});
        ASSERT_NE(pWord, nullptr);
        // Differs from where the source stands, so the row with a source can tell the two points
        // apart.
        pWord->m_sourceX = 300;
        pWord->m_sourceY = 200;
        ASSERT_NE(LayCondition(pSprite, {74}), nullptr); // blindness, behind the word
        RunConditionPass(pSprite);
        int nStuns = 0;
        for (POSITION pos = pSprite->m_aEffects.GetHeadPosition(); pos != nullptr;) {
            const CGameEffect* p = static_cast<const CGameEffect*>(pSprite->m_aEffects.GetNext(pos));
            // The blindness is in the same list and has to be passed over. By now pos has already
            // moved on, so continue does not stall the loop.
            if (p->m_opcode != 45)
                continue;
            ASSERT_EQ(p->m_param2, 0u) << "the word is done in its first pass";
            ++nStuns;
            EXPECT_EQ(p->m_sourceId, c.nStunSource);
            EXPECT_EQ(p->m_sourceX, c.ptStunSource.x);
            EXPECT_EQ(p->m_sourceY, c.ptStunSource.y);
        }
        EXPECT_EQ(nStuns, 1);
        // The bit 0x40000 is the blindness, laid after the word. It can only be set if the pass
        // did not stop at the word.
        EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x40000, 0u) << "the pass went on past the word";
    }
}

// The number of images is limited whatever the data asks for, and an effect that finds the full 8
// already there ends without adding to them.
TEST(CGameEffectMirrorImage, ImagesAreAtMostEight)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        DWORD dwParam2;
        BYTE nBefore;
        int nLow, nHigh;
        int nLeft;
    };
    // Kind 0 adds a roll of 1 to 4 to its amount: 3 gives 4 to 7, while 9 would give 10 to 13 and
    // is held at 8. Kind 1 ignores the amount of 5 and gives a single image.
    const Case aCases[] = {
        {"kind 0 with 3 gives 4-7", 3, 0, 0, 4, 7, 1},
        {"kind 0 with 9 gives 8", 9, 0, 0, 8, 8, 1},
        {"kind 1 gives 1", 5, 1, 0, 1, 1, 1},
        {"with 8 already, none and it ends", 3, 0, 8, 8, 8, 0},
        {"a count from data past 8 is held", 500, 7, 0, 8, 8, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_nMirrorImages = c.nBefore;
        ASSERT_NE(LayCondition(pSprite, {119, c.nParam1, c.dwParam2}), nullptr);
        RunConditionPass(pSprite);
        EXPECT_GE(pSprite->m_nMirrorImages, c.nLow);
        EXPECT_LE(pSprite->m_nMirrorImages, c.nHigh);
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), c.nLeft);
        // The state bit is checked only where an effect remains to set it.
        if (c.nLeft != 0)
            EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x40000000, 0u);
    }
}

// Race and subrace together decide the penalty. It reaches the saving throws and all skills alike,
// and a second copy must not double it.
TEST(CGameEffectDaylightPenalty, LowersSavesAndSkillsOncePerPass)
{
    struct Case {
        const char* pszName;
        BYTE nRace, nSubRace;
        int nPenalty;
    };
    // The last row is the control: a race without the penalty, for which save and skills must stay
    // as they were.
    const Case aCases[] = {{"race 2 subrace 1", 2, 1, -1}, {"race 4 subrace 2", 4, 2, -2}, {"race 1", 1, 0, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        CAIObjectType type(255, 2, c.nRace);
        type.m_nSubRace = c.nSubRace;
        // The race is set before the first pass, so nSave is read from the right kind of creature,
        // still without the effect.
        pSprite->SetTypeAI(type, TRUE, TRUE);
        RunConditionPass(pSprite);
        const SHORT nSave = pSprite->m_derivedStats.m_aSavingThrows[1];
        // Laid with timing 1, yet this effect stays in the timed list and acts again on each pass
        // instead of being written into the file.
        LayCondition(pSprite, {435, 0, 0, 1});
        LayCondition(pSprite, {435, 0, 0, 1});
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_aSavingThrows[1], nSave + c.nPenalty);
        // These bonuses are compared with the penalty itself and not with an earlier reading, so
        // they must hold nothing else.
        for (signed char nSkill : pSprite->m_effectBonusStats.m_aSkills)
            EXPECT_EQ(nSkill, c.nPenalty);
        EXPECT_EQ(w.CountTimed(435), 1) << "the second copy ends itself";
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_aSavingThrows[1], nSave + c.nPenalty) << "the next pass";
    }
}

// Each row lays a cause, lets it take hold in a pass, then lays its cure. The cure has to remove
// the effect, clear its bits and end itself, all in one pass.
TEST(CGameEffectUnstun, CuresClearTheirBitsAndEffects)
{
    struct Case {
        const char* pszName;
        ConditionLay cause;
        WORD nCure;
        // The bits that must be gone afterwards. A 0 marks causes with no bit to check, such as
        // deafness and sanctuary, for which the effect counts alone decide.
        DWORD dwBits;
    };
    const Case aCases[] = {
        {"unstun", {45, 0, 0, 0}, 46, 0x8},
        {"unstun a hold", {109}, 46, 0x20},
        {"infravision off", {63}, 64, 0x20000},
        {"end nondetection", {69}, 70, 0x200000},
        {"cure blindness", {74}, 75, 0x40000},
        {"cure feeblemindedness", {76}, 77, 0x100000},
        {"cure deafness", {80}, 81, 0},
        {"force visible", {20, 0, 0}, 136, 0x10},
        {"remove panic of a permanent one", {24, 0, 0, 1}, 161, 0x4},
        {"remove hold", {109}, 162, 0x20},
        {"remove sanctuary", {153}, 160, 0},
        {"awaken", {39}, 2, 0x1},
        {"cure poison", {25, 1, 2}, 11, 0x4000},
        {"cure disease", {78, 1, 1}, 79, 0x80000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        ASSERT_NE(LayCondition(pSprite, c.cause), nullptr);
        RunConditionPass(pSprite);
        // A permanent cause has already gone into the file's word and left the list, so its count
        // is 0 from the start; the cure then has only the bits to clear.
        EXPECT_EQ(w.CountTimed(c.cause.nOpcode), c.cause.nTiming == 1 ? 0 : 1);
        ASSERT_NE(LayCondition(pSprite, {c.nCure, 0, 0, 1}), nullptr);
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(c.cause.nOpcode), 0);
        EXPECT_EQ(w.CountTimed(c.nCure), 0) << "done at once";
        EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & c.dwBits, 0u);
        // The derived word is read only after one more pass, when it has been rebuilt without the
        // cause.
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_generalState & c.dwBits, 0u);
    }
}

// The party's orders reach a character only while no condition takes its will away.
TEST(CGameEffectSleep, ConditionsTakeAwayControl)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        DWORD dwParam2;
        bool bControllable;
    };
    // The first row uses opcode 48, a condition that does not touch the will, to show that having
    // an effect is not in itself enough to lose control.
    const Case aCases[] = {
        {"nothing", 48, 0, true}, {"sleep", 39, 0, false}, {"hold", 109, 0, false},
        {"panic", 24, 0, false},  {"stun", 45, 0, false},  {"confusion", 128, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // The creature is given its type and added to the party before the condition is laid; the
        // first row shows that it can then be controlled.
        pSprite->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
        w.world.AddPartyMember(w.nTarget);
        ASSERT_NE(LayCondition(pSprite, {c.nOpcode, 0, c.dwParam2}), nullptr);
        RunConditionPass(pSprite);
        // The result is a BOOL, so it is turned into a bool by comparing with FALSE before the two
        // are matched.
        EXPECT_EQ(pSprite->IsControllable(TRUE) != FALSE, c.bControllable);
    }
}
