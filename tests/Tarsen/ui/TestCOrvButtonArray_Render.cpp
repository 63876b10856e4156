// The action bar of the character (state 114) as drawn, on a 32-bit software surface and in
// OpenGL, read back pixel by pixel: a fixed face at rest, greyed and held; a quick slot in its
// pressed look and one selected over the highlight; a held icon 2 pixels further in; and a quick
// item its character cannot use under the "STORTINT" cover at translucency 192. The cells are
// solid colours made by WriteBam, so each property reads as one colour where it must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/Video3dFixture.h"
#include "support/VideoFixture.h"

namespace {

constexpr uint32_t BAR_KEY = 0x00FF00;
constexpr uint32_t BAR_FACE = 0xC03020;
constexpr uint32_t BAR_FACE_HELD = 0x2030C0;
constexpr uint32_t BAR_PRESSED = 0x30A050;
constexpr uint32_t BAR_OTHER_FACE = 0x404040;
constexpr uint32_t BAR_HIGHLIGHT = 0xE0E040;
constexpr uint32_t BAR_ICON = 0x20C040;
constexpr uint32_t BAR_COVER = 0xF00000;
constexpr int BAR_PRESSED_BUTTON = 3; // its pressed look is GUIBTBUT's frame 24 + 2 * 3

// A cell of frames w x h, frame n filled with palette index aIndices[n], in one sequence; with
// bIconSequence the same frames also as sequence 1, where the icon drawer looks.
fixtures::Bytes BarCell(int w, int h, const std::vector<uint8_t>& aIndices, const std::vector<uint32_t>& aColours,
                        bool bIconSequence = false, bool bHollow = false)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, BAR_OTHER_FACE);
    layout.aPalette[0] = BAR_KEY;
    for (size_t i = 0; i < aColours.size(); ++i)
        layout.aPalette[i + 1] = aColours[i];
    std::vector<uint16_t> aCycle;
    for (size_t n = 0; n < aIndices.size(); ++n) {
        std::vector<uint8_t> aPixels((size_t)w * h, aIndices[n]);
        // A hollow frame: its middle half is transparent, showing what lies under it.
        for (int y = h / 4; bHollow && y < h * 3 / 4; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x)
                aPixels[(size_t)y * w + x] = 0;
        layout.aFrames.push_back(fixtures::BamFrame{(uint16_t)w, (uint16_t)h, 0, 0, aPixels});
        aCycle.push_back((uint16_t)n);
    }
    layout.aCycles = {aCycle};
    if (bIconSequence)
        layout.aCycles.push_back(aCycle);
    return fixtures::WriteBam(layout);
}

std::vector<std::pair<std::string, fixtures::Bytes>> BarFiles()
{
    std::vector<uint8_t> aHighlights(48, 1);
    aHighlights[24 + 2 * BAR_PRESSED_BUTTON] = 2;
    fixtures::AbilityFile noEvil;
    noEvil.item.nType = 20;
    noEvil.item.dwUsability = 0x2000; // not for an evil character
    return {
        {"GUIBTACT.BAM", BarCell(38, 38, {1, 2}, {BAR_FACE, BAR_FACE_HELD})},
        {"GUIBTBUT.BAM", BarCell(38, 38, aHighlights, {BAR_OTHER_FACE, BAR_PRESSED})},
        {"HIGHLGHT.BAM", BarCell(32, 32, {1}, {BAR_HIGHLIGHT})},
        {"BARICON.BAM", BarCell(32, 32, {1}, {BAR_ICON}, true, true)},
        {"STORTINT.BAM", BarCell(32, 32, {1}, {BAR_COVER})},
        {"NOEVIL.ITM", fixtures::WriteAbilityFile(noEvil)},
    };
}

bool BarNear(uint32_t a, uint32_t b, int nSlack = 3)
{
    for (int nShift : {0, 8, 16})
        if (std::abs((int)((a >> nShift) & 0xFF) - (int)((b >> nShift) & 0xFF)) > nSlack)
            return false;
    return true;
}

bool BarClose(uint32_t a, uint32_t b)
{
    return BarNear(a, b);
}

// The button at its top-left on the screen.
POINT BarAt(int nButton)
{
    return POINT{10 + 50 * nButton, 20};
}

// The bar set up as the fill leaves it for the cases, the first party member holding a quick
// item it cannot use, and each button drawn; then the pixels read through fnRead (0xRRGGBB).
// bGreyed: the mode greys a disabled face as well as tinting it.
void CheckBarPicture(CTarsenSarnic& app, CVidMode& mode, const std::function<uint32_t(int, int)>& fnRead,
                     bool bGreyed)
{
    COrvGame& game = *app.GetObjectGame();
    CScreenBase screen;
    screen.pVidMode = &mode;
    app.m_pActiveEngine = &screen;
    CGameSprite* pSprite = new CGameSprite;
    pSprite->SetAIType(CAIObjectType(2, 2, 1));
    pSprite->m_typeAI.m_nAlignment = 0x13; // lawful evil
    LONG nId = -1;
    ASSERT_EQ(game.GetObjectArray().Add(&nId, pSprite, -1), CGameObjectArray::SUCCESS);
    pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_MISC] = new CItem(CResRef("NOEVIL"), 1, 0, 0, 0, 0);
    pSprite->m_quickItems[0].m_abilityId.m_nItemSlot = CGameSpriteEquipment::SLOT_MISC;
    game.m_aCharacterIds[0] = nId;
    game.m_nCharacters = 1;

    COrvButtonArray& bar = game.m_cButtonArray;
    bar.SetState(COrvButtonArray::STATE_CHARACTER, FALSE);
    for (COrvButtonArrayButton& button : bar.m_aButtons) {
        button.m_bVisible = button.m_bOwnIcon = button.m_bFace = FALSE;
        button.m_bPressedLook = button.m_bSelected = button.m_bDisabled = FALSE;
        button.m_nCount = 0;
        button.m_iconResRef = CResRef();
        button.m_overlayResRef = CResRef();
    }
    std::fill(std::begin(bar.m_aButtonTypes), std::end(bar.m_aButtonTypes), 60);
    auto face = [&](int n, BOOL bDisabled) {
        bar.m_aButtons[n].m_bVisible = TRUE;
        bar.m_aButtons[n].m_bFace = TRUE;
        bar.m_aButtons[n].m_nNormalFrame = 0;
        bar.m_aButtons[n].m_nPressedFrame = 0;
        bar.m_aButtons[n].m_bDisabled = bDisabled;
    };
    auto icon = [&](int n) {
        bar.m_aButtons[n].m_bVisible = TRUE;
        bar.m_aButtons[n].m_bOwnIcon = TRUE;
        bar.m_aButtons[n].m_iconResRef = CResRef("BARICON");
    };
    face(0, FALSE);
    face(1, TRUE);
    face(2, FALSE);
    icon(BAR_PRESSED_BUTTON);
    bar.m_aButtons[BAR_PRESSED_BUTTON].m_bPressedLook = TRUE;
    icon(4);
    bar.m_aButtons[4].m_bSelected = TRUE;
    icon(5);
    icon(6);
    bar.m_aButtonTypes[6] = 80; // quick item 0
    const RECT rClip{0, 0, 800, 600};
    const BOOL abHeld[7] = {FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE};
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        const BOOL bFace = bar.RenderButton(BarAt(n), rClip, abHeld[n], n);
        EXPECT_EQ(bFace, n <= BAR_PRESSED_BUTTON);
        EXPECT_EQ(bar.RenderIcon(BarAt(n), rClip, abHeld[n], n), n >= BAR_PRESSED_BUTTON);
    }
    auto at = [&](int nButton, int x, int y) { return fnRead(BarAt(nButton).x + x, BarAt(nButton).y + y); };

    EXPECT_PRED2(BarClose, at(0, 19, 19), BAR_FACE) << "at rest";
    EXPECT_PRED2(BarClose, at(2, 19, 19), BAR_FACE_HELD) << "held: the next frame";
    // Disabled: tinted 0xB4B4B4; the software palette also greys it, while the OpenGL mode's
    // conversion keeps the colours (it has no grey).
    const uint32_t disabled = at(1, 19, 19);
    if (bGreyed) {
        EXPECT_PRED3(BarNear, disabled, (disabled & 0xFF) * 0x010101u, 4) << std::hex << disabled;
        EXPECT_LE(disabled & 0xFF, 0xB4u);
    } else {
        uint32_t tinted = 0;
        for (int nShift : {0, 8, 16})
            tinted |= ((BAR_FACE >> nShift & 0xFF) * 0xB4 / 0xFF) << nShift;
        EXPECT_PRED2(BarClose, disabled, tinted) << std::hex << disabled;
    }
    // The pressed look around the icon, which lies 3 pixels in.
    EXPECT_PRED2(BarClose, at(BAR_PRESSED_BUTTON, 1, 1), BAR_PRESSED);
    EXPECT_PRED2(BarClose, at(BAR_PRESSED_BUTTON, 3, 3), BAR_ICON);
    EXPECT_PRED2(BarClose, at(BAR_PRESSED_BUTTON, 34, 34), BAR_ICON);
    // Selected: the highlight shows through the icon's hollow middle.
    EXPECT_PRED2(BarClose, at(4, 3 + 16, 3 + 16), BAR_HIGHLIGHT);
    EXPECT_PRED2(BarClose, at(4, 3, 3), BAR_ICON);
    EXPECT_PRED2(BarClose, at(BAR_PRESSED_BUTTON, 3 + 16, 3 + 16), BAR_PRESSED) << "no highlight over a pressed look";
    // Held: 5 pixels in instead of 3.
    EXPECT_PRED2(BarClose, at(5, 5, 5), BAR_ICON);
    EXPECT_PRED2(BarClose, at(5, 36, 36), BAR_ICON);
    EXPECT_FALSE(BarNear(at(5, 4, 4), BAR_ICON));
    EXPECT_FALSE(BarNear(at(5, 37, 37), BAR_ICON));
    // Not usable: the cover over the icon at translucency 192, a quarter cover and three
    // quarters icon; in the icon's hollow a quarter cover over the black surface.
    auto blend = [](uint32_t s, uint32_t d) {
        uint32_t v = 0;
        for (int nShift : {0, 8, 16})
            v |= ((((s >> nShift) & 0xFF) * 64 + ((d >> nShift) & 0xFF) * 192) >> 8) << nShift;
        return v;
    };
    EXPECT_PRED2(BarClose, at(6, 4, 4), blend(BAR_COVER, BAR_ICON)) << std::hex << at(6, 4, 4);
    EXPECT_PRED2(BarClose, at(6, 3 + 16, 3 + 16), blend(BAR_COVER, 0)) << std::hex << at(6, 19, 19);
    EXPECT_PRED2(BarClose, at(5, 4 + 2, 4 + 2), BAR_ICON) << "a usable slot has no cover";

    app.m_pActiveEngine = nullptr;
    game.m_aCharacterIds[0] = -1;
    game.m_nCharacters = 0;
    CGameObject* pObject = nullptr;
    EXPECT_EQ(game.GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject),
              CGameObjectArray::SUCCESS);
    delete pObject;
}

uint32_t BarSoftwarePixel(CVideoFixture& video, int x, int y)
{
    const DWORD v = video.Pixel(CVIDORV_SURFACE_BACK, x, y);
    DDPIXELFORMAT format{};
    video.Back()->GetPixelFormat(&format);
    auto channel = [v](DWORD dwMask) -> uint32_t {
        int nShift = 0;
        while (dwMask != 0 && !((dwMask >> nShift) & 1))
            ++nShift;
        return dwMask == 0 ? 0 : (uint32_t)((v & dwMask) >> nShift);
    };
    return channel(format.dwRBitMask) << 16 | channel(format.dwGBitMask) << 8 | channel(format.dwBBitMask);
}

} // namespace

TEST(COrvButtonArray_Render, TheCharactersBarOnA32BitSurface)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CTarsenSarnic& app = GameApp(video);
    AddGameAndCursor(app);
    for (const auto& [sName, data] : BarFiles())
        video.AddOverrideFile(sName, data);
    video.LoadResources();
    video.Mode().FillSurface(CVIDORV_SURFACE_BACK, 0);
    CheckBarPicture(app, video.Mode(), [&](int x, int y) { return BarSoftwarePixel(video, x, y); }, true);
}

class COrvButtonArrayRender3dTest : public CVideo3dFixture {};

TEST_F(COrvButtonArrayRender3dTest, TheCharactersBarInOpenGL)
{
    CTarsenSarnic& app = GameApp(m_app);
    AddGameAndCursor(app);
    COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
    for (const auto& [sName, data] : BarFiles())
        ASSERT_TRUE(folder.Add(sName, data));
    ASSERT_TRUE(folder.Load());
    Clear(0, 0, 0);
    CheckBarPicture(
        app, *m_pMode,
        [](int x, int y) {
            const CPixel p = Read(x, y);
            return (uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b;
        },
        false);
}
