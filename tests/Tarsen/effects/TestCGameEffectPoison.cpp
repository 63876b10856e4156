// Poison, disease and regeneration: the periodic events they leave on the creature, stepped
// tick by tick as its update steps them.
#include "Tarsen/effects/CGameEffectPoison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDisease.h"
#include "Tarsen/effects/CPeriodicEvent.h"
#include "support/ConditionEffects.h"

namespace {

// The creature's update from the world's clock at nFrom to nTo: an effect pass every nPassEvery
// ticks (and on the first), its periodic events every tick.
void RunTicks(CEffectWorld& w, DWORD nFrom, DWORD nTo, DWORD nPassEvery)
{
    // Both ends are inclusive, so 1000 to 1089 is 90 ticks. A follow-up call has to start one past
    // the previous nTo, or that tick would be stepped twice.
    for (DWORD nNow = nFrom; nNow <= nTo; ++nNow) {
        w.world.SetClock(nNow);
        // The pass comes before the timed lists in the same tick, so an event built by the first
        // pass is already there to be advanced. Passes are counted from nFrom, and nPassEvery must
        // not be 0 because it divides here.
        if ((nNow - nFrom) % nPassEvery == 0)
            RunConditionPass(w.pTarget);
        w.pTarget->AdvanceTimedLists(1);
    }
}

} // namespace

TEST(CGameEffectPoison, KindTwoDealsOneASecondHoweverOftenThePassRuns)
{
    // With 15 ticks to a second, 7 does not divide a second evenly and 16 is longer than one, so
    // damage tied to the passes instead of the clock would miss the expected total.
    for (DWORD nPassEvery : {1u, 7u, 16u}) {
        SCOPED_TRACE(nPassEvery);
        CEffectWorld w;
        w.pTarget->m_nHitPoints = 50;
        ASSERT_NE(LayCondition(w.pTarget, {25, 1, 2, 0, 6}), nullptr);
        // Six seconds of 15 ticks are the 90 ticks from 1000 to 1089. At one point a second, 50
        // hit points become 44.
        RunTicks(w, 1000, 1089, nPassEvery);
        EXPECT_EQ(w.pTarget->m_nHitPoints, 44);
        EXPECT_NE(w.pTarget->m_derivedStats.m_generalState & 0x4000, 0u);
        // The run goes on for 111 ticks past the end, long enough for an event that outlived its
        // effect to take more hit points.
        RunTicks(w, 1090, 1200, nPassEvery);
        EXPECT_EQ(w.pTarget->m_nHitPoints, 44) << "it ended";
        EXPECT_EQ(w.CountTimed(25), 0);
        EXPECT_FALSE(w.pTarget->HasPortraitIcon(6));
    }
}

TEST(CGameEffectPoison, PeriodsFromDataBelowOneBuildNothing)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        DWORD dwKind;
        LONG nParam3;
    };
    // Kind 3 takes its period from param1 and kind 7 from param3, which is why the bad values sit
    // in different columns.
    const Case aCases[] = {{"kind 3 of 0 seconds", 0, 3, 0},
                           {"kind 3 of -4", -4, 3, 0},
                           {"kind 7 of period 0", 5, 7, 0},
                           {"kind 7 of period -15", 5, 7, -15},
                           {"kind 9 has no event", 5, 9, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameEffect* pPoison = LayCondition(w.pTarget, {25, c.nParam1, c.dwKind, 0, 6});
        ASSERT_NE(pPoison, nullptr);
        // The period is written onto the effect after it is laid but before RunTicks makes its
        // first pass, so that pass already meets the value under test.
        pPoison->m_param3 = c.nParam3;
        RunTicks(w, 1000, 1100, 1);
        // The run of 101 ticks outlasts the 90-tick effect, so an empty event list at the end
        // could also mean an event that came and went. The untouched hit points rule that out.
        EXPECT_EQ(w.pTarget->m_nHitPoints, 50);
        EXPECT_EQ(w.pTarget->m_periodicEvents.GetCount(), 0);
    }
}

TEST(CGameEffectPoison, OtherKindsOfPoisonAndDiseaseMarkTheCreatureWithoutAnEvent)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        DWORD dwKind;
        DWORD dwState;
        DWORD nIcon;
        const char* pszLine;
    };
    // State bit, icon and line follow the opcode alone: the three poison rows share one set and
    // the two disease rows another, whatever the kind.
    const Case aCases[] = {
        {"poison of kind 0", 25, 0, 0x4000, 6, "T14662"},   {"poison of kind 1", 25, 1, 0x4000, 6, "T14662"},
        {"poison of kind 9", 25, 9, 0x4000, 6, "T14662"},   {"disease of kind 0", 78, 0, 0x80000, 7, "T4389"},
        {"disease of kind 16", 78, 16, 0x80000, 7, "T4389"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // Emptied before the effect is laid, so that Lines() afterwards holds only what this
        // condition caused.
        w.world.ClearMessages();
        LayCondition(w.pTarget, {c.nOpcode, 5, c.dwKind, 0, 6});
        RunTicks(w, 1000, 1060, 1); // of its 90 ticks
        EXPECT_NE(w.pTarget->m_derivedStats.m_generalState & c.dwState, 0u);
        EXPECT_TRUE(w.pTarget->HasPortraitIcon(c.nIcon));
        // By now 61 passes have run over the same effect, so a line repeated by each pass would
        // make this list longer than one.
        EXPECT_EQ(w.Lines(), std::vector<std::string>{c.pszLine}) << "the line once";
        EXPECT_EQ(w.pTarget->m_periodicEvents.GetCount(), 0);
        EXPECT_EQ(w.pTarget->m_nHitPoints, 50);
    }
}

TEST(CGameEffectPoison, KindEightTakesConstitutionNowAndAgainWithASave)
{
    // The creature's d20s are drawn from the shared random sequence when it is made, so a test
    // that does not set them meets whatever roll the suites before it left: both are set here.
    struct Case {
        const char* pszName;
        BYTE nFortitudeRoll;
        bool bSecondLands;
    };
    const Case aCases[] = {{"a failed save takes it again", 1, true}, {"a natural 20 saves", 20, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // Only the first roll varies between the cases; the other three are fixed at 1 so that no
        // leftover roll takes part.
        w.SetRolls(c.nFortitudeRoll, 1, 1, 1);
        ConditionLay lay{25, -2, 8, 0, 10};
        lay.nSpecial = -1;
        ASSERT_NE(LayCondition(pSprite, lay), nullptr);
        // The constitution effects the poison sends, as they reach the creature: param1, save
        // type and seconds left.
        auto constitution = [&] {
            std::vector<std::vector<LONG>> aFound;
            for (POSITION pos = pSprite->m_aEffects.GetHeadPosition(); pos != nullptr;) {
                const CGameEffect* p = static_cast<const CGameEffect*>(pSprite->m_aEffects.GetNext(pos));
                // Other effects, the poison itself among them, share this list, so only opcode 10
                // is collected. The end tick is turned back into seconds from the clock's 1000: an
                // end at 2050 gives 1050 / 15 = 70.
                if (p->m_opcode == 10)
                    aFound.push_back({p->m_param1, (LONG)p->m_saveType, (LONG)(p->m_duration - 1000) / 15});
            }
            return aFound;
        };
        // The first pass sends the constitution effect and the pump delivers it. The second round
        // shows that a further pass over the still running poison sends no other.
        RunConditionPass(pSprite);
        w.world.Pump();
        RunConditionPass(pSprite);
        w.world.Pump();
        EXPECT_EQ(constitution(), (std::vector<std::vector<LONG>>{{-2, 0, 70}})) << "once, for 70 seconds";
        // The poison lasts ten seconds, to tick 1150. Tick 1165 is one second later, so the next
        // pass finds it over and the pump delivers whatever it sends on ending.
        w.world.SetClock(1000 + 11 * 15);
        RunConditionPass(pSprite);
        w.world.Pump();
        EXPECT_EQ(w.CountTimed(25), 0);
        // The first loss runs to tick 2050 and is still listed here, so a made save leaves one
        // entry and a failed one leaves two.
        const std::vector<std::vector<LONG>> aAgain = constitution();
        if (!c.bSecondLands) {
            EXPECT_EQ(aAgain.size(), 1u) << "the second one allows the save";
            continue;
        }
        ASSERT_EQ(aAgain.size(), 2u) << "again when it ends";
        // The new effect stands behind the first in the list, hence index 1. It takes 3 where the
        // first took 2.
        EXPECT_EQ(aAgain[1][0], -3);
        EXPECT_EQ(aAgain[1][1], 4) << "with a saving throw";
    }
}

TEST(CGameEffectDisease, SpreadingSchedulesWeakerContagionsAndEnds)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    ASSERT_NE(LayCondition(pSprite, {78, 3, 12, 1}), nullptr);
    RunConditionPass(pSprite);
    std::vector<std::pair<LONG, DWORD>> aScheduled;
    for (POSITION pos = pSprite->m_aEffects.GetHeadPosition(); pos != nullptr;) {
        const CGameEffect* p = static_cast<const CGameEffect*>(pSprite->m_aEffects.GetNext(pos));
        // Every entry left must be a contagion of kind 11, which also shows that the spreading
        // effect of kind 12 has gone from the list.
        ASSERT_EQ(p->m_opcode, 78u);
        EXPECT_EQ(p->m_param2, 11u);
        aScheduled.push_back({p->m_param1, (p->m_duration - 1000) / 15});
    }
    // A strength of 3 gives three contagions, each one weaker and seven seconds later than the one
    // before, down to strength 1.
    const std::vector<std::pair<LONG, DWORD>> aExpected = {{3, 7}, {2, 14}, {1, 21}};
    EXPECT_EQ(aScheduled, aExpected);

    // One contagion for each point would mean 100000 list entries from a single number in the
    // data, so the count has to stop at MAX_SPREAD.
    CEffectWorld many;
    ASSERT_NE(LayCondition(many.pTarget, {78, 100000, 12, 1}), nullptr);
    RunConditionPass(many.pTarget);
    EXPECT_EQ(many.pTarget->m_aEffects.GetCount(), CGameEffectDisease::MAX_SPREAD);
}

TEST(CGameEffectDisease, ASecondContagionEndsItself)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    LayCondition(pSprite, {78, 2, 11, 1});
    LayCondition(pSprite, {78, 2, 11, 1});
    RunConditionPass(pSprite);
    // The two are identical and meet in the same pass. One effect and one event must remain, or
    // the creature would suffer the disease twice.
    EXPECT_EQ(w.CountTimed(78), 1);
    EXPECT_EQ(pSprite->m_periodicEvents.GetCount(), 1);
}

TEST(CGameEffectRegeneration, HealsOnlyTheHurtFirstOnePeriodAfterTheStart)
{
    // 50 equals the maximum set below, so that creature has nothing to heal, while the one at 20
    // has room for every healing.
    for (SHORT nHitPoints : {SHORT(50), SHORT(20)}) {
        SCOPED_TRACE(nHitPoints);
        CEffectWorld w;
        w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 50);
        w.pTarget->m_nHitPoints = nHitPoints;
        ASSERT_NE(LayCondition(w.pTarget, {98, 2, 4, 0, 60}), nullptr);
        // Ticks 1000 to 1104 are 105 steps without any healing. The next call covers just 1105 and
        // 1106, which pins the first healing to that pair.
        RunTicks(w, 1000, 1104, 1);
        EXPECT_EQ(w.pTarget->m_nHitPoints, nHitPoints) << "not before one period";
        RunTicks(w, 1105, 1106, 1);
        EXPECT_EQ(w.pTarget->m_nHitPoints, std::min<SHORT>(50, nHitPoints + 2));
        // Another 105 ticks bring exactly one more healing of 2, so 20 has gone to 22 and then 24,
        // while 50 stays capped.
        RunTicks(w, 1107, 1211, 1);
        EXPECT_EQ(w.pTarget->m_nHitPoints, std::min<SHORT>(50, nHitPoints + 4));
    }
}

TEST(CGameEffectRegeneration, TheStartCutsTheDuration)
{
    CEffectWorld w;
    CGameEffect* pEffect = LayCondition(w.pTarget, {98, 10, 0, 0, 60});
    ASSERT_NE(pEffect, nullptr);
    RunConditionPass(w.pTarget);
    // Laid for 60 seconds, the effect would end at tick 1900. The first pass shortens it to the 10
    // seconds of param1, so it ends at 1150.
    EXPECT_EQ(pEffect->m_duration, 1000u + 10 * 15);
}
