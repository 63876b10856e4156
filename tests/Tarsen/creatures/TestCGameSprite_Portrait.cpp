// A party member's portrait button drawn into a 32-bit back surface and read back: the health
// band by option, the dead grey, the stand-in portrait, frames and highlight, state icons
// that wrap, the hit-point text and the level-up mark; and when the locator arrow shows.
#include <gtest/gtest.h>

#include <memory>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "fixtures/FontWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/DrawingWorld.h"
#include "support/GameApp.h"
#include "support/VideoFixture.h"

namespace {

constexpr DWORD IMAGE = 0xC8C8C8;  // the portrait's grey, 200 a channel
constexpr DWORD STAND_IN = 0x323232;
// The portrait as drawn: the plain pass is a tint by white, which scales a channel by 255 / 256.
constexpr DWORD DRAWN = 0xC7C7C7;
constexpr DWORD STAND_IN_DRAWN = 0x313131;
constexpr DWORD ICON = 0xFF0000;   // every state icon's red
constexpr LONG X = 20, Y = 30;     // the button's corner

fixtures::Bytes SolidPortrait(int nBitCount, DWORD rgb)
{
    fixtures::BmpLayout layout;
    layout.nBitCount = nBitCount;
    if (nBitCount == 24) {
        layout.grid = {42, 42, 3, {}};
        for (int i = 0; i < 42 * 42; ++i)
            layout.grid.aPixels.insert(layout.grid.aPixels.end(),
                                       {(uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb});
    } else {
        layout.grid = {42, 42, 1, std::vector<uint8_t>(42 * 42, 1)};
        layout.aPalette.assign(256, rgb);
    }
    return fixtures::WriteBmp(layout);
}

// 255 sequences of one 2 x 2 red frame standing on its bottom edge.
fixtures::Bytes StateIcons()
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, ICON);
    layout.aPalette[0] = 0x00FF00;
    layout.aFrames.push_back(fixtures::BamFrame{2, 2, 0, 2, std::vector<uint8_t>(4, 1)});
    for (int n = 0; n < 255; ++n)
        layout.aCycles.push_back({0});
    return fixtures::WriteBam(layout);
}

// Glyphs 2 wide and 4 high standing on the baseline, a second height of 10.
fixtures::FontFiles NumberFont()
{
    fixtures::FontLayout layout;
    layout.nHeight = 4;
    layout.nSecondHeight = 10;
    for (int b : {'-', '/', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
        layout.mapGlyphs[b] = fixtures::BamFrame{2, 4, 0, 4, std::vector<uint8_t>(8, 255)};
    return fixtures::WriteFont(layout);
}

class CGameSpritePortrait : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pVideo = std::make_unique<CVideoFixture>(32);
        ASSERT_TRUE(m_pVideo->Ok());
        AddGameAndCursor(GameApp(*m_pVideo));
        fixtures::FontFiles font = NumberFont();
        m_pVideo->AddOverrideFile("PORT1.BMP", SolidPortrait(24, IMAGE));
        m_pVideo->AddOverrideFile("PORT8.BMP", SolidPortrait(8, IMAGE));
        m_pVideo->AddOverrideFile("PORT4.BMP", SolidPortrait(4, IMAGE));
        m_pVideo->AddOverrideFile("NOPORTSM.BMP", SolidPortrait(8, STAND_IN));
        m_pVideo->AddOverrideFile("STATES.BAM", StateIcons());
        m_pVideo->AddOverrideFile("NUMFONT.BAM", font.bam);
        m_pVideo->AddOverrideFile("NUMFONT.BAH", font.bah);
        m_pVideo->LoadResources();
        m_pGame = GameApp(*m_pVideo).m_pObjectGame;
        m_sprite.m_id = 7;
        m_pGame->m_nCharacters = 1;
        m_pGame->m_aCharacterIds[0] = m_sprite.m_id;
        m_sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef("PORT1"));
        SetHitPoints(42, 42);
    }
    void TearDown() override
    {
        m_pGame->m_nCharacters = 0;
        m_pGame->m_aCharacterIds[0] = -1;
    }
    void SetHitPoints(int nCurrent, int nMaximum)
    {
        m_sprite.m_nHitPoints = (SHORT)nCurrent;
        m_sprite.m_derivedStats.m_nMaxHitPoints = (SHORT)nMaximum;
    }
    void Draw(BOOL bHighlight = FALSE, BOOL bPartyBar = FALSE, BOOL bDoubleSize = FALSE)
    {
        m_pVideo->Mode().FillSurface(CVIDORV_SURFACE_BACK, 0);
        m_sprite.RenderPortrait(POINT{X, Y}, bHighlight, bPartyBar, RECT{0, 0, 640, 480}, bDoubleSize);
    }
    DWORD At(LONG x, LONG y) { return m_pVideo->Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF; }
    // Image row r (0 at the image's top), in the middle column.
    DWORD Row(LONG r) { return At(X + 2 + 21, Y + 2 + r); }

    std::unique_ptr<CVideoFixture> m_pVideo;
    COrvGame* m_pGame = nullptr;
    CGameSprite m_sprite;
};

BYTE Red(DWORD v) { return (BYTE)(v >> 16); }
BYTE Green(DWORD v) { return (BYTE)(v >> 8); }
BYTE Blue(DWORD v) { return (BYTE)v; }
// The dark red band: red well above green and blue, all below the image's grey.
bool IsBand(DWORD v) { return Red(v) < 200 && Red(v) > Green(v) + 40 && Green(v) == Blue(v); }

} // namespace

TEST_F(CGameSpritePortrait, HealthBandFollowsTheOptions)
{
    struct Case {
        const char* pszName;
        int nCurrent, nMaximum;
        BOOL bOldHealth, bGravity, bHidden;
        int nBandTop, nBandBottom; // image rows of the band, [top, bottom); equal when none
    };
    const Case aCases[] = {
        {"full health", 42, 42, TRUE, FALSE, FALSE, 0, 0},
        {"half, the band at the bottom", 21, 42, TRUE, FALSE, FALSE, 21, 42},
        {"half, gravity puts it on top", 21, 42, TRUE, TRUE, FALSE, 0, 21},
        {"hidden hit points: all band", 40, 42, TRUE, FALSE, TRUE, 0, 42},
        {"above the maximum: none", 50, 42, TRUE, FALSE, FALSE, 0, 0},
        {"a maximum of 0: none", 5, 0, TRUE, FALSE, FALSE, 0, 0},
        {"the option off: none", 21, 42, FALSE, FALSE, FALSE, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        SetHitPoints(c.nCurrent, c.nMaximum);
        m_pGame->m_cOptions.m_bOldPortraitHealth = c.bOldHealth;
        m_pGame->m_cOptions.m_bGravityIsDown = c.bGravity;
        m_sprite.m_derivedStats.m_generalState = c.bHidden ? 0x08 : 0;
        Draw();
        for (LONG r : {0L, 10L, 20L, 21L, 30L, 41L}) {
            SCOPED_TRACE(r);
            const bool bBand = r >= c.nBandTop && r < c.nBandBottom;
            if (bBand)
                EXPECT_TRUE(IsBand(Row(r))) << std::hex << Row(r);
            else
                EXPECT_EQ(Row(r), DRAWN);
        }
    }
}

TEST_F(CGameSpritePortrait, DeadIsGreyAndTheStandInReplacesWhatCannotBeDrawn)
{
    SetHitPoints(0, 42);
    Draw();
    const DWORD v = Row(20);
    EXPECT_EQ(Red(v), Green(v));
    EXPECT_EQ(Green(v), Blue(v));
    EXPECT_LT(Red(v), 200);
    EXPECT_GT(Red(v), 0);

    SetHitPoints(42, 42);
    struct Case { const char* pszName; const char* pszPortrait; DWORD rgb; };
    const Case aCases[] = {{"8 bits", "PORT8", DRAWN}, {"4 bits", "PORT4", STAND_IN_DRAWN},
                           {"missing", "NOSUCH", STAND_IN_DRAWN}, {"empty", "", STAND_IN_DRAWN}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef(c.pszPortrait));
        Draw();
        EXPECT_EQ(Row(20), c.rgb);
    }
}

TEST_F(CGameSpritePortrait, FrameAndHighlightOutlineTheButton)
{
    // Not selected and not picked on the party bar: no frame.
    Draw(FALSE, TRUE);
    EXPECT_EQ(At(X, Y + 20), 0u);
    m_sprite.m_bSelected = TRUE;
    Draw(FALSE, TRUE);
    EXPECT_EQ(At(X, Y + 20), 0x00FA00u);          // left edge
    EXPECT_EQ(At(X + 20, Y), 0x00FA00u);          // top edge
    EXPECT_EQ(At(X + 20, Y + 44), 0x00FA00u);     // bottom edge
    EXPECT_EQ(At(X + 45, Y + 20), 0x00FA00u);     // right edge, one pixel further out
    m_sprite.m_bSelected = FALSE;
    Draw(TRUE, TRUE);
    EXPECT_EQ(At(X, Y + 20), 0xFFFF00u);          // yellow
    EXPECT_EQ(At(X + 20, Y + 44), 0xFFFF00u);
    // Twice the size: the edges at 88.
    Draw(TRUE, TRUE, TRUE);
    EXPECT_EQ(At(X, Y + 80), 0xFFFF00u);
    EXPECT_EQ(At(X + 40, Y + 88), 0xFFFF00u);
}

// The world's portrait buttons draw through the game object: the selection's green frame shows
// on the party bar, and the yellow outline only while the button is pressed or dragged.
TEST_F(CGameSpritePortrait, TheWorldsPortraitFramesTheSelectionAndOutlinesOnlyAPress)
{
    struct Case {
        const char* pszName;
        BOOL bSelected, bPressed, bDragged;
        DWORD dwEdge; // the left edge's colour
    };
    const Case aCases[] = {
        {"selected", TRUE, FALSE, FALSE, 0x00FA00},
        {"not selected", FALSE, FALSE, FALSE, 0},
        {"selected and pressed", TRUE, TRUE, FALSE, 0xFFFF00},
        {"dragged", FALSE, FALSE, TRUE, 0xFFFF00},
    };
    CGameObjectArray& objects = m_pGame->GetObjectArray();
    LONG nId = -1;
    ASSERT_EQ(objects.Add(&nId, &m_sprite, -1), CGameObjectArray::SUCCESS);
    m_pGame->m_aCharacterIds[0] = nId;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_sprite.m_bSelected = c.bSelected;
        m_pVideo->Mode().FillSurface(CVIDORV_SURFACE_BACK, 0);
        m_pGame->DrawPortraitHitPoints(0, POINT{X, Y}, SIZE{44, 44}, c.bPressed, c.bDragged, TRUE,
                                       RECT{0, 0, 640, 480}, FALSE);
        EXPECT_EQ(At(X, Y + 20), c.dwEdge);
        EXPECT_EQ(At(X + 20, Y), c.dwEdge);
    }
    CGameObject* pObject = nullptr;
    objects.Delete(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
}

TEST_F(CGameSpritePortrait, StateIconsWrapAndSkipMissingSequences)
{
    // 190 + 65 lies past the 255 sequences: skipped, taking no place.
    m_sprite.m_portraitIcons = {0, 1, 190, 2, 3, 4};
    Draw();
    const LONG yRow = Y + 2 + 42 - 1; // the bottom row of the lowest icons
    for (LONG dx : {2L, 12L, 22L, 32L})
        EXPECT_EQ(At(X + dx, yRow), ICON) << dx;
    EXPECT_EQ(At(X + 42, yRow), DRAWN); // the fifth is not on the bottom row
    EXPECT_EQ(At(X + 2, yRow - 10), ICON);
    EXPECT_EQ(At(X + 12, yRow - 10), DRAWN);

    m_sprite.m_portraitIcons.clear();
    m_sprite.m_bLevelUpAvailable = TRUE;
    Draw();
    EXPECT_EQ(At(X + 35, Y + 11), ICON);
}

TEST_F(CGameSpritePortrait, HitPointTextShowsWithTheOption)
{
    m_pGame->m_cOptions.m_bShowCharacterHP = 1;
    struct Case { const char* pszName; int nCurrent; DWORD dwGeneral; BYTE r, g, b; };
    const Case aCases[] = {
        {"full: white", 42, 0, 252, 252, 252},
        {"half: yellow", 21, 0, 252, 252, 0},
        {"a tenth: red", 4, 0, 252, 0, 0},
        {"hidden: dashes in red", 42, 0x08, 252, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        SetHitPoints(c.nCurrent, 42);
        m_sprite.m_derivedStats.m_generalState = c.dwGeneral;
        Draw();
        // The first glyph: two columns from x + 2, four rows above the baseline at y + 10.
        const DWORD v = At(X + 2, Y + 8);
        EXPECT_NEAR(Red(v), c.r, 4);
        EXPECT_NEAR(Green(v), c.g, 4);
        EXPECT_NEAR(Blue(v), c.b, 4);
    }
    m_pGame->m_cOptions.m_bShowCharacterHP = 0;
    SetHitPoints(42, 42);
    Draw();
    EXPECT_EQ(At(X + 2, Y + 8), DRAWN);
}

TEST(CGameSprite, LocatorShowsByFeedbackLevelForMembersOffTheView)
{
    CDrawingWorld w;
    CRecordingSprite& sprite = w.Add(2, POINT{900, 200}); // right of the 640-pixel view
    COrvGame& game = w.m_world.Game();
    game.m_nCharacters = 1;
    game.m_aCharacterIds[0] = sprite.m_id;
    sprite.m_selectionMarker.m_rgbColor = 0x00FF00;
    struct Case {
        const char* pszName;
        int nLevel;
        BOOL bPicked, bPulse;
        POINT pos;
        BOOL bShown;
    };
    const Case aCases[] = {
        {"level 1 never", 1, FALSE, FALSE, {900, 200}, FALSE},
        {"level 2 without damage", 2, FALSE, FALSE, {900, 200}, FALSE},
        {"level 2 while the pulse is on", 2, FALSE, TRUE, {900, 200}, TRUE},
        {"level 3 when picked", 3, TRUE, FALSE, {900, 200}, TRUE},
        {"level 3 otherwise", 3, FALSE, FALSE, {900, 200}, FALSE},
        {"level 4 always", 4, FALSE, FALSE, {900, 200}, TRUE},
        {"level 6 is out of range", 6, FALSE, FALSE, {900, 200}, FALSE},
        {"on screen", 4, FALSE, FALSE, {300, 200}, FALSE},
        {"the figure reaching into the view", 4, FALSE, FALSE, {645, 200}, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        game.m_cOptions.m_nLocatorFeedbackLevel = c.nLevel;
        w.m_pArea->m_nHoveredObjectId = c.bPicked ? sprite.m_id : -1;
        sprite.m_bDamagePulsePending = c.bPulse;
        sprite.m_nDamagePulse = c.bPulse ? 5 : 0;
        w.m_world.App().m_nUpdateCount = c.bPulse ? 15 : 5;
        sprite.m_pos = c.pos;
        WORD nSequence = 99;
        POINT pt{0, 0};
        COLORREF rgb = 0;
        EXPECT_EQ(sprite.GetLocatorDraw(w.m_pArea, nSequence, pt, rgb), c.bShown);
        if (c.bShown) {
            EXPECT_EQ(nSequence, 0);
            EXPECT_EQ(pt.x, 640);
            EXPECT_EQ(rgb, c.bPulse ? sprite.m_damagePulseColor : 0x00FF00u);
        }
    }
    // A member of another area, and a dead one, show nothing.
    game.m_cOptions.m_nLocatorFeedbackLevel = 4;
    sprite.m_pos = POINT{900, 200};
    WORD nSequence = 0;
    POINT pt{0, 0};
    COLORREF rgb = 0;
    CGameArea other;
    EXPECT_FALSE(sprite.GetLocatorDraw(&other, nSequence, pt, rgb));
    sprite.m_derivedStateFlags |= 0x800;
    EXPECT_FALSE(sprite.GetLocatorDraw(w.m_pArea, nSequence, pt, rgb));
    sprite.m_derivedStateFlags &= ~0x800u;
    game.m_nCharacters = 0;
    game.m_aCharacterIds[0] = -1;
}
