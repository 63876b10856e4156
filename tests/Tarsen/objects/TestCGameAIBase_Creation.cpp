// The creature-creation actions: where the new creature stands (the nearest open cell, the
// exact cell, the actor's own place), the name it is found by, and what object 51 names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/CreatureWriter.h"
#include "support/ActionFixture.h"

namespace {

constexpr SHORT CREATION_COMPLETED = CGameAIBase::ACTION_STATUS_COMPLETED;
constexpr SHORT CREATION_ACTION_FAILED = CGameAIBase::ACTION_STATUS_FAILED;
constexpr POINT WALL_CELL{10, 10};

struct CCreationWorld {
    CCreationWorld()
    {
        EXPECT_TRUE(world.Resources().Add("GOBLIN.CRE", fixtures::WriteCreature(fixtures::CreatureDescription())));
        EXPECT_TRUE(world.Resources().Load());
        pArea = world.AddArea("AR0100", 320, 240);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(20, 20);
        grid[WALL_CELL.y][WALL_CELL.x] = '0';
        EXPECT_TRUE(world.AddSearchMap(pArea, grid));
        nActor = world.AddCreature(pArea, {100, 100});
        // The actor's own square stays open here: creation picks cells by terrain alone.
        world.Creature(nActor)->MarkSearchMap(FALSE);
    }
    // The ids standing in the front list.
    std::set<LONG> Standing()
    {
        pArea->SortVertLists();
        std::set<LONG> aIds;
        CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
            aIds.insert((LONG)(intptr_t)front.GetNext(pos));
        return aIds;
    }
    // The action at the point; the one new creature, null when none was made.
    CGameSprite* Create(SHORT nId, POINT pt, const char* pszName = "", SHORT* pnStatus = nullptr, LONG nTarget = -1)
    {
        const std::set<LONG> aBefore = Standing();
        CScriptAction action = MakeAction(nId, nTarget, 0, "goblin", pszName);
        action.m_ptTarget = pt;
        const SHORT nStatus = RunAction(world, nActor, action);
        if (pnStatus != nullptr)
            *pnStatus = nStatus;
        for (LONG nNew : Standing())
            if (aBefore.count(nNew) == 0)
                return world.Creature(nNew);
        return nullptr;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nActor = -1;
};

POINT CreationCellOf(const CGameSprite& sprite)
{
    return {sprite.m_pos.x / 16, sprite.m_pos.y / 12};
}

} // namespace

TEST(CGameAIBaseCreation, PlacesOnCells)
{
    CCreationWorld w;
    const POINT inWall{WALL_CELL.x * 16 + 5, WALL_CELL.y * 12 + 5};
    CGameSprite* pNear = w.Create(7, inWall);
    ASSERT_NE(pNear, nullptr);
    EXPECT_TRUE(CreationCellOf(*pNear).x != WALL_CELL.x || CreationCellOf(*pNear).y != WALL_CELL.y);
    EXPECT_EQ(pNear->m_pos.x % 16, 0);
    EXPECT_EQ(pNear->m_pos.y % 12, 0);
    EXPECT_EQ(pNear->m_resRef, CResRef("GOBLIN"));

    CGameSprite* pExact = w.Create(228, inWall);
    ASSERT_NE(pExact, nullptr);
    EXPECT_EQ(pExact->m_pos.x, WALL_CELL.x * 16);
    EXPECT_EQ(pExact->m_pos.y, WALL_CELL.y * 12);
    CGameSprite* pSnapped = w.Create(228, {35, 30});
    ASSERT_NE(pSnapped, nullptr);
    EXPECT_EQ(pSnapped->m_pos.x, 32);
    EXPECT_EQ(pSnapped->m_pos.y, 24);
    // No point given: beside the actor, on its open cell.
    CGameSprite* pBeside = w.Create(7, {-1, -1});
    ASSERT_NE(pBeside, nullptr);
    EXPECT_EQ(pBeside->m_pos.x, 96);
    EXPECT_EQ(pBeside->m_pos.y, 96);
    w.world.ExpectNoHolds();
}

TEST(CGameAIBaseCreation, NamesAndObject51)
{
    CCreationWorld w;
    CGameSprite* pNamed = w.Create(7, {50, 50}, "Goblin1");
    ASSERT_NE(pNamed, nullptr);
    EXPECT_EQ(std::string(pNamed->GetScriptNameText().GetString()), "Goblin1");
    CVariable* pEntry = w.pArea->GetObjectNameTable()->Find("Goblin1");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_intValue, pNamed->GetId());
    CGameAIBase* pActor = w.world.Get<CGameAIBase>(w.nActor);
    EXPECT_EQ(pActor->m_rememberedObjects[12].m_nInstance, pNamed->GetId());

    // 227 makes one at the target, and object 51 keeps what it named.
    const LONG nTarget = w.world.AddCreature(w.pArea, {200, 50});
    w.world.Creature(nTarget)->MarkSearchMap(FALSE);
    SHORT nStatus = 0;
    CGameSprite* pAtTarget = w.Create(227, {0, 0}, "", &nStatus, nTarget);
    EXPECT_EQ(nStatus, CREATION_COMPLETED);
    ASSERT_NE(pAtTarget, nullptr);
    EXPECT_LE(std::abs(pAtTarget->m_pos.x - 200), 32);
    EXPECT_EQ(pActor->m_rememberedObjects[12].m_nInstance, pNamed->GetId());

    // A missing file, or 227 without a target, fails and makes nothing.
    CScriptAction missing = MakeAction(7, -1, 0, "NOSUCH");
    EXPECT_EQ(RunAction(w.world, w.nActor, missing), CREATION_ACTION_FAILED);
    EXPECT_EQ(w.Create(227, {0, 0}, "", &nStatus, -1), nullptr);
    EXPECT_EQ(nStatus, CREATION_ACTION_FAILED);
    w.world.ExpectNoHolds();
}
