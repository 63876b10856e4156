// The strike visuals: the column's stacking, lifetime and flicker, drawn on a headless display;
// the staged picture's stages; the spell hit's single run.
#include "Tarsen/projectiles/CProjectileColumn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tarsen/projectiles/CProjectileAreaBurst.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "Tarsen/projectiles/CProjectileStaged.h"
#include "fixtures/AnimationWriter.h"
#include "support/DrawnArea.h"

namespace {

// nCycles sequences of one solid 16 x 12 frame each (nFrames of them), centred at the middle of
// their bottom edge, so that a sequence stands on its point.
fixtures::AnimationCells StackCells(const char* pszName, int nCycles, int nFrames)
{
    fixtures::AnimationCells cells;
    cells.sPrefix = pszName;
    cells.aSuffixes = {""};
    cells.nCycles = nCycles;
    cells.nFrames = nFrames;
    cells.nWidth = 16;
    cells.nHeight = 12;
    cells.nCenterX = 8;
    cells.nCenterY = 12;
    cells.nLayer = 0x40;
    cells.nFirstIndex = 88;
    return cells;
}

struct CColumnWorld : CDrawnArea {
    explicit CColumnWorld(const std::vector<fixtures::AnimationCells>& aCells)
    {
        for (const fixtures::AnimationCells& cells : aCells)
            for (const auto& file : fixtures::WriteAnimationCells(cells))
                Add(file.first, file.second);
        EXPECT_NE(LoadDrawn(fixtures::AreaFile{}), nullptr);
    }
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
    for (int i = 0; i < 3; ++i) {
        const int n = (int)((dwPixel >> (8 * i)) & 0xFF);
        if (n != 0x80 && n != 0x7F)
            return false;
    }
    return true;
}

} // namespace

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
    p->RemoveSelf();

    // Near the top of the area the third sequence would start above it.
    CProjectileColumn* pHigh = w.Place("COLTALL", {300, 20});
    w.Frame();
    EXPECT_EQ(pHigh->m_nSequencesPlaced, 2);
    pHigh->RemoveSelf();

    CProjectileColumn* pEmpty = w.Place("COLNONE", {200, 200});
    w.Frame();
    EXPECT_EQ(pEmpty->m_nSequencesPlaced, 0);
}

TEST(CProjectileColumn, ItsLifetimeAndItsFlickerThroughTheFootsFrames)
{
    CColumnWorld w({StackCells("COLFLICK", 3, 5)});
    const LONG nShort = w.Place("COLFLICK", {200, 200}, 1)->GetId();
    w.world.Get<CProjectileColumn>(nShort)->AIUpdate();
    EXPECT_EQ(w.world.Get<CProjectileColumn>(nShort), nullptr) << "lifetime 1: gone on its first update";

    CProjectileColumn* p = w.Place("COLFLICK", {200, 200}, 100, TRUE);
    p->m_cell.SequenceSet(2);
    std::set<int> aFrames;
    for (int n = 0; n < 60; ++n) {
        p->AIUpdate();
        EXPECT_EQ(p->m_cell.m_nCurrentSequence, 0);
        aFrames.insert(p->m_cell.m_nCurrentFrame);
    }
    EXPECT_GT(aFrames.size(), 1u);
    EXPECT_LE(*aFrames.rbegin(), 4);
}

TEST(CProjectileStaged, ShowsTheStemsTwoThenItsOneFourTimesThenTheTwoBackwards)
{
    CColumnWorld w({StackCells("STAGE1", 1, 3), StackCells("STAGE2", 1, 3)});
    const LONG nSource = w.world.AddObject(w.pArea, {100, 100});
    auto* p = new CProjectileStaged("STAGE", "", "", 0, 0);
    p->Fire(w.pArea, nSource, -1, 200, 200, 0, 0);
    const LONG nId = p->GetId();
    ASSERT_NE(w.world.Get<CProjectileStaged>(nId), nullptr);
    EXPECT_EQ(w.world.Get<CProjectileStaged>(nId)->m_pos.y, 199);
    std::vector<std::string> asNames;
    std::vector<int> anFrames;
    int nS1Wraps = 0, nLastS1 = -1;
    for (int n = 0; n < 100 && w.world.Get<CProjectileStaged>(nId) != nullptr; ++n) {
        CProjectileStaged* pStaged = w.world.Get<CProjectileStaged>(nId);
        pStaged->AIUpdate();
        if ((pStaged = w.world.Get<CProjectileStaged>(nId)) == nullptr)
            break;
        const std::string sName = pStaged->m_cell.m_cResCell.GetResRef().GetResRefBuffer().szName;
        const int nFrame = pStaged->m_cell.m_nCurrentFrame;
        if (asNames.empty() || asNames.back() != sName)
            asNames.push_back(sName);
        if (sName == "STAGE1") {
            if (nLastS1 != -1 && nFrame < nLastS1)
                ++nS1Wraps;
            nLastS1 = nFrame;
        }
        anFrames.push_back(nFrame);
    }
    EXPECT_EQ(w.world.Get<CProjectileStaged>(nId), nullptr) << "it arrives at the end";
    EXPECT_EQ(asNames, (std::vector<std::string>{"STAGE2", "STAGE1", "STAGE2"}));
    EXPECT_EQ(nS1Wraps + 1, 4) << "four runs of the middle stage";
    ASSERT_GE(anFrames.size(), 3u);
    EXPECT_EQ(std::vector<int>(anFrames.end() - 3, anFrames.end()), (std::vector<int>{2, 1, 0}));
}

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

TEST(CProjectileAreaBurst, DrawsItsBurstAnimationAtTheBurstPointOnlyAfterArrival)
{
    CColumnWorld w({StackCells("BURSTPIC", 1, 1)});
    auto* p = new CProjectileAreaBurst(CResRef("BURSTPIC"));
    p->m_burstAnimation.SetResRefDoubleSize(CResRef("BURSTPIC"), FALSE);
    p->m_bBurstAnimationLoaded = TRUE;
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
    const int nBefore = (int)w.pArea->GetVertList(CGameObject::LIST_FRONT).GetCount();
    auto* p = new CProjectileColumn("COLLOST", "", CPROJECTILECOLUMN_NO_COLOUR, TRUE, FALSE, 20);
    p->Fire(w.pArea, nSource, 0x7FFF0005, 200, 200, 0, 0);
    w.pArea->SortVertLists();
    EXPECT_EQ((int)w.pArea->GetVertList(CGameObject::LIST_FRONT).GetCount(), nBefore);
    w.world.ExpectNoHolds();
}
