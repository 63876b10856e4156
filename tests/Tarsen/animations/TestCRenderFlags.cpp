// The render record: blended from the start without the blend bit, and only an argument of 1
// turns a flag and its bit on.
#include <gtest/gtest.h>

#include "Tarsen/animations/CRenderFlags.h"

TEST(CRenderFlags, FreshRecordIsBlendedWithoutTheBlendBit)
{
    // Flag and bit disagree at first: itsBlendFlag is 1 while 0x200 is missing from itsBlitFlags.
    // Code that needs the bit cannot rely on the flag of a fresh record.
    const CRenderFlags flags;
    EXPECT_EQ(flags.itsTintFlag, 0);
    EXPECT_EQ(flags.itsBlendFlag, 1);
    EXPECT_EQ(flags.itsTransparencyFlag, 0);
    EXPECT_EQ(flags.itsTransparency, 0u);
    EXPECT_EQ(flags.itsBlitFlags, 0x20000u);
}

TEST(CRenderFlags, OnlyOneTurnsAFlagOn)
{
    enum Setter { TINT, BLEND, TRANSPARENCY };
    const struct {
        Setter setter;
        DWORD dwBit;
    } aCases[] = {{TINT, 0x10000}, {BLEND, 0x200}, {TRANSPARENCY, 0x2}};
    for (const auto& c : aCases) {
        // 2 and 255 are the telling arguments: a setter that tested for non-zero would turn the
        // flag on for them.
        for (BYTE nArgument : {0, 1, 2, 255}) {
            SCOPED_TRACE(testing::Message() << "setter " << c.setter << " argument " << (int)nArgument);
            CRenderFlags flags;
            // The lambda works on the record of the current round, so no state is carried from one
            // argument to the next.
            auto set = [&flags, &c](BYTE nOn) {
                if (c.setter == TINT)
                    flags.SetTint(nOn);
                else if (c.setter == BLEND)
                    flags.SetBlend(nOn);
                else
                    flags.SetTransparency(nOn, 77);
            };
            set(1); // from on, so that clearing shows
            set(nArgument);
            const BYTE nFlag = c.setter == TINT    ? flags.itsTintFlag
                               : c.setter == BLEND ? flags.itsBlendFlag
                                                   : flags.itsTransparencyFlag;
            const BYTE nExpected = nArgument == 1 ? 1 : 0;
            EXPECT_EQ(nFlag, nExpected);
            EXPECT_EQ((flags.itsBlitFlags & c.dwBit) != 0, nExpected == 1);
            // Bit 0x20000 is set from construction and must survive every setter, on or off.
            EXPECT_EQ(flags.itsBlitFlags & 0x20000u, 0x20000u);
            // 77 is passed in both calls, so a 0 afterwards shows that switching off drops the
            // value.
            if (c.setter == TRANSPARENCY)
                EXPECT_EQ(flags.itsTransparency, nExpected == 1 ? 77u : 0u);
        }
    }
}

TEST(CRenderFlags, TransparencyOffClearsTheValue)
{
    CRenderFlags flags;
    // The record starts with transparency off, so this checks that the passed 128 is not stored
    // either.
    flags.SetTransparency(0, 128);
    EXPECT_EQ(flags.itsTransparency, 0u);
    EXPECT_EQ(flags.itsTransparencyFlag, 0);
    EXPECT_EQ(flags.itsBlitFlags & 0x2u, 0u);
}
