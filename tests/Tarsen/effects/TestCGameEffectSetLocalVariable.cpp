// The local-variable effect: every field of the record lands in the variable it names, and the
// variable survives the round trip through the effect a saved creature carries.
#include "Tarsen/effects/CGameEffectSetLocalVariable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "support/EffectWorld.h"

// Lays opcode 187 on creatures of an effect world and reads the result back from their variable
// array by name. The first test fills the record by hand, the second lets MakeVariableEffect build
// it from a variable, and the third tries names at the two ends of the field's length. Effects
// given to AddEffect are not touched or deleted by the tests afterwards; what is checked is the
// variable and the count of effects left on the list.
TEST(CGameEffectSetLocalVariable, FieldsLandInOrderAndReplaceTheOldValue)
{
    CEffectWorld w;
    CGameVariableArray* pLocals = w.pTarget->GetLocalVariables();
    ASSERT_NE(pLocals, nullptr);
    CVariable old;
    old.SetName("KNOWS_HERO");
    old.m_intValue = 99;
    pLocals->Add(&old);
    CGameEffect* pEffect = CEffectWorld::Make(187, 5, 0, 1);
    memcpy(pEffect->m_variableName, "KNOWS_HERO", 10);
    // The high words are set on purpose: 0x10007 must arrive as 7 and 0x20008 as 8, so just the
    // low 16 bits count.
    pEffect->m_flags = 0x10007;
    pEffect->m_param3 = 0x20008;
    pEffect->m_param4 = -3;
    pEffect->m_resource = CResRef("FIRST");
    pEffect->m_resource2 = CResRef("SECOND");
    w.pTarget->AddEffect(pEffect, 1, FALSE, TRUE);
    const CVariable* pVariable = pLocals->Find("KNOWS_HERO");
    ASSERT_NE(pVariable, nullptr);
    EXPECT_EQ(pVariable->m_intValue, 5) << "param1 is the second 32-bit value";
    EXPECT_EQ(pVariable->m_dwExtraLong, 0u) << "param2 the first";
    EXPECT_EQ(pVariable->m_nFirstShort, 7);
    EXPECT_EQ(pVariable->m_nSecondShort, 8);
    EXPECT_EQ(pVariable->m_realValue, -3.0);
    EXPECT_EQ(std::string(pVariable->GetText()), "FIRSTSECOND");
    EXPECT_EQ(w.CountTimed(187), 0) << "acts once";
}

TEST(CGameEffectSetLocalVariable, RoundTripsThroughTheSavedEffect)
{
    CEffectWorld w;
    CVariable variable;
    variable.SetName("DOOR_COUNT");
    variable.m_intValue = -41;
    variable.m_dwExtraLong = 12;
    variable.m_nFirstShort = 3;
    variable.m_realValue = 2.0;
    variable.SetText("OPENEDTWICE");
    // The saved effect stays with the unique_ptr, so AddEffect gets a copy of its own.
    std::unique_ptr<CGameEffect> pSaved(CGameVariableArray::MakeVariableEffect(variable, POINT{1, 2}, w.nSource));
    ASSERT_NE(pSaved, nullptr);
    w.pSource->AddEffect(pSaved->Copy(), 1, FALSE, TRUE);
    const CVariable* pBack = w.pSource->GetLocalVariables()->Find("DOOR_COUNT");
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->m_intValue, -41);
    EXPECT_EQ(pBack->m_dwExtraLong, 12u);
    EXPECT_EQ(pBack->m_nFirstShort, 3);
    EXPECT_EQ(pBack->m_realValue, 2.0);
    EXPECT_EQ(std::string(pBack->GetText()), "OPENEDTWICE");
}

TEST(CGameEffectSetLocalVariable, NameWithoutTerminatorAndEmptyNameAreSafe)
{
    CEffectWorld w;
    CGameEffect* pFull = CEffectWorld::Make(187, 1, 0, 1);
    // Fills the field to its last byte, leaving no room for a zero. Reading must stop at the
    // field's end, and the lookup expects exactly 32 letters.
    memset(pFull->m_variableName, 'A', sizeof(pFull->m_variableName));
    w.pTarget->AddEffect(pFull, 1, FALSE, TRUE);
    EXPECT_NE(w.pTarget->GetLocalVariables()->Find(std::string(32, 'A').c_str()), nullptr);
    CGameEffect* pEmpty = CEffectWorld::Make(187, 1, 0, 1);
    w.pTarget->AddEffect(pEmpty, 1, FALSE, TRUE);
    EXPECT_EQ(w.CountTimed(187), 0);
}
