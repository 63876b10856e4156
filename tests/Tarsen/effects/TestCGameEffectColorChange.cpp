// The colour effects on a creature: the entries they add to the colour lists of its derived
// statistics, the calls they make on its animation, the off-hand shift, and their end.
#include "Tarsen/effects/CGameEffectColorChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CColorPulseEvent.h"
#include "support/ColorRecordingAnimation.h"
#include "support/EffectWorld.h"

namespace {

using Calls = std::vector<std::string>;

// Writes each entry as {type range colour period} with nothing between entries, so a whole list
// compares as one string. An empty list gives an empty string.
std::string Entries(const CColorEffects& effects)
{
    std::string s;
    for (int i = 0; i < effects.GetCount(); ++i) {
        const CColorEffect& e = effects.GetAt(i);
        s += "{" + std::to_string(e.m_effectType) + " " + std::to_string(e.m_range) + " " +
             std::to_string(e.m_tintColor) + " " + std::to_string(e.m_periodLength) + "}";
    }
    return s;
}

} // namespace

TEST(CGameEffectColorChange, EachOpcodeColoursItsRanges)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nParam1;
        DWORD dwParam2;
        LONG nItemSlot; // -1 none
        Calls aCalls;
        DWORD dwParam2After;
        int nEntries;   // colour-effect entries, or colour-range entries for opcode 7
    };
    CGameSprite probe;
    const LONG nOffHand = probe.GetOffHandSlot();
    // The colour channels of param1 sit in its upper three bytes. 0xFF << 16 fills the middle one,
    // which comes out as 0x00FF00, printed as 65280.
    const std::string sGreen = std::to_string(0x00FF00);
    // The off-hand shift adds 16 to the range: 0x12 is 18 and becomes 34, or 0x22. A pulse takes
    // its period from the high word of param2, so (30 << 16) | 5 is period 30 on range 5, and a
    // bare 0x12 has period 0.
    const Case aCases[] = {
        {"a green glow on every range", 8, 0xFF << 16, 255, -1, {"effect all 1 " + sGreen + " 1"}, 255, 1},
        {"a glow pulse of period 30 on range 5", 9, 0xFF << 16, (30u << 16) | 5, -1, {"effect 1 5 " + sGreen + " 30"},
         (30u << 16) | 5, 1},
        {"a tint of the whole creature is seventeen ranges", 51, 0xFF << 16, 255, -1, {}, 255, 17},
        {"a light on range 3", 52, 0xFF << 16, 3, -1, {"effect 2 3 " + sGreen + " 1"}, 3, 1},
        {"a weapon range on the off-hand item shifts", 7, 9, 0x12, nOffHand, {"range 34 9"}, 0x22, 1},
        {"a weapon range on another item stays", 7, 9, 0x12, 43, {"range 18 9"}, 0x12, 1},
        {"the glow pulse shifts a copy only", 9, 0xFF << 16, 0x12, nOffHand, {"effect 1 34 " + sGreen + " 0"}, 0x12,
         1},
        {"a range past the animations' colours nothing", 8, 0xFF << 16, 70, -1, {}, 70, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // The creature owns the animation from the next line on. The raw pointer is kept to read
        // the recorded calls and is valid only while w lives.
        CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
        w.pTarget->m_animation.reset(pAnimation);
        CGameEffect* p = CEffectWorld::Make(c.nOpcode, c.nParam1, c.dwParam2);
        // Must be set before ApplyEffect, which chooses the off-hand shift by it.
        p->m_itemSlot = c.nItemSlot;
        EXPECT_EQ(p->ApplyEffect(w.pTarget), 1);
        // The row for opcode 51 leaves its calls empty only because they are not compared; its
        // entry count is the check.
        if (c.nOpcode != 51)
            EXPECT_EQ(pAnimation->m_aCalls, c.aCalls);
        // Tells the two shifts apart: opcode 7 writes the shifted range back into param2, while
        // opcode 9 must leave 0x12 there even though its call names range 34.
        EXPECT_EQ(p->m_param2, c.dwParam2After);
        const CDerivedStats& stats = w.pTarget->m_derivedStats;
        EXPECT_EQ(c.nOpcode == 7 ? stats.m_appliedColorRanges.GetCount() : stats.m_appliedColorEffects.GetCount(),
                  c.nEntries);
        EXPECT_FALSE(p->m_done);
        // The effect was applied directly and never handed to AddEffect, so it still belongs to
        // the test.
        delete p;
    }
}

TEST(CGameEffectColorGlowSolid, AddsOneEntryOfTheColour)
{
    CEffectWorld w;
    w.pTarget->m_animation.reset(new CColorRecordingAnimation);
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(8, 0xFF << 16, 255));
    p->ApplyEffect(w.pTarget);
    // Type 1, range 255, colour 65280 and period 1: the single entry keeps 255 as its range and is
    // not split up as a tint is.
    EXPECT_EQ(Entries(w.pTarget->m_derivedStats.m_appliedColorEffects), "{1 255 65280 1}");
    EXPECT_TRUE(w.pTarget->m_bColorEffectsReset);

    // A tint of the whole creature: one entry per range of its list, none of range 255.
    w.pTarget->m_derivedStats.m_appliedColorEffects.RemoveAll();
    std::unique_ptr<CGameEffect> pTint(CEffectWorld::Make(51, 0x10 << 8, 255));
    pTint->ApplyEffect(w.pTarget);
    const CColorEffects& entries = w.pTarget->m_derivedStats.m_appliedColorEffects;
    // Stops the test on a wrong count, because the loop below uses the same index for the list and
    // for the table of ranges.
    ASSERT_EQ(entries.GetCount(), 17);
    for (int i = 0; i < entries.GetCount(); ++i) {
        EXPECT_EQ(entries.GetAt(i).m_range, CGAMEEFFECT_TINT_RANGES[i]);
        EXPECT_EQ(entries.GetAt(i).m_effectType, 0);
    }
}

TEST(CGameEffectSingleColorPulseAll, LeavesAPulseAndIsDone)
{
    for (DWORD nSteps : {0u, 6u}) {
        SCOPED_TRACE(nSteps);
        CEffectWorld w;
        w.pTarget->m_animation.reset(new CColorRecordingAnimation);
        // The target colour is packed above the lowest byte of param1, giving 10, 20 and 30 in
        // that order. The step count goes in the high word of param2.
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(50, (10 << 8) | (20 << 16) | (30 << 24), nSteps << 16));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        ASSERT_EQ(w.pTarget->m_timedObjects.GetCount(), 1);
        // The list hands out its objects by their base type, so the cast also proves the kind: any
        // other timed object gives null and ends the test at the next line.
        auto* pPulse = dynamic_cast<CColorPulseEvent*>(w.pTarget->m_timedObjects.GetAt(0));
        ASSERT_NE(pPulse, nullptr);
        EXPECT_EQ(pPulse->m_aTarget[0], 10);
        EXPECT_EQ(pPulse->m_aTarget[1], 20);
        EXPECT_EQ(pPulse->m_aTarget[2], 30);
        EXPECT_EQ(pPulse->m_nKind, 1);
        EXPECT_EQ(pPulse->m_bRestore, 1u);
        // No steps runs as one.
        w.pTarget->AdvanceTimedLists(1);
        // After one advance the pulse of 0 steps is already gone, while the one of 6 steps still
        // has steps to run.
        EXPECT_EQ(w.pTarget->m_timedObjects.GetCount(), nSteps == 0 ? 0 : 1);
    }
}

TEST(CGameEffectColorGlowSolid, NothingReappliesAfterTheLastOneEnds)
{
    CEffectWorld w;
    CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
    w.pTarget->m_animation.reset(pAnimation);
    // A glow of one second.
    w.pTarget->AddEffect(CEffectWorld::Make(8, 0xFF << 16, 255, 0), 1, TRUE, TRUE);
    // At 15 ticks to the second, forty ticks are well past the glow's one second, so the loop
    // covers both its life and its end.
    for (DWORD t = 1001; t <= 1040; ++t) {
        w.world.SetClock(t);
        // Raised on every tick, so that no rebuild in the loop starts with the flag down.
        w.pTarget->m_bEffectsChanged = TRUE;
        w.pTarget->RebuildAnimation();
    }
    EXPECT_EQ(w.CountTimed(8), 0);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_appliedColorEffects.GetCount(), 0);
    const int nClears = pAnimation->m_nClears;
    EXPECT_GT(nClears, 0);
    // Drops the calls made while the glow was alive; what the next loop records then comes from
    // after its end.
    pAnimation->m_aCalls.clear();
    for (DWORD t = 1041; t <= 1060; ++t) {
        w.world.SetClock(t);
        w.pTarget->m_bEffectsChanged = TRUE;
        w.pTarget->RebuildAnimation();
    }
    // rfind with position 0 matches only at the start of the string, so this rejects colour-effect
    // calls and lets other kinds of call through.
    for (const std::string& s : pAnimation->m_aCalls)
        EXPECT_EQ(s.rfind("effect", 0), std::string::npos) << s;
}

TEST(CGameEffectColorChange, ACreatureWithoutAnAnimationIsLeftUncoloured)
{
    // A saved or sent effect list may hold colour effects for a creature whose animation the
    // data lacks: they stay applied and change nothing, and a pulse ends at once.
    for (WORD nOpcode : {7, 8, 9, 50, 51, 52}) {
        SCOPED_TRACE(nOpcode);
        CEffectWorld w;
        w.pTarget->m_animation.reset();
        // The high word gives opcode 50 six steps. With an animation such a pulse outlives one
        // advance, so the empty list below shows that the missing animation ended it.
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(nOpcode, 0xFF << 16, (6u << 16) | 3));
        EXPECT_EQ(p->ApplyEffect(w.pTarget), 1);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_appliedColorEffects.GetCount(), 0);
        w.pTarget->AdvanceTimedLists(1);
        EXPECT_EQ(w.pTarget->m_timedObjects.GetCount(), 0);
    }
}
