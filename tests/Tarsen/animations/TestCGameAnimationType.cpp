// The animation base: cycle layouts with mirroring and east-facing cells, the screen
// rectangle, attack timing, footsteps, false colours and shadow removal; and the factory
// over every id.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <string>
#include <typeinfo>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/animations/CGameAnimationType0000.h"
#include "Tarsen/animations/CGameAnimationType1000A.h"
#include "Tarsen/animations/CGameAnimationType1000B.h"
#include "Tarsen/animations/CGameAnimationType2000.h"
#include "Tarsen/animations/CGameAnimationType3000.h"
#include "Tarsen/animations/CGameAnimationType4000.h"
#include "Tarsen/animations/CGameAnimationType5000A.h"
#include "Tarsen/animations/CGameAnimationType5000B.h"
#include "Tarsen/animations/CGameAnimationType7000A.h"
#include "Tarsen/animations/CGameAnimationType7000B.h"
#include "Tarsen/animations/CGameAnimationType8000.h"
#include "Tarsen/animations/CGameAnimationType9000.h"
#include "Tarsen/animations/CGameAnimationTypeA000.h"
#include "Tarsen/animations/CGameAnimationTypeB000.h"
#include "Tarsen/animations/CGameAnimationTypeC000.h"
#include "Tarsen/animations/CGameAnimationTypeD000.h"
#include "Tarsen/animations/CGameAnimationTypeE000.h"
#include "Tarsen/animations/CGameAnimationTypeF000.h"
#include "platform/Random.h"
#include "support/AnimationFixture.h"

namespace {

// A one-layer family of any layout: a body cell and its east-facing copy.
class CTestFamily : public CGameAnimationType {
public:
    // The east cell is handed over only for BySetting with m_bSpriteMirror off; otherwise
    // UseBodyCells gets null and directions past nLimit have to be mirrored or drawn from the one
    // cell. nLimit is the last direction shown unmirrored: with 9, direction 9 is drawn as it is
    // and 10 is the first to be mirrored or moved to the east cell.
    CTestFamily(Layout layout, Mirroring mirroring, BYTE nLimit, WORD nGroup, BOOL bFalseColor)
    {
        // Both cells get their names even when the east one is not passed on, so a test can
        // compare m_currentVidCell with either address.
        SetCellResRef(m_cell, "MTSTG1");
        SetCellResRef(m_cellEast, "MTSTG1E");
        m_maxUnmirroredDirection = nLimit;
        m_currentSequenceGroup = nGroup;
        UseBodyCells(&m_cell, mirroring == Mirroring::BySetting && !m_bSpriteMirror ? &m_cellEast : nullptr, layout,
                     mirroring);
        // Without this call the family stays a plain one, whose colour and shadow calls take
        // another path than those of a false-coloured one.
        if (bFalseColor) {
            const BYTE aColors[7] = {1, 2, 3, 4, 5, 6, 7};
            ApplyFalseColors(aColors);
        }
    }
    using CGameAnimationType::RemoveShadow;
    // m_currentVidCell points at one of these two members, so an object of this class must stay
    // where it was built: a copy would still point into the first one.
    CVidCell m_cell;
    CVidCell m_cellEast;
};

// A RECT has no comparison of its own; as a tuple its four sides are compared in one EXPECT_EQ.
std::tuple<LONG, LONG, LONG, LONG> Corners(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

using Layout = CGameAnimationType::Layout;
using Mirroring = CGameAnimationType::Mirroring;

} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CGameAnimationTypeTest : public CAnimationFixture {};

TEST_F(CGameAnimationTypeTest, DirectionsPickCycleCellAndMirrorInEachLayout)
{
    // nSpriteMirror is the global setting in force while the family is built, nLimit the last
    // unmirrored direction. nCycle is written as group times the layout's width plus the column,
    // so a failure tells a wrong group from a wrong column.
    struct Case {
        const char* pszName;
        Layout layout;
        Mirroring mirroring;
        int nSpriteMirror;
        BYTE nLimit;
        WORD nGroup, nDirection;
        WORD nCycle;
        bool bEastCell, bMirrored;
    };
    // Nine folds direction d to 16 - d when mirrored: 9 becomes column 7, 12 becomes 4, and 8 is
    // its own mirror image and stays unmirrored. Eight puts two directions in one column: 9 gives
    // 4, and 10 gives 5 from the east cell, or column 3 mirrored. With limit 7 the mirrored half
    // starts at 8, so 8 takes column 3 and 15 column 0. Direction 18 wraps to 18 - 16 = 2.
    const Case aCases[] = {
        {"nine, north-north-east", Layout::Nine, Mirroring::Always, 0, 8, 2, 9, 2 * 9 + 7, false, true},
        {"nine, north", Layout::Nine, Mirroring::Always, 0, 8, 2, 8, 2 * 9 + 8, false, false},
        {"nine, east", Layout::Nine, Mirroring::Always, 0, 8, 1, 12, 9 + 4, false, true},
        {"eight, mirror on, 10", Layout::Eight, Mirroring::BySetting, 1, 9, 1, 10, 8 + 3, false, true},
        {"eight, mirror on, 9", Layout::Eight, Mirroring::BySetting, 1, 9, 1, 9, 8 + 4, false, false},
        {"eight, mirror off, 10", Layout::Eight, Mirroring::BySetting, 0, 9, 1, 10, 8 + 5, true, false},
        {"eight, mirror off, 4", Layout::Eight, Mirroring::BySetting, 0, 9, 1, 4, 8 + 2, false, false},
        {"eight, limit 7, 8", Layout::Eight, Mirroring::Always, 0, 7, 1, 8, 8 + 3, false, true},
        {"eight, limit 7, 15", Layout::Eight, Mirroring::Always, 0, 7, 1, 15, 8 + 0, false, true},
        {"eight, never, 14", Layout::Eight, Mirroring::Never, 1, 9, 0, 14, 7, false, false},
        {"sixteen, mirrored 12", Layout::Sixteen, Mirroring::Always, 0, 8, 1, 12, 16 + 5, false, true},
        {"sixteen, never 12", Layout::Sixteen, Mirroring::Never, 0, 8, 1, 12, 16 + 12, false, false},
        {"direction 18 is 2", Layout::Nine, Mirroring::Always, 0, 8, 0, 18, 2, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Has to come before the family is built, since the constructor decides there whether the
        // east cell is used.
        g_nSpriteMirror = c.nSpriteMirror;
        CTestFamily family(c.layout, c.mirroring, c.nLimit, c.nGroup, FALSE);
        family.SetDirection(c.nDirection);
        // An ASSERT, because the next check reads the cycle through this pointer and a cycle means
        // nothing in the wrong cell.
        ASSERT_EQ(family.m_currentVidCell, c.bEastCell ? &family.m_cellEast : &family.m_cell);
        EXPECT_EQ(family.m_currentVidCell->m_nCurrentSequence, c.nCycle);
        EXPECT_EQ(family.IsMirrored() != 0, c.bMirrored);
    }
}

TEST_F(CGameAnimationTypeTest, SpriteMirrorChangedAfterBuildingKeepsTheBuiltChoice)
{
    // One family is built under each value of the setting; both are turned only afterwards, under
    // a single value.
    g_nSpriteMirror = 1;
    CTestFamily mirrored(Layout::Eight, Mirroring::BySetting, 9, 1, FALSE);
    g_nSpriteMirror = 0;
    CTestFamily split(Layout::Eight, Mirroring::BySetting, 9, 1, FALSE);
    // With the setting back at 1, split is the family whose built choice disagrees with it. If
    // SetDirection read the global again, split would turn to mirroring here.
    g_nSpriteMirror = 1;
    mirrored.SetDirection(10);
    split.SetDirection(10);
    // Built mirroring: still the west cycle, mirrored. Built with east cells: still those.
    EXPECT_EQ(mirrored.m_currentVidCell, &mirrored.m_cell);
    EXPECT_EQ(mirrored.m_cell.m_nCurrentSequence, 8 + 3);
    EXPECT_TRUE(mirrored.IsMirrored());
    EXPECT_EQ(split.m_currentVidCell, &split.m_cellEast);
    EXPECT_EQ(split.m_cellEast.m_nCurrentSequence, 8 + 5);
    EXPECT_FALSE(split.IsMirrored());
}

TEST_F(CGameAnimationTypeTest, ScreenRectFlipsAroundTheCentreWhenMirrored)
{
    // Limit 8 leaves direction 4 as drawn and mirrors 12, its counterpart, so the two calls below
    // differ in nothing but the flip.
    CTestFamily family(Layout::Nine, Mirroring::Always, 8, 0, FALSE);
    RECT r{};
    family.SetDirection(12);
    // Mirrored, the centre is measured from the right edge: left = 100 - (40 - 10) = 70 and right
    // = 70 + 40 = 110. Top and bottom are those of the unmirrored case, 100 - 20 = 80 and 80 + 60
    // = 140.
    family.GetScreenRect(r, POINT{100, 100}, POINT{10, 20}, 0, 40, 60);
    EXPECT_EQ(Corners(r), Corners(RECT{70, 80, 110, 140}));
    family.SetDirection(4);
    // Unmirrored, left = 100 - 10 = 90 and right = 90 + 40 = 130.
    family.GetScreenRect(r, POINT{100, 100}, POINT{10, 20}, 0, 40, 60);
    EXPECT_EQ(Corners(r), Corners(RECT{90, 80, 130, 140}));
}

TEST_F(CGameAnimationTypeTest, AttackTimingReadsTheTablesAndAnswersAtTheirEdges)
{
    // Table 2 is given 50 columns and the others 101, so that a column can be valid in one table
    // and past the end of another.
    for (int n = 1; n <= 5; ++n)
        AddTimingTable(n, n == 2 ? 50 : 101);
    // The tables have to be added before this call for the animation to find them.
    Load();
    CGameAnimationType animation;
    struct Case {
        BYTE nCount, nRow, nColumn, nExpected;
    };
    // A count outside 1 to 5 or a row past 10 answers 0, a column past the table's width answers
    // 15. Cells hold (row * 7 + column) % 15, which stays below 15, so an answer of 15 cannot have
    // come from a cell. Row 2, column 5 gives 19 % 15 = 4; in table 2 column 49 is the last one
    // read, 56 % 15 = 11, and column 50 is already past it.
    const Case aCases[] = {
        {6, 0, 0, 0},   {1, 11, 0, 0}, {1, 0, 101, 15}, {0, 3, 3, 0},
        {1, 2, 5, (2 * 7 + 5) % 15}, {5, 10, 100, (10 * 7 + 100) % 15},
        {2, 1, 49, (7 + 49) % 15},   {2, 1, 50, 15}, // past a narrower table
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nCount) + "," + std::to_string(c.nRow) + "," + std::to_string(c.nColumn));
        EXPECT_EQ(animation.GetPaletteEntry(c.nCount, c.nRow, c.nColumn), c.nExpected);
    }
}

TEST_F(CGameAnimationTypeTest, FootstepsNeverRepeatAndSkipUnknownTerrain)
{
    std::unique_ptr<CGameAnimationType> pAnimation(CGameAnimationType::Create(0x5000, nullptr, 0));
    // Starts empty, so the first name drawn has nothing to repeat.
    CString sLast;
    for (int i = 0; i < 200; ++i) {
        CString sName = pAnimation->GetWalkingSound(1);
        // An ASSERT, since the digit is read at index 7 below.
        ASSERT_EQ(sName.GetLength(), 8);
        EXPECT_EQ(sName.Left(7), CString("FS_Dirt"));
        EXPECT_GE(sName[7], '1');
        EXPECT_LE(sName[7], '6');
        EXPECT_NE(sName, sLast);
        sLast = sName;
    }
    // These terrain codes have no footstep and must give an empty name, not a name with a digit
    // alone.
    for (BYTE nTerrain : {0, 5, 6, 8, 10, 12, 13, 14})
        EXPECT_TRUE(pAnimation->GetWalkingSound(nTerrain).IsEmpty()) << (int)nTerrain;
    EXPECT_EQ(pAnimation->GetWalkingSound(9).Left(7), CString("FS_WOOD"));
    EXPECT_EQ(pAnimation->GetWalkingSound(15).Left(7), CString("FS_Gras"));

    // A draw of 6 right after "FS_Dirt6" moves on to 1.
    UINT nSeed = 1;
    // Looks for a seed whose first draw leaves 5 modulo 6, which makes footstep 6. This relies on
    // GetWalkingSound taking its digit from the first CrtRand draw in the same way.
    for (;; ++nSeed) {
        CrtSrand(nSeed);
        if (CrtRand() % 6 == 5)
            break;
    }
    std::strcpy(pAnimation->m_lastFootstep, "FS_Dirt6");
    // The search has used up the draw, so the generator is seeded again to make GetWalkingSound
    // get that same number. The draw names FS_Dirt6 once more, and the repeat wraps round to 1
    // instead of going on to 7.
    CrtSrand(nSeed);
    EXPECT_EQ(pAnimation->GetWalkingSound(1), CString("FS_Dirt1"));
    // The stored name must be the one handed out after the wrap, not the one drawn, or the next
    // call would compare with the wrong sound.
    EXPECT_STREQ(pAnimation->m_lastFootstep, "FS_Dirt1");
}

TEST_F(CGameAnimationTypeTest, FalseColoursComeFromTheColourRangeBitmap)
{
    Load();
    CTestFamily plain(Layout::Nine, Mirroring::Always, 8, 0, FALSE);
    // A copy of the 256 entries: a kept pointer would compare the palette with itself and the
    // check could not fail.
    const std::vector<RGBQUAD> aBefore(plain.m_palette.GetPalette(), plain.m_palette.GetPalette() + 256);
    // Neither call may touch a family built without false colours, whose palette is the image's
    // own.
    plain.SetColorRange(2, 9);
    plain.SetColorRangeAll(9);
    EXPECT_EQ(std::memcmp(aBefore.data(), plain.m_palette.GetPalette(), 256 * sizeof(RGBQUAD)), 0);

    CTestFamily colored(Layout::Nine, Mirroring::Always, 8, 0, TRUE);
    // The constructor gives range r the colour r + 1, so two ranges that were swapped or shifted
    // by one would show.
    for (int r = 0; r < 7; ++r)
        EXPECT_TRUE(HasRangeColor(colored.m_palette, r, r + 1)) << r;
    // The cells share the palette: a later change shows through them at once.
    colored.SetColorRange(0x02, 30);
    EXPECT_TRUE(HasRangeColor(colored.m_cell.m_cPalette, 2, 30));
    // Colour 31 differs from the 30 set above, so the refused call would be seen if it landed on
    // range 2.
    colored.SetColorRange(64, 31); // refused
    EXPECT_TRUE(HasRangeColor(colored.m_palette, 2, 30));
}

TEST_F(CGameAnimationTypeTest, ShadowRemovalKeysEntryOneOrDropsTheCellsShadow)
{
    Load();
    CTestFamily colored(Layout::Nine, Mirroring::Always, 8, 0, TRUE);
    // With false colours the shadow goes by way of the palette: entry 1 becomes pure green, while
    // the cell's own shadow flag stays on.
    colored.RemoveShadow();
    const RGBQUAD& e = colored.m_cell.m_cPalette.GetPalette()[1];
    EXPECT_EQ(RGB(e.rgbRed, e.rgbGreen, e.rgbBlue), (COLORREF)0x00FF00);
    EXPECT_TRUE(colored.m_cell.m_bDrawShadow);

    // With mirroring off the plain family has its east cell in use, so both cells have to lose
    // their shadow; clearing just the current one would bring it back on turning east.
    g_nSpriteMirror = 0;
    CTestFamily plain(Layout::Eight, Mirroring::BySetting, 9, 0, FALSE);
    plain.RemoveShadow();
    EXPECT_FALSE(plain.m_cell.m_bDrawShadow);
    EXPECT_FALSE(plain.m_cellEast.m_bDrawShadow);
}

TEST_F(CGameAnimationTypeTest, ColourEffectsOfAPlainAnimationGoToTheWholeImage)
{
    CTestFamily plain(Layout::Nine, Mirroring::Always, 8, 0, FALSE);
    // Effect 0 sets the cell's tint, while effect 1 below goes into its colour effects and marks
    // bit 0 of the range mask. The two are kept apart, so the clearing has to undo both.
    plain.SetColorEffect(0, 0, 0x102030, 0);
    EXPECT_EQ(plain.m_cell.GetTintColor(), (COLORREF)0x102030);
    plain.SetColorEffect(1, 0, 0x405060, 4);
    EXPECT_EQ(plain.m_cell.m_cColorEffects.m_nRangeMask, 1);
    plain.ClearColorEffectsAll();
    // White is the tint of a cell without an effect.
    EXPECT_EQ(plain.m_cell.GetTintColor(), (COLORREF)0xFFFFFF);
    EXPECT_EQ(plain.m_cell.m_cColorEffects.m_nRangeMask, 0);
}

TEST(CGameAnimationTypeFactory, FamiliesByIdAndTheirTests)
{
    CTestWorld world;
    // std::type_info cannot be copied, so the case holds a reference; the objects typeid yields
    // live until the program ends.
    struct Case {
        WORD nId;
        const std::type_info& type;
    };
    // The top digit alone does not settle the family. 0x5400 goes to 5000B but 0x5401 to 5000A,
    // and 0x7001 to 7000B but 0x7002 to 7000A, as the tables in MemberTestsFollowTheirTables have
    // it.
    const Case aCases[] = {
        {0x0000, typeid(CGameAnimationType0000)},  {0x1000, typeid(CGameAnimationType1000B)},
        {0x1100, typeid(CGameAnimationType1000B)}, {0x1200, typeid(CGameAnimationType1000A)},
        {0x2000, typeid(CGameAnimationType2000)},  {0x3000, typeid(CGameAnimationType3000)},
        {0x4000, typeid(CGameAnimationType4000)},  {0x5000, typeid(CGameAnimationType5000A)},
        {0x6400, typeid(CGameAnimationType5000B)}, {0x5400, typeid(CGameAnimationType5000B)},
        {0x5401, typeid(CGameAnimationType5000A)}, {0x6500, typeid(CGameAnimationType5000A)},
        {0x7300, typeid(CGameAnimationType7000A)}, {0x7601, typeid(CGameAnimationType7000B)},
        {0x7001, typeid(CGameAnimationType7000B)}, {0x7002, typeid(CGameAnimationType7000A)},
        {0x8000, typeid(CGameAnimationType8000)},  {0x9000, typeid(CGameAnimationType9000)},
        {0xA000, typeid(CGameAnimationTypeA000)},  {0xB000, typeid(CGameAnimationTypeB000)},
        {0xC000, typeid(CGameAnimationTypeC000)},  {0xD000, typeid(CGameAnimationTypeD000)},
        {0xE000, typeid(CGameAnimationTypeE000)},  {0xF123, typeid(CGameAnimationTypeF000)},
    };
    for (const Case& c : aCases) {
        std::unique_ptr<CGameAnimationType> pAnimation(CGameAnimationType::Create(c.nId, nullptr, 18));
        ASSERT_NE(pAnimation, nullptr);
        // typeid on a reference to a polymorphic object gives the type that was really built, not
        // the base.
        CGameAnimationType& animation = *pAnimation;
        EXPECT_EQ(typeid(animation), c.type) << std::hex << c.nId;
        // The direction passed in was 18, which the factory's object must bring into range: 18 -
        // 16 = 2.
        EXPECT_EQ(pAnimation->m_currentDirection, 2) << std::hex << c.nId;
    }
}

TEST(CGameAnimationTypeFactory, EveryFamilyShowsTheSequencesItSaysItHas)
{
    // What a peer may name for a creature: 1-15 and 17 in every family, the optional
    // sequences a 0xE000 monster lacks among them; each of them is shown, not stopped on.
    CTestWorld world;
    const BYTE aColors[7] = {0, 1, 2, 3, 4, 5, 6};
    for (WORD nId : {0x0000, 0x1000, 0x1200, 0x2000, 0x3000, 0x4000, 0x5000, 0x6400, 0x6212, 0x7300, 0x7601,
                     0x8000, 0x9000, 0xA000, 0xB000, 0xC000, 0xD000, 0xE000, 0xE00F, 0xF123}) {
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(nId, aColors, 0));
        ASSERT_NE(p, nullptr);
        // Runs past both ends, so 0, 16 and 18 to 20 check the refusals as well.
        for (WORD s = 0; s <= 20; ++s) {
            SCOPED_TRACE(std::to_string(nId) + " sequence " + std::to_string(s));
            const bool bCommon = s >= 1 && s <= 17 && s != 16;
            // Compared with TRUE itself, so another non-zero answer for a sequence the family has
            // would fail.
            EXPECT_EQ(p->HasSequence(s) == TRUE, bCommon);
            if (bCommon)
                p->SetSequence(s);
        }
    }
}

TEST(CGameAnimationTypeFactory, MemberTestsFollowTheirTables)
{
    // First member digit of each class group that 7000A draws; -1 none, 0 all.
    const int anFirst7000A[16] = {2, 2, 4, 0, 3, 2, -1, 3, -1, 5, 5, 6, 2, -1, 2, 0};
    for (int n = 0; n < 16; ++n)
        for (int m = 0; m < 16; ++m) {
            // The class group is the second hex digit and the member the last: group 3, member 5
            // is 0x7305.
            const WORD nId = (WORD)(0x7000 | (n << 8) | m);
            // Group 4 starts at 3, so 0x7402 is refused and 0x7403 taken. The test for -1 is
            // needed because m >= -1 holds for any member.
            EXPECT_EQ(CGameAnimationType7000A::IsType(nId), anFirst7000A[n] >= 0 && m >= anFirst7000A[n])
                << std::hex << nId;
            // Member 1 is the gap in group 4: 0x5401 belongs to 5000A though its neighbours 0x5400
            // and 0x5402 do not.
            const bool b5000B = n == 4 && (m == 0 || m == 2 || m == 3 || m == 4 || m == 5);
            // Neither the top digit, 5 or 6, nor the third digit may change the answer: 0x5402,
            // 0x6412 and 0x54F2 are all refused.
            for (WORD nTop : {0x5000, 0x6000})
                for (WORD nFemale : {0x00, 0x10, 0xF0})
                    EXPECT_EQ(CGameAnimationType5000A::IsType((WORD)(nTop | (n << 8) | nFemale | m)), !b5000B)
                        << std::hex << (nTop | (n << 8) | nFemale | m);
        }
}

TEST(CGameAnimationTypeFactory, EveryIdBuildsAnObjectCarryingIt)
{
    CTestWorld world;
    const BYTE aColors[7] = {0, 1, 2, 3, 4, 5, 6};
    // The counter is wider than an id: a WORD would wrap from 0xFFFF to 0 and the loop would not
    // end.
    for (DWORD nId = 0; nId <= 0xFFFF; ++nId) {
        // Odd ids are built with colours and even ones without. The id also serves as the
        // direction, so values far above 15 reach the constructor.
        std::unique_ptr<CGameAnimationType> pAnimation(
            CGameAnimationType::Create((WORD)nId, nId & 1 ? aColors : nullptr, (WORD)nId));
        ASSERT_NE(pAnimation, nullptr) << std::hex << nId;
        ASSERT_EQ(pAnimation->m_id, nId);
    }
}

TEST(CGameAnimationTypeFactory, EveryPieceSplitAndArmedIdTakesEverySequenceAndDirection)
{
    // The id is the only outside data these families take: every one of them, every
    // sequence (the refused ones too) and every direction, without cells to draw.
    CTestWorld world;
    // Shared by the animation and its weapon.
    const BYTE aColors[7] = {0, 1, 2, 3, 4, 5, 6};
    const WORD aMelee[6] = {34, 33, 33, 0, 0, 0};
    // Four top digits with 4096 ids each make 16384 objects. Few results are compared: the point
    // is that no call stops the program.
    for (DWORD nTop : {0x1000u, 0x2000u, 0x7000u, 0x8000u})
        for (DWORD nLow = 0; nLow <= 0x0FFF; ++nLow) {
            const WORD nId = (WORD)(nTop | nLow);
            std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(nId, aColors, nId & 0x0F));
            ASSERT_NE(p, nullptr);
            // The weapon's name alternates with the lowest bit of the id, and it is equipped
            // before the loops so that the sequences run with it in hand.
            p->EquipWeapon(nLow & 1 ? "S1" : "HB", aColors, 0x80, aMelee);
            for (WORD s = 0; s <= 18; ++s) {
                p->SetSequence(s);
                // Stepping follows refused sequences too, which must leave a state that can still
                // be stepped.
                p->IncrementFrame();
            }
            for (WORD d = 0; d < 16; ++d) {
                p->SetDirection(d);
                // Steps backwards where the loop above went forwards, so both ends of a cycle are
                // met.
                p->DecrementFrame();
            }
            p->SetColorEffectAll(1, RGB(1, 2, 3), 2);
            p->SetColorRange(0x1F, 3);
            p->ClearColorEffectsAll();
            RECT r{};
            POINT pt{};
            // The rectangle and point are not compared, as there are no cells to measure; the call
            // just has to return.
            p->GetCurrentFrameRect(r, pt, 0);
            // None of the calls above may have changed the id.
            ASSERT_EQ(p->m_id, nId);
        }
}
