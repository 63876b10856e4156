// Rectangles with Windows semantics: right and bottom are exclusive, and an empty operand
// never contributes.
#include <gtest/gtest.h>

#include "platform/Rect.h"

namespace {

// The comparison covers all four edges, so an empty result has to be exactly {0, 0, 0, 0} and not
// just any rectangle without area.
bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) == TRUE;
}

} // namespace

TEST(Rect, IntersectsAndUnites)
{
    struct Case {
        const char* pszName;
        RECT a, b;
        BOOL bIntersects;
        RECT rIntersection;
        BOOL bUnites;
        RECT rUnion;
    };
    // Zero width or an inverted side makes an operand empty. In "other empty" the right edge 10
    // lies left of 20, so the union is {1, 2, 3, 4}; plain minima and maxima would give {1, 2, 10,
    // 30}.
    const Case aCases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 20, 20}},
        {"contained", {0, 0, 100, 100}, {10, 20, 30, 40}, TRUE, {10, 20, 30, 40}, TRUE, {0, 0, 100, 100}},
        {"edges touch", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 20, 10}},
        {"apart", {0, 0, 10, 10}, {50, 50, 60, 60}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 60, 60}},
        {"negative coordinates", {-10, -10, 0, 0}, {-5, -20, 5, -5}, TRUE, {-5, -10, 0, -5}, TRUE, {-10, -20, 5, 0}},
        {"one empty", {0, 0, 10, 10}, {50, 50, 50, 80}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 10, 10}},
        {"other empty", {20, 20, 10, 30}, {1, 2, 3, 4}, FALSE, {0, 0, 0, 0}, TRUE, {1, 2, 3, 4}},
        {"both empty", {5, 5, 5, 5}, {9, 9, 1, 1}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // No case expects the sevens, so a call that leaves its output unwritten fails, even when
        // it returns FALSE.
        RECT r = {7, 7, 7, 7};
        EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.bIntersects);
        EXPECT_TRUE(Same(r, c.rIntersection));
        // Filled again because "both empty" expects zeros from both calls, and the intersection's
        // zeros would hide a union that wrote nothing.
        r = {7, 7, 7, 7};
        EXPECT_EQ(UnionRect(&r, &c.a, &c.b), c.bUnites);
        EXPECT_TRUE(Same(r, c.rUnion));
    }
}

TEST(Rect, HoldsPointsFromTopLeftUpToBottomRight)
{
    const RECT rBox = {10, 20, 30, 40};
    const RECT rEmpty = {10, 20, 10, 40};
    struct Case {
        const char* pszName;
        const RECT& r;
        POINT pt;
        BOOL bInside;
    };
    // With right 30 and bottom 40 exclusive, (29, 39) is the last point inside. The empty
    // rectangle refuses even its own top left corner, since x = 10 is not below right = 10.
    const Case aCases[] = {
        {"top left corner", rBox, {10, 20}, TRUE},
        {"last pixel", rBox, {29, 39}, TRUE},
        {"right edge", rBox, {30, 25}, FALSE},
        {"bottom edge", rBox, {15, 40}, FALSE},
        {"left of it", rBox, {9, 25}, FALSE},
        {"above it", rBox, {15, 19}, FALSE},
        {"empty rectangle", rEmpty, {10, 20}, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(PtInRect(&c.r, c.pt), c.bInside);
    }
}
