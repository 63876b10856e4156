// Mosaics: blocks cut at the picture's edges, their palettes and doubled blocks.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/res/CResMosaic.h"
#include "sarnic/app/CSarnic.h"
#include "support/ImageFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

// 100 x 70 pixels, each the low byte of x + 3 y.
fixtures::MosLayout Picture()
{
    fixtures::MosLayout layout;
    // An edge of 64 cuts the 100 x 70 picture into two columns of 64 and 36 pixels and two rows of
    // 64 and 6, four blocks in all.
    layout.nEdge = 64;
    layout.grid.nWidth = 100;
    layout.grid.nHeight = 70;
    // Row by row, left to right. The sum wraps at 256: the last pixel is 99 + 207 = 306, stored as
    // 50.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            layout.grid.aPixels.push_back((uint8_t)(x + 3 * y));
    layout.aPalette = fixtures::RampPalette();
    return layout;
}

class CResMosaicTest : public CImageFixture {};

} // namespace

TEST_F(CResMosaicTest, BlocksAreCutAtThePictureEdges)
{
    AddFile("PICTURE.MOS", fixtures::WriteMos(Picture()));
    Load();
    CResMosaic* pMos = Get<CResMosaic>("PICTURE", SARNIC_RESTYPE_MOS);
    ASSERT_NE(pMos->Demand(), nullptr);
    EXPECT_EQ(pMos->GetWidth(FALSE), 100);
    // TRUE asks for doubled measures: 70 rows become 140, and the block edge of 64 becomes 128.
    EXPECT_EQ(pMos->GetHeight(TRUE), 140);
    EXPECT_EQ(pMos->GetBlockSize(TRUE), 128);
    struct Case { const char* pszName; int nBlock, nLeft, nTop, nWidth, nHeight; };
    const Case aCases[] = {
        {"top left", 0, 0, 0, 64, 64},
        {"end of the first row", 1, 64, 0, 36, 64},
        {"bottom left", 2, 0, 64, 64, 6},
        {"bottom right", 3, 64, 64, 36, 6},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pMos->GetBlockWidth(c.nBlock), c.nWidth);
        EXPECT_EQ(pMos->GetBlockHeight(c.nBlock), c.nHeight);
        const BYTE* pPalette = pMos->GetTilePalette(c.nBlock);
        ASSERT_NE(pPalette, nullptr);
        // A palette entry takes 4 bytes with red at offset 2, and the ramp gives entry 200 the
        // value 200.
        EXPECT_EQ(pPalette[4 * 200 + 2], 200); // red of entry 200
        const BYTE* pPixels = pMos->GetTileData(c.nBlock, FALSE);
        ASSERT_NE(pPixels, nullptr);
        const BYTE* pDoubled = pMos->GetTileData(c.nBlock, TRUE);
        ASSERT_NE(pDoubled, nullptr);
        for (int y = 0; y < c.nHeight; ++y) {
            for (int x = 0; x < c.nWidth; ++x) {
                // Worked out from the place in the whole picture, so a block read from the wrong
                // offset fails. Block 3 starts at 64 + 3 * 64 = 256, which wraps to 0.
                BYTE nWant = (BYTE)(c.nLeft + x + 3 * (c.nTop + y));
                // Rows follow each other at the block's own width: in block 1 the second row
                // starts at index 36, not 64.
                ASSERT_EQ(pPixels[y * c.nWidth + x], nWant) << x << "," << y;
                // Each pixel becomes a 2 x 2 square: d / 2 picks the row and d % 2 the column. In
                // block 1, x = 1, y = 0, d = 3 gives index 1 * 72 + 2 + 1 = 75.
                for (int d = 0; d < 4; ++d)
                    ASSERT_EQ(pDoubled[(2 * y + d / 2) * 2 * c.nWidth + 2 * x + d % 2], nWant) << x << "," << y;
            }
        }
    }
    // Valid blocks are 0 to 3; a number on either side gives null.
    EXPECT_EQ(pMos->GetTileData(4, FALSE), nullptr);
    EXPECT_EQ(pMos->GetTileData(-1, TRUE), nullptr);
    EXPECT_EQ(pMos->GetTilePalette(4), nullptr);
    pMos->Release();
    // Block 0 was readable above; once the only demand is released, it gives null too.
    EXPECT_EQ(pMos->GetTileData(0, FALSE), nullptr);
}

TEST_F(CResMosaicTest, DoubledBlockIsBuiltOnce)
{
    AddFile("PICTURE.MOS", fixtures::CompressImage(fixtures::WriteMos(Picture())));
    Load();
    CResMosaic* pMos = Get<CResMosaic>("PICTURE", SARNIC_RESTYPE_MOS);
    ASSERT_NE(pMos->Demand(), nullptr);
    BYTE* pFirst = (BYTE*)pMos->GetTileData(1, TRUE);
    ASSERT_NE(pFirst, nullptr);
    // A marker in the built block. The true first pixel of block 1 is 64, so a rebuild would wipe
    // the marker out.
    pFirst[0] = 0xAB;
    EXPECT_EQ(pMos->GetTileData(1, TRUE), pFirst);
    EXPECT_EQ(pFirst[0], 0xAB);
    // The first pixel of block 0 is 0, so the marker would show here if the buffer were handed on
    // without being refilled.
    EXPECT_EQ(pMos->GetTileData(0, TRUE)[0], 0); // another block is built anew
    pMos->Release();
}

TEST_F(CResMosaicTest, DamagedMosaicsDemandAsMissing)
{
    fixtures::MosLayout past = Picture();
    past.fault = fixtures::MosFault::BlockPastEnd;
    fixtures::MosLayout columns = Picture();
    columns.fault = fixtures::MosFault::TooManyColumns;
    fixtures::Bytes cut = fixtures::WriteMos(Picture());
    // Leaves 4120 bytes, too few for the picture's 7000 one-byte pixels.
    cut.resize(24 + 4 * 1024);
    AddFile("PAST.MOS", fixtures::WriteMos(past));
    AddFile("COLUMNS.MOS", fixtures::WriteMos(columns));
    AddFile("CUT.MOS", cut);
    Load();
    for (const char* pszName : {"PAST", "COLUMNS", "CUT"}) {
        SCOPED_TRACE(pszName);
        CResMosaic* pMos = Get<CResMosaic>(pszName, SARNIC_RESTYPE_MOS);
        EXPECT_EQ(pMos->Demand(), nullptr);
        // A failed Demand is not counted, so no Release may follow it.
        EXPECT_EQ(pMos->GetDemands(), 0);
        EXPECT_EQ(pMos->GetTileData(0, FALSE), nullptr);
    }
}
