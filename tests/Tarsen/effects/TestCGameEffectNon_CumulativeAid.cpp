// The bonuses that do not stack with a second copy of themselves, the hampering overlays and
// their removers, read back from the statistics the creature's effect passes rebuild.
#include "Tarsen/effects/CGameEffectNon_CumulativeAid.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/ConditionEffects.h"

// Each row compares a creature with itself before and after the effects, so only the change
// counts. Both copies normally stay in the list; it is their bonus that must not be given twice.
TEST(CGameEffectNon_CumulativeAid, CopiesDoNotStack)
{
    struct Case {
        const char* pszName;
        std::vector<ConditionLay> aLays;
        std::function<LONG(CGameSprite&)> fnRead;
        LONG nChange; // against the same creature without the effects
        // Effects still in the timed list. A kind that changes nothing can stay there as well, as
        // the chant of kind 4 does.
        int nLeft;
    };
    auto stat = [](int n) { return [n](CGameSprite& s) { return s.m_derivedStats.GetStat(n); }; };
    // The two chants of opposite kind give +1 and -1, hence 0 with both still present. Holy might
    // takes the larger amount in either order, 4 and not 6, and a negative one counts as nothing.
    // Luck is the one that adds: 0x1FF counts by its low byte, 0xFF or -1, so 2 - 1 leaves 1.
    const Case aCases[] = {
        {"two aids: +8 maximum", {{129}, {129}}, stat(1), 8, 2},
        {"two aids: +1 will", {{129}, {129}}, stat(11), 1, 2},
        {"two blesses: +1 to-hit", {{130}, {130}}, stat(7), 1, 2},
        {"chant and hostile chant cancel", {{131, 0, 0}, {131, 0, 1}}, stat(7), 0, 2},
        {"two chants: +1 damage", {{131, 0, 0}, {131, 0, 0}}, stat(50), 1, 2},
        {"chant kind 4 changes nothing", {{131, 0, 4}}, stat(7), 0, 1},
        {"holy might 4 after 2: +4", {{132, 2}, {132, 4}}, stat(36), 4, 2},
        {"holy might 2 after 4: +4", {{132, 4}, {132, 2}}, stat(36), 4, 2},
        {"holy might -3 is no penalty", {{132, -3}}, stat(41), 0, 1},
        {"two lucks count twice", {{133, 2}, {133, 0x1FF}}, stat(32), 1, 2},
        {"sanctuary", {{153}}, [](CGameSprite& s) { return (LONG)s.m_derivedStats.m_dwVisualState; }, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        for (DWORD n = 0; n < 6; ++n)
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + n, 10);
        // Abilities of 10 and a maximum of 20 hit points give every row the same known start.
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
        RunConditionPass(pSprite);
        // Taken after a first pass, so the value already includes whatever the creature has
        // without the effects.
        const LONG nBefore = c.fnRead(*pSprite);
        for (const ConditionLay& lay : c.aLays)
            ASSERT_NE(LayCondition(pSprite, lay), nullptr);
        RunConditionPass(pSprite);
        EXPECT_EQ(c.fnRead(*pSprite) - nBefore, c.nChange);
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), c.nLeft);
        // The statistics are rebuilt on every pass, so the same change has to come out again,
        // neither doubled nor lost.
        RunConditionPass(pSprite);
        EXPECT_EQ(c.fnRead(*pSprite) - nBefore, c.nChange) << "the next pass";
    }
}

TEST(CGameEffectNon_CumulativeAid, HealsOnceAndRaisesTheMaximumWhileItLives)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // At 10 of 20 hit points there is room for the full 8: the creature goes to 18 and its maximum
    // to 28.
    pSprite->m_nHitPoints = 10;
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
    RunConditionPass(pSprite);
    ASSERT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 20);
    LayCondition(pSprite, {129, 0, 0, 0, 30});
    // Healing belongs to the first pass only. Were it repeated, the hit points would read 26 on
    // the second pass, still under the raised maximum of 28.
    for (int nPass = 0; nPass < 3; ++nPass) {
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_nHitPoints, 18);
        EXPECT_EQ(pSprite->m_derivedStats.m_nMaxHitPoints, 28);
    }
}

// Bless raises morale in the rebuilt statistics, never in the creature file.
TEST(CGameEffectNon_CumulativeBless, LeavesTheMoraleByteAlone)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 10);
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::MORALE_BREAK, 5);
    LayCondition(pSprite, {130});
    // With this many passes, even a change of one a pass to the stored byte could not go
    // unnoticed.
    for (int nPass = 0; nPass < 300; ++nPass)
        RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::MORALE), 10);
    // The morale break does change in the rebuilt statistics, from 5 to 4, and by one in total,
    // not by one for each pass.
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(46), 4);
}

// Opcodes 154 and 157 bring the move scale to 0 and 158 brings it down to 1, without raising a
// creature that is already at 0. During the end game 154 and 157 must leave no trace: scale,
// visual state and to-hit stay, and the effect goes.
TEST(CGameEffectCreP01Overlay, OverlaysHoldTheCreatureUnlessTheGameEnds)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        bool bEndGame;
        BYTE nScaleBefore;
        BYTE nScaleAfter;
        DWORD dwVisual;
        int nLeft;
    };
    const Case aCases[] = {
        {"154 holds", 154, false, 8, 0, 0x2, 1},       {"154 in the end game is done", 154, true, 8, 8, 0, 0},
        {"157 holds", 157, false, 8, 0, 0x20, 1},      {"157 in the end game is done", 157, true, 8, 8, 0, 0},
        {"158 slows to 1", 158, false, 8, 1, 0x10, 1}, {"158 at 0 stays 0", 158, false, 0, 0, 0x10, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_animation.reset(CGameAnimationType::Create(0x6200, pSprite->m_baseStats.m_aBytes + 0x2c, 0));
        w.world.Game().m_bEndGameStarted = c.bEndGame;
        RunConditionPass(pSprite);
        // Read before the effect is laid, as the value from which the penalty of 2 is measured.
        const LONG nToHit = pSprite->m_derivedStats.GetStat(7);
        ASSERT_NE(LayCondition(pSprite, {c.nOpcode}), nullptr);
        // Set after the effect is laid and just before the pass, so that the pass starts from the
        // row's own scale.
        pSprite->m_animation->SetMoveScale(c.nScaleBefore);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_animation->GetMoveScale(), c.nScaleAfter);
        EXPECT_EQ(pSprite->m_derivedStats.m_dwVisualState, c.dwVisual);
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), c.nLeft);
        // Opcode 158 is left out here; for it only the scale, the visual state and the list are
        // checked.
        if (c.nOpcode != 158)
            EXPECT_EQ(pSprite->m_derivedStats.GetStat(7), nToHit - (c.bEndGame ? 0 : 2));
        w.world.Game().m_bEndGameStarted = FALSE;
    }
}

TEST(CGameEffectRemoveIntoxication, SobersAndResetsThePace)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->m_animation.reset(CGameAnimationType::Create(0x6200, pSprite->m_baseStats.m_aBytes + 0x2c, 0));
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 40);
    // The scale is set to 1, the value that overlay 158 leaves behind, so the pass has something
    // to restore.
    pSprite->m_animation->SetMoveScale(1);
    LayCondition(pSprite, {164, 0, 0, 1});
    LayCondition(pSprite, {163, 0, 0, 1});
    pSprite->ApplyEffectPass();
    // The stored byte itself is cleared, from 40 to 0, and both effects are finished within the
    // one pass.
    EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION), 0);
    EXPECT_EQ(pSprite->m_animation->GetMoveScale(), pSprite->m_animation->GetMoveScaleDefault());
    EXPECT_EQ(pSprite->m_aEffects.GetCount(), 0);
}
