// The OpenGL mode's pointer on a headless GL context: after the flip it stands at the mouse
// with its count's digits, once per clearing of the pointer flag, and the active screen is
// asked to redraw the rectangle it covered.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/video/CVidCell.h"
#include "support/GLTextureFixture.h"
#include "fixtures/ImageWriter.h"
#include "support/PointerCells.h"

namespace {

constexpr COLORREF POINTER3D_BG = RGB(10, 20, 30);
constexpr COLORREF POINTER3D_WHITE = RGB(255, 255, 255);

// Digit d is 3 x 5 pixels of index d + 1, coloured (10 (d + 1), 0, 0).
COLORREF Pointer3dDigitColor(int d)
{
    return RGB(10 * (d + 1), 0, 0);
}

class CPointer3dRecordingEngine : public CEngine {
public:
    void InvalidateRect(const RECT* pRect) override { m_aRects.push_back(*pRect); }
    std::vector<RECT> m_aRects;
};

class CPointer3dTest : public CGLTextureFixture {
protected:
    void SetUp() override
    {
        CGLTextureFixture::SetUp();
        AddFile("POINTER.BAM", PointerSolidCell(20));
        AddFile("NUMBER.BAM", PointerDigits());
        Load();
        Video().m_hDC = m_hDC;
        m_pApp->App().m_pfnSwapBuffers = SwapBuffers;
        m_pApp->App().m_pActiveEngine = &m_engine;
    }
    void TearDown() override
    {
        if (m_pApp != nullptr)
            m_pApp->App().m_pActiveEngine = nullptr;
        CGLTextureFixture::TearDown();
    }
    void MoveMouse(int x, int y)
    {
        m_pApp->App().m_nMouseX = x;
        m_pApp->App().m_nMouseY = y;
    }

    CPointer3dRecordingEngine m_engine;
};

} // namespace

TEST_F(CPointer3dTest, StandsAtTheMouseWithItsCountAfterTheFlip)
{
    CVidCell pointer(CResRef("POINTER"), FALSE);
    CVidMode& mode = Mode();
    ASSERT_TRUE(mode.SetPointer(&pointer, CResRef("POINTER"), 0, 105));
    mode.m_bPointerSet = 1;
    MoveMouse(30, 40);
    Clear(POINTER3D_BG);
    ASSERT_TRUE(mode.Flip3d(TRUE));

    // The 20 x 20 image from (30, 40); the digits 5, 0, 1 from (43, 53) leftwards, 5 apart.
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 29, 40), POINTER3D_BG);
    EXPECT_EQ(At(a, 30, 40), POINTER3D_WHITE);
    EXPECT_EQ(At(a, 49, 59), POINTER3D_WHITE);
    EXPECT_EQ(At(a, 50, 59), POINTER3D_BG);
    EXPECT_EQ(At(a, 49, 60), POINTER3D_BG);
    const int aDigits[] = {5, 0, 1};
    for (int i = 0; i < 3; ++i) {
        int nX = 43 - 5 * i;
        EXPECT_EQ(At(a, nX, 53), Pointer3dDigitColor(aDigits[i])) << i;
        EXPECT_EQ(At(a, nX + 2, 57), Pointer3dDigitColor(aDigits[i])) << i;
        EXPECT_EQ(At(a, nX + 3, 53), POINTER3D_WHITE) << i;
    }
    EXPECT_EQ(At(a, 33, 52), POINTER3D_WHITE);
    EXPECT_EQ(At(a, 33, 58), POINTER3D_WHITE);

    // Drawn once: the screen is told to redraw what the pointer and its count cover.
    EXPECT_EQ(mode.m_rPointer.left, 30);
    EXPECT_EQ(mode.m_rPointer.top, 40);
    EXPECT_EQ(mode.m_rPointer.right, 50);
    EXPECT_EQ(mode.m_rPointer.bottom, 60);
    ASSERT_EQ(m_engine.m_aRects.size(), 1u);
    EXPECT_EQ(m_engine.m_aRects[0].left, 30);
    EXPECT_EQ(m_engine.m_aRects[0].bottom, 60);
    EXPECT_EQ(m_pApp->App().m_bPointerFlag.load(), 1);
    Clear(POINTER3D_BG);
    EXPECT_FALSE(mode.DrawPointer(0));
    EXPECT_EQ(At(ReadScreen(), 30, 40), POINTER3D_BG);

    // The next flip draws it again where the mouse now is; a flip without the pointer does not.
    MoveMouse(60, 10);
    ASSERT_TRUE(mode.Flip3d(TRUE));
    a = ReadScreen();
    EXPECT_EQ(At(a, 60, 10), POINTER3D_WHITE);
    EXPECT_EQ(At(a, 59, 10), POINTER3D_BG);
    EXPECT_EQ(mode.m_rPointer.left, 60);
    Clear(POINTER3D_BG);
    ASSERT_TRUE(mode.Flip3d(FALSE));
    EXPECT_EQ(At(ReadScreen(), 60, 10), POINTER3D_BG);
}

TEST_F(CPointer3dTest, NothingWithoutAnImageOrWhenDisabled)
{
    CVidCell pointer(CResRef("POINTER"), FALSE);
    CVidMode& mode = Mode();
    MoveMouse(30, 40);
    Clear(POINTER3D_BG);
    mode.m_bPointerSet = 1;
    EXPECT_FALSE(mode.DrawPointer3d(0)); // no image yet
    ASSERT_TRUE(mode.SetPointerImage(&pointer, 0, -1));
    mode.m_bPointerEnabled = 0;
    EXPECT_FALSE(mode.DrawPointer3d(0));
    mode.m_bPointerEnabled = 1;
    mode.m_bPointerSet = 0;
    EXPECT_FALSE(mode.DrawPointer3d(0));
    EXPECT_EQ(At(ReadScreen(), 30, 40), POINTER3D_BG);
    EXPECT_EQ(m_pApp->App().m_bPointerFlag.load(), 0);
    EXPECT_TRUE(m_engine.m_aRects.empty());
}
