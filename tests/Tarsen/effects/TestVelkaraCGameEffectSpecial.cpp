// The one-job effects: an ignored opcode, the cures of confusion and fatigue, the line over the
// creature, the return variable, the waning acid and the one-use protections, laid on a
// creature of an effect world.
#include "Tarsen/effects/VelkaraCGameEffectSpecial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "fixtures/GameFileWriter.h"
#include "support/ConditionEffects.h"

namespace {

// The first effect of the opcode in the timed list, or null.
CGameEffect* Find(CGameSprite* pSprite, DWORD nOpcode)
{
    for (CGameEffect* p : pSprite->m_aEffects)
        if (p->m_opcode == nOpcode)
            return p;
    return nullptr;
}

} // namespace

TEST(VelkaraCGameEffectSpecial, IgnoredOpcodeLastsWhileTheEffectDoes)
{
    CEffectWorld w;
    ASSERT_NE(LayCondition(w.pTarget, {261, 0, 40, 0, 6}), nullptr);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_effectImmunities.count(40), 1u);
    EXPECT_EQ(w.CountTimed(261), 1) << "it stays";
    // A slow that arrives now meets the ignored opcode at the intake.
    w.pTarget->AddEffect(CEffectWorld::Make(40, 0, 0, 0), 1, FALSE, TRUE);
    EXPECT_EQ(w.CountTimed(40), 0);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState & 0x10000, 0u);
}

TEST(VelkaraCGameEffectSpecial, CuresTakeTheConditionAndItsIcon)
{
    struct Case {
        const char* pszName;
        std::vector<ConditionLay> aLays; // laid and run before the cure
        WORD nCure;
        std::vector<DWORD> aGone;
        std::vector<DWORD> aKept;
    };
    const Case aCases[] = {
        {"confusion and its icon go, another icon stays",
         {{128, 0, 0, 0, 60}, {142, 0, 3, 0, 60}, {142, 0, 6, 0, 60}}, 267, {128}, {142}},
        {"fatigue's icon goes", {{142, 0, 39, 0, 60}}, 292, {142}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_baseStats.SetU8(0x65, 9);
        for (const ConditionLay& lay : c.aLays)
            ASSERT_NE(LayCondition(w.pTarget, lay), nullptr);
        RunConditionPass(w.pTarget);
        LayCondition(w.pTarget, {c.nCure, 0, 0, 1});
        RunConditionPass(w.pTarget);
        w.world.Pump();
        RunConditionPass(w.pTarget);
        for (DWORD nOpcode : c.aGone)
            EXPECT_EQ(w.CountTimed(nOpcode), 0) << nOpcode;
        for (DWORD nOpcode : c.aKept)
            EXPECT_EQ(w.CountTimed(nOpcode), 1) << nOpcode;
        EXPECT_EQ(w.CountTimed(c.nCure), 0) << "done";
        EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState & 0x80000000, 0u);
        if (c.nCure == 292)
            EXPECT_EQ(w.pTarget->m_baseStats.U8(0x65), 0) << "rested";
    }
}

TEST(VelkaraCGameEffectSpecial, TheReturnVariableIsSetOrMade)
{
    for (bool bExists : {false, true}) {
        SCOPED_TRACE(bExists);
        CEffectWorld w;
        CGameVariableArray* pVariables = w.world.Game().GetVariables();
        if (bExists) {
            CVariable old;
            old.SetName("RETURN_TO_HOLLOWMERE");
            old.m_intValue = 1;
            pVariables->Add(&old);
        }
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(296, 7, 0));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        CVariable* pVariable = pVariables->Find("RETURN_TO_HOLLOWMERE");
        ASSERT_NE(pVariable, nullptr);
        EXPECT_EQ(pVariable->m_intValue, 7);
    }
}

// Each round the acid comes again two dice weaker and allows a reflex save; the dice come from
// data and are held to 0-255.
TEST(VelkaraCGameEffectSpecial, WaningAcidSchedulesAWeakerRound)
{
    struct Case {
        const char* pszName;
        LONG nDice;
        LONG nNextDice; // -1: no round after
    };
    const Case aCases[] = {{"five dice, then three", 5, 3}, {"one die is the last", 1, -1},
                           {"a count past 255 is 255", 300, 253}, {"below 0 is 0", -4, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.SetRolls(1, 1, 1, 1); // the next round allows a save at the intake: this one fails it
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(281, 0, 0, 1, w.nSource));
        ASSERT_NE(p, nullptr);
        p->m_diceCount = c.nDice;
        p->m_diceSides = 1;
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        const CGameEffect* pNext = Find(w.pTarget, 281);
        if (c.nNextDice < 0) {
            EXPECT_EQ(pNext, nullptr);
            continue;
        }
        ASSERT_NE(pNext, nullptr);
        EXPECT_EQ(pNext->m_diceCount, c.nNextDice);
        EXPECT_EQ(pNext->m_saveType, 8u);
        EXPECT_EQ(pNext->GetTimingMode(), CGAMEEFFECT_TIMING_DELAY_PERMANENT) << "not applied yet";
        EXPECT_EQ(pNext->m_duration, 7u);
    }
}

// The one-use protections: each gives its ability once and sets its state while it lives; the
// taking effect removes one use of every one of them.
TEST(VelkaraCGameEffectSpecial, ProtectionsAreGivenOnceAndTakenTogether)
{
    CEffectWorld w(
        {},
        [](COverrideApplication& resources) {
            std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
            EXPECT_TRUE(fixtures::ParseGameFiles("spell SPIN126 level 1 type 4 effect 142:1:0:0:62:0:0:0\n"
                                                 "spell SPIN132 level 1 type 4 effect 142:1:0:0:62:0:0:0\n",
                                                 aFiles, nullptr));
            for (const auto& file : aFiles)
                EXPECT_TRUE(resources.Add(file.first, file.second));
        },
        [](CRuleTableSet& rules) { rules.Row("LISTINNT", "1", {"SPIN126"}).Row("LISTINNT", "2", {"SPIN132"}); });
    struct Case {
        WORD nOpcode;
        const char* pszSpell;
        DWORD nState;
    };
    for (const Case& c : {Case{268, "SPIN126", 48}, Case{274, "SPIN132", 54}}) {
        SCOPED_TRACE(c.nOpcode);
        ASSERT_NE(LayCondition(w.pTarget, {c.nOpcode, 0, 0, 1}), nullptr);
        RunConditionPass(w.pTarget);
        RunConditionPass(w.pTarget);
        EXPECT_TRUE(w.pTarget->HasInnateSpell(CResRef(c.pszSpell), TRUE));
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(c.nState));
    }
    LayCondition(w.pTarget, {275, 0, 0, 1});
    RunConditionPass(w.pTarget);
    for (const char* psz : {"SPIN126", "SPIN132"})
        EXPECT_FALSE(w.pTarget->HasInnateSpell(CResRef(psz), TRUE)) << psz;
}
