// The colour pop-up's figure drawn for real: a four-layer character animation through the
// pop-up's render context on the software FX path of a headless 32-bit display. The figure's
// pixels land in its box around the control's centre and nowhere else, and the frame draws
// the same picture as the animation's own draw in a context of the same box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "fixtures/CreatureWriter.h"
#include "support/CharacterCells.h"
#include "support/GameApp.h"
#include "support/VideoOverride.h"

namespace {

const BYTE PREVIEWTEST_COLORS[7] = {30, 39, 41, 12, 23, 30, 0};
const WORD PREVIEWTEST_MELEE[6] = {34, 33, 33, 0, 0, 0};

class CScreenCreateCharPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_video.Ok())
            GTEST_SKIP() << "no headless display";
        CTarsenSarnic& app = GameApp(m_video);
        AddGameAndCursor(app);
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles = CharacterCellFiles();
        fixtures::CreatureDescription base;
        base.aFields = {{"allegiance", 2}, {"hp", 8}, {"maxHp", 8}};
        aFiles.emplace_back("CHARBASE.CRE", fixtures::WriteCreature(base));
        ASSERT_TRUE(LoadOverride(m_video, aFiles));
        CGameSprite::s_nConstructionYield = 0;
        app.m_pScreenCreateChar = &m_screen;
        m_screen.StartCreation(-1, CSCREENCREATECHAR_MODE_FILE);
        ASSERT_NE(m_screen.GetSpriteId(), -1);
        m_screen.m_pPreviewAnimation.reset(Figure());
        m_screen.m_pPreviewArea = std::make_unique<CGameArea>();
    }
    void TearDown() override
    {
        if (!m_video.Ok())
            return;
        m_screen.m_pPreviewArea.reset();
        m_screen.m_pPreviewAnimation.reset();
        m_screen.DeleteCharacter();
        GameApp(m_video).m_pScreenCreateChar = nullptr;
    }
    static CGameAnimationType* Figure()
    {
        auto* pAnimation =
            static_cast<CGameAnimationType5000A*>(CGameAnimationType::Create(0x5000, PREVIEWTEST_COLORS, 0));
        pAnimation->EquipWeapon("SW", PREVIEWTEST_COLORS, 0, PREVIEWTEST_MELEE);
        pAnimation->EquipShield("SH", PREVIEWTEST_COLORS);
        pAnimation->EquipHelmet("HL", PREVIEWTEST_COLORS);
        pAnimation->SetSequence(CGameAnimationType::SEQ_READY);
        return pAnimation;
    }
    // The back surface cleared to one colour.
    void ClearBack()
    {
        LONG nPitch = 0;
        BYTE* pPixels = m_video.BackPixels(&nPitch);
        ASSERT_NE(pPixels, nullptr);
        for (LONG y = 0; y < 600; ++y)
            for (LONG x = 0; x < 800; ++x)
                reinterpret_cast<DWORD*>(pPixels + y * nPitch)[x] = 0x00102030;
    }
    std::vector<DWORD> Back()
    {
        std::vector<DWORD> a;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                a.push_back(m_video.Pixel(CVIDORV_SURFACE_BACK, x, y));
        return a;
    }

    CVideoFixture m_video{32};
    CScreenCreateChar m_screen;
};

TEST_F(CScreenCreateCharPreviewTest, FigureDrawsInItsBoxAsTheAnimationDrawsItself)
{
    const RECT rControl{170, 120, 310, 320};
    // The box: 128 x 160 around the centre (240, 220), cut by the control.
    const RECT rBox{176, 140, 304, 300};
    ClearBack();
    ASSERT_TRUE(m_screen.RenderPreview(rControl, rControl, FALSE));
    const std::vector<DWORD> aPreview = Back();
    int nInside = 0, nOutside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (aPreview[(size_t)y * 800 + x] == 0x00102030)
                continue;
            const bool bInBox = x >= rBox.left && x < rBox.right && y >= rBox.top && y < rBox.bottom;
            (bInBox ? nInside : nOutside) += 1;
        }
    EXPECT_GT(nInside, 1000) << "the figure";
    EXPECT_EQ(nOutside, 0) << "pixels outside the figure's box";

    // The same frame drawn by the animation itself, the reference point 20 pixels below the
    // control's centre, in a context of the same box.
    ClearBack();
    std::unique_ptr<CGameAnimationType> pReference(Figure());
    CGameArea area;
    area.m_cViewport.SetRenderContext(rBox);
    RECT rFrame{};
    POINT ptReference{};
    pReference->GetCurrentFrameRect(rFrame, ptReference, 0);
    ASSERT_NE(pReference->Render(&area.m_cViewport, &m_video.Mode(), (int)CVIDORV_SURFACE_BACK, rFrame, POINT{240, 240},
                                 ptReference, 0x20000, 0xFFFFFF, rBox, FALSE, FALSE, 0, 0),
              0);
    EXPECT_TRUE(Back() == aPreview) << "the preview differs from the animation's own draw";
}

} // namespace
