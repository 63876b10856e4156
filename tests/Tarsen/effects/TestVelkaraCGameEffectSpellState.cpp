// The named spell states, laid through the creature's intake and read back from the spell-state
// set, icons and statistics its effect passes rebuild.
#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"

#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/ConditionEffects.h"

namespace {

// The derived statistics a row may move, read after one pass.
std::vector<LONG> ReadStats(CGameSprite* pSprite, const std::vector<int>& anStats)
{
    std::vector<LONG> anValues;
    for (int nStat : anStats)
        anValues.push_back(pSprite->m_derivedStats.GetStat(nStat));
    return anValues;
}

} // namespace

TEST(VelkaraCGameEffectSpellState, MembersSetTheirStateIconAndStatistics)
{
    struct Case {
        const char* pszName;
        std::vector<ConditionLay> aLays;
        int nState;    // -1 none
        DWORD nIcon;   // 0xFFFF none
        std::vector<int> anStats;
        std::vector<LONG> anDeltas;
    };
    const Case aCases[] = {
        {"prayer", {{244}}, 12, 62, {50, 7, 9, 10, 11}, {1, 1, 1, 1, 1}},
        {"two prayers count once", {{244}, {244}}, 12, 62, {7}, {1}},
        {"a prayer and its curse", {{244}, {244, 0, 1}}, 13, 35, {7, 9}, {0, 0}},
        {"the curse alone", {{244, 0, 1}}, 13, 35, {7}, {-1}},
        {"recitation", {{249}}, 14, 64, {7, 11}, {2, 2}},
        {"state 35", {{282}}, 35, 0xFFFF, {}, {}},
        {"state 40", {{287}}, 40, 0xFFFF, {}, {}},
        {"state of param2 200", {{288, 0, 200}}, 200, 0xFFFF, {}, {}},
        {"state 91", {{446}}, 91, 0xFFFF, {}, {}},
        {"resistances", {{403}}, 2, 84, {14, 18, 22}, {1, 1, 1}},
        {"the strong state", {{409}}, 16, 67, {7, 9}, {1, 1}},
        {"the warded saves", {{401}}, 1, 9, {9, 10, 11}, {2, 2, 2}},
        {"state 8", {{407}}, 8, 87, {}, {}},
        {"state 29", {{418}}, 29, 19, {}, {}},
        {"state 59 with its first icon", {{433, 0, 0}}, 59, 130, {}, {}},
        {"state 59 with its second icon", {{433, 0, 1}}, 59, 145, {}, {}},
        {"state 59 of an unknown mode has no icon", {{433, 0, 7}}, 59, 0xFFFF, {}, {}},
        {"helpless", {{400}}, 0, 47, {}, {}},
        {"stilled", {{414}}, 21, 100, {}, {}},
        {"disheartened, twice counts once", {{452}, {452}}, 99, 35, {7}, {-1}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        const std::vector<LONG> anBefore = ReadStats(w.pTarget, c.anStats);
        for (const ConditionLay& lay : c.aLays)
            ASSERT_NE(LayCondition(w.pTarget, lay), nullptr);
        RunConditionPass(w.pTarget);
        const std::vector<LONG> anAfter = ReadStats(w.pTarget, c.anStats);
        for (size_t i = 0; i < c.anStats.size(); ++i)
            EXPECT_EQ(anAfter[i] - anBefore[i], c.anDeltas[i]) << "statistic " << c.anStats[i];
        if (c.nState >= 0)
            EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(c.nState));
        if (c.nIcon != 0xFFFF)
            EXPECT_TRUE(w.pTarget->HasPortraitIcon(c.nIcon));
        EXPECT_EQ(w.pTarget->m_aEffects.GetCount(), (int)c.aLays.size()) << "they stay";
    }
    // A state past the set sets nothing.
    CEffectWorld w;
    LayCondition(w.pTarget, {288, 0, 300});
    RunConditionPass(w.pTarget);
    for (int n = 0; n < 256; ++n)
        ASSERT_FALSE(w.pTarget->m_derivedStats.HasSpellState(n)) << n;
}

// What a member makes its creature ignore, the visual bit it sets and the armour it grants at
// least, for as long as it lives.
TEST(VelkaraCGameEffectSpellState, MembersIgnoreOpcodesAndSetTheirVisualBit)
{
    struct Case {
        const char* pszName;
        ConditionLay lay;
        std::set<LONG> aIgnored;
        DWORD dwVisual;
        SHORT nArmorAtLeast;
    };
    const Case aCases[] = {
        {"401 ignores the charm of 412 and guards at least 2", {401}, {412}, 0, 2},
        {"407 ignores death by 420", {407}, {420}, 0, 0},
        {"418 ignores the holds and slows", {418}, {154, 158, 157, 109, 40, 176}, 0, 0},
        {"422 shows visual bit 17", {422}, {}, 1u << 17, 0},
        {"433 shows visual bit 25", {433}, {}, 1u << 25, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        const DWORD dwBefore = w.pTarget->m_derivedStats.m_dwVisualState;
        ASSERT_NE(LayCondition(w.pTarget, c.lay), nullptr);
        RunConditionPass(w.pTarget);
        for (LONG nOpcode : c.aIgnored)
            EXPECT_EQ(w.pTarget->m_derivedStats.m_effectImmunities.count(nOpcode), 1u) << nOpcode;
        EXPECT_EQ(w.pTarget->m_derivedStats.m_dwVisualState & ~dwBefore, c.dwVisual);
        EXPECT_GE(w.pTarget->m_derivedStats.m_aArmorClassParts[2], c.nArmorAtLeast);
    }
}

// The weakness rolls its d6 plus half the caster level (at most 5) once and takes 15 strength,
// never below 1.
TEST(VelkaraCGameEffectSpellState, WeaknessRollsByCasterLevelAndLeavesOneStrength)
{
    struct Case {
        DWORD nCasterLevel;
        LONG nBonus;
    };
    for (const Case& c : {Case{8, 4}, Case{15, 5}, Case{11, 5}, Case{1, 0}}) {
        SCOPED_TRACE(c.nCasterLevel);
        CEffectWorld w;
        w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);
        RunConditionPass(w.pTarget);
        CGameEffect* p = LayCondition(w.pTarget, {405, 0, 0, 1});
        ASSERT_NE(p, nullptr);
        p->m_casterLevel = c.nCasterLevel;
        RunConditionPass(w.pTarget);
        EXPECT_GE(p->m_param1, 1 + c.nBonus);
        EXPECT_LE(p->m_param1, 6 + c.nBonus);
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(36), 1);
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(4));
        EXPECT_TRUE(w.pTarget->HasPortraitIcon(90));
        const LONG nRolled = p->m_param1;
        RunConditionPass(w.pTarget);
        EXPECT_EQ(p->m_param1, nRolled) << "rolled once";
    }
}

// Opened to magic: spell resistance down by twice the caster level, held to 0-50.
TEST(VelkaraCGameEffectSpellState, OpenedToMagicLowersSpellResistanceWithinItsRange)
{
    struct Case {
        SHORT nResistance;
        DWORD nCasterLevel;
        SHORT nAfter;
    };
    for (const Case& c : {Case{30, 5, 20}, Case{6, 10, 0}, Case{50, 0, 50}}) {
        SCOPED_TRACE(testing::Message() << c.nResistance << " at level " << c.nCasterLevel);
        CEffectWorld w;
        CGameEffect* p = LayCondition(w.pTarget, {451, 0, 0, 1});
        ASSERT_NE(p, nullptr);
        p->m_casterLevel = c.nCasterLevel;
        w.pTarget->m_derivedStats.m_aResistances[4] = c.nResistance;
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(18), c.nAfter);
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(140));
    }
}

TEST(VelkaraCGameEffectSpellState, VisualBitsOfParamTwo)
{
    struct Case {
        DWORD dwParam2;
        DWORD dwBits;
    };
    for (const Case& c : {Case{20, 0x300000}, Case{3, 0x8}, Case{18, 0xC0000}, Case{31, 0x80000000}, Case{32, 0}}) {
        SCOPED_TRACE(c.dwParam2);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        const DWORD dwBefore = w.pTarget->m_derivedStats.m_dwVisualState;
        LayCondition(w.pTarget, {413, 0, c.dwParam2});
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_dwVisualState & ~dwBefore, c.dwBits);
    }
}

TEST(VelkaraCGameEffectSpellState, TheStrongStateEndsTiredWithItsSound)
{
    CEffectWorld w;
    CGameEffect* p = LayCondition(w.pTarget, {409, 0, 0, 0, 1});
    ASSERT_NE(p, nullptr);
    RunConditionPass(w.pTarget);
    const LONG nFatigue = w.pTarget->m_effectBonusStats.GetStat(30);
    w.world.ClearMessages();
    p->OnRemove(w.pTarget);
    EXPECT_EQ(w.pTarget->m_effectBonusStats.GetStat(30), nFatigue + 8);
    const std::vector<std::string> asSounds = w.Sent("CMessagePlaySound");
    ASSERT_EQ(asSounds.size(), 1u);
    EXPECT_NE(asSounds[0].find("EFF_E01"), std::string::npos) << asSounds[0];
}
