// Bitmaps: accepted forms, colour counts held to the palette, pixel order and doubling.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/res/CResBitmap.h"
#include "sarnic/app/CSarnic.h"
#include "support/ImageFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

// A 5 x 3 picture with index x + 4 y (so that a 4-bit picture has its own index everywhere).
fixtures::BmpLayout Indexed(int nBitCount, size_t nPaletteEntries, uint32_t nColorsUsed)
{
    fixtures::BmpLayout layout;
    layout.nBitCount = nBitCount;
    layout.grid = {5, 3, 1, {}};
    // The highest index is 4 + 4 * 2 = 12, which still fits into 4 bits.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            layout.grid.aPixels.push_back((uint8_t)(x + 4 * y));
    layout.aPalette = fixtures::RampPalette();
    // The stored palette and the colour count claimed in the header are set separately, so a test
    // can make them disagree.
    layout.aPalette.resize(nPaletteEntries);
    layout.nColorsUsed = nColorsUsed;
    return layout;
}

fixtures::BmpLayout Colour()
{
    fixtures::BmpLayout layout;
    layout.nBitCount = 24;
    const char* pszSource = "P3\n# 3 x 2, one colour a pixel\n3 2 255\n"
                            "255 0 0  0 255 0  0 0 255\n"
                            "10 20 30  40 50 60  70 80 90\n";
    // EXPECT is used because the function returns a value, and the ASSERT forms work only in
    // functions returning void.
    EXPECT_TRUE(fixtures::ParsePnm(pszSource, layout.grid));
    return layout;
}

class CResBitmapTest : public CImageFixture {
protected:
    // A demanded bitmap of the override folder; the key table is loaded once, after the
    // files were added.
    CResBitmap* Demanded(const char* pszName)
    {
        // Files must be in place before the first call, because later calls do not load again.
        if (!m_bLoaded) {
            Load();
            m_bLoaded = true;
        }
        CResBitmap* pBitmap = Get<CResBitmap>(pszName, SARNIC_RESTYPE_BMP);
        // The bitmap is handed over demanded, and the caller has to release it.
        EXPECT_NE(pBitmap->Demand(), nullptr);
        return pBitmap;
    }
    // Suited to a test with a single file. After an earlier call the new file would be added
    // without another load.
    CResBitmap* Demanded(const char* pszName, const fixtures::Bytes& data)
    {
        AddFile(std::string(pszName) + ".BMP", data);
        return Demanded(pszName);
    }

    bool m_bLoaded = false;
};

} // namespace

// The colour count is the smallest of what the header claims, what the file holds and what the bit
// depth allows, with a claim of 0 meaning no limit of its own. A claim of 200 with 16 entries
// present gives 16. Without a palette, and after the release, the count is -1.
TEST_F(CResBitmapTest, ColourCountsAreHeldToThePalette)
{
    struct Case { const char* pszName; int nBits; size_t nEntries; uint32_t nUsed; int nCount; };
    const Case aCases[] = {
        {"8 bits, 0 used", 8, 256, 0, 256},
        {"8 bits, 16 used", 8, 256, 16, 16},
        {"8 bits, claims 1000", 8, 256, 1000, 256},
        {"8 bits, claims more than present", 8, 16, 200, 16},
        {"4 bits, 0 used", 4, 16, 0, 16},
        {"4 bits, claims 256 with 16 present", 4, 16, 256, 16},
        {"24 bits", 24, 0, 0, -1},
    };
    // The number is part of the file name. It restarts at 0 before the second loop so that both
    // loops pair the same name with the same case.
    int n = 0;
    for (const Case& c : aCases) {
        fixtures::BmpLayout layout = c.nBits == 24 ? Colour() : Indexed(c.nBits, c.nEntries, c.nUsed);
        AddFile("COUNT" + std::to_string(n++) + ".BMP", fixtures::WriteBmp(layout));
    }
    n = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResBitmap* pBitmap = Demanded(("COUNT" + std::to_string(n++)).c_str());
        EXPECT_EQ(pBitmap->GetBitCount(), c.nBits);
        EXPECT_EQ(pBitmap->GetColorCount(), c.nCount);
        EXPECT_EQ(pBitmap->GetPalette() != nullptr, c.nBits != 24);
        pBitmap->Release();
        EXPECT_EQ(pBitmap->GetColorCount(), -1);
        EXPECT_EQ(pBitmap->GetBitCount(), -1);
    }
}

TEST_F(CResBitmapTest, PixelIndicesCountRowsFromTheTop)
{
    for (int nBits : {4, 8})
        AddFile("INDEX" + std::to_string(nBits) + ".BMP", fixtures::WriteBmp(Indexed(nBits, nBits == 4 ? 16 : 256, 0)));
    for (int nBits : {4, 8}) {
        SCOPED_TRACE(nBits);
        CResBitmap* pBitmap = Demanded(("INDEX" + std::to_string(nBits)).c_str());
        // Five pixels take 3 bytes at 4 bits and 5 bytes at 8 bits, and rows are padded to a
        // multiple of four.
        EXPECT_EQ(pBitmap->GetStride(), nBits == 4 ? 4u : 8u);
        // Rows are stored bottom-up: the first stored row is the picture's last.
        const BYTE* pRows = pBitmap->GetImageData(FALSE);
        ASSERT_NE(pRows, nullptr);
        // The last picture row begins with the indices 8 and 9. At 4 bits they share a byte, with
        // the left pixel in the upper half.
        EXPECT_EQ(pRows[0], nBits == 4 ? 0x89 : 8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(pBitmap->GetPixelIndex(x, y, FALSE), x + 4 * y) << x << "," << y;
        // Coordinates outside the picture give 0, which is also a real index, so the result alone
        // does not tell the two apart.
        EXPECT_EQ(pBitmap->GetPixelIndex(5, 0, FALSE), 0);
        EXPECT_EQ(pBitmap->GetPixelIndex(-1, 0, TRUE), 0);
        EXPECT_EQ(pBitmap->GetPixelIndex(0, 3, FALSE), 0);
        // Doubling halves the coordinates, except at 4 bits, which are never doubled.
        EXPECT_EQ(pBitmap->GetPixelIndex(9, 5, TRUE), nBits == 4 ? 0 : 4 + 8);
        DWORD dwValue = 0;
        ASSERT_TRUE(pBitmap->GetPixel(2, 1, dwValue, FALSE));
        // Pixel 2, 1 has index 2 + 4 = 6.
        EXPECT_EQ(dwValue, fixtures::RampPalette()[6]);
        int nWidth = 0, nHeight = 0;
        pBitmap->GetImageSize(nWidth, nHeight, TRUE);
        EXPECT_EQ(nWidth, nBits == 4 ? 5 : 10);
        EXPECT_EQ(nHeight, nBits == 4 ? 3 : 6);
        if (nBits == 4) {
            EXPECT_EQ(pBitmap->GetImageData(TRUE), pRows);
        }
        pBitmap->Release();
    }
}

// The palette has four entries. Pixel 3, 0 uses the last of them, while index 4 at the next pixel
// has no entry, so GetPixel fails instead of reading past the palette.
TEST_F(CResBitmapTest, IndexWithoutPaletteEntryGivesNoColour)
{
    CResBitmap* pBitmap = Demanded("SHORT", fixtures::WriteBmp(Indexed(8, 4, 0)));
    DWORD dwValue = 0x12345678;
    EXPECT_TRUE(pBitmap->GetPixel(3, 0, dwValue, FALSE));
    EXPECT_FALSE(pBitmap->GetPixel(4, 0, dwValue, FALSE));
    pBitmap->Release();
}

TEST_F(CResBitmapTest, ColourPixelsAndDoubledRows)
{
    CResBitmap* pBitmap = Demanded("COLOUR", fixtures::WriteBmp(Colour()));
    DWORD dwValue = 0;
    ASSERT_TRUE(pBitmap->GetPixel(0, 0, dwValue, FALSE));
    EXPECT_EQ(dwValue, 0xFF0000u); // red in the third byte: stored blue, green, red
    // Doubled 5, 3 halves to 2, 1, the last pixel of the source.
    ASSERT_TRUE(pBitmap->GetPixel(5, 3, dwValue, TRUE));
    EXPECT_EQ(dwValue, 0x46505Au); // red 70, green 80, blue 90
    // Without doubling the width is 3, so x = 3 is already outside.
    EXPECT_FALSE(pBitmap->GetPixel(3, 0, dwValue, FALSE));
    EXPECT_FALSE(pBitmap->GetPixel(0, -1, dwValue, FALSE));
    // Three pixels of 3 bytes are 9 bytes, padded to 12.
    EXPECT_EQ(pBitmap->GetStride(), 12u);

    // Doubled: rows of 6 pixels (18 bytes, padded to 20), each source row twice, file order.
    const BYTE* pSource = pBitmap->GetImageData(FALSE);
    const BYTE* pDoubled = pBitmap->GetImageData(TRUE);
    ASSERT_NE(pDoubled, nullptr);
    // Row 3, pixel 5 of the doubled image must equal stored row 1, pixel 2. The two padding bytes
    // of each doubled row must be zero.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            for (int b = 0; b < 3; ++b)
                ASSERT_EQ(pDoubled[y * 20 + x * 3 + b], pSource[(y / 2) * 12 + (x / 2) * 3 + b]) << x << "," << y;
        EXPECT_EQ(pDoubled[y * 20 + 18], 0);
        EXPECT_EQ(pDoubled[y * 20 + 19], 0);
    }
    BYTE* pMarked = (BYTE*)pDoubled;
    // The mark goes into a padding byte, so no pixel changes. An equal pointer alone would not
    // reveal an image built again in the same buffer, but the lost mark would.
    pMarked[18] = 0xAB; // a keyed bitmap is built once
    EXPECT_EQ(pBitmap->GetImageData(TRUE), pDoubled);
    EXPECT_EQ(pDoubled[18], 0xAB);
    pBitmap->Release();
}

// Each layout starts from an accepted picture and differs in one property, so a refusal can be
// traced to that property.
TEST_F(CResBitmapTest, UnacceptedBitmapsDemandAsMissing)
{
    struct Case { const char* pszName; fixtures::BmpLayout layout; };
    fixtures::BmpLayout packed = Indexed(8, 256, 0);
    packed.nCompression = 1;
    fixtures::BmpLayout sixteen = Colour();
    sixteen.nBitCount = 16;
    fixtures::BmpLayout topDown = Indexed(8, 256, 0);
    topDown.bTopDown = true;
    fixtures::BmpLayout cut = Colour();
    cut.nShortBy = 1;
    fixtures::BmpLayout headerOnly = Colour();
    // The pixels take 2 rows of 12 bytes, and a 24-bit picture has no palette here, so cutting 10
    // bytes more reaches into the header.
    headerOnly.nShortBy = 24 + 10;
    const Case aCases[] = {
        {"compressed", packed}, {"16 bits", sixteen}, {"top-down rows", topDown},
        {"last row one byte short", cut}, {"header cut", headerOnly},
    };
    int n = 0;
    for (const Case& c : aCases)
        AddFile("BAD" + std::to_string(n++) + ".BMP", fixtures::WriteBmp(c.layout));
    Load();
    n = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Get is used directly because the Demanded helper expects the demand to succeed.
        CResBitmap* pBitmap = Get<CResBitmap>(("BAD" + std::to_string(n++)).c_str(), SARNIC_RESTYPE_BMP);
        EXPECT_EQ(pBitmap->Demand(), nullptr);
        // The failed Demand leaves no demand behind, so nothing has to be released.
        EXPECT_EQ(pBitmap->GetDemands(), 0);
        EXPECT_EQ(pBitmap->GetImageData(FALSE), nullptr);
    }
}
