// The 84-byte record of the game and area files, field by field, and what copying keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tarsen/game/CVariable.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

// A record with every field set; the name fills its whole field, without a terminator.
const BYTE s_aGolden[CVARIABLE_BYTES] = {
    // 0x00 name, 32 characters
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5',
    0x34, 0x12,             // 0x20 first short 0x1234
    0xCD, 0xAB,             // 0x22 second short 0xABCD
    0x78, 0x56, 0x34, 0x12, // 0x24 extra long 0x12345678
    0xFE, 0xFF, 0xFF, 0xFF, // 0x28 value -2
    0, 0, 0, 0, 0, 0, 0x04, 0x40, // 0x2C real value 2.5
    // 0x34 text "hi", zero-padded
    'h', 'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

} // namespace

TEST(CVariable, WritesAndReadsTheRecordFieldByField)
{
    CVariable variable;
    variable.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    variable.m_nFirstShort = 0x1234;
    variable.m_nSecondShort = 0xABCD;
    variable.m_dwExtraLong = 0x12345678;
    variable.m_intValue = -2;
    variable.m_realValue = 2.5;
    variable.SetText("hi");
    BYTE aOut[CVARIABLE_BYTES];
    CByteWriter writer(aOut, sizeof(aOut));
    variable.Write(writer);
    ASSERT_FALSE(writer.Failed());
    EXPECT_EQ(memcmp(aOut, s_aGolden, sizeof(aOut)), 0);

    CVariable back;
    CByteReader reader(s_aGolden, sizeof(s_aGolden));
    back.Read(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_STREQ(back.GetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(back.GetNameLength(), 32);
    EXPECT_EQ(back.m_nFirstShort, 0x1234);
    EXPECT_EQ(back.m_nSecondShort, 0xABCD);
    EXPECT_EQ(back.m_dwExtraLong, 0x12345678u);
    EXPECT_EQ(back.m_intValue, -2);
    EXPECT_EQ(back.m_realValue, 2.5);
    EXPECT_STREQ(back.GetText(), "hi");

    // A short record fails the reader instead of reading past it.
    CByteReader shortReader(s_aGolden, CVARIABLE_BYTES - 1);
    CVariable cut;
    cut.Read(shortReader);
    EXPECT_TRUE(shortReader.Failed());
}

TEST(CVariable, DropsBytesAfterTheFirstZeroOfAField)
{
    BYTE aRecord[CVARIABLE_BYTES] = {};
    memcpy(aRecord, "AB\0junk", 7);
    memcpy(aRecord + 0x34, "x\0tail", 6);
    CByteReader reader(aRecord, sizeof(aRecord));
    CVariable variable;
    variable.Read(reader);
    const char aWant[CVARIABLE_NAME_LENGTH] = {'A', 'B'};
    EXPECT_EQ(memcmp(variable.m_name, aWant, sizeof(aWant)), 0);
    EXPECT_STREQ(variable.GetText(), "x");
    // Copies keep at most 32 characters of a longer name and pad the rest.
    CVariable named;
    named.SetName(CString('N', 40));
    CVariable copy(named);
    EXPECT_EQ(copy.GetNameLength(), 32);
}

TEST(CVariable, ReadKeepsAFieldUpToItsFirstZeroWhereverItLies)
{
    // Each word of the field, its edges and a field without a zero.
    for (int nZeroAt : {0, 1, 7, 8, 9, 15, 16, 23, 24, 31, 32}) {
        SCOPED_TRACE(nZeroAt);
        BYTE aRecord[CVARIABLE_BYTES];
        memset(aRecord, 'Q', sizeof(aRecord));
        if (nZeroAt < CVARIABLE_NAME_LENGTH) {
            aRecord[nZeroAt] = 0;
            aRecord[0x34 + nZeroAt] = 0;
        }
        CByteReader reader(aRecord, sizeof(aRecord));
        CVariable variable;
        variable.Read(reader);
        char aWant[CVARIABLE_NAME_LENGTH] = {};
        memset(aWant, 'Q', (size_t)nZeroAt);
        EXPECT_EQ(memcmp(variable.m_name, aWant, sizeof(aWant)), 0);
        EXPECT_EQ(memcmp(variable.m_text, aWant, sizeof(aWant)), 0);
        const CVariable copy(variable);
        EXPECT_EQ(memcmp(copy.m_name, aWant, sizeof(aWant)), 0);
    }
}
