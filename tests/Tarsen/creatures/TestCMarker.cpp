// Ground markers: the colour the update gives a creature, the pulse of the picked one, the
// reticle requests, the shapes drawn and which markers each feedback level shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CMarker.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/DrawingWorld.h"

using Shapes = std::vector<std::string>;

// Expected colours are COLORREF values, laid out as 0xBBGGRR, so 0x2000FF is a red with a little
// blue and 0x00FFFF is yellow. The rows also fix which condition wins: the helpless state
// overrides the green of a selected member, base flag 0x8000 turns an enemy from red to yellow,
// and a control lock replaces the dark green of an unselected member. Allegiance 253 gets the same
// bright green as a selected member of 2.
TEST(CMarker, TheColourFollowsAllegianceSelectionAndState)
{
    struct Case {
        const char* pszName;
        BYTE nAllegiance;
        BOOL bSelected;
        DWORD dwState;
        DWORD dwBaseFlags;
        LONG nControlLock;
        COLORREF rgbExpected;
    };
    const Case aCases[] = {
        {"selected member", 2, TRUE, 0, 0, 0, 0x00FA00},
        {"unselected member", 2, FALSE, 0, 0, 0, 0x008000},
        {"member kept from orders", 2, FALSE, 0, 0, 5, 0xC66473},
        {"helpless member", 2, TRUE, 0x4, 0, 0, 0x00FFFF},
        {"ally of 253", 253, TRUE, 0, 0, 0, 0x00FA00},
        {"enemy", 200, FALSE, 0, 0, 0, 0x2000FF},
        {"enemy shown yellow", 255, FALSE, 0, 0x8000, 0, 0x00FFFF},
        {"neutral", 128, FALSE, 0, 0, 0, 0xFFFF40},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameSprite& sprite = world.AddCreatureInNewArea();
        sprite.m_baseTypeAI.m_nEnemyAlly = c.nAllegiance;
        sprite.m_bSelected = c.bSelected;
        sprite.m_derivedStateFlags = c.dwState;
        sprite.m_baseStats.SetFlags(c.dwBaseFlags);
        sprite.m_nControlLockTicks = c.nControlLock;
        sprite.m_selectionMarker.Update(&sprite);
        EXPECT_EQ(sprite.m_selectionMarker.m_rgbColor, c.rgbExpected);
    }
}

// One update does three things here: it picks white because speaking ticks remain, sets the grow
// flag and takes one off m_nCountdownA.
TEST(CMarker, ASpeakingCreatureShowsWhiteAndGrows)
{
    CTestWorld world;
    CGameSprite& sprite = world.AddCreatureInNewArea();
    sprite.m_nSpeakingTicks = 3;
    sprite.m_selectionMarker.m_nCountdownA = 2;
    sprite.m_selectionMarker.Update(&sprite);
    EXPECT_EQ(sprite.m_selectionMarker.m_rgbColor, 0xFFFFFFu);
    EXPECT_EQ(sprite.m_selectionMarker.m_bGrow, 1);
    EXPECT_EQ(sprite.m_selectionMarker.m_nCountdownA, 1);
}

// The cycle has four legs of five frames: black to the colour, on to white, back to the colour,
// back to black. Within a leg each channel moves in fifths. Frame 2 gives 2/5 of the colour, so
// 100 becomes 40; frame 7 is 2/5 of the way to white, so 100 becomes 100 + 155 * 2 / 5 = 162.
// Frame 20 is black again like frame 0.
TEST(CMarker, ThePickedCreaturePulsesThroughBlackAndWhite)
{
    const COLORREF rgb = RGB(100, 200, 50);
    struct Case {
        DWORD nFrame;
        COLORREF rgbExpected;
    };
    const Case aCases[] = {
        {0, RGB(0, 0, 0)},        {2, RGB(40, 80, 20)},     {5, rgb},
        {7, RGB(162, 222, 132)},  {10, RGB(255, 255, 255)}, {12, RGB(193, 233, 173)},
        {15, rgb},                {17, RGB(60, 120, 30)},   {20, RGB(0, 0, 0)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nFrame);
        EXPECT_EQ(CMarker::PulseColor(rgb, c.nFrame), c.rgbExpected);
    }
}

// SetShape(0) adds a reticle request and SetShape(1) releases one; both return the shape now in
// force. The count must not fall below 0, or a stray release would swallow the next request.
TEST(CMarker, TheReticleStaysUntilEveryRequestIsReleased)
{
    CMarker marker;
    EXPECT_EQ(marker.SetShape(1), CMARKER_SHAPE_ELLIPSE); // nothing to release: unchanged
    EXPECT_EQ(marker.m_nReticleRequests, 0);
    EXPECT_EQ(marker.SetShape(0), CMARKER_SHAPE_RETICLE);
    EXPECT_EQ(marker.SetShape(0), CMARKER_SHAPE_RETICLE);
    EXPECT_EQ(marker.SetShape(1), CMARKER_SHAPE_RETICLE);
    EXPECT_EQ(marker.SetShape(1), CMARKER_SHAPE_ELLIPSE);
    EXPECT_EQ(marker.m_nReticleRequests, 0);
}

TEST(CMarker, SelectingACreaturePutsAReticleOnItsTarget)
{
    CDrawingWorld w;
    CGameSprite& first = w.Add(2, {100, 100});
    CGameSprite& second = w.Add(2, {140, 100});
    CGameSprite& enemy = w.Add(200, {300, 100});
    // Both creatures aim at the same enemy, so its marker collects two requests. Unselecting the
    // first gives back only its own, and the reticle has to survive until the second lets go.
    first.m_targetId = second.m_targetId = enemy.GetId();
    first.Select();
    second.Select();
    EXPECT_EQ(enemy.m_selectionMarker.m_nShape, CMARKER_SHAPE_RETICLE);
    EXPECT_EQ(w.m_world.Game().GetGroup()->GetCount(), 2);
    first.Unselect();
    EXPECT_EQ(enemy.m_selectionMarker.m_nShape, CMARKER_SHAPE_RETICLE);
    second.Unselect();
    EXPECT_EQ(enemy.m_selectionMarker.m_nShape, CMARKER_SHAPE_ELLIPSE);
    EXPECT_EQ(w.m_world.Game().GetGroup()->GetCount(), 0);
}

TEST(CMarker, ShapesAreDrawnAtTheScreenPointWithTheirPhase)
{
    CDrawingWorld w;
    CRecordingVidMode mode;
    // With the view moved to 100,50 the world point 300,200 lands at 200,150 on the screen.
    w.m_pArea->m_cViewport.SetViewPosition(100, 50, TRUE);
    CMarker marker;
    g_pSarnic->m_nUpdateCount = 6; // phase 3
    marker.Render(&mode, 0, &w.m_pArea->m_cViewport, POINT{300, 200}, 16, 12);
    // Growing widens the axes from 16x12 to 19x14. The test does not clear the flag afterwards,
    // yet the reticle below is expected at 16x12.
    marker.m_bGrow = 1;
    marker.Render(&mode, 0, &w.m_pArea->m_cViewport, POINT{300, 200}, 16, 12);
    marker.SetShape(0);
    g_pSarnic->m_nUpdateCount = 12; // (12 >> 1) % 8 = 6, folded to 2
    marker.Render(&mode, 0, &w.m_pArea->m_cViewport, POINT{300, 200}, 16, 12);
    EXPECT_EQ(mode.m_asShapes, (Shapes{"ellipse 200,150 16x12", "ellipse 200,150 19x14", "reticle 200,150 16x12 phase 2"}));
}

// The shapes are compared in order, selection marker before destination marker. At level 1 being
// selected is not enough: the creature must be speaking, have m_nCountdownB running or be the
// picked one. The destination marker needs the creature to be selected from level 2 on, or picked,
// so speaking alone brings up only the first ellipse. Its axes are three quarters of the other's,
// 12x9 against 16x12.
TEST(CMarker, FeedbackLevelsChooseTheMarkersDrawn)
{
    struct Case {
        const char* pszName;
        int nLevel;
        bool bSelected;
        bool bSpeaking;
        bool bPicked;
        BYTE nCountdownB;
        Shapes expected;
    };
    const std::string sSelection = "ellipse 300,200 16x12";
    const std::string sDestination = "ellipse 400,260 12x9";
    const Case aCases[] = {
        {"1, nothing to show", 1, true, false, false, 0, {}},
        {"1, speaking", 1, false, true, false, 0, {sSelection}},
        {"1, recently flagged", 1, false, false, false, 3, {sSelection}},
        {"1, picked", 1, false, false, true, 0, {sSelection, sDestination}},
        {"2, selected", 2, true, false, false, 0, {sSelection, sDestination}},
        {"2, speaking only", 2, false, true, false, 0, {sSelection}},
        {"3, controllable", 3, false, false, false, 0, {sSelection}},
        {"3, selected", 3, true, false, false, 0, {sSelection, sDestination}},
        {"5, always", 5, false, false, false, 0, {sSelection}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w;
        CRecordingVidMode mode;
        w.m_world.Game().m_cOptions.m_nGuiFeedbackLevel = c.nLevel;
        CGameSprite& sprite = w.Add(2);
        sprite.m_destinationPoint = POINT{400, 260};
        sprite.m_bSelected = c.bSelected;
        sprite.m_nSpeakingTicks = c.bSpeaking ? 5 : 0;
        sprite.m_selectionMarker.m_nCountdownB = c.nCountdownB;
        // Picking works through the area's hovered object id, not through a flag on the creature.
        if (c.bPicked)
            w.m_pArea->m_nHoveredObjectId = sprite.GetId();
        sprite.RenderMarkers(&mode, 0);
        EXPECT_EQ(mode.m_asShapes, c.expected);
    }
}

TEST(CMarker, AFigureWithAZeroBoxAxisGetsNoMarker)
{
    CDrawingWorld w;
    CRecordingVidMode mode;
    CGameSprite& sprite = w.Add();
    // RECT lists left, top, right, bottom, so only the right edge is 0. One zero axis is enough to
    // suppress the marker, even with the other at 12.
    sprite.m_animation->m_boundingBox = RECT{-16, -12, 0, 12};
    sprite.m_selectionMarker.RenderAt(&mode, 0, &sprite);
    EXPECT_TRUE(mode.m_asShapes.empty());
}

namespace {

// The world screen with its highlight-all key held.
class CHighlightAllScreen : public CScreenWorld {
public:
    BOOL GetAltKeyState() override { return TRUE; }
};

} // namespace

// The creature is neither selected, speaking nor picked, so its marker count tells level 5 (one
// shape) from level 1 (none). The highlight key lifts option 1 to the result of 5, while the end
// sequence pulls 5 down to the result of 1 and still does so with the key held.
TEST(CMarker, HighlightAllShowsEveryMarkerAndTheEndSequenceTheFewest)
{
    struct Case {
        const char* pszName;
        int nOption;
        bool bHighlightAll;
        bool bEndSequence;
        size_t nShapes;
    };
    const Case aCases[] = {
        {"level 1, plain", 1, false, false, 0},
        {"level 1, highlight-all: as 5", 1, true, false, 1},
        {"level 5, the end sequence: as 1", 5, false, true, 0},
        {"both: the end sequence wins", 5, true, true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w;
        CHighlightAllScreen screen;
        CScreenWorld plain;
        w.m_world.App().m_pScreenWorld = c.bHighlightAll ? &screen : &plain;
        w.m_world.App().m_pActiveEngine = w.m_world.App().m_pScreenWorld;
        CRecordingVidMode mode;
        w.m_world.Game().m_cOptions.m_nGuiFeedbackLevel = c.nOption;
        w.m_world.Game().m_bEndGameStarted = c.bEndSequence;
        CGameSprite& sprite = w.Add(2);
        sprite.RenderMarkers(&mode, 0);
        EXPECT_EQ(mode.m_asShapes.size(), c.nShapes);
        // Both screens are locals declared after the world, so they are destroyed before it.
        // Clearing the pointers keeps the world's teardown from reaching a dead screen.
        w.m_world.App().m_pActiveEngine = nullptr;
        w.m_world.App().m_pScreenWorld = nullptr;
    }
}
