// The video object's double-size buffer: kept while large enough, replaced when not.
#include <gtest/gtest.h>

#include "CVideo.h"

// Follows one buffer through allocation, reuse, key checks, replacement and release. The steps
// build on each other: the key set after the first allocation is the one the whole table is
// compared with.
TEST(CVideo, DoubleSizeBufferKeepsItsContentsWhileLargeEnough)
{
    CVideo video;
    EXPECT_EQ(video.m_nDoubleSizeResType, 0xFFFF);
    BYTE* pFirst = video.GetDoubleSizeBuffer(100);
    ASSERT_NE(pFirst, nullptr);
    pFirst[99] = 0xAB;
    video.SetDoubleSizeKey(CResRef("CELLS"), 1000, 7);
    // 40 bytes fit in the 100 held, so the same pointer returns and the recorded size stays 100.
    EXPECT_EQ(video.GetDoubleSizeBuffer(40), pFirst);
    EXPECT_EQ(pFirst[99], 0xAB);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 100u);
    struct Case { const char* pszName; const char* pszRes; WORD nType; DWORD nKey; DWORD nSize; bool bHolds; };
    const Case aCases[] = {
        {"same key", "CELLS", 1000, 7, 100, true},
        {"other number", "CELLS", 1000, 8, 100, false},
        {"other type", "CELLS", 1004, 7, 100, false},
        {"other name", "OTHER", 1000, 7, 100, false},
        {"more than the buffer holds", "CELLS", 1000, 7, 101, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each refused row differs from the first in one value, so every part of the check is
        // tried alone.
        EXPECT_EQ(video.IsDoubleSizeKey(CResRef(c.pszRes), c.nType, c.nKey, c.nSize) == TRUE, c.bHolds);
    }
    BYTE* pLarger = video.GetDoubleSizeBuffer(200);
    ASSERT_NE(pLarger, nullptr);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 200u);
    video.FreeDoubleSizeBuffer();
    EXPECT_EQ(video.m_doubleSizeData, nullptr);
    EXPECT_EQ(video.m_nDoubleSizeDataSize, 0u);
    EXPECT_EQ(video.m_nDoubleSizeResType, 0xFFFF);
    // A size of 0 cannot be too large, so the refusal must come from the cleared key.
    EXPECT_FALSE(video.IsDoubleSizeKey(CResRef("CELLS"), 1000, 7, 0));
}
