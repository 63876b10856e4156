// Saving throws, spell resistance and the start line.
#include "Tarsen/effects/CGameEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffectDeath.h"
#include "support/EffectWorld.h"

namespace {

// Matches sPart anywhere in a line, so an id is enough whatever text surrounds it; a line holding
// it twice counts once.
int CountLines(const std::vector<std::string>& asLines, const std::string& sPart)
{
    return (int)std::count_if(asLines.begin(), asLines.end(),
                              [&](const std::string& s) { return s.find(sPart) != std::string::npos; });
}

} // namespace

// The difficulty is 10 plus the effect's power, and a spell passes resistance when roll plus
// caster level reaches it. Each case gets a fresh world, so no setting leaks into the next.
TEST(CGameEffect_Save, RollsResistanceAndSavesDecide)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        BYTE aRolls[4]; // fortitude, reflex, will, resistance
        std::function<void(CEffectWorld&, CGameEffect&)> fnSetUp;
        bool bTakes;
        // 0x5 is bits 0 and 2, fortitude and will; 0x8 is resistance. In these cases a save marks
        // its roll whether it succeeds or fails, while resistance marks its roll when it stops the
        // effect.
        BYTE nMarked; // the bits 7 set afterwards, one bit per roll
    };
    // The returned lambda copies both numbers, since the parameters are gone by the time a case
    // calls it.
    auto hostile = [](SHORT nResistance, DWORD nCasterLevel) {
        return [=](CEffectWorld& w, CGameEffect& e) {
            e.m_parentFlags = CGAMEEFFECT_PARENT_HOSTILE;
            e.m_flags = CGAMEEFFECT_FLAG_DISPELLABLE;
            e.m_casterLevel = nCasterLevel;
            w.pTarget->m_derivedStats.m_aResistances[18 - 14] = nResistance;
        };
    };
    // Save type 4 asks for fortitude, slot 0 of the saving throws. Power 5 and save 5 put the edge
    // at a roll of 10: 10 + 5 meets 15, and 9 + 5 falls one short.
    auto fortitude = [](DWORD nPower, SHORT nSave) {
        return [=](CEffectWorld& w, CGameEffect& e) {
            e.m_saveType = 4;
            e.m_power = nPower;
            w.pTarget->m_derivedStats.m_aSavingThrows[0] = nSave;
        };
    };
    const Case aCases[] = {
        {"roll 20 saves against any difficulty", 20, {20, 1, 1, 1}, fortitude(200, 0), false, 0x1},
        {"roll 1 fails though the total reaches it", 20, {1, 1, 1, 1}, fortitude(0, 100), true, 0x1},
        {"a total at the difficulty saves", 20, {10, 1, 1, 1}, fortitude(5, 5), false, 0x1},
        {"one below fails", 20, {9, 1, 1, 1}, fortitude(5, 5), true, 0x1},
        {"resistance 15 against 9 + 5: resisted", 20, {1, 1, 1, 9}, hostile(15, 5), false, 0x8},
        {"resistance 15 against 10 + 5 goes on", 20, {1, 1, 1, 10}, hostile(15, 5), true, 0},
        {"ignoring resistance goes on", 20, {1, 1, 1, 1},
         [&](CEffectWorld& w, CGameEffect& e) {
             hostile(15, 5)(w, e);
             // Must follow the helper, which assigns m_flags outright and would wipe a bit added
             // earlier.
             e.m_flags |= CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
         },
         true, 0},
        {"451 halves resistance 15 to 7: 2 + 5 goes on", 451, {1, 1, 1, 2}, hostile(15, 5), true, 0},
        {"another opcode with 2 + 5 is resisted", 20, {1, 1, 1, 2}, hostile(15, 5), false, 0x8},
        {"fortitude and will: will decides, both marked", 20, {20, 1, 2, 1},
         [](CEffectWorld&, CGameEffect& e) { e.m_saveType = 4 | 16; e.m_power = 5; }, true, 0x5},
        {"race 190 never resists", 20, {1, 1, 1, 1},
         [&](CEffectWorld& w, CGameEffect& e) {
             // Resistance 100 against 1 + 0 would stop the effect for another race, so the race
             // alone lets it through.
             hostile(100, 0)(w, e);
             CAIObjectType t = w.pTarget->GetAIType();
             t.m_nRace = 190;
             w.pTarget->SetAIType(t);
         },
         true, 0},
        {"poison misses a mirror image", 25, {1, 1, 1, 1},
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_nMirrorImages = 1; }, false, 0},
        {"poison misses a skin layer", 25, {1, 1, 1, 1},
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_derivedStats.m_nStat88 = 2; }, false, 0},
        {"poison reaches a creature without either", 25, {1, 1, 1, 1}, nullptr, true, 0},
        // Bonuses are outside data: the largest ones compare, never overflow.
        {"the largest save bonus: only 20 saves", 20, {19, 1, 1, 1},
         [&](CEffectWorld& w, CGameEffect& e) {
             // The difficulty before the bonus is 275 and the total 19 + 100 = 119. A 32-bit sum
             // of 275 and INT32_MAX would turn negative, and 119 would then count as a save.
             fortitude(265, 100)(w, e);
             e.m_saveBonus = INT32_MAX;
         },
         true, 0x1},
        {"the largest penetration bonus goes through", 20, {1, 1, 1, 1},
         [&](CEffectWorld& w, CGameEffect& e) {
             hostile(15, 5)(w, e);
             // 1 + 5 + INT32_MAX wrapped to a negative number would lose to resistance 15 and flip
             // the result.
             e.m_penetrationBonus = INT32_MAX;
         },
         true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(c.nOpcode));
        ASSERT_NE(p, nullptr);
        // Calling an empty std::function throws, and one poison case has none.
        if (c.fnSetUp)
            c.fnSetUp(w, *p);
        BYTE aRolls[4];
        // CheckSave writes its marks through the pointers, so it gets a copy; the case's own rolls
        // stay as the reference for the comparison below.
        std::copy(c.aRolls, c.aRolls + 4, aRolls);
        EXPECT_EQ(p->CheckSave(w.pTarget, &aRolls[0], &aRolls[1], &aRolls[2], &aRolls[3]) == TRUE, c.bTakes);
        BYTE nMarked = 0;
        for (int i = 0; i < 4; ++i) {
            nMarked |= (aRolls[i] & 0x80) != 0 ? (BYTE)(1 << i) : 0;
            EXPECT_EQ(aRolls[i] & 0x7F, c.aRolls[i]);
        }
        EXPECT_EQ(nMarked, c.nMarked);
    }
}

// Both effects are handed the creature's own roll slots, so the second meets the mark the first
// left and adds no second line. The will roll of 2 misses 10 + 5, so both still take.
TEST(CGameEffect_Save, OneSpellsEffectsShareTheirRollAndLine)
{
    CEffectWorld w;
    w.SetRolls(1, 1, 2, 1);
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(20));
        p->m_saveType = 16;
        p->m_power = 5;
        EXPECT_TRUE(p->CheckSave(w.pTarget, &w.pTarget->m_saveRolls[0], &w.pTarget->m_saveRolls[1],
                                 &w.pTarget->m_saveRolls[2], &w.pTarget->m_saveRolls[3]));
    }
    EXPECT_EQ(CountLines(w.Lines(), "T14005"), 1); // the will save's line
    // A resisted spell says so once too.
    w.world.ClearMessages();
    // Sets unmarked rolls again, as the will roll still carries its mark from the loop above.
    w.SetRolls(1, 1, 1, 1);
    w.pTarget->m_derivedStats.m_aResistances[4] = 50;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(20));
        p->m_parentFlags = CGAMEEFFECT_PARENT_HOSTILE;
        p->m_flags = CGAMEEFFECT_FLAG_DISPELLABLE;
        EXPECT_FALSE(p->CheckSave(w.pTarget, &w.pTarget->m_saveRolls[0], &w.pTarget->m_saveRolls[1],
                                  &w.pTarget->m_saveRolls[2], &w.pTarget->m_saveRolls[3]));
    }
    EXPECT_EQ(CountLines(w.Lines(), "T19224"), 1);
}

// No case sets a save type or a resistance, so the source, the opcode and m_forced decide, not the
// four rolls of 10.
TEST(CGameEffect_Save, EndGameRefusesAllButOwnExperienceAndForcedDeaths)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        bool bOwn;
        bool bForced;
        bool bTakes;
    };
    const Case aCases[] = {
        {"another's effect", 20, false, false, false}, {"its own", 20, true, false, true},
        {"experience", 104, false, false, true},      {"a death", 13, false, false, false},
        {"a forced death", 13, false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.world.Game().m_bEndGameStarted = TRUE;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(c.nOpcode, 0, 0, 1, c.bOwn ? w.nTarget : w.nSource));
        // static_cast checks nothing at run time, so bForced may be set only for opcode 13, whose
        // effect is the death class.
        if (c.bForced)
            static_cast<CGameEffectDeath*>(p.get())->m_forced = TRUE;
        BYTE aRolls[4] = {10, 10, 10, 10};
        EXPECT_EQ(p->CheckSave(w.pTarget, &aRolls[0], &aRolls[1], &aRolls[2], &aRolls[3]) == TRUE, c.bTakes);
    }
}

TEST(CGameEffect_Save, StartLineFollowsTheTableAndTheOptions)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        // 0xF7 is 0xFF without bit 3, the bit that lets start lines through.
        int nOptions;
        BYTE bLoadingArea;
        std::vector<std::string> asLines;
    };
    const Case aCases[] = {
        {"row 20", 20, 0xFF, 0, {"T14001"}},
        {"row -1 shows nothing", 23, 0xFF, 0, {}},
        {"start lines off", 20, 0xF7, 0, {}},
        {"an area loads", 20, 0xFF, 1, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.world.Game().m_cOptions.m_nEffectTextLevel = c.nOptions;
        w.world.Game().m_bLoadingArea = c.bLoadingArea;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(c.nOpcode));
        p->DisplayFeedback(w.pTarget);
        EXPECT_EQ(w.Lines(), c.asLines);
    }
    CEffectWorld w;
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(17));
    p->DisplayHealFeedback(w.pTarget, 1);
    // An amount of 0 prints nothing: the three calls leave two lines, one for 1 and another for 7.
    p->DisplayHealFeedback(w.pTarget, 0);
    p->DisplayHealFeedback(w.pTarget, 7);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"T8667", "T8666"}));
}
