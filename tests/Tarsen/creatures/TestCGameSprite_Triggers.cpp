// The creature's own status triggers, as one table of cases, and its reactions to the events
// pending on it: the morale that hits, deaths seen and kills move, each trigger taken once.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/StatusTrigger.h"
#include "support/TestWorld.h"

namespace {

// Three creatures share one area, with Self at (300, 300), Other 100 pixels along y from it and
// Third further off. The cases rely on these spots: the facing rows need Other straight along one
// axis, and the saved-point rows measure from (300, 300).
struct CTriggerWorld {
    CTriggerWorld()
    {
        // The area has to exist before the creatures, since each is placed into it through pArea.
        CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.SetClock(1000);
        nSelf = world.AddCreature(pArea, POINT{300, 300});
        nOther = world.AddCreature(pArea, POINT{300, 400});
        nThird = world.AddCreature(pArea, POINT{600, 600});
    }
    // The creature is looked up by id on each call and dereferenced unchecked, so this is valid
    // only while nSelf names a creature in the world.
    CGameSprite& Self() { return *world.Creature(nSelf); }
    CGameSprite& Other() { return *world.Creature(nOther); }
    int Morale() { return Self().m_baseStats.U8(CCreatureFileBaseStats::MORALE); }
    // The value is narrowed to a byte, so n must lie in 0 to 255; the tests here stay between 1
    // and 19.
    void SetMorale(int n) { Self().m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, (BYTE)n); }

    CTestWorld world;
    // The ids stay -1 until the constructor body fills them from AddCreature.
    LONG nSelf = -1, nOther = -1, nThird = -1;
};

// The byte holds two nibbles that can be asked about apart. 0x12 answers to 2 (low), to 0x10
// (high) and to 0x12 (both), but not to 3 or 0x13.
CAIObjectType WithAlignment(BYTE nAlignment)
{
    CAIObjectType type;
    type.m_nAlignment = nAlignment;
    return type;
}

// Class n is bit n - 1 of the mask: 0x4 is class 3, 0x8 is class 4 and 0x20 is class 6. Arguments
// such as 203 name groups: 203 takes in classes 3 and 4, 204 takes class 4 but not 3.
CAIObjectType WithClassMask(DWORD dwMask)
{
    CAIObjectType type;
    type.m_dwClassMask = dwMask;
    return type;
}

} // namespace

TEST(CGameSprite_Triggers, TheCreaturesOwnTriggersAnswerAsTheTableSays)
{
    struct Case {
        const char* pszName;
        SHORT nId;
        // Runs against a fresh world just before the trigger is evaluated, and may change both the
        // world's creatures and the arguments.
        std::function<void(CTriggerWorld&, CTriggerArgs&)> setUp;
        LONG nExpected;
    };
    // Used by the rows where Self has no suitable weapon: the target is a real creature, so the 0
    // comes from the missing weapon and not from a missing object.
    auto other = [](CTriggerWorld& w, CTriggerArgs& a) { a.object = ObjectById(w.nOther); };
    // Comparisons come in threes, equal, greater and less, and the strict ones are tried at the
    // boundary: 3 > 3 and 10 < 10 give 0. For statistics and counters nP1 picks the entry and nP3
    // is the value compared. The out-of-range rows (24, -1, counter 5) compare with 0 on purpose,
    // so that a missing entry treated as zero would wrongly answer 1. The kit row asks for 0x4040
    // of a creature holding 0x4048, so extra bits must not spoil the match.
    const std::vector<Case> aCases = {
        {"alignment low nibble", 0x400A, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithAlignment(0x12); a.nP1 = 2; }, 1},
        {"alignment high nibble", 0x400A, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithAlignment(0x12); a.nP1 = 0x10; }, 1},
        {"alignment other nibble", 0x400A, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithAlignment(0x12); a.nP1 = 3; }, 0},
        {"alignment whole byte", 0x400A, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithAlignment(0x12); a.nP1 = 0x12; }, 1},
        {"alignment whole byte differs", 0x400A, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithAlignment(0x12); a.nP1 = 0x13; }, 0},
        {"no spell named nor chosen", 0x4031, [](CTriggerWorld&, CTriggerArgs& a) { a.nP1 = 0; }, 0},
        {"no spells held", 0x4032, [](CTriggerWorld&, CTriggerArgs&) {}, 0},
        {"talked to 3 = 3", 0x4039, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_talkCount = 3; a.nP1 = 3; }, 1},
        {"talked to 3 > 3", 0x403A, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_talkCount = 3; a.nP1 = 3; }, 0},
        {"talked to 3 > 2", 0x403A, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_talkCount = 3; a.nP1 = 2; }, 1},
        {"talked to 3 < 4", 0x403B, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_talkCount = 3; a.nP1 = 4; }, 1},
        {"no weapon to use", 0x4058, [](CTriggerWorld&, CTriggerArgs&) {}, 0},
        {"kills = 7", 0x4059, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_cStats.m_gameKillsNumber = 7; a.nP1 = 8; a.nP3 = 7; }, 1},
        {"kills > 6", 0x405A, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_cStats.m_gameKillsNumber = 7; a.nP1 = 8; a.nP3 = 6; }, 1},
        {"kills < 8", 0x405B, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_cStats.m_gameKillsNumber = 7; a.nP1 = 8; a.nP3 = 8; }, 1},
        {"statistic 24 is none", 0x4059, [](CTriggerWorld&, CTriggerArgs& a) { a.nP1 = 24; a.nP3 = 0; }, 0},
        {"statistic -1 is none", 0x4059, [](CTriggerWorld&, CTriggerArgs& a) { a.nP1 = -1; a.nP3 = 0; }, 0},
        {"talked with an ally", 0x4062, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_dialogPartner = CAIObjectType(2, 2, 1); a.object = CAIObjectType(2); }, 1},
        {"talked with an enemy", 0x4062, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_dialogPartner = CAIObjectType(255, 2, 1); a.object = CAIObjectType(2); }, 0},
        {"no weapon to reach with", 0x4063, other, 0},
        {"uncontrollable = 10", 0x406D, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_uncontrollableTimer = 10; a.nP1 = 10; }, 1},
        {"uncontrollable > 9", 0x406E, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_uncontrollableTimer = 10; a.nP1 = 9; }, 1},
        {"uncontrollable < 10", 0x406F, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_uncontrollableTimer = 10; a.nP1 = 10; }, 0},
        {"timer 5 runs", 0x4097, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().StartTimer(5, 10); a.nP1 = 5; }, 1},
        {"timer 6 does not", 0x4097, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().StartTimer(5, 10); a.nP1 = 6; }, 0},
        {"class 3 is class 3", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x4); a.nP1 = 3; }, 1},
        {"class 3 in group 203", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x4); a.nP1 = 203; }, 1},
        {"class 3 not in group 204", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x4); a.nP1 = 204; }, 0},
        {"class 4 in group 203", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x8); a.nP1 = 203; }, 1},
        {"class 4 in group 204", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x8); a.nP1 = 204; }, 1},
        {"class 6 only for 6", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x20); a.nP1 = 6; }, 1},
        {"class 3 is no class 6", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x4); a.nP1 = 6; }, 0},
        {"class 6 in no group", 0x4098, [](CTriggerWorld&, CTriggerArgs& a) { a.object = WithClassMask(0x20); a.nP1 = 205; }, 0},
        {"saved point (0, y)", 0x4099, [](CTriggerWorld& w, CTriggerArgs& a) {
             // Self is 300 pixels from this point, well inside a range of 1000 cells, so the
             // expected 0 comes from the zero x coordinate and not from distance.
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_X, 0);
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 300);
             a.nP1 = 1000; }, 0},
        {"three cells from the saved point, range 3", 0x4099, [](CTriggerWorld& w, CTriggerArgs& a) {
             // 348 - 300 is 48 pixels, three cells of 16, and a range of 3 still includes it.
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_X, 348);
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 300);
             a.nP1 = 3; }, 1},
        {"three cells from the saved point, range 2", 0x4099, [](CTriggerWorld& w, CTriggerArgs& a) {
             // The same 48 pixels lie beyond a range of 2, which fixes the limit from the other
             // side.
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_X, 348);
             w.Self().m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 300);
             a.nP1 = 2; }, 0},
        {"counter 1 = 4", 0x40A0, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_localCounters[1] = 4; a.object = ObjectById(w.nOther); a.nP1 = 1; a.nP3 = 4; }, 1},
        {"counter 1 > 3", 0x40A1, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_localCounters[1] = 4; a.object = ObjectById(w.nOther); a.nP1 = 1; a.nP3 = 3; }, 1},
        {"counter 1 < 4", 0x40A2, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_localCounters[1] = 4; a.object = ObjectById(w.nOther); a.nP1 = 1; a.nP3 = 4; }, 0},
        {"counter 5 is none", 0x40A0, [](CTriggerWorld& w, CTriggerArgs& a) { a.object = ObjectById(w.nOther); a.nP1 = 5; a.nP3 = 0; }, 0},
        {"counter of nobody", 0x40A0, [](CTriggerWorld&, CTriggerArgs& a) { a.object = ObjectById(0x7FFF0000); a.nP1 = 1; a.nP3 = 0; }, 0},
        {"kit bits", 0x40A3, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_derivedStats.m_nKit = 0x4040 | 0x8; a.object = ObjectById(w.nOther); a.nP1 = 0x4040; }, 1},
        {"no ranged weapon", 0x40A4, other, 0},
        {"modal state 2", 0x40B1, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_nModalState = 2; a.object = ObjectById(w.nOther); a.nP1 = 2; }, 1},
        {"modal state not 3", 0x40B1, [](CTriggerWorld& w, CTriggerArgs& a) { w.Other().m_nModalState = 2; a.object = ObjectById(w.nOther); a.nP1 = 3; }, 0},
        {"chosen spell", 0x40E0, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_curSpellId = 1101; a.nP1 = 1101; }, 1},
        {"another chosen spell", 0x40E0, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_curSpellId = 1101; a.nP1 = 1102; }, 0},
        {"choose none", 0x40E2, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_curSpellId = 1101; a.nP1 = 0; }, 1},
        {"choose", 0x40F1, [](CTriggerWorld&, CTriggerArgs& a) { a.nP1 = 2101; }, 1},
        {"faced", 0x40F3, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_nDirection = 0; a.object = ObjectById(w.nOther); }, 1},
        {"not faced", 0x40F3, [](CTriggerWorld& w, CTriggerArgs& a) { w.Self().m_nDirection = 8; a.object = ObjectById(w.nOther); }, 0},
        {"no ranged weapon out of charges", 0x40F8, [](CTriggerWorld&, CTriggerArgs&) {}, 0},
        {"another id goes to the base", 0x404E, [](CTriggerWorld& w, CTriggerArgs& a) { w.world.Game().m_nPartyGold = 5; a.nP1 = 5; }, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each row keeps changes such as a started timer or a chosen spell from
        // reaching the next one.
        CTriggerWorld w;
        CTriggerArgs args;
        c.setUp(w, args);
        // setUp must have run first, because MakeStatusTrigger builds the trigger from the
        // arguments it filled in.
        EXPECT_EQ(w.Self().EvaluateTrigger(MakeStatusTrigger(c.nId, args)), c.nExpected);
        w.world.ExpectNoHolds();
    }
}

// The table checks only the answers of 0x40E2 and 0x40F1; here their side effect on m_curSpellId
// is checked.
TEST(CGameSprite_Triggers, ChoosingASpellChangesTheChoice)
{
    CTriggerWorld w;
    CGameSprite& self = w.Self();
    self.m_curSpellId = 1101;
    CTriggerArgs args;
    args.nP1 = 0;
    self.EvaluateTrigger(MakeStatusTrigger(0x40E2, args));
    EXPECT_EQ(self.m_curSpellId, 0);
    // 0x40F1 takes 2101 although this creature was given no spells.
    args.nP1 = 2101;
    self.EvaluateTrigger(MakeStatusTrigger(0x40F1, args));
    EXPECT_EQ(self.m_curSpellId, 2101);
    // A spell it does not know is not chosen.
    self.m_curSpellId = 0;
    // nP1 is still 2101, the id 0x40F1 accepted above, but 0x40E2 must not store it.
    self.EvaluateTrigger(MakeStatusTrigger(0x40E2, args));
    EXPECT_EQ(self.m_curSpellId, 0);
}

// Each threshold passed costs 2 morale. From 60 to 20 two are passed, so 10 becomes 6; 60 to 40
// and 40 to 20 pass one each, giving 8; 40 to 30 passes none. With morale 3 the loss of 4 stops at
// 0.
TEST(CGameSprite_Triggers, HitsLowerMoraleOnceAtEachThresholdPassed)
{
    struct Case {
        SHORT nBefore, nNow;
        int nMorale, nAfter;
        // The mark moves to the current hit points only when a threshold was passed, so 40 to 30
        // leaves it at 40.
        SHORT nMoraleHitPoints;
    };
    for (const Case& c : {Case{60, 20, 10, 6, 20}, Case{60, 40, 10, 8, 40}, Case{40, 20, 10, 8, 20},
                          Case{40, 30, 10, 10, 40}, Case{60, 20, 3, 0, 20}}) {
        SCOPED_TRACE(testing::Message() << c.nBefore << " -> " << c.nNow << " morale " << c.nMorale);
        CTriggerWorld w;
        CGameSprite& self = w.Self();
        // With a maximum of 100, the hit points in the table read directly as percentages.
        self.m_derivedStats.m_nMaxHitPoints = 100;
        self.m_moraleHitPoints = c.nBefore;
        self.m_nHitPoints = c.nNow;
        // Started above zero so that the reset checked below can be seen.
        self.m_faceCountdown = 30;
        w.SetMorale(c.nMorale);
        // The hit points were set by hand; this pending event is what makes ProcessPendingTriggers
        // compare them with the mark.
        self.AddTrigger(CScriptTrigger(CGameAIBase::TRIGGER_HIT_BY, 0));
        self.ProcessPendingTriggers();
        EXPECT_EQ(w.Morale(), c.nAfter);
        EXPECT_EQ(self.m_moraleHitPoints, c.nMoraleHitPoints);
        EXPECT_EQ(self.m_faceCountdown, 0);
        EXPECT_EQ(self.m_faceTarget, -1);
        // Taken once, however often the step runs before the list is emptied.
        self.m_moraleHitPoints = c.nBefore;
        // With the mark put back, a trigger taken twice would charge the loss again, and the first
        // row would fall from 6 to 2.
        self.ProcessPendingTriggers();
        EXPECT_EQ(w.Morale(), c.nAfter);
    }
}

TEST(CGameSprite_Triggers, DeathsSeenAndKillsMoveMoraleWithinItsLimits)
{
    CTriggerWorld w;
    CGameSprite& self = w.Self();
    // An ally's death: 1 goes to 0, never round to the top.
    w.SetMorale(1);
    // The first number of the type sets the side: 2 makes the dead creature an ally, 255 below
    // makes it an enemy.
    CScriptTrigger allyDied(74, CAIObjectType(2, 2, 1), 0);
    self.AddTrigger(allyDied);
    self.ProcessPendingTriggers();
    EXPECT_EQ(w.Morale(), 0);
    // Processing leaves the trigger in the list, so it is emptied here and the next pass sees only
    // the new event.
    self.ClearTriggers();
    self.AddTrigger(allyDied);
    self.ProcessPendingTriggers();
    EXPECT_EQ(w.Morale(), 0);
    self.ClearTriggers();
    // An enemy's death heartens it; a kill more so, up to 20.
    CScriptTrigger enemyDied(74, CAIObjectType(255, 2, 1), 0);
    self.AddTrigger(enemyDied);
    self.ProcessPendingTriggers();
    // The gain is 2, counted from 0: the ally's death at zero left no debt to work off.
    EXPECT_EQ(w.Morale(), 2);
    self.ClearTriggers();
    // One below the top, so any gain above 1 has to be cut off at 20.
    w.SetMorale(19);
    CAIObjectType victim(255, 2, 1);
    // The victim carries the id of a creature that exists in the world.
    victim.m_nInstance = w.nThird;
    self.AddTrigger(CScriptTrigger(75, victim, 0));
    self.ProcessPendingTriggers();
    EXPECT_EQ(w.Morale(), 20);
    w.world.ExpectNoHolds();
}
