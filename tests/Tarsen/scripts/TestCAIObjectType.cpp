// The selector record: what construction and copying store, which fields equality
// compares, the area test's edges and the class mask.
#include <gtest/gtest.h>

#include "Tarsen/scripts/CAIObjectType.h"

// Pins down the selector record field by field: what the constructor and assignment store, what
// the fixed selectors hold, which fields equality reads, where an area ends, and how class bits
// and opposing sides are worked out. Most tests build selectors with the positional constructor
// and walk a table of cases, with the case's name or values traced so that a failure points at its
// row. In that constructor a zero AVClass or class mask means "derive it from the class", which
// several later tests rely on.
TEST(CAIObjectType, StoresSubrace255AsZeroAndDerivesAVClassAndMask)
{
    // A single class n takes bit n - 1 of the mask: class 1 gives 0x1, class 11 gives 0x400. Class
    // 202 has no such bit, so the mask stays 0 while AVClass still copies the class.
    struct Case { const char* pszName; BYTE nSubRace, nClass, nAVClass; DWORD dwMask; BYTE nWantSubRace, nWantAVClass; DWORD dwWantMask; };
    const Case aCases[] = {
        {"subrace 255", 255, 0, 0, 0, 0, 0, 0},
        {"subrace kept", 7, 0, 0, 0, 7, 0, 0},
        {"class 1", 0, 1, 0, 0, 0, 1, 0x1},
        {"class 11", 0, 11, 0, 0, 0, 11, 0x400},
        {"class group leaves the mask", 0, 202, 0, 0, 0, 202, 0},
        {"mask given wins", 0, 3, 0, 0x30, 0, 3, 0x30},
        {"AVClass given wins", 0, 3, 9, 0, 0, 9, 0x4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAIObjectType type(2, 0, 0, c.nSubRace, c.nClass, 0, 0, 0, -1, c.nAVClass, c.dwMask);
        EXPECT_EQ(type.m_nSubRace, c.nWantSubRace);
        EXPECT_EQ(type.m_nAVClass, c.nWantAVClass);
        EXPECT_EQ(type.m_dwClassMask, c.dwWantMask);
        // Assignment normalises the same way.
        CAIObjectType copy;
        copy = type;
        EXPECT_EQ(copy.m_dwClassMask, c.dwWantMask);
        EXPECT_EQ(copy.m_nSubRace, c.nWantSubRace);
    }
}

TEST(CAIObjectType, FixedSelectors)
{
    EXPECT_EQ(CAIObjectType::ANYONE.m_nEnemyAlly, 0);
    EXPECT_EQ(CAIObjectType::ANYONE.m_nInstance, -1);
    EXPECT_EQ(CAIObjectType::NOONE.m_nEnemyAlly, 255);
    EXPECT_EQ(CAIObjectType::NOONE.m_nSubRace, 0);
    EXPECT_EQ(CAIObjectType::NOONE.m_dwClassMask, 0u);
    EXPECT_EQ(CAIObjectType::INACTIVE.m_nEnemyAlly, 127);
    // The smallest LONG, so it cannot be confused with the -1 that ANYONE carries. The cast keeps
    // the comparison between signed values.
    EXPECT_EQ(CAIObjectType::INACTIVE.m_nInstance, (LONG)0x80000000);
    EXPECT_EQ(CAIObjectType::INACTIVE.m_nAVClass, 255);
    EXPECT_NE(CAIObjectType::ANYONE, CAIObjectType::NOONE);
}

TEST(CAIObjectType, EqualityIgnoresNameClassAVClassChainAndArea)
{
    const BYTE aChain[5] = {1, 2, 0, 0, 0};
    const CAIObjectType base(2, 3, 4, 5, 6, 7, 1, 0x11, 42, 0, 0);
    // Class 7 would derive mask 0x40, while base's class 6 gives 0x20. Passing base's mask
    // explicitly keeps the masks equal, so the differing class alone is tested.
    CAIObjectType other(2, 3, 4, 5, 7, 7, 1, 0x11, 42, aChain, "Other", 9, base.m_dwClassMask);
    other.SetPointArea({5, 5});
    EXPECT_EQ(base, other);

    // Each row changes one field to a value base does not have. The lambdas capture nothing, which
    // lets them convert to plain function pointers.
    struct Case { const char* pszName; void (*pfnChange)(CAIObjectType&); };
    const Case aCases[] = {
        {"EA", [](CAIObjectType& t) { t.m_nEnemyAlly = 3; }},
        {"General", [](CAIObjectType& t) { t.m_nGeneral = 9; }},
        {"Race", [](CAIObjectType& t) { t.m_nRace = 9; }},
        {"Subrace", [](CAIObjectType& t) { t.m_nSubRace = 9; }},
        {"class mask", [](CAIObjectType& t) { t.m_dwClassMask = 0x1; }},
        {"Specific", [](CAIObjectType& t) { t.m_nSpecific = 9; }},
        {"Gender", [](CAIObjectType& t) { t.m_nGender = 2; }},
        {"Alignment", [](CAIObjectType& t) { t.m_nAlignment = 0x22; }},
        {"instance", [](CAIObjectType& t) { t.m_nInstance = 43; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A fresh copy for every row, so an earlier change cannot be what makes the two unequal.
        CAIObjectType changed(base);
        c.pfnChange(changed);
        EXPECT_NE(base, changed);
    }
}

TEST(CAIObjectType, AreaEdges)
{
    CAIObjectType circle;
    circle.SetPointArea({100, 100});
    circle.m_nRadius = 10;
    CAIObjectType point;
    point.SetPointArea({100, 100});
    CAIObjectType rect;
    rect.SetRectArea({10, 20, 30, 40});
    CAIObjectType none;
    // The circle includes its edge: (107, 107) gives 49 + 49 = 98, within 10 * 10 = 100, while
    // (108, 108) gives 128. The rectangle includes left and top but not right and bottom. A
    // selector without an area accepts the point.
    const struct { const char* pszName; const CAIObjectType* pType; POINT pt; BOOL bIn; } aCases[] = {
        {"no area", &none, {-5000, 7}, TRUE},
        {"radius 0, the centre", &point, {100, 100}, TRUE},
        {"radius 0, next to it", &point, {101, 100}, FALSE},
        {"circle edge", &circle, {110, 100}, TRUE},
        {"circle diagonal inside", &circle, {107, 107}, TRUE},
        {"circle diagonal outside", &circle, {108, 108}, FALSE},
        {"rect top-left", &rect, {10, 20}, TRUE},
        {"rect right exclusive", &rect, {30, 25}, FALSE},
        {"rect bottom exclusive", &rect, {15, 40}, FALSE},
        {"rect last inside", &rect, {29, 39}, TRUE},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.pType->InArea(c.pt), c.bIn);
    }
    // A copy carries the area of its kind.
    CAIObjectType copy;
    copy = rect;
    EXPECT_FALSE(copy.InArea({30, 25}));
    EXPECT_TRUE(copy.InArea({29, 39}));
}

TEST(CAIObjectType, ClassMaskAndOpponents)
{
    CAIObjectType type(2, 0, 0, 0, 3);
    type.AddClass(11);
    type.AddClass(12); // not a single class: nothing
    type.AddClass(0);
    // Class 3 gives 0x4 and class 11 adds 0x400; 12 and 0 add no bit.
    EXPECT_EQ(type.m_dwClassMask, 0x404u);
    EXPECT_TRUE(type.IsClassValid(3));
    EXPECT_TRUE(type.IsClassValid(11));
    EXPECT_FALSE(type.IsClassValid(1));
    // Script data can ask for class 0: reported and refused, the game goes on.
    EXPECT_FALSE(type.IsClassValid(0));
    EXPECT_FALSE(type.IsClassValid(12));

    // Allegiances up to 30 oppose those from 200 up, and those between, such as 31 and 128, oppose
    // neither. The opponent's type is 30 for a value of 200 or more and 200 for the rest, the
    // middle included.
    struct Case { BYTE nOne, nOther; BOOL bOpponent; BYTE nOpponentOfOne; };
    const Case aCases[] = {
        {2, 255, TRUE, 200}, {30, 200, TRUE, 200}, {31, 200, FALSE, 200}, {200, 2, TRUE, 30},
        {128, 255, FALSE, 200}, {0, 0, FALSE, 200}, {255, 30, TRUE, 30},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nOne) + " against " + std::to_string(c.nOther));
        const CAIObjectType one(c.nOne), other(c.nOther);
        EXPECT_EQ(one.IsOpponent(other), c.bOpponent);
        const CAIObjectType opponent = one.GetOpponentType();
        EXPECT_EQ(opponent.m_nEnemyAlly, c.nOpponentOfOne);
        EXPECT_EQ(opponent.m_nGeneral, 0);
        EXPECT_EQ(opponent.m_nInstance, -1);
    }
}
