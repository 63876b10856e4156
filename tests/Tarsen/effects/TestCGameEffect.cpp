/*
 * Builds effects from item effect records and checks what happens to their data afterwards: the
 * mapping into the saved form and back, taking over a saved form, copying, comparing, and clearing
 * a record. Most cases go through BuiltEffect, which hands CreateFromItemEffect the same source
 * point, source id and target point, so the expected 10, 40 and 7 come from there. The record is
 * shared with the builder by pointer and can be changed by it. Effects and records that the
 * factory, Copy and ToItemEffect return are owned by the caller, hence the unique_ptr around each.
 */
#include "Tarsen/effects/CGameEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Tarsen/effects/CGameEffectDeath.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/effects/VelkaraCGameEffectSummon.h"
#include "fixtures/EffectRecordWriter.h"
#include "sarnic/core/CByteReader.h"

namespace {

// Goes through written bytes and ITEM_EFFECT::Read instead of filling the members, so a value such
// as nDiceCount has to land at its place in the record to be seen. The byte buffer ends with this
// function, and the record is returned by value.
ITEM_EFFECT EffectRecordOf(const fixtures::EffectFields& fields)
{
    const fixtures::Bytes bytes = fixtures::WriteItemEffectRecord(fields);
    ITEM_EFFECT record;
    record.Read(bytes.data());
    return record;
}

// Takes the record by non-const reference because building can write to it: a diceSize of -1 is 0
// in the caller's record afterwards.
std::unique_ptr<CGameEffect> BuiltEffect(ITEM_EFFECT& record)
{
    return std::unique_ptr<CGameEffect>(CGameEffect::CreateFromItemEffect(&record, POINT{10, 20}, 7, POINT{30, 40}));
}

} // namespace

TEST(CGameEffect, RecordMapsIntoTheSavedFormAndBack)
{
    // n28 and n32 are what the record holds in numDice and diceSize. The opcode decides whether
    // they become level bounds or dice in the effect, and the pair not used is expected to be 0.
    struct Case {
        const char* pszName;
        WORD nOpcode;
        BYTE nTiming, nResist;
        LONG n28, n32;
        DWORD nTiming32, nFlags;
        LONG nMax, nMin, nDice, nSides; // in the effect
        LONG nBack28, nBack32;          // in its record again
    };
    // In the first row timing 0x01 and resistance 0xFF become m_timing 0xFC01 and m_flags 3: the
    // low two resistance bits are the flags and the other six move up into the second timing byte.
    // Writing back joins 0xFC and 3 to 0xFF again. In the crossed row the first number, 5, is the
    // highest level and the second, 2, the lowest.
    const Case aCases[] = {
        {"high timing bits and both resistance bits", 0, 0x01, 0xFF, 0, 0, 0xFC01, 3, 0, 0, 0, 0, 0, 0},
        {"level placement, crossed", 0, 0, 0, 5, 2, 0, 0, 5, 2, 0, 0, 5, 2},
        {"dice placement", 17, 0, 0, 5, 2, 0, 0, 0, 0, 5, 2, 5, 2},
        {"minus one at 32 reads as 0", 0, 0, 0, 4, -1, 0, 0, 4, 0, 0, 0, 4, 0},
        {"dice built, levels read back", 247, 0, 0, 3, 6, 0, 0, 0, 0, 3, 6, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::EffectFields fields;
        fields.nOpcode = c.nOpcode;
        fields.nDiceCount = c.n28;
        fields.nDiceSides = c.n32;
        ITEM_EFFECT record = EffectRecordOf(fields);
        // Timing and resistance are set on the record after it is read, so these two rows of input
        // do not depend on the writer.
        record.durationType = c.nTiming;
        record.resistFlags = c.nResist;
        const std::unique_ptr<CGameEffect> pEffect = BuiltEffect(record);
        ASSERT_NE(pEffect, nullptr);
        EXPECT_EQ(pEffect->m_timing, c.nTiming32);
        EXPECT_EQ(pEffect->m_flags, c.nFlags);
        EXPECT_EQ(pEffect->m_maxLevel, c.nMax);
        EXPECT_EQ(pEffect->m_minLevel, c.nMin);
        EXPECT_EQ(pEffect->m_diceCount, c.nDice);
        EXPECT_EQ(pEffect->m_diceSides, c.nSides);
        EXPECT_EQ(record.diceSize, c.n32 == -1 ? 0 : c.n32) << "the caller's record changes too";
        EXPECT_EQ(pEffect->m_sourceX, 10);
        EXPECT_EQ(pEffect->m_targetY, 40);
        EXPECT_EQ(pEffect->m_sourceId, 7);
        EXPECT_EQ(pEffect->m_firstApplication, 1u);
        // ToItemEffect makes a new record that the caller must free. For opcode 247 the effect
        // holds dice 3 and 6, but the way back takes the level bounds, which are 0, so both
        // numbers come back as 0.
        std::unique_ptr<ITEM_EFFECT> pBack(pEffect->ToItemEffect());
        EXPECT_EQ(pBack->durationType, c.nTiming);
        EXPECT_EQ(pBack->resistFlags, c.nResist);
        EXPECT_EQ(pBack->numDice, c.nBack28);
        EXPECT_EQ(pBack->diceSize, c.nBack32);
    }
}

TEST(CGameEffect, SavedCopyLeavesTheReservedBytesAndMembersAlone)
{
    // The effect is built with a duration of 9 and source id 7. Both must outlast the copy, since
    // neither m_initialDuration nor m_sourceId is part of the saved form.
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 20);
    record.duration = 9;
    const std::unique_ptr<CGameEffect> pEffect = BuiltEffect(record);
    CGameEffectBase saved;
    saved.m_opcode = 20;
    saved.m_param1 = 55;
    saved.m_duration = 1234;
    saved.m_firstApplication = 0;
    saved.m_resource2 = "OTHER";
    // A pattern other than zero makes it visible if the reserved bytes are copied along with the
    // named fields.
    memset(saved.m_reserved, 0xEE, sizeof(saved.m_reserved));
    pEffect->CopyFromBase(saved);
    EXPECT_EQ(pEffect->m_param1, 55);
    EXPECT_EQ(pEffect->m_firstApplication, 0u);
    EXPECT_TRUE(pEffect->m_resource2 == "OTHER");
    EXPECT_EQ(pEffect->m_sourceId, 7) << "members after the saved form stay";
    EXPECT_EQ(pEffect->m_initialDuration, 9u);
    for (BYTE b : pEffect->m_reserved)
        EXPECT_EQ(b, 0);
}

TEST(CGameEffect, CopyKeepsTheSavedFormAndFamilyMembersNotTheFlags)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 97);
    record.duration = 6;
    std::unique_ptr<CGameEffect> pSource = BuiltEffect(record);
    // These four flags belong to the running effect and must start as FALSE in a copy, so each is
    // raised on the source first.
    pSource->m_done = TRUE;
    pSource->m_matchOpcode = TRUE;
    pSource->m_matchOpcodeParam2 = TRUE;
    pSource->m_statsChanged = TRUE;
    // Differs from the 6 the effect was built with, so the copy's m_initialDuration shows which of
    // the two it was taken from.
    pSource->m_duration = 1090;
    pSource->m_param4 = 3;
    std::unique_ptr<CGameEffect> pCopy(pSource->Copy());
    EXPECT_NE(dynamic_cast<CGameEffectPlain*>(pCopy.get()), nullptr);
    EXPECT_FALSE(pCopy->m_done);
    EXPECT_FALSE(pCopy->m_matchOpcode);
    EXPECT_FALSE(pCopy->m_matchOpcodeParam2);
    EXPECT_FALSE(pCopy->m_statsChanged);
    EXPECT_EQ(pCopy->m_param4, 3);
    EXPECT_EQ(pCopy->m_sourceId, 7);
    EXPECT_EQ(pCopy->m_initialDuration, 1090u) << "the source's current duration";
    EXPECT_TRUE(pCopy->IsEqual(*pSource, TRUE));

    CGameEffect::ClearItemEffect(&record, 13);
    std::unique_ptr<CGameEffect> pDeath = BuiltEffect(record);
    // The cast is unchecked and relies on opcode 13 building a CGameEffectDeath. A derived member
    // has to be carried over by the class's own Copy, which the forced flag shows.
    static_cast<CGameEffectDeath&>(*pDeath).m_forced = TRUE;
    std::unique_ptr<CGameEffect> pDeathCopy(pDeath->Copy());
    ASSERT_NE(dynamic_cast<CGameEffectDeath*>(pDeathCopy.get()), nullptr);
    EXPECT_TRUE(static_cast<CGameEffectDeath&>(*pDeathCopy).m_forced);

    CGameEffect::ClearItemEffect(&record, 410);
    record.numDice = 2;
    record.diceSize = 4;
    std::unique_ptr<CGameEffect> pSummon = BuiltEffect(record);
    static_cast<VelkaraCGameEffectSummon&>(*pSummon).m_nAllegianceMode = 1;
    std::unique_ptr<CGameEffect> pSummonCopy(pSummon->Copy());
    ASSERT_NE(dynamic_cast<VelkaraCGameEffectSummon*>(pSummonCopy.get()), nullptr);
    // The mode was 1 on the source and is 0 in the copy, unlike the death effect's flag above,
    // while the dice below do carry over.
    EXPECT_EQ(static_cast<VelkaraCGameEffectSummon&>(*pSummonCopy).m_nAllegianceMode, 0);
    EXPECT_EQ(pSummonCopy->m_diceCount, 2);
    EXPECT_EQ(pSummonCopy->m_diceSides, 4);

    // Built with dice, read back as levels: the saved form still carries the dice.
    CGameEffect::ClearItemEffect(&record, 247);
    record.numDice = 3;
    record.diceSize = 6;
    std::unique_ptr<CGameEffect> pAura = BuiltEffect(record);
    std::unique_ptr<CGameEffect> pAuraCopy(pAura->Copy());
    EXPECT_EQ(pAuraCopy->m_diceCount, 3);
    EXPECT_EQ(pAuraCopy->m_diceSides, 6);
}

TEST(CGameEffect, EqualitiesCompareTheirOwnFields)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 20);
    std::unique_ptr<CGameEffect> pA = BuiltEffect(record);
    // Each case changes one field of a copy and states which of the three comparisons still hold.
    // Compare looks at the source id and point but not at the parent resource. IsEqual does the
    // reverse, and with TRUE it looks at the source as well.
    struct Case {
        const char* pszName;
        void (*change)(CGameEffect&);
        bool bCompare, bIsEqual, bIsEqualWithSource;
    };
    const Case aCases[] = {
        {"resource only", [](CGameEffect& e) { e.m_resource = "OTHER"; }, true, true, true},
        {"source id only", [](CGameEffect& e) { e.m_sourceId = 99; }, false, true, false},
        {"source point only", [](CGameEffect& e) { e.m_sourceX = 99; }, false, true, false},
        {"parent resource only", [](CGameEffect& e) { e.m_parentResource = "SPWI101"; }, true, false, false},
        {"param2", [](CGameEffect& e) { e.m_param2 = 1; }, false, false, false},
        {"dice only", [](CGameEffect& e) { e.m_diceCount = 4; }, true, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A fresh copy for each case keeps the changes from adding up. An untouched copy would be
        // equal in all three ways, so a false result comes from the one change.
        std::unique_ptr<CGameEffect> pB(pA->Copy());
        c.change(*pB);
        EXPECT_EQ(pA->Compare(*pB) != FALSE, c.bCompare);
        EXPECT_EQ(pA->IsEqual(*pB, FALSE) != FALSE, c.bIsEqual);
        EXPECT_EQ(pA->IsEqual(*pB, TRUE) != FALSE, c.bIsEqualWithSource);
    }
}

TEST(CGameEffect, ClearedRecordKeepsOnlyItsName)
{
    ITEM_EFFECT record;
    record.effectAmount = 9;
    record.duration = 8;
    record.special = 3;
    // Fills all eight bytes of the name, the last two with zeros, because the field has a fixed
    // width and needs no terminator.
    memcpy(record.res, "KEEPME\0\0", 8);
    // The same pointer is handed back, so the call can be used inside an expression.
    EXPECT_EQ(CGameEffect::ClearItemEffect(&record, 187), &record);
    EXPECT_EQ(record.effectID, 187);
    EXPECT_EQ(record.effectAmount, 0);
    EXPECT_EQ(record.duration, 0u);
    EXPECT_EQ(record.special, 0);
    // A cleared record is not all zeros: the probability range spans 0 to 100.
    EXPECT_EQ(record.probabilityUpper, 100);
    EXPECT_EQ(record.probabilityLower, 0);
    EXPECT_EQ(0, memcmp(record.res, "KEEPME", 6));
}
