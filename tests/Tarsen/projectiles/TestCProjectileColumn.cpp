// The strike visuals: the column's stacking, lifetime and flicker, drawn on a headless display;
// the staged picture's stages; the spell hit's single run.
#include "Tarsen/projectiles/CProjectileColumn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tarsen/projectiles/CProjectileAreaBurst.h"
#include "Tarsen/projectiles/CProjectileFireball.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "Tarsen/projectiles/CProjectileStaged.h"
#include "fixtures/AnimationWriter.h"
#include "platform/Random.h"
#include "support/DrawnArea.h"
#include "support/ReferenceDrawing.h"
#include "support/SolidCells.h"
#include "support/TestPaths.h"

namespace {

// nCycles sequences of one solid 16 x 12 frame each (nFrames of them), centred at the middle of
// their bottom edge, so that a sequence stands on its point.
fixtures::AnimationCells StackCells(const char* pszName, int nCycles, int nFrames)
{
    // SolidCells centres its frames at the top left, so the centre is moved afterwards.
    fixtures::AnimationCells cells = SolidCells(pszName, nCycles, nFrames);
    // With the centre at (8, 12) a 16 x 12 frame placed at (200, 200) covers x 192 to 207 and y
    // 188 to 199. The pixels sampled in the tests below are chosen from these ranges.
    cells.nCenterX = 8;
    cells.nCenterY = 12;
    return cells;
}

// A drawn area that holds the given animations. The constructor writes every cell's files before
// it loads the area, and the tests place their objects only after that.
struct CColumnWorld : CDrawnArea {
    explicit CColumnWorld(const std::vector<fixtures::AnimationCells>& aCells)
    {
        for (const fixtures::AnimationCells& cells : aCells)
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                Add(file.first, file.second);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and a
        // constructor cannot return its value.
        EXPECT_NE(LoadDrawn(fixtures::AreaFile{}), nullptr);
    }
    // Puts a column straight into the area without Fire, so no source, target or effect takes
    // part. The returned pointer is good only while the column lives; a test that lets it expire
    // has to keep its id instead.
    CProjectileColumn* Place(const char* pszName, POINT pt, SHORT nLifetime = 30, BOOL bRandom = FALSE)
    {
        auto* p = new CProjectileColumn(pszName, "", CPROJECTILECOLUMN_NO_COLOUR, FALSE, bRandom, nLifetime);
        EXPECT_NE(world.Place(p, pArea, pt, CAIObjectType::INACTIVE), -1);
        return p;
    }
};

// The ground as drawn: the area's light may take each channel down by one.
bool IsGroundUnderLight(DWORD dwPixel)
{
    // Looks at the three low bytes only; the top byte of the pixel is ignored. Each channel must
    // be the ground's 0x80, or 0x7F after the light has taken one off.
    for (int i = 0; i < 3; ++i) {
        const int n = (int)((dwPixel >> (8 * i)) & 0xFF);
        if (n != 0x80 && n != 0x7F)
            return false;
    }
    return true;
}

std::string ReferencePath(const char* pszName)
{
    return VKR2_SOURCE_DIR + "/tests/Tarsen/projectiles/reference/" + pszName + ".txt";
}

} // namespace

// Three frames of 12 rows stacked on y 200 cover 188 to 199, 176 to 187 and 164 to 175. The
// samples at 194, 182 and 170 hit one sequence each, 150 lies above the top one, and x 230 lies to
// the right of all three.
TEST(CProjectileColumn, StacksItsSequencesFromTheFootUpAndStopsAtTheTop)
{
    const fixtures::AnimationCells tall = StackCells("COLTALL", 3, 1);
    CColumnWorld w({tall, StackCells("COLNONE", 0, 1)});
    CProjectileColumn* p = w.Place("COLTALL", {200, 200});
    w.Frame();
    EXPECT_EQ(p->m_nSequencesPlaced, 3);
    // Sequence 0 at the foot, 1 above it, 2 above that; ground beside and above.
    EXPECT_FALSE(IsGroundUnderLight(w.Pixel(200, 194)));
    EXPECT_FALSE(IsGroundUnderLight(w.Pixel(200, 182)));
    EXPECT_FALSE(IsGroundUnderLight(w.Pixel(200, 170)));
    EXPECT_TRUE(IsGroundUnderLight(w.Pixel(200, 150)));
    EXPECT_TRUE(IsGroundUnderLight(w.Pixel(230, 194)));
    EXPECT_EQ(p->m_cell.m_nCurrentSequence, 0) << "the drawing leaves the foot's sequence set";
    // Removed before the next column is placed, so that each frame drawn here has a single column
    // in it.
    p->RemoveSelf();

    // Near the top of the area the third sequence would start above it.
    CProjectileColumn* pHigh = w.Place("COLTALL", {300, 20});
    w.Frame();
    // From a foot at y 20 the sequences stand at 20, 8 and -4. The second counts although its
    // upper four rows are cut off; the third has its foot outside the area and is not placed.
    EXPECT_EQ(pHigh->m_nSequencesPlaced, 2);
    pHigh->RemoveSelf();

    // An animation without any sequence must get through the drawing and leave the count at 0.
    CProjectileColumn* pEmpty = w.Place("COLNONE", {200, 200});
    w.Frame();
    EXPECT_EQ(pEmpty->m_nSequencesPlaced, 0);
}

TEST(CProjectileColumn, ItsLifetimeAndItsFlickerThroughTheFootsFrames)
{
    CColumnWorld w({StackCells("COLFLICK", 3, 5)});
    // The id is kept and not the pointer, since the update deletes the column; looking the id up
    // afterwards is the only valid way to ask whether it is still there.
    const LONG nShort = w.Place("COLFLICK", {200, 200}, 1)->GetId();
    w.world.Get<CProjectileColumn>(nShort)->AIUpdate();
    EXPECT_EQ(w.world.Get<CProjectileColumn>(nShort), nullptr) << "lifetime 1: gone on its first update";

    // A lifetime of 100 outlasts the 60 updates below, so the pointer stays valid throughout the
    // loop.
    CProjectileColumn* p = w.Place("COLFLICK", {200, 200}, 100, TRUE);
    // Starts the cell on another sequence, so that the check in the loop proves that the update
    // itself goes back to sequence 0.
    p->m_cell.SequenceSet(2);
    std::set<int> aFrames;
    for (int n = 0; n < 60; ++n) {
        p->AIUpdate();
        EXPECT_EQ(p->m_cell.m_nCurrentSequence, 0);
        aFrames.insert(p->m_cell.m_nCurrentFrame);
    }
    // The frames are random, so only their range is checked: more than one value in 60 updates,
    // and the largest (the set is ordered) no higher than 4, the last of five frames.
    EXPECT_GT(aFrames.size(), 1u);
    EXPECT_LE(*aFrames.rbegin(), 4);
}

// The class is given the stem STAGE and shows STAGE2, then STAGE1, then STAGE2 again. The loop
// records the picture's name and frame after each update, and the checks read the stages from
// these records.
TEST(CProjectileStaged, ShowsTheStemsTwoThenItsOneFourTimesThenTheTwoBackwards)
{
    CColumnWorld w({StackCells("STAGE1", 1, 3), StackCells("STAGE2", 1, 3)});
    const LONG nSource = w.world.AddObject(w.pArea, {100, 100});
    auto* p = new CProjectileStaged("STAGE", "", "", 0, 0);
    p->Fire(w.pArea, nSource, -1, 200, 200, 0, 0);
    const LONG nId = p->GetId();
    ASSERT_NE(w.world.Get<CProjectileStaged>(nId), nullptr);
    // The picture stands one pixel above the point it was fired at.
    EXPECT_EQ(w.world.Get<CProjectileStaged>(nId)->m_pos.y, 199);
    std::vector<std::string> asNames;
    std::vector<int> anFrames;
    int nS1Wraps = 0, nLastS1 = -1;
    // The limit of 100 ends the loop if the projectile never arrives. It is looked up again after
    // the update because that update may have deleted it.
    for (int n = 0; n < 100 && w.world.Get<CProjectileStaged>(nId) != nullptr; ++n) {
        CProjectileStaged* pStaged = w.world.Get<CProjectileStaged>(nId);
        pStaged->AIUpdate();
        if ((pStaged = w.world.Get<CProjectileStaged>(nId)) == nullptr)
            break;
        const std::string sName = pStaged->m_cell.m_cResCell.GetResRef().GetResRefBuffer().szName;
        const int nFrame = pStaged->m_cell.m_nCurrentFrame;
        // A name is added only when it changes, so the four runs of STAGE1 leave one entry; the
        // runs themselves have to be counted from the frames.
        if (asNames.empty() || asNames.back() != sName)
            asNames.push_back(sName);
        if (sName == "STAGE1") {
            // A frame lower than the one before means that the sequence began again, as from 2 to
            // 0. Four runs have three such returns, hence the + 1 in the check below.
            if (nLastS1 != -1 && nFrame < nLastS1)
                ++nS1Wraps;
            nLastS1 = nFrame;
        }
        anFrames.push_back(nFrame);
    }
    EXPECT_EQ(w.world.Get<CProjectileStaged>(nId), nullptr) << "it arrives at the end";
    EXPECT_EQ(asNames, (std::vector<std::string>{"STAGE2", "STAGE1", "STAGE2"}));
    EXPECT_EQ(nS1Wraps + 1, 4) << "four runs of the middle stage";
    // Without three records the range end() - 3 would begin before the vector, so a shorter one
    // must stop the test here.
    ASSERT_GE(anFrames.size(), 3u);
    EXPECT_EQ(std::vector<int>(anFrames.end() - 3, anFrames.end()), (std::vector<int>{2, 1, 0}));
}

// Frame 0 is set at the start, three updates go on to frames 1, 2 and 3, and the fourth finds the
// end and removes the projectile. The limit of 20 keeps a projectile that never ends from hanging
// the test.
TEST(CProjectileSpellHit, RunsItsSequenceOnceAtThePointAndArrives)
{
    CColumnWorld w({StackCells("HITONE", 1, 4)});
    const LONG nSource = w.world.AddObject(w.pArea, {100, 100});
    auto* p = new CProjectileSpellHit("HITONE", "", "", 8, 0);
    p->Fire(w.pArea, nSource, -1, 250, 250, 0, 0);
    const LONG nId = p->GetId();
    int nUpdates = 0;
    while (w.world.Get<CProjectileSpellHit>(nId) != nullptr && nUpdates < 20) {
        w.world.Get<CProjectileSpellHit>(nId)->AIUpdate();
        ++nUpdates;
    }
    EXPECT_EQ(nUpdates, 4) << "three advances, then the end of its sequence";
}

// No flight takes place: the test loads the burst animation by hand and sets m_bArrived itself,
// drawing one frame before and one after.
TEST(CProjectileAreaBurst, DrawsItsBurstAnimationAtTheBurstPointOnlyAfterArrival)
{
    CColumnWorld w({StackCells("BURSTPIC", 1, 1)});
    auto* p = new CProjectileAreaBurst(CResRef("BURSTPIC"));
    p->m_burstAnimation.SetResRefDoubleSize(CResRef("BURSTPIC"), FALSE);
    p->m_bBurstAnimationLoaded = TRUE;
    // The travel picture is BURSTPIC too, so if it were drawn, the first check could not tell it
    // from the burst.
    p->m_bVisible = FALSE;
    ASSERT_NE(w.world.Place(p, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
    w.Frame();
    EXPECT_TRUE(IsGroundUnderLight(w.Pixel(200, 194))) << "in flight it shows nothing of its burst";
    p->m_bArrived = TRUE;
    w.Frame();
    EXPECT_FALSE(IsGroundUnderLight(w.Pixel(200, 194)));
    EXPECT_TRUE(IsGroundUnderLight(w.Pixel(200, 170)));
}

TEST(CProjectileColumn, AColumnWhoseTargetCannotBeReachedIsDroppedAndTellsNobody)
{
    CColumnWorld w({StackCells("COLLOST", 1, 1)});
    const LONG nSource = w.world.AddObject(w.pArea, {100, 100});
    // Counted after the source was added, so that an equal count at the end means the column is
    // not in the list.
    const int nBefore = (int)w.pArea->GetVertList(CGameObject::LIST_FRONT).GetCount();
    auto* p = new CProjectileColumn("COLLOST", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE, 20);
    // No object in this world has the target id 0x7FFF0005. The launch deletes the column, so p
    // must not be used after this call.
    p->Fire(w.pArea, nSource, 0x7FFF0005, 200, 200, 0, 0);
    w.pArea->SortVertLists();
    EXPECT_EQ((int)w.pArea->GetVertList(CGameObject::LIST_FRONT).GetCount(), nBefore);
    w.world.ExpectNoHolds();
}

// A column of three stacked sequences standing at (200, 200), as the headless display draws it.
TEST(CProjectileColumn, ItsDrawingMatchesTheReference)
{
    CColumnWorld w({StackCells("COLGOLD", 3, 1)});
    w.Place("COLGOLD", {200, 200});
    w.Frame();
    // The 64 x 64 rectangle from (168, 144) leaves a margin around the column, which covers x 192
    // to 207 and y 164 to 199. Its corner pixel is therefore plain ground and serves as the
    // background colour.
    const std::string sDrawing = DescribeDrawing([&](int x, int y) { return w.Pixel(x, y); }, 168, 144, 64, 64, 2,
                                                 w.Pixel(168, 144));
    ExpectDrawingMatchesReference(
        sDrawing, ReferencePath("CProjectileColumn"),
        "# A column of three sequences of one solid 16 x 12 frame each (the animation writer's cells\n"
        "# COLGOLD, centred on their bottom edge) standing at (200, 200) of an area drawn on a headless\n"
        "# 32-bit display: the rectangle around it, the hash of its pixels, its colours and a map of\n"
        "# one character per 2 x 2 block. Written by tests/Tarsen/projectiles/TestCProjectileColumn.cpp\n"
        "# with VKR2_WRITE_REFERENCES=1.\n");
}

// The fireball class (number 104) flown from (100, 240) to (320, 240) and burst there: twenty
// ticks after its burst the ring's flames (SPFLAMES, animation 0 of the burst controller whose
// clock is SPBOOM) stand around the point. The random numbers start from seed 1.
TEST(CProjectileFireball, ItsBurstMatchesTheReference)
{
    // Two groups of nine facings (lit, then looping); bright, since flames draw by the
    // brightest channel.
    fixtures::AnimationCells flames = StackCells("SPFLAMES", 18, 4);
    flames.nWidth = 10;
    flames.nHeight = 14;
    flames.nCenterX = 5;
    flames.nCenterY = 14;
    flames.nLayer = 0xF0;
    fixtures::AnimationCells clock = StackCells("SPBOOM", 1, 30);
    CColumnWorld w({flames, clock, StackCells("SPFIREBL", 16, 1)});
    w.pArea->m_bLoaded = TRUE; // its update runs its objects while the clock runs
    w.world.SetClock(1000);
    // Seeded before the projectile is created and fired, so that every random number it draws is
    // the same in each run; a later seed would change the picture.
    CrtSrand(1);
    const LONG nSource = w.world.AddObject(w.pArea, {100, 240});
    CProjectile* p = CProjectile::CreateProjectile(104, nullptr, 0);
    ASSERT_NE(dynamic_cast<CProjectileFireball*>(p), nullptr);
    p->Fire(w.pArea, nSource, -1, 320, 240, 0, 0);
    const LONG nId = p->GetId();
    // Stays at -1 while the fireball exists. The tick on which its id is gone makes it 0, and each
    // later tick adds one, so 20 means twenty full ticks after the burst.
    int nAfter = -1;
    for (int n = 0; n < 200 && nAfter < 20; ++n) {
        ++w.world.App().m_nUpdateCount;
        w.pArea->AIUpdate();
        w.world.Pump();
        if (nAfter >= 0 || w.world.Get(nId) == nullptr)
            ++nAfter;
    }
    ASSERT_EQ(nAfter, 20) << "the fireball never burst";
    w.Frame();
    const std::string sDrawing = DescribeDrawing([&](int x, int y) { return w.Pixel(x, y); }, 0, 0, 640, 432, 8,
                                                 w.Pixel(0, 0));
    // Checked before the comparison, so that a picture of bare ground fails here even when the
    // reference is being written.
    EXPECT_NE(sDrawing.find("colour a "), std::string::npos) << "something of the burst is drawn\n" << sDrawing;
    ExpectDrawingMatchesReference(
        sDrawing, ReferencePath("CProjectileFireball_burst"),
        "# The fireball class's burst (projectile 104) at (320, 240), twenty ticks after it burst, in an\n"
        "# area drawn on a headless 32-bit display: the rectangle around the point, the hash of its\n"
        "# pixels, its colours and a map of one character per 8 x 8 block. The flames are the animation\n"
        "# writer's SPFLAMES (eighteen sequences of four 10 x 14 frames, red 240); the random numbers\n"
        "# start from seed 1. Written by tests/Tarsen/projectiles/TestCProjectileColumn.cpp with\n"
        "# VKR2_WRITE_REFERENCES=1.\n");
}
