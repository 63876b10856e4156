/*
 * Runs effect timing against a clock the tests move by hand, with a probe that counts callbacks in
 * place of real work. The first Update turns a record's seconds into an absolute tick, at 15 ticks
 * a second, so the clock has to be set before it. Later calls compare that tick with now, and the
 * outcome is read from m_timing, m_duration and m_done. The last test follows the triggers a
 * hostile effect sends when it starts.
 */
#include "Tarsen/effects/CGameEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

namespace {

// Counts what the timing asks of its class.
class CTimingProbe : public CGameEffectCopy<CTimingProbe> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite*) override
    {
        // Stores the flag as it stands during the call, so the list shows both how often the
        // effect was applied and which call saw 1.
        m_aFirstApplications.push_back(m_firstApplication);
        return 1;
    }
    void OnRemove(CGameSprite*) override { ++m_nRemoved; }
    void DisplayFeedback(CGameSprite*) override { ++m_nStartLines; }
    void OnAddSpecific(CGameSprite*) override { ++m_nStarted; }

    std::vector<DWORD> m_aFirstApplications;
    int m_nRemoved = 0;
    int m_nStartLines = 0;
    int m_nStarted = 0;
};

// Builds the probe directly, so opcode 12 keeps its number but runs the counters above. nDuration
// is in seconds, and for timings 3 to 5 it is the delay.
std::unique_ptr<CTimingProbe> TimingProbe(WORD nOpcode, BYTE nTiming, DWORD nDuration, LONG nSourceId = -1)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = nTiming;
    record.duration = nDuration;
    return std::make_unique<CTimingProbe>(record, POINT{-1, -1}, nSourceId, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL);
}

} // namespace

TEST(CGameEffect_Update, TimedEffectRunsFromItsFirstUpdateToItsEndTick)
{
    CTestWorld world;
    CGameSprite* pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
    std::unique_ptr<CTimingProbe> p = TimingProbe(20, 0, 6);
    struct Step {
        DWORD nNow;
        size_t nApplied;
        int nRemoved;
        BOOL bDue;
    };
    // 6 seconds are 90 ticks, so a start at 1000 ends at 1090. Tick 1089 still applies the effect;
    // 1090 removes it without a further application.
    const Step aSteps[] = {{1000, 1, 0, FALSE}, {1050, 2, 0, FALSE}, {1089, 3, 0, FALSE}, {1090, 3, 1, TRUE}};
    for (const Step& s : aSteps) {
        SCOPED_TRACE(s.nNow);
        world.SetClock(s.nNow);
        // Asked before Update: at 1000 the duration still holds 6 seconds, and reading it as a
        // tick would make the effect look overdue.
        EXPECT_EQ(p->IsDue(), s.bDue);
        EXPECT_EQ(p->Update(pSprite), TRUE);
        EXPECT_EQ(p->m_timing, CGAMEEFFECT_TIMING_RUNNING);
        EXPECT_EQ(p->m_duration, 1090u);
        EXPECT_EQ(p->m_aFirstApplications.size(), s.nApplied);
        EXPECT_EQ(p->m_nRemoved, s.nRemoved);
    }
    EXPECT_TRUE(p->m_done);
    EXPECT_EQ(p->m_aFirstApplications, (std::vector<DWORD>{1, 0, 0}));
}

TEST(CGameEffect_Update, DelayedEffectWaitsThenStartsWithItsStartLine)
{
    CTestWorld world;
    CGameSprite* pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
    struct Case {
        BYTE nTiming;
        DWORD nAfter; // the timing once the delay is over
        bool bEnds;
    };
    for (const Case& c : {Case{3, CGAMEEFFECT_TIMING_RUNNING, true}, Case{4, CGAMEEFFECT_TIMING_PERMANENT, false},
                          Case{5, CGAMEEFFECT_TIMING_WHILE_EQUIPPED, false}}) {
        SCOPED_TRACE((int)c.nTiming);
        std::unique_ptr<CTimingProbe> p = TimingProbe(20, c.nTiming, 2);
        world.SetClock(500);
        EXPECT_EQ(p->Update(pSprite), TRUE);
        // Waiting is stored as the timing plus 3, so 3, 4 and 5 become 6, 7 and 8; the wait ends
        // at 500 + 2 * 15 = 530.
        EXPECT_EQ(p->m_timing, c.nTiming + 3u);
        EXPECT_EQ(p->m_duration, 530u);
        world.SetClock(529);
        EXPECT_FALSE(p->IsDue());
        EXPECT_EQ(p->Update(pSprite), TRUE);
        EXPECT_TRUE(p->m_aFirstApplications.empty()) << "waiting passes apply nothing";
        world.SetClock(530);
        EXPECT_TRUE(p->IsDue());
        p->Update(pSprite);
        EXPECT_EQ(p->m_timing, c.nAfter);
        EXPECT_EQ(p->m_nStarted, 1);
        EXPECT_EQ(p->m_nStartLines, 1);
        EXPECT_EQ(p->m_aFirstApplications, (std::vector<DWORD>{1}));
        if (c.bEnds) {
            EXPECT_EQ(p->m_duration, 560u) << "the record's seconds again, from the start";
        }
        // Far past 560, so timing 3 has to finish, while 4 and 5 have no end to reach.
        world.SetClock(100000);
        p->Update(pSprite);
        EXPECT_EQ(p->m_done != FALSE, c.bEnds);
    }
}

TEST(CGameEffect_Update, InactiveTargetsAndFarEndsMoveNothing)
{
    CTestWorld world;
    CGameSprite* pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
    world.SetClock(1000);
    std::unique_ptr<CTimingProbe> p = TimingProbe(20, 0, 6);
    pSprite->SetAIType(CAIObjectType::INACTIVE);
    // The 6 seconds do not begin to run while the target is inactive, so the effect can still
    // start in full later.
    EXPECT_EQ(p->Update(pSprite), FALSE);
    EXPECT_EQ(p->m_timing, 0u);
    EXPECT_EQ(p->m_duration, 6u);
    EXPECT_TRUE(p->m_aFirstApplications.empty());

    pSprite->SetAIType(CAIObjectType(2, 2, 1));
    // 0xFFFFFFF0 * 15 + 1000 wraps to 760 in 32 bits, a tick before 1000 that would end the effect
    // at once.
    std::unique_ptr<CTimingProbe> pLong = TimingProbe(20, 0, 0xFFFFFFF0);
    EXPECT_EQ(pLong->Update(pSprite), TRUE);
    EXPECT_EQ(pLong->m_duration, 0xFFFFFFFFu) << "saturates instead of wrapping past now";
    world.SetClock(2000000);
    pLong->Update(pSprite);
    EXPECT_FALSE(pLong->m_done);
    // These timings, 77 included, apply on both passes and do not treat the duration of 1 as an
    // end.
    for (BYTE nTiming : {1, 2, 9, 77}) {
        SCOPED_TRACE((int)nTiming);
        std::unique_ptr<CTimingProbe> pKept = TimingProbe(20, nTiming, 1);
        pKept->Update(pSprite);
        pKept->Update(pSprite);
        EXPECT_EQ(pKept->m_aFirstApplications, (std::vector<DWORD>{1, 0}));
        EXPECT_FALSE(pKept->IsDue());
    }
}

TEST(CGameEffect_Update, HostileStartMarksTheVictimAndTellsItsScripts)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001");
    const LONG nAttacker = world.AddCreature(pArea, POINT{10, 10}, CAIObjectType(2, 2, 1));
    const LONG nVictim = world.AddCreature(pArea, POINT{50, 50}, CAIObjectType(255, 2, 1));
    CGameSprite* pVictim = world.Creature(nVictim);
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nSource;
        DWORD nParentFlags;
        std::vector<std::string> aTriggers;
        bool bMarked;
        int nStarted;
    };
    // Opcode 12 sends one trigger more, ahead of the common one. A source that is gone stops the
    // start itself: no trigger, no mark and no OnAddSpecific.
    const Case aCases[] = {
        {"damage", 12, nAttacker, CGAMEEFFECT_PARENT_HOSTILE, {"0x0020", "0x0002"}, true, 1},
        {"another opcode", 20, nAttacker, CGAMEEFFECT_PARENT_HOSTILE, {"0x0002"}, true, 1},
        {"not hostile", 12, nAttacker, 0, {}, false, 1},
        {"a source that is gone", 12, 0x7FFF0001, CGAMEEFFECT_PARENT_HOSTILE, {}, false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The cases share the victim and the message list, so both are reset; an earlier mark
        // would otherwise show up in a later case.
        pVictim->m_dwTeamMask = 0;
        world.ClearMessages();
        std::unique_ptr<CTimingProbe> p = TimingProbe(c.nOpcode, 3, 0, c.nSource);
        p->m_parentFlags = c.nParentFlags;
        world.SetClock(10);
        // This call only turns the delay into tick 10; the start happens in the second.
        p->Update(pVictim);
        p->Update(pVictim); // the delay of 0 seconds is over at once
        std::vector<std::string> aTriggers;
        // Keeps messages that begin with this victim and source; 8 skips the word "trigger " and 6
        // takes a code such as 0x0020.
        for (const std::string& s : world.Messages())
            if (s.find("CMessageAddTrigger target " + std::to_string(nVictim) + " source " +
                       std::to_string(c.nSource)) == 0)
                aTriggers.push_back(s.substr(s.find("trigger ") + 8, 6));
        EXPECT_EQ(aTriggers, c.aTriggers);
        EXPECT_EQ((pVictim->m_dwTeamMask & 0x200000) != 0, c.bMarked);
        EXPECT_EQ(p->m_nStarted, c.nStarted);
    }
    world.ExpectNoHolds();
}
