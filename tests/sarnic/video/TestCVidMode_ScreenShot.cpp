// Screen grabs as 24-bit BMP images and screenshot files in the screenshot folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/VideoFixture.h"

namespace {

// Builds the value byte by byte, least significant first as BMP headers store it, so neither the
// host's byte order nor the unaligned size field at offset 2 matters.
DWORD U32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

// dwColor is a raw pixel in the surface's own format, such as 0xFFFF at 16 bits or 0x640000 for
// red 100 at 32. A null pRect fills the whole surface. A failed ASSERT_EQ leaves only this helper;
// the calling test runs on.
void Fill(CVidOrv& mode, DWORD n, const RECT* pRect, DWORD dwColor)
{
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = dwColor;
    RECT r = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
    ASSERT_EQ(mode.GetSurface(n)->Blt(pRect != nullptr ? &r : nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
}

} // namespace

TEST(CVidOrvScreenShot, GrabSizesAndHeaders)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // Sizes divide down, so 799 / 2 gives 399 columns. nRowBytes is three bytes a pixel rounded up
    // to a multiple of 4: 399 * 3 = 1197 becomes 1200. nSize adds 54 header bytes: 54 + 120 * 480
    // = 57654.
    struct Case { const char* pszName; RECT r; WORD nFactor; DWORD nWidth, nHeight, nRowBytes, nSize; };
    const Case aCases[] = {
        {"thumbnail", {0, 0, 800, 600}, 5, 160, 120, 480, 57654},
        {"whole screen", {0, 0, 800, 600}, 1, 800, 600, 2400, 1440054},
        {"odd width, padded rows", {0, 0, 799, 600}, 2, 399, 300, 1200, 54 + 300 * 1200},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        BYTE* pImage = nullptr;
        DWORD nSize = 0;
        ASSERT_TRUE(fixture.Mode().GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK, c.r, &nSize, c.nFactor));
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_EQ(pImage[0], 'B');
        EXPECT_EQ(pImage[1], 'M');
        EXPECT_EQ(U32(pImage + 2), c.nSize);
        // Pixels start after the 14-byte file header and the 40-byte info header.
        EXPECT_EQ(U32(pImage + 10), 54u);
        EXPECT_EQ(U32(pImage + 14), 40u);
        EXPECT_EQ(U32(pImage + 18), c.nWidth);
        EXPECT_EQ(U32(pImage + 22), c.nHeight);
        EXPECT_EQ(pImage[28], 24);
        // The colours-used field holds 2 to the 24th, the number of values a 24-bit pixel can
        // take.
        EXPECT_EQ(U32(pImage + 46), 0x1000000u);
        EXPECT_EQ((c.nSize - 54) / c.nHeight, c.nRowBytes);
        // The grab hands over an array that the caller must free.
        delete[] pImage;
    }
    // A factor of 0 is refused rather than divided by.
    BYTE* pImage = nullptr;
    // Starts away from 0, so the check below proves that a refused grab resets the size.
    DWORD nSize = 7;
    EXPECT_FALSE(fixture.Mode().GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK, RECT{0, 0, 800, 600}, &nSize, 0));
    EXPECT_EQ(pImage, nullptr);
    EXPECT_EQ(nSize, 0u);
    EXPECT_FALSE(fixture.Mode().GrabScreenScaled(&pImage, CVIDORV_NUM_SURFACES, RECT{0, 0, 8, 8}, &nSize, 1));
}

TEST(CVidOrvScreenShot, WhiteAt565GrabsAs248_252_248)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    Fill(fixture.Mode(), CVIDORV_SURFACE_BACK, nullptr, 0xFFFF);
    BYTE* pImage = nullptr;
    DWORD nSize = 0;
    ASSERT_TRUE(fixture.Mode().GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK, RECT{0, 0, 4, 2}, &nSize, 1));
    // Bytes run blue, green, red. Five bits widen by a shift of 3 (31 becomes 248) and six by 2
    // (63 becomes 252); the low bits stay 0.
    EXPECT_EQ(pImage[54], 248);
    EXPECT_EQ(pImage[55], 252);
    EXPECT_EQ(pImage[56], 248);
    delete[] pImage;
}

TEST(CVidOrvScreenShot, AveragesBlocksBottomRowFirst)
{
    // A 5 x 4 rectangle at 32 bits, factor 2: a 2 x 2 image whose last column averages
    // three source columns. Source rows 0-1 are the top output row (written second).
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    Fill(mode, CVIDORV_SURFACE_BACK, nullptr, 0);
    RECT rTopLeft{0, 0, 2, 2}, rTopRight{2, 0, 5, 2}, rBottom{0, 2, 5, 4};
    Fill(mode, CVIDORV_SURFACE_BACK, &rTopLeft, 0x00C8);      // blue 200
    Fill(mode, CVIDORV_SURFACE_BACK, &rTopRight, 0x640000);   // red 100
    Fill(mode, CVIDORV_SURFACE_BACK, &rBottom, 0x000A00);     // green 10
    RECT rOne{4, 3, 5, 4};
    Fill(mode, CVIDORV_SURFACE_BACK, &rOne, 0x00F000);        // one green 240 among the last six
    BYTE* pImage = nullptr;
    DWORD nSize = 0;
    ASSERT_TRUE(mode.GrabScreenScaled(&pImage, CVIDORV_SURFACE_BACK, RECT{0, 0, 5, 4}, &nSize, 2));
    // Two pixels take 6 bytes, padded to 8, and there are two rows.
    ASSERT_EQ(nSize, 54u + 2 * 8);
    // The second block covers columns 2 to 4 of rows 2 and 3: five greens of 10 and one of 240 sum
    // to 290, and 290 / 6 gives 48.
    const BYTE aBottom[8] = {0, 10, 0, 0, (10 * 5 + 240) / 6, 0, 0, 0};
    const BYTE aTop[8] = {200, 0, 0, 0, 0, 100, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pImage[54 + i], aBottom[i]) << i;
        EXPECT_EQ(pImage[62 + i], aTop[i]) << i;
    }
    // The two bytes that pad the row must be written as 0.
    EXPECT_EQ(pImage[60], 0);
    EXPECT_EQ(pImage[61], 0);
    delete[] pImage;
}

TEST(CVidOrvScreenShot, NumbersFollowTheFilesPresent)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    std::filesystem::path folder = fixture.Folder().Path() / "ScrnShot";
    std::filesystem::create_directories(folder);
    CString sPrefix;
    fixture.App().GetScreenShotPrefix(sPrefix);
    const std::string sShot = sPrefix.GetString(); // the application's prefix, then three digits
    // Only the names count, not the contents: 000 to 004 are taken, so the first shot must become
    // 005.
    for (int i = 0; i < 5; ++i)
        std::ofstream(folder / (sShot + std::string(i < 10 ? "00" : "0") + std::to_string(i) + ".bmp")) << "x";
    CVidOrv& mode = fixture.Mode();
    // The request only raises the flag; the next flip takes the shot and clears it.
    mode.RequestScreenShot();
    EXPECT_TRUE(mode.m_bScreenShotPending);
    ASSERT_TRUE(mode.Flip(FALSE));
    EXPECT_FALSE(mode.m_bScreenShotPending);
    ASSERT_TRUE(std::filesystem::exists(folder / (sShot + "005.bmp")));
    EXPECT_EQ(std::filesystem::file_size(folder / (sShot + "005.bmp")), 1440054u);
    std::filesystem::remove(folder / (sShot + "002.bmp"));
    // The mode's own count has already passed 002, so the freed number is not used again and the
    // shot becomes 006.
    EXPECT_TRUE(mode.SaveScreenShot());
    EXPECT_TRUE(std::filesystem::exists(folder / (sShot + "006.bmp")));
    EXPECT_FALSE(std::filesystem::exists(folder / (sShot + "002.bmp")));
    // A new mode starts counting at 0 and fills the gap.
    CVidOrv next;
    EXPECT_EQ(next.m_nScreenShotCount, 0);
}

TEST(CVidOrvScreenShot, FolderNameTakenByAFile)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // A plain file under the folder's name means no shot can be stored beneath it, and the save
    // must report that.
    std::ofstream(fixture.Folder().Path() / "ScrnShot") << "not a folder";
    EXPECT_FALSE(fixture.Mode().SaveScreenShot());
}
