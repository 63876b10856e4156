// Tiles: one palette and 64 x 64 indices, read out of a loose tile set past its header.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/res/CResTile.h"
#include "sarnic/app/CSarnic.h"
#include "support/ImageFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

std::vector<BYTE> Checker(BYTE nA, BYTE nB)
{
    std::vector<BYTE> aPixels;
    // Squares of 8 x 8 pixels with nB at the top left: x = 0, y = 0 gives nB, x = 8, y = 0 gives
    // nA, and x = 8, y = 8 gives nB again.
    for (int y = 0; y < CRESTILE_SIDE; ++y)
        for (int x = 0; x < CRESTILE_SIDE; ++x)
            aPixels.push_back(((x / 8 + y / 8) & 1) ? nA : nB);
    return aPixels;
}

class CResTileTest : public CImageFixture {};

} // namespace

TEST_F(CResTileTest, FirstTileOfALooseSetPastItsHeader)
{
    // The two tiles share no pixel value, so reading the second one, or starting at the wrong
    // offset, cannot pass for the first.
    AddFile("FLOOR.TIS", fixtures::WriteTileSet({fixtures::WriteTile(fixtures::RampPalette(), Checker(3, 4)),
                                                 fixtures::WriteTile(fixtures::RampPalette(), Checker(5, 6))}));
    Load();
    CResTile* pTile = Get<CResTile>("FLOOR", SARNIC_RESTYPE_TIS);
    EXPECT_EQ(pTile->GetFixedSize(), CRESTILE_BYTES);
    EXPECT_EQ(pTile->GetType(), SARNIC_RESTYPE_TIS);
    EXPECT_EQ(pTile->GetResRef(), CResRef("FLOOR"));
    // Pixels exist only between Demand and Release: null here, null again after the release.
    EXPECT_EQ(pTile->GetPixels(), nullptr);
    ASSERT_NE(pTile->Demand(), nullptr);
    ASSERT_NE(pTile->GetPixels(), nullptr);
    // One byte per pixel, 64 * 64 = 4096.
    EXPECT_EQ(std::vector<BYTE>(pTile->GetPixels(), pTile->GetPixels() + 4096), Checker(3, 4));
    EXPECT_EQ(pTile->GetPalette()[4 * 255 + 2], 255);
    EXPECT_EQ(pTile->GetTileSize(), 64);
    pTile->Release();
    EXPECT_EQ(pTile->GetPixels(), nullptr);
    // A name set on the tile itself takes the place of the one from its key entry.
    pTile->m_resRef = "FLOORA";
    EXPECT_EQ(pTile->GetResRef(), CResRef("FLOORA"));
}

TEST_F(CResTileTest, PartialTileDemandsAsMissing)
{
    fixtures::Bytes cut = fixtures::WriteTileSet({fixtures::WriteTile(fixtures::RampPalette(), Checker(3, 4))});
    // One byte short of a whole tile is enough to make it fail; no part of it is given out.
    cut.resize(cut.size() - 1);
    AddFile("CUT.TIS", cut);
    // A set without tiles, so there is no first tile to read.
    AddFile("EMPTY.TIS", fixtures::WriteTileSet({}));
    Load();
    for (const char* pszName : {"CUT", "EMPTY"}) {
        SCOPED_TRACE(pszName);
        CResTile* pTile = Get<CResTile>(pszName, SARNIC_RESTYPE_TIS);
        EXPECT_EQ(pTile->Demand(), nullptr);
        EXPECT_EQ(pTile->GetDemands(), 0);
        EXPECT_EQ(pTile->GetPixels(), nullptr);
    }
}
