// The feat modes: the states the chosen use level sets, the other mode they end, and a level
// of 0 that ends the mode itself.
#include "Tarsen/effects/VelkaraCGameEffectFeatMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/ConditionEffects.h"

namespace {

constexpr BYTE CLASS_ROGUE = 9;

} // namespace

TEST(VelkaraCGameEffectFeatMode, TheUseLevelSetsTheModeAndEndsTheOther)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        DWORD nFeat;
        int nLevel;
        DWORD nOtherState; // set by another effect earlier in the pass
        std::vector<DWORD> aSet;
        std::vector<DWORD> aClear;
        bool bStays;
    };
    const Case aCases[] = {
        {"453 at level 2 sets 77 alone and ends 81", 453, 47, 2, 81, {77}, {76, 78, 79, 80, 81}, true},
        {"454 at level 5 sets 85 and ends 76", 454, 19, 5, 76, {85}, {76, 81}, true},
        {"453 at level 0 ends", 453, 47, 0, 0, {}, {76, 77, 78, 79, 80}, false},
        {"455 sets 86 and ends 87", 455, 5, 1, 87, {86}, {87}, true},
        {"456 sets 87 and ends 86", 456, 27, 1, 86, {87}, {86}, true},
        {"457 sets 88", 457, 49, 1, 0, {88}, {}, true},
        {"457 at level 0 ends", 457, 49, 0, 0, {}, {88}, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // Strong, clever and roguish enough for every feat of the table.
        for (DWORD n = 0; n < 6; ++n)
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + n, 18);
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, 4);
        pSprite->SetBaseClassLevel(CLASS_ROGUE, 4);
        RunConditionPass(pSprite);
        pSprite->SetFeat(c.nFeat, 1);
        pSprite->SetFeatUseLevel(c.nFeat, c.nLevel);
        if (c.nOtherState != 0)
            LayCondition(pSprite, {288, 0, c.nOtherState, 1});
        ASSERT_NE(LayCondition(pSprite, {c.nOpcode, 0, 0, 1}), nullptr);
        RunConditionPass(pSprite);
        for (DWORD nState : c.aSet)
            EXPECT_TRUE(pSprite->m_derivedStats.HasSpellState(nState)) << nState;
        for (DWORD nState : c.aClear)
            EXPECT_FALSE(pSprite->m_derivedStats.HasSpellState(nState)) << nState;
        EXPECT_EQ(w.CountTimed(c.nOpcode), c.bStays ? 1 : 0);
    }
    // Without the feat nothing is set and the effect waits.
    CEffectWorld w;
    LayCondition(w.pTarget, {453, 0, 0, 1});
    RunConditionPass(w.pTarget);
    for (DWORD nState = 76; nState <= 80; ++nState)
        EXPECT_FALSE(w.pTarget->m_derivedStats.HasSpellState(nState));
    EXPECT_EQ(w.CountTimed(453), 1);
}
