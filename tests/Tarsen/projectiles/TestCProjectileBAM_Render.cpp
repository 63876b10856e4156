#include <gtest/gtest.h>

#include <string>

#include "Tarsen/projectiles/CProjectileBAM.h"
#include "fixtures/AnimationWriter.h"
#include "support/DrawnArea.h"
#include "support/SolidCells.h"

namespace {

// A 16-direction cell of five sequences, one solid 16 x 12 frame each, centred at its top
// left: a mirror or a flip moves the frame to the other side of the projectile's point.
fixtures::AnimationCells MissileCells()
{
    return SolidCells("TESTMISL", 5);
}

// The colour as drawn: the area's light may take each channel down by one.
::testing::AssertionResult Shows(DWORD dwPixel, DWORD rgb)
{
    for (int i = 0; i < 3; ++i) {
        const int nDrawn = (int)((dwPixel >> (8 * i)) & 0xFF), nWanted = (int)((rgb >> (8 * i)) & 0xFF);
        if (nDrawn > nWanted || nDrawn < nWanted - 1)
            return ::testing::AssertionFailure() << std::hex << dwPixel << " is not " << rgb;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CProjectileBAM, DrawsTheFacingsSequenceMirroredAndFlipped)
{
    struct Case { const char* pszName; WORD nFacing; int nSequence; RECT rDrawn; };
    const Case aCases[] = {
        {"facing 0 as it is", 0, 0, {200, 200, 216, 212}},
        {"facing 6 flipped", 6, 2, {200, 188, 216, 200}},
        {"facing 10 mirrored and flipped", 10, 2, {184, 188, 200, 200}},
        {"facing 12 mirrored", 12, 4, {184, 200, 200, 212}},
    };
    const fixtures::AnimationCells cells = MissileCells();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawnArea w;
        for (const auto& file : fixtures::WriteAnimationCells(cells))
            w.Add(file.first, file.second);
        ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
        CProjectileBAM* p = new CProjectileBAM(CResRef("TESTMISL"));
        p->m_nDirectionCount = 16;
        p->m_nFacing = c.nFacing;
        ASSERT_NE(w.world.Place(p, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
        w.Frame();
        const DWORD dwFrame = fixtures::AnimationFrameColor(cells, c.nSequence, 0);
        EXPECT_EQ(p->m_pTravelCell->m_nCurrentSequence, c.nSequence);
        // Inside the drawn rectangle the sequence's colour, in the other quarters around the
        // point the ground.
        const LONG xIn = (c.rDrawn.left + c.rDrawn.right) / 2, yIn = (c.rDrawn.top + c.rDrawn.bottom) / 2;
        EXPECT_TRUE(Shows(w.Pixel(xIn, yIn), dwFrame));
        for (LONG dx : {-8, 8})
            for (LONG dy : {-6, 6}) {
                const LONG x = 200 + dx, y = 200 + dy;
                if (x >= c.rDrawn.left && x < c.rDrawn.right && y >= c.rDrawn.top && y < c.rDrawn.bottom)
                    continue;
                EXPECT_TRUE(Shows(w.Pixel(x, y), DRAWNAREA_GROUND)) << x << "," << y;
            }
    }
}
