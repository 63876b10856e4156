// The statistic setters: what each opcode writes into the derived statistics on a pass.
#include "Tarsen/effects/CGameEffectStatisticSetter.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/EffectWorld.h"

// Applies one setter directly to a creature whose statistic has a known start value, then reads
// that statistic back; the last test puts one on the creature's list and runs passes instead. A
// setter writes into the derived statistics and does not finish, so the value lasts as long as the
// effect does.
TEST(CGameEffectStatisticSetter, EachOpcodeWritesItsStatistic)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nParam1;
        DWORD dwParam2;
        int nStat;
        LONG nBefore;
        LONG nAfter;
    };
    // Byte values keep the low 8 bits: 0x1F0 reads 240 where the byte is unsigned, 0xFE reads -2
    // and 0x83 reads -125 where it is signed. For 173, mode 0 keeps the greater of old and new,
    // and mode 1 adds within 0 to 100, so 40 + 80 stops at 100.
    const Case aCases[] = {
        {"165 pauses", 165, 0, 0, 70, 0, 1},
        {"167 missile range, unsigned byte", 167, 0x1F0, 0, 72, 0, 0xF0},
        {"173 raise to 30 leaves 40", 173, 30, 0, 74, 40, 40},
        {"173 raise to 60 from 40", 173, 60, 0, 74, 40, 60},
        {"173 add 80 to 40 stops at 100", 173, 80, 1, 74, 40, 100},
        {"173 add -90 to 40 stops at 0", 173, -90, 1, 74, 40, 0},
        {"173 another mode changes nothing", 173, 80, 2, 74, 40, 40},
        {"184 exact jumps", 184, 0, 1, 75, 0, 1},
        {"188 casting feedback", 188, 0, 7, 76, 0, 7},
        {"189 signed byte", 189, 0xFE, 0, 77, 0, -2},
        {"190 signed byte", 190, 0x05, 0, 78, 0, 5},
        {"191 mode 0 writes 79", 191, 0x83, 0, 79, 0, -125},
        {"191 mode 1 writes 80", 191, 4, 1, 80, 0, 4},
        {"191 mode 2 writes 79 not", 191, 4, 2, 79, 0, 0},
        {"191 mode 2 writes 80 not", 191, 4, 2, 80, 0, 0},
        {"193 statistic 81", 193, 0, 0x12345678, 81, 0, 0x12345678},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_derivedStats.SetStat(c.nStat, c.nBefore);
        std::unique_ptr<CGameEffect> pEffect(CEffectWorld::Make(c.nOpcode, c.nParam1, c.dwParam2, 0));
        ASSERT_NE(dynamic_cast<CGameEffectStatisticSetter*>(pEffect.get()), nullptr);
        // The return is 1 even for the modes that change nothing.
        EXPECT_EQ(pEffect->ApplyEffect(w.pTarget), 1);
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(c.nStat), c.nAfter);
        EXPECT_FALSE(pEffect->m_done) << "setters hold while they live";
    }
}

TEST(CGameEffectStatisticSetter, HoldsOnlyWhileTheEffectLives)
{
    CEffectWorld w;
    CGameEffect* pEffect = CEffectWorld::Make(173, 0, 1, 0);
    pEffect->m_param1 = 25;
    pEffect->m_duration = 10;
    w.pTarget->AddEffect(pEffect, 1, FALSE, TRUE);
    w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(74), 25);
    // Ten seconds from tick 1000 end at 1150; this sets the clock to 1165, one second past it. Two
    // passes follow, so the value read does not depend on a pass that still met the expired
    // effect.
    w.world.SetClock(1000 + 11 * 15);
    w.pTarget->ApplyEffectPass();
    w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(74), 0);
}
