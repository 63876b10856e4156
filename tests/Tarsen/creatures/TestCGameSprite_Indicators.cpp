// The party's indicators away from the figures: area-map colours and dot sizes, and the
// locator arrow's sequence and place around the view.
#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

TEST(CGameSprite, AreaMapAxesFollowThePersonalSpace)
{
    struct Case {
        BYTE nSpace;
        BOOL bDouble;
        LONG cx, cy;
    };
    // The double flag matters only for the larger figure here: space 7 widens from 5 to 7 while
    // its height stays 5, and space 3 keeps 3 by 2 either way.
    const Case aCases[] = {{3, FALSE, 3, 2}, {3, TRUE, 3, 2}, {7, FALSE, 5, 5}, {7, TRUE, 7, 5}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nSpace) + (c.bDouble ? " double" : ""));
        const SIZE axes = CGameSprite::GetAreaMapAxes(c.nSpace, c.bDouble);
        EXPECT_EQ(axes.cx, c.cx);
        EXPECT_EQ(axes.cy, c.cy);
    }
}

TEST(CGameSprite, TheLocatorPointsFromTheEdgeTheMemberStandsBeyond)
{
    // Both rectangles are 640 by 480, so a world point maps to the screen by subtracting (1000,
    // 500), with no scaling.
    const RECT rView{1000, 500, 1640, 980};
    const RECT rScreen{0, 0, 640, 480};
    struct Case {
        const char* pszName;
        LONG x, y, yFeet;
        BOOL bShown;
        WORD nSequence;
        POINT pt;
    };
    // Sequences count in eighths of a turn from 0 at the right, through 2 above and 4 at the left,
    // to 7 below right. In the first case y and yFeet differ, and the expected 190 is 690 - 500,
    // so the arrow's height follows the feet. A coordinate beyond the view is held at the screen's
    // edge.
    const Case aCases[] = {
        {"left, level", 900, 700, 690, TRUE, 4, {0, 190}},
        {"above left", 900, 400, 400, TRUE, 3, {0, 0}},
        {"below left", 900, 1000, 1000, TRUE, 5, {0, 480}},
        {"right, level", 1700, 600, 600, TRUE, 0, {640, 100}},
        {"above right", 1700, 400, 400, TRUE, 1, {640, 0}},
        {"below right", 1700, 1000, 1000, TRUE, 7, {640, 480}},
        {"above", 1100, 400, 400, TRUE, 2, {100, 0}},
        {"below", 1100, 1000, 1000, TRUE, 6, {100, 480}},
        {"inside", 1100, 600, 600, FALSE, 0, {0, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        WORD nSequence = 99;
        POINT pt{0, 0};
        EXPECT_EQ(CGameSprite::GetLocatorPlace(rView, rScreen, c.x, c.y, c.yFeet, nSequence, pt), c.bShown);
        // A hidden arrow has no sequence or place to compare, so the outputs are checked only when
        // one is shown.
        if (c.bShown) {
            EXPECT_EQ(nSequence, c.nSequence);
            EXPECT_EQ(pt.x, c.pt.x);
            EXPECT_EQ(pt.y, c.pt.y);
        }
    }
}

TEST(CGameSprite, AreaMapColoursFollowAllegianceAndControl)
{
    struct Case {
        const char* pszName;
        BYTE nAllegiance;
        LONG nControlState;
        LONG nControlLock;
        COLORREF rgb;
    };
    // COLORREF keeps red in the lowest byte, so 0x2000FF is a red and 0x00FFFF a yellow.
    // Allegiance 200 has no entry of its own and takes the neutral colour.
    const Case aCases[] = {
        {"member", 2, 0, 0, 0x008000},     {"member kept from orders", 2, 0, 4, 0xC66473},
        {"member in a state", 30, 1, 0, 0x00FFFF}, {"neutral", 128, 0, 0, 0xFFFF40},
        {"enemy", 255, 0, 0, 0x2000FF},    {"outside the table", 200, 0, 0, 0xFFFF40},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameSprite& sprite = world.AddCreatureInNewArea();
        sprite.m_baseTypeAI.m_nEnemyAlly = c.nAllegiance;
        sprite.m_controlState = c.nControlState;
        sprite.m_nControlLockTicks = c.nControlLock;
        EXPECT_EQ(sprite.GetAreaMapColor(), c.rgb);
    }
}
