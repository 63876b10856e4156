/*
 * Checks the saved form of an effect at the level of its bytes: a written record is read into a
 * CGameEffectBase, its fields are compared, and writing it again must give the same bytes. A
 * default object is checked as well, both in its members and in the length and signature it
 * writes. CGAMEEFFECTBASE_BYTES ties reader, writer and fixture to one size.
 */
#include "Tarsen/effects/CGameEffectBase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/EffectRecordWriter.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

TEST(CGameEffectBase, SavedFormReadsAndWritesEveryFieldInPlace)
{
    // Values differ from the defaults where a default is checked below, except where zero is the
    // point, so a field that is skipped on reading shows up.
    fixtures::EffectFields fields;
    fields.nOpcode = 233;
    fields.nTargetType = 2;
    fields.nParam1 = -7;
    fields.nParam2 = 0xABCD;
    fields.nTiming = 4096;
    fields.nDuration = 1090;
    fields.nProbability1 = 80;
    fields.nProbability2 = 5;
    fields.sResource = "SPWI105";
    fields.nDiceCount = 3;
    fields.nDiceSides = 6;
    fields.nMinLevel = 2;
    fields.nMaxLevel = 9;
    fields.nFlags = 3;
    fields.aParams3to6[3] = 66;
    fields.sResource3 = "RES3";
    fields.nSourceX = 120;
    fields.nTargetY = 133;
    fields.sParentResource = "SPPR101";
    fields.nParentFlags = 0x400;
    fields.nItemSlot = 42;
    fields.sVariableName = "A_LONG_VARIABLE_NAME";
    fields.nCasterLevel = 0x030A;
    fields.nFirstApplication = 0;
    const fixtures::Bytes record = fixtures::WriteEffectBaseRecord(fields);
    ASSERT_EQ(record.size(), (size_t)CGAMEEFFECTBASE_BYTES);

    CGameEffectBase base;
    CByteReader reader(record.data(), record.size());
    // The fields are checked one by one as well as by the round trip, because two fields swapped
    // in both Read and Write would still give identical bytes.
    ASSERT_TRUE(base.Read(reader));
    EXPECT_TRUE(base.HasSignature());
    EXPECT_EQ(base.m_opcode, 233u);
    EXPECT_EQ(base.m_param1, -7);
    EXPECT_EQ(base.m_duration, 1090u);
    EXPECT_EQ(base.m_probability2, 5u);
    EXPECT_TRUE(base.m_resource == "SPWI105");
    EXPECT_EQ(base.m_diceSides, 6);
    EXPECT_EQ(base.m_maxLevel, 9);
    EXPECT_EQ(base.m_param6, 66);
    EXPECT_TRUE(base.m_resource3 == "RES3");
    EXPECT_EQ(base.m_targetY, 133);
    EXPECT_EQ(base.m_itemSlot, 42);
    EXPECT_STREQ(base.m_variableName, "A_LONG_VARIABLE_NAME");
    EXPECT_EQ(base.m_casterLevel, 0x030Au);
    EXPECT_EQ(base.m_firstApplication, 0u);

    BYTE aWritten[CGAMEEFFECTBASE_BYTES];
    CByteWriter writer(aWritten, sizeof(aWritten));
    base.Write(writer);
    ASSERT_FALSE(writer.Failed());
    // Covers the fields without a check of their own, such as the timing, the flags and the parent
    // resource.
    EXPECT_EQ(0, memcmp(aWritten, record.data(), sizeof(aWritten)));

    // Only the length passed to the reader is shortened; the bytes are the same ones that were
    // read successfully above.
    CByteReader shortReader(record.data(), record.size() - 1);
    CGameEffectBase cut;
    EXPECT_FALSE(cut.Read(shortReader)) << "one byte short is no record";
}

TEST(CGameEffectBase, DefaultsAreTheNewEffects)
{
    // A new effect has no place and no item slot, both given as -1, and counts as not yet applied.
    CGameEffectBase base;
    EXPECT_TRUE(base.HasSignature());
    EXPECT_EQ(base.m_probability1, 100u);
    EXPECT_EQ(base.m_sourceX, -1);
    EXPECT_EQ(base.m_targetY, -1);
    EXPECT_EQ(base.m_itemSlot, -1);
    EXPECT_EQ(base.m_firstApplication, 1u);
    for (BYTE b : base.m_reserved)
        EXPECT_EQ(b, 0);
    BYTE aWritten[CGAMEEFFECTBASE_BYTES];
    CByteWriter writer(aWritten, sizeof(aWritten));
    base.Write(writer);
    // The position proves that the full size was written, so the comparison of the first eight
    // bytes looks at real output.
    EXPECT_EQ(writer.GetPosition(), (uint64_t)CGAMEEFFECTBASE_BYTES);
    EXPECT_EQ(0, memcmp(aWritten, "EFF V2.0", 8));
}
