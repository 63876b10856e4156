// A creature's frame as the animation and the overlays are asked for it: whether it is drawn
// at all, the mirror images around the body in their order, the overlays behind and in front,
// the trail, the translucency and the darkvision tint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/DrawingWorld.h"

using Trace = std::vector<std::string>;

namespace {

// Must match the place where CDrawingWorld puts the creature, since the expected positions below
// are built from it.
const POINT s_ptRendered{300, 200};

// "body x,y" of mirror image n around s_ptRendered.
std::string MirrorAt(int n)
{
    // Entries 0/1, 2/3, 4/5 and 6/7 are opposite points around the body. Negative y lies behind it
    // and positive y in front, which decides the drawing order. n must be 0 to 7, as the array is
    // read unchecked.
    static const POINT aOffsets[8] = {{-25, 0}, {25, 0}, {0, -25}, {0, 25}, {-18, -18}, {18, 18}, {18, -18}, {-18, 18}};
    return "body " + std::to_string(s_ptRendered.x + aOffsets[n].x) + "," + std::to_string(s_ptRendered.y + aOffsets[n].y);
}
std::string BodyAt(LONG dx = 0, LONG dy = 0)
{
    return "body " + std::to_string(s_ptRendered.x + dx) + "," + std::to_string(s_ptRendered.y + dy);
}

} // namespace

TEST(CGameSprite, MirrorImagesStandBehindAndInFrontByTheirCount)
{
    struct Case {
        const char* pszName;
        BYTE nCount;
        Trace expected;
    };
    // A count of n shows images 0 to n - 1, drawn by depth and not by number. With four, image 2
    // at y - 25 comes first, then 0 and 1 level with the body, the body itself, and last image 3
    // at y + 25.
    const Case aCases[] = {
        {"none", 0, {BodyAt(), "splash"}},
        {"three", 3, {MirrorAt(2), MirrorAt(0), MirrorAt(1), BodyAt(), "splash"}},
        {"four", 4, {MirrorAt(2), MirrorAt(0), MirrorAt(1), BodyAt(), MirrorAt(3), "splash"}},
        {"eight", 8, {MirrorAt(2), MirrorAt(4), MirrorAt(6), MirrorAt(0), MirrorAt(1), BodyAt(), MirrorAt(7), MirrorAt(5), MirrorAt(3), "splash"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w;
        CGameSprite& sprite = w.Add();
        sprite.m_nMirrorImages = c.nCount;
        w.Draw(sprite);
        EXPECT_EQ(w.m_asTrace, c.expected);
        for (size_t i = 0; i < w.m_aCalls.size(); ++i) {
            // No offset is (0, 0), so the position alone tells the body from its images, which
            // carry the extra flag bit 0x2.
            const bool bBody = w.m_aCalls[i].ptPos.x == s_ptRendered.x && w.m_aCalls[i].ptPos.y == s_ptRendered.y;
            // Images are translucent at 96; so is the body while it has images.
            EXPECT_EQ(w.m_aCalls[i].nTransVal, c.nCount > 0 ? 96 : 0);
            EXPECT_EQ(w.m_aCalls[i].dwFlags, bBody ? 0x20000u : 0x20002u);
        }
    }
}

TEST(CGameSprite, AMirrorImageOnImpassableGroundIsNotDrawn)
{
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_nMirrorImages = 2;
    // Image 0 stands 25 pixels left: its search-map cell becomes terrain 0 (impassable).
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(80, 80);
    // Cells are 16 by 12 pixels, so x 275 and y 200 fall in column 17, row 16. The body at x 300
    // is in column 18 and image 1 at x 325 in column 20, so only image 0 loses its ground.
    grid[(s_ptRendered.y) / 12][(s_ptRendered.x - 25) / 16] = '0';
    ASSERT_TRUE(w.m_world.AddSearchMap(w.m_pArea, grid));
    w.Draw(sprite);
    EXPECT_EQ(w.m_asTrace, (Trace{MirrorAt(1), BodyAt(), "splash"}));
}

TEST(CGameSprite, OverlaysDrawBehindAndInFrontInTheirOrder)
{
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    // Bits 24 and 25 drive the trail and the pulse and have no overlay, so they are left out. Each
    // of the other 30 bits must yield exactly one entry in the trace.
    sprite.m_derivedStats.m_dwStateBits = 0xFFFFFFFF & ~(1u << 24) & ~(1u << 25);
    w.Draw(sprite);
    Trace expected;
    for (int k : {4, 19, 21, 23, 28, 29})
        expected.push_back("overlay " + std::to_string(k));
    expected.push_back(BodyAt());
    expected.push_back("splash");
    for (int k : {1, 5, 8, 9, 10, 11, 12, 13, 14, 15, 0, 7, 16, 17, 18, 20, 22, 6, 3, 26, 27, 30})
        expected.push_back("overlay " + std::to_string(k));
    // Bit 31 turns blending off for itself and for overlay 2 after it.
    expected.push_back("overlay 31 unblended 192");
    expected.push_back("overlay 2 unblended 192");
    EXPECT_EQ(w.m_asTrace, expected);

    // Without bit 31, overlay 2 keeps the blend.
    sprite.m_derivedStats.m_dwStateBits = 1u << 2;
    // The trace holds just the latest Draw, so this frame is compared without the entries of the
    // first.
    w.Draw(sprite);
    EXPECT_EQ(w.m_asTrace, (Trace{BodyAt(), "splash", "overlay 2"}));
}

TEST(CGameSprite, TheTrailDrawsFourCopiesOnlyWhenTheLastPositionDiffers)
{
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_derivedStats.m_dwStateBits = 1u << 24;
    w.Draw(sprite);
    EXPECT_EQ(w.m_asTrace, (Trace{BodyAt(), "splash"}));
    // The trail's translucency applies even while the creature stands still and no copies are
    // drawn.
    EXPECT_EQ(w.m_aCalls[0].nTransVal, 180);

    // One step of (8, -5) behind: half-steps (4, -3) with arithmetic shifts.
    sprite.m_lastPosition = POINT{s_ptRendered.x - 8, s_ptRendered.y + 5};
    w.Draw(sprite);
    EXPECT_EQ(w.m_asTrace, (Trace{BodyAt(), BodyAt(-4, 3), BodyAt(-8, 6), BodyAt(-12, 9), "splash"}));
}

TEST(CGameSprite, TranslucencyTakesTheLargestValueThatApplies)
{
    struct Case {
        const char* pszName;
        DWORD dwStates;
        SHORT nDerived;
        BYTE nMirror;
        BYTE nBase;
        DWORD nFrame;
        BYTE nExpected;
    };
    // With bits 24 and 25 both set, the pulse replaces the trail's 180 before values are compared:
    // frame 40 gives 102, not 180. The derived value counts by its low byte, so 0x1FA becomes
    // 0xFA, and the images' 96 beats a derived 50.
    const Case aCases[] = {
        {"opaque", 0, 0, 0, 0, 0, 0},
        {"trail", 1u << 24, 0, 0, 0, 0, 180},
        {"pulse at frame 0", (1u << 24) | (1u << 25), 0, 0, 0, 0, 204},
        {"pulse at frame 40", (1u << 24) | (1u << 25), 0, 0, 0, 40, 102},
        {"pulse at frame 100", 1u << 25, 0, 0, 0, 100, 153},
        {"derived low byte", 0, 0x1FA, 0, 0, 0, 0xFA},
        {"mirror images", 0, 50, 1, 0, 0, 96},
        {"base byte", 1u << 24, 0, 0, 200, 0, 200},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        sprite.m_derivedStats.m_dwStateBits = c.dwStates;
        sprite.m_derivedStats.m_nTranslucency = c.nDerived;
        sprite.m_nMirrorImages = c.nMirror;
        sprite.m_baseStats.SetU8(CGameSprite::TRANSLUCENCY_AT, c.nBase);
        EXPECT_EQ(sprite.GetBodyTranslucency(c.nFrame), c.nExpected);
    }
}

TEST(CGameSprite, OnlyCreaturesThePartyMaySeeAreDrawn)
{
    struct Case {
        const char* pszName;
        BYTE nAllegiance;
        DWORD dwState;
        SHORT nSeen;
        bool bVisibleTile;
        bool bDrawn;
        bool bOutOfSight;
    };
    // A seen counter of 0 hides the living but not the dead. A counter of 7 or a tile not visible
    // now still draws the figure, marked out of sight. State 0x10 hides allegiance 200 but not
    // allegiance 2. In rows that are not drawn, bOutOfSight is not checked.
    const Case aCases[] = {
        {"in sight", 128, 0, 32, true, true, false},
        {"dead, seen counter 0", 128, 0x800, 0, true, true, true},
        {"alive, seen counter 0", 128, 0, 0, true, false, false},
        {"fading counter 7", 128, 0, 7, true, true, true},
        {"explored, not seen now", 128, 0, 32, false, true, true},
        {"hidden enemy", 200, 0x10, 32, true, false, false},
        {"hidden party member", 2, 0x10, 32, true, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w;
        CGameSprite& sprite = w.Add(c.nAllegiance);
        sprite.m_derivedStateFlags = c.dwState;
        sprite.m_nSeenCounter = c.nSeen;
        if (!c.bVisibleTile)
            w.m_pArea->m_visibility.SetAllVisible(0);
        w.Draw(sprite);
        ASSERT_EQ(w.m_aCalls.size(), c.bDrawn ? 1u : 0u);
        if (c.bDrawn) {
            EXPECT_EQ(w.m_aCalls[0].bOutOfSight != 0, c.bOutOfSight);
        }
    }
    // Inactive, without a figure, or out of its area: nothing.
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 1);
    w.Draw(sprite);
    EXPECT_TRUE(w.m_asTrace.empty());
    // Active again, so that the empty trace below can come only from the animation id of 0.
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::INACTIVE, 0);
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0);
    w.Draw(sprite);
    EXPECT_TRUE(w.m_asTrace.empty());
}

TEST(CGameSprite, DarkvisionTintsOnlyDarkColours)
{
    struct Case {
        const char* pszName;
        COLORREF rgbGlobal;
        COLORREF rgbLit;
        bool bTinted;
    };
    // The limits are inclusive and apply after the global tint: 200 scaled by 128 of 255 is about
    // 100, so the last row is tinted although its own red is 200.
    const Case aCases[] = {
        {"at the limits", 0xFFFFFF, RGB(100, 100, 200), true},
        {"red above", 0xFFFFFF, RGB(101, 0, 0), false},
        {"blue above", 0xFFFFFF, RGB(0, 0, 201), false},
        {"darkened by the global tint", RGB(128, 128, 128), RGB(200, 200, 255), true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        COLORREF rgbTint = c.rgbLit;
        EXPECT_EQ(CGameSprite::ApplyDarkvisionTint(c.rgbGlobal, rgbTint) != 0, c.bTinted);
        EXPECT_EQ(rgbTint, c.bTinted ? 0xC8C8C8u : c.rgbLit);
    }
    // Through the frame: a party using darkvision sees a living figure in the grey.
    CDrawingWorld w;
    CGameSprite& sprite = w.Add();
    // Darkvision in the area is not enough to grey the figure: its colour must also be dark, and
    // white has a red of 255 against the limit of 100.
    w.m_pArea->m_nDarkvisionCount = 1;
    w.Draw(sprite);
    ASSERT_EQ(w.m_aCalls.size(), 1u);
    // No light map: the lit colour is white and stays untinted.
    EXPECT_EQ(w.m_aCalls[0].rgbTint, 0xFFFFFFu);
}
