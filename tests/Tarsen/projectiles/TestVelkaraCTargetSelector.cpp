// The area target selectors: the total and per-target limits, the scan rhythm, leaving and
// returning, non-creatures that count but get nothing, ascending id order, the rectangle's
// corners, and an owner that has left the world.
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "support/EffectWorld.h"
#include "support/TestWorld.h"

namespace {

// An owner projectile at (500, 500) carrying one effect, its selector with a radius of 100.
struct CSelectorWorld {
    CSelectorWorld()
    {
        pArea = world.AddArea("AR0001");
        world.Reveal(pArea);
        pOwner = new VelkaraCProjectileBAM(CResRef());
        pOwner->AddEffect(CEffectWorld::Make(12, 5));
        nOwner = world.Place(pOwner, pArea, {500, 500}, CAIObjectType::INACTIVE);
        pOwner->m_pProjectileArea = pArea;
        selector.itsOwner = pOwner;
        selector.itsRadius = 100;
        selector.itsScanPeriod = 1;
        selector.itsScansPerHit = 1;
    }
    // The targets of the add-effect messages since the last call, in order.
    std::vector<LONG> Hits()
    {
        std::vector<LONG> aIds;
        for (const std::string& s : world.Messages())
            if (s.rfind("CMessageAddEffect ", 0) == 0)
                aIds.push_back(std::stol(s.substr(std::string("CMessageAddEffect target ").size())));
        world.ClearMessages();
        return aIds;
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    VelkaraCProjectileBAM* pOwner = nullptr;
    LONG nOwner = -1;
    VelkaraCTargetSelector selector;
};

} // namespace

TEST(VelkaraCTargetSelector, TotalLimitEndsTheSelector)
{
    CSelectorWorld w;
    const LONG a = w.world.AddCreature(w.pArea, {520, 500});
    const LONG b = w.world.AddCreature(w.pArea, {540, 500});
    w.world.AddCreature(w.pArea, {560, 500});
    w.selector.itsMaxHits = 2;
    w.world.ClearMessages();
    w.selector.Update();
    EXPECT_EQ(w.Hits(), (std::vector<LONG>{a, b}));
    EXPECT_EQ(w.selector.itsDoneFlag, 1); // the third was the (n + 1)-th
    w.selector.Update();
    EXPECT_TRUE(w.Hits().empty());
}

TEST(VelkaraCTargetSelector, RhythmAndPerTargetLimit)
{
    struct Case {
        const char* pszName;
        LONG nScansPerHit, nMaxPerTarget;
        std::vector<bool> abInRange; // per scan
        std::vector<size_t> anHits;  // per scan
    };
    const Case aCases[] = {
        {"one scan per hit hits every scan", 1, 100000, {true, true, true}, {1, 1, 1}},
        {"three scans per hit", 3, 100000, {true, true, true, true}, {1, 0, 0, 1}},
        {"a returning creature is hit on its first scan back", 3, 100000, {true, true, false, true}, {1, 0, 0, 1}},
        {"once per target even after leaving and returning", 1, 1, {true, true, false, true, true}, {1, 0, 0, 0, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSelectorWorld w;
        w.selector.itsScansPerHit = c.nScansPerHit;
        w.selector.itsMaxHitsPerTarget = c.nMaxPerTarget;
        const LONG nId = w.world.AddCreature(w.pArea, {520, 500});
        w.world.ClearMessages();
        for (size_t i = 0; i < c.abInRange.size(); ++i) {
            SCOPED_TRACE(i);
            w.world.Creature(nId)->m_pos = c.abInRange[i] ? POINT{520, 500} : POINT{900, 500};
            w.selector.Update();
            EXPECT_EQ(w.Hits().size(), c.anHits[i]);
        }
    }
}

TEST(VelkaraCTargetSelector, NonCreaturesCountButGetNothingInIdOrder)
{
    CSelectorWorld w;
    // Placed far to near: the ids still decide the order.
    const LONG nFar = w.world.AddCreature(w.pArea, {590, 500});
    const LONG nBox = w.world.AddObject(w.pArea, {550, 500}, CAIObjectType(2, 2, 1));
    w.world.Get(nBox)->m_objectType = CGameObject::TYPE_CONTAINER;
    const LONG nNear = w.world.AddCreature(w.pArea, {505, 500});
    w.world.Creature(nNear)->m_lastPosition = {0, 0};
    w.world.ClearMessages();
    w.selector.Update();
    const std::vector<LONG> aHits = w.Hits();
    EXPECT_EQ(aHits, (std::vector<LONG>{nFar, nNear}));
    EXPECT_EQ(w.world.Creature(nNear)->m_lastPosition.x, 505) << "a creature hit keeps where it stood";
    // The box was chosen: it counted toward the total and its own hits, and got nothing.
    ASSERT_EQ(w.selector.itsHitCounts.count(nBox), 1u);
    EXPECT_EQ(w.selector.itsHitCounts[nBox].second, 1);
    EXPECT_EQ(w.selector.itsHits, 3);
    // With a total of 2 the box, second by id, uses up the last hit.
    CSelectorWorld limited;
    const LONG nFirst = limited.world.AddCreature(limited.pArea, {590, 500});
    const LONG nSecond = limited.world.AddObject(limited.pArea, {550, 500}, CAIObjectType(2, 2, 1));
    limited.world.Get(nSecond)->m_objectType = CGameObject::TYPE_CONTAINER;
    limited.world.AddCreature(limited.pArea, {505, 500});
    limited.selector.itsMaxHits = 2;
    limited.world.ClearMessages();
    limited.selector.Update();
    EXPECT_EQ(limited.Hits(), (std::vector<LONG>{nFirst}));
    EXPECT_EQ(limited.selector.itsDoneFlag, 1);
}

TEST(VelkaraCTargetSelector, SkipsTheSourceAndEndsWithoutAnOwner)
{
    CSelectorWorld w;
    const LONG nSource = w.world.AddCreature(w.pArea, {520, 500});
    w.pOwner->m_sourceId = nSource;
    w.selector.itsSkipSourceFlag = 1;
    w.world.ClearMessages();
    w.selector.Update();
    EXPECT_TRUE(w.Hits().empty());
    EXPECT_EQ(w.selector.itsHits, 0);

    VelkaraCTargetSelector orphan;
    orphan.Update();
    EXPECT_EQ(orphan.itsDoneFlag, 1);
}

TEST(VelkaraCTargetSelectorRect, CornersFollowTheDirection)
{
    CTestWorld world;
    const struct { POINT ptToward; POINT aCorners[4]; } aCases[] = {
        // Toward +x (12): v = (20, 0), n = direction 0 = (0, 20).
        {{300, 100}, {{50, 10}, {50, -10}, {-50, -10}, {-50, 10}}},
        // Toward +y (0): v = (0, 20), n = direction 4 = (-20, 0).
        {{100, 300}, {{-10, 50}, {10, 50}, {10, -50}, {-10, -50}}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.ptToward.x << "," << c.ptToward.y);
        VelkaraCTargetSelectorRect rect;
        rect.itsHalfLength = 50;
        rect.itsHalfWidth = 10;
        rect.SetRectangle({100, 100}, c.ptToward);
        EXPECT_EQ(rect.itsRectangleSetFlag, 1);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rect.itsCorners[i].x, c.aCorners[i].x);
            EXPECT_EQ(rect.itsCorners[i].y, c.aCorners[i].y);
        }
    }
}
