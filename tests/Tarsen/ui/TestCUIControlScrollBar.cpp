// Scroll bars: the track and thumb from the arrow frames, the thumb's place for a list, its
// drag, the arrows' hold-to-repeat and the bar without a display.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlScrollBarArrow.h"
#include "support/ScrollFixture.h"

namespace {

// Adds nothing to the shared scroll fixture. It gives these tests a suite name of their own.
class CUIControlScrollBarTest : public CScrollTest {};

} // namespace

TEST_F(CUIControlScrollBarTest, TrackAndTravelComeFromTheArrowFrames)
{
    struct Case {
        const char* pszName;
        DWORD nBar;
        WORD nTrack;
        WORD nTravel;
    };
    // The track is the height less two arrows: 84 - 24 = 60, and the thumb's travel is 60 - 10 =
    // 50. Bar 5 has 32 - 24 = 8, shorter than the thumb. The fields are unsigned, so 8 - 10 would
    // wrap to 65534. The travel stops at 1 and the track at 0 instead.
    const Case aCases[] = {
        {"84 high, arrows 12 (the taller frame), thumb 10", 2, 60, 50},
        {"a track shorter than the thumb", 5, 8, 1},
        {"arrows taller than the bar leave no track", 6, 0, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCountingScrollBar& bar = *Bar(c.nBar);
        EXPECT_EQ(bar.m_nTrackLength, c.nTrack);
        EXPECT_EQ(bar.m_nThumbTravel, c.nTravel);
        EXPECT_EQ(bar.m_pUpArrow->m_nHeight, 12);
    }
    // The down arrow ends where the bar ends, which puts its top at y 82.
    EXPECT_EQ(Bar()->m_pDownArrow->m_nY, 10 + 84 - 12);
}

TEST_F(CUIControlScrollBarTest, PlacesTheThumbForTheList)
{
    struct Case {
        const char* pszName;
        LONG nTop, nTotal, nVisible;
        WORD nThumb;
    };
    // The place is travel * top / (total - visible): 50 * 3 / 10 = 15. A top of 12 is held to the
    // last valid 10, giving 50. With 8 lines and 10 visible there is no range to scroll, and the
    // thumb stays at 0.
    const Case aCases[] = {
        {"top 3 of 20, 10 visible", 3, 20, 10, 15},
        {"top 12 beyond the range", 12, 20, 10, 50},
        {"the last page", 10, 20, 10, 50},
        {"no lines", 0, 0, 10, 0},
        {"all lines fit, top 0", 0, 8, 10, 0},
    };
    // One bar serves all cases, so "no lines" also shows that the thumb comes back from the 50 of
    // the case before.
    CCountingScrollBar& bar = *Bar();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        bar.UpdateScrollBar(c.nTop, c.nTotal, c.nVisible);
        EXPECT_EQ(bar.GetThumbPosition(), c.nThumb);
    }
}

TEST_F(CUIControlScrollBarTest, DragsTheThumbWithinTheTrackAndTheDisplayFollows)
{
    CChoosingDisplay& display = *Display(); // 5 visible
    CCountingScrollBar& bar = *Bar();       // track from y 22, thumb 10 high, travel 50
    AddLines(&display, 30);
    display.SetTopString(display.FindItemByIndex(0));
    // The bar keeps this distance of 3 during the drag, so the thumb does not jump to the pointer.
    Press(225, 25); // 3 below the thumb's top
    ASSERT_TRUE(bar.m_bThumbGrabbed);
    struct Case {
        const char* pszName;
        LONG y;
        WORD nThumb;
        WORD nTop;
    };
    // The thumb's place is y - 3 - 22, held within 0 to 50. The display's top line is place * (30
    // - 5) / 50, rounded down: 25 * 25 / 50 = 12.5 becomes 12.
    const Case aCases[] = {
        {"above the track", 0, 0, 0},
        {"half way", 22 + 25 + 3, 25, 12},
        {"below the track", 200, 50, 25},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Move(225, c.y);
        EXPECT_EQ(bar.GetThumbPosition(), c.nThumb);
        EXPECT_EQ(display.GetTopLine(), c.nTop);
    }
    // The pointer is well off the bar here, and the release must still end the drag.
    Release(300, 200);
    EXPECT_FALSE(bar.m_bThumbGrabbed);
    EXPECT_EQ(display.GetTopLine(), 25);

    // A display whose lines all fit takes the thumb back to the top on release.
    display.RemoveAll();
    AddLines(&display, 3);
    Press(225, 25);
    Move(225, 60);
    // The drag takes the thumb to 60 - 3 - 22 = 35 even with nothing to scroll. Without this
    // check, the final 0 could come from a thumb that never moved.
    ASSERT_NE(bar.GetThumbPosition(), 0);
    Release(225, 60);
    EXPECT_EQ(bar.GetThumbPosition(), 0);
}

TEST_F(CUIControlScrollBarTest, AHeldArrowScrollsAtThePressAndFromThe20thPass)
{
    CCountingScrollBar& bar = *Bar();
    CChoosingDisplay& display = *Display();
    AddLines(&display, 30);
    display.SetTopString(display.FindItemByIndex(0));
    // The pointer and the mouse messages are set apart from each other. The repeats go by the
    // pointer, so it has to rest on the arrow too.
    SetPointer(225, 12);
    Press(225, 12); // the up arrow
    EXPECT_EQ(bar.m_nUp, 1);
    // 19 passes are one short of the wait. The next pass gives the first repeat, and from then on
    // each pass scrolls once.
    Hover(19);
    EXPECT_EQ(bar.m_nUp, 1);
    Hover(1);
    EXPECT_EQ(bar.m_nUp, 2);
    Hover(3);
    EXPECT_EQ(bar.m_nUp, 5);
    SetPointer(300, 200); // off the arrow: no repeats
    Hover(3);
    EXPECT_EQ(bar.m_nUp, 5);
    SetPointer(225, 12);
    // Back on the arrow, a single pass repeats at once: leaving it pauses the hold but does not
    // start the wait again.
    Hover(1);
    EXPECT_EQ(bar.m_nUp, 6);
    Release(225, 12);
    // 25 passes are more than the wait of 20, so an arrow still held would show here.
    Hover(25);
    EXPECT_EQ(bar.m_nUp, 6);

    // The down arrow (from y 82), and the loss of capture ends the hold as a release does.
    SetPointer(225, 85);
    Press(225, 85);
    EXPECT_EQ(bar.m_nDown, 1);
    EXPECT_EQ(display.m_nLinesToScrollDown, 1);
    // Set by hand, so that the 0 after the capture is released proves that it was cleared.
    display.m_bKeepScrollingDown = 1;
    m_manager.ReleaseCapture();
    EXPECT_EQ(display.m_bKeepScrollingDown, 0);
    Hover(25);
    EXPECT_EQ(bar.m_nDown, 1);
    EXPECT_EQ(bar.m_nUp, 6);
}

TEST_F(CUIControlScrollBarTest, ABarWithoutADisplayScrollsNothing)
{
    CCountingScrollBar& bar = *Bar(4);
    ASSERT_EQ(bar.GetLinkedDisplay(), nullptr);
    SetPointer(255, 12);
    Press(255, 12);
    Release(255, 12);
    Press(255, 50);
    Release(255, 50);
    // Paging and dragging are called directly as well, so these paths also run with no display
    // linked.
    bar.OnPageDown(3);
    bar.OnThumbDrag();
    // The press did reach the bar's arrow, so the display staying still is not due to a missed
    // click.
    EXPECT_EQ(bar.m_nUp, 1);
    EXPECT_EQ(Display(3)->GetTopLine(), 0);
}

namespace {

// Four distinct colours, none of them black, so a probe for 0 means that nothing was drawn there.
constexpr uint32_t UP = 0xFF0000, DOWN = 0x0000FF, TROUGH = 0x00C000, THUMB = 0xFFFF00;

// Bar 2 (x 220, y 10, 84 high) and bar 5 (x 270, 32 high) drawn through their panel.
void CheckBarDrawing(CScrollScene& scene, const CScreenPixels& screen)
{
    const auto& clear = screen.fnClear;
    const auto& pixel = screen.fnPixel;
    CUIControlTextDisplay& display = *scene.Get<CUIControlTextDisplay>(1);
    AddLines(&display, 30);
    display.SetTopString(display.FindItemByIndex(0));
    struct Probe {
        const char* pszName;
        int x, y;
        uint32_t rgb;
    };
    auto expect = [&](const std::vector<Probe>& aProbes) {
        for (const Probe& p : aProbes)
            EXPECT_EQ(pixel(p.x, p.y), p.rgb) << p.pszName << " at " << p.x << ", " << p.y;
    };
    clear();
    scene.Draw();
    // The up arrow's slot is 12 high but its frame 10, leaving rows 20 and 21 black. The track
    // covers rows 22 to 81 with the thumb on 22 to 31. Bar 5 has its track on rows 22 to 29 and
    // its down arrow from 30.
    expect({{"up arrow", 225, 10, UP},
            {"up arrow's last row", 225, 19, UP},
            {"under the 10-high frame, above the track", 225, 21, 0},
            {"thumb at the track top", 225, 22, THUMB},
            {"thumb's last row", 225, 31, THUMB},
            {"trough under the thumb", 225, 32, TROUGH},
            {"last trough tile cut at the track end", 225, 81, TROUGH},
            {"down arrow below the track", 225, 82, DOWN},
            {"beside the bar", 231, 40, 0},
            {"no thumb on a track shorter than it", 275, 22, TROUGH},
            {"short track's end", 275, 29, TROUGH},
            {"short bar's down arrow", 275, 30, DOWN}});
    display.ScrollDown(4); // thumb at 50 * 4 / 25 = 8
    clear();
    scene.Draw();
    // The thumb's top is now at 22 + 8 = 30, so rows 29 and 30 lie on either side of its edge.
    expect({{"trough above the moved thumb", 225, 29, TROUGH}, {"moved thumb", 225, 30, THUMB}});
}

} // namespace

TEST(CUIControlScrollBarDrawing, DrawsArrowsTroughTilesAndThumbOnASoftwareSurface)
{
    // Declared before the scene, which is built from it, and so destroyed after it.
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CScrollScene scene(GameApp(video), video.Folder().Path());
    ASSERT_TRUE(scene.m_bOk);
    CheckBarDrawing(scene, SoftwarePixels(video));
}

class CUIControlScrollBar3d : public CScrollScene3dTest {};

TEST_F(CUIControlScrollBar3d, DrawsArrowsTroughTilesAndThumbInOpenGL)
{
    CScrollScene scene(GameApp(m_app), m_app.Folder().Path());
    ASSERT_TRUE(scene.m_bOk);
    CheckBarDrawing(scene, Pixels());
}
