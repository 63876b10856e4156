// A creature entering and leaving its area (footprint, party count, a global one's
// coordinates, the area's counters, the summon table, a host's placement and withdrawal, the
// deletion deferred to the end of an area's pass) and the globals its death sets on the
// session's host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/game/CVariable.h"
#include "support/TestWorld.h"

namespace {

LONG Global(CTestWorld& world, const char* pszName)
{
    CVariable* pVariable = world.Game().GetVariables()->Find(pszName);
    return pVariable != nullptr ? pVariable->m_intValue : -1;
}

TEST(CGameSprite, EnteringMarksTheFootprintOfTheLivingOnly)
{
    for (bool bDead : {false, true}) {
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = new CGameSprite;
        if (bDead)
            pSprite->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), bDead ? 0 : 0x10);
        EXPECT_EQ(pSprite->m_posExact.x, 58 * 1024);
        EXPECT_EQ(pSprite->m_posExact.y, 66 * 4096 / 3);
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::START_RECORDED), 1);
        EXPECT_EQ(pSprite->m_baseStats.U16(CCreatureFileBaseStats::START_X), 58);
        pSprite->m_bGlobal = 1; // leaves without being deleted
        pSprite->RemoveFromArea();
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
        EXPECT_EQ(pSprite->GetArea(), nullptr);
        EXPECT_EQ(pSprite->m_pos.x, 58); // a global one keeps its coordinates
        EXPECT_FALSE(pSprite->IsInArea());
    }
}

TEST(CGameSprite, FirstPartyMemberCountsOne)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    pArea->m_nPartyMembers = 255;
    CGameSprite* pSprite = new CGameSprite;
    ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
    world.AddPartyMember(pSprite->m_id);
    pSprite->m_bGlobal = 1;
    pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(pArea->m_nPartyMembers, 1);
    pSprite->RemoveFromArea();
    EXPECT_EQ(pArea->m_nPartyMembers, 0);
}

TEST(CGameSprite, TeamEnemyVariables)
{
    struct Case {
        DWORD dwMask;
        std::vector<int> aTeams;
    };
    const Case aCases[] = {{0x200000, {}}, {0x200003, {0, 1}}, {0x3, {}}, {0x300000, {20}}};
    for (const Case& c : aCases) {
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
        pSprite->m_dwTeamMask = c.dwMask;
        EXPECT_EQ(pSprite->SetTeamEnemyVariables(), c.dwMask);
        for (int i = 0; i <= 20; ++i) {
            const bool bSet = std::find(c.aTeams.begin(), c.aTeams.end(), i) != c.aTeams.end();
            EXPECT_EQ(Global(world, ("TEAM_" + std::to_string(i) + "_ENEMY").c_str()), bSet ? 1 : -1) << i;
        }
        EXPECT_EQ(world.Messages().size(), c.aTeams.size());
        for (const std::string& s : world.Messages())
            EXPECT_NE(s.find("AR0100"), std::string::npos) << s;
    }
}

TEST(CGameSprite, DeathVariablesOnTheHostOnly)
{
    struct Case {
        const char* pszSecond;
        std::vector<const char*> asRaised;
    };
    const Case aCases[] = {{"GUARDS:TOWN", {"GUARDS", "TOWN"}},
                           {":TOWN", {"TOWN"}},
                           {"GUARDS:", {"GUARDS"}},
                           {"  bandits  ", {"BANDITS"}},
                           {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}}};
    for (const Case& c : aCases) {
        for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Client}) {
            CTestWorld world;
            CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
            world.SetMode(mode);
            CGameSprite* pSprite = world.Creature(world.AddNamedCreature(pArea, POINT{58, 66}, CAIObjectType(2, 2, 1), "Guard1"));
            pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::DEATH_VARIABLE_SWITCH, 1);
            // The field is full: 32 characters and no terminator before the next field.
            memcpy(pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_2, c.pszSecond,
                   strlen(c.pszSecond));
            memset(pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::DEATH_VARIABLE_2 + 32, 'X', 4);
            pSprite->SetDeathVariables();
            pSprite->SetDeathVariables();
            const bool bHost = mode == CTestWorld::Mode::SinglePlayer;
            EXPECT_EQ(Global(world, "Guard1_DEAD"), bHost ? 1 : -1);
            for (const char* pszName : c.asRaised)
                EXPECT_EQ(Global(world, pszName), bHost ? 2 : -1) << c.pszSecond << " " << pszName;
        }
    }
}

TEST(CGameSprite, LeavingInsideAnAreasPassIsDeletedAtItsEnd)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    pArea->m_bLoaded = TRUE;
    pArea->m_pGame = &world.Game();
    world.SetClock(12 * 4500);
    const LONG nLeaving = world.AddCreature(pArea, POINT{58, 66});
    const LONG nStaying = world.AddCreature(pArea, POINT{258, 66});
    world.Creature(nLeaving)->m_bRemoveOnNextUpdate = 1;
    world.Creature(nLeaving)->m_AIUpdateMask = 0;
    world.Creature(nStaying)->m_AIUpdateMask = 0;

    // Inside a pass the creature is out of its area but still entered.
    world.Game().BeginObjectPass();
    world.Creature(nStaying)->RemoveFromArea();
    EXPECT_NE(world.Creature(nStaying), nullptr);
    EXPECT_EQ(world.Creature(nStaying)->GetArea(), nullptr);
    world.Game().EndObjectPass();
    EXPECT_EQ(world.Creature(nStaying), nullptr);

    // The area's own pass: the creature leaves in its tick and goes when the pass is over.
    pArea->AIUpdate();
    EXPECT_EQ(world.Creature(nLeaving), nullptr);
    EXPECT_EQ(world.Game().m_nObjectPasses, 0);
    EXPECT_TRUE(world.Game().m_aDeferredDeletes.empty());
    EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
}

TEST(CGameSprite, LeavingGivesBackTheAreasCounts)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
    pSprite->m_bCountedAsSeenEnemy = TRUE;
    pSprite->m_bInDarkness = 1;
    pSprite->m_bSpawned = 1;
    pArea->m_nSeenEnemies = 2;
    pArea->m_nDarkvisionCount = 1;
    pArea->m_nSpawnedCreatures = 1;
    world.Game().m_aPartySummons = {pSprite->GetId(), 77};
    pSprite->m_bDeleteOnRemove = FALSE; // moving on: not deleted
    pSprite->RemoveFromArea();
    EXPECT_EQ(pArea->m_nSeenEnemies, 1);
    EXPECT_EQ(pArea->m_nDarkvisionCount, 0);
    EXPECT_EQ(pArea->m_nSpawnedCreatures, 0);
    EXPECT_EQ(world.Game().m_aPartySummons, (std::vector<LONG>{77}));
    EXPECT_FALSE(pSprite->m_bCountedAsSeenEnemy);
    EXPECT_EQ(pSprite->m_bInDarkness, 0);
    ASSERT_NE(world.Creature(pSprite->GetId()), nullptr);

    // Dying leaves both counts too, once.
    pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(pArea->m_nSpawnedCreatures, 1);
    pSprite->m_bCountedAsSeenEnemy = TRUE;
    pSprite->m_bInDarkness = 1;
    pSprite->SetDeathVariables();
    pSprite->SetDeathVariables();
    EXPECT_EQ(pArea->m_nSeenEnemies, 0);
    EXPECT_EQ(pArea->m_nDarkvisionCount, 0);
}

TEST(CGameSprite, TheSummonTableTakesItsSlotOnEntry)
{
    struct Case {
        const char* pszName;
        BYTE nSlot;
        int nEntry; // -1: none changes
    };
    const Case aCases[] = {{"slot 2", 2, 1}, {"slot 6", 6, 5}, {"past the table", 9, -1}, {"none", 0, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSummonTable::GetInstance().Clear();
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        CGameSprite* pSprite = new CGameSprite;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, c.nSlot);
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_FLAG, 1);
        pSprite->AddToArea(pArea, POINT{58, 66}, 0, CGameObject::LIST_FRONT);
        for (int i = 0; i < CSUMMONTABLE_ENTRIES; ++i) {
            const CSummonTableEntry& entry = CSummonTable::GetInstance().m_aEntries[i];
            EXPECT_EQ(entry.nSummonId, i == c.nEntry ? pSprite->GetId() : 0) << i;
            EXPECT_EQ(entry.nFlags, i == c.nEntry ? 1 : 0) << i;
        }
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 0);
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_FLAG), c.nSlot == 0 ? 1 : 0);
    }
    CSummonTable::GetInstance().Clear();
}

TEST(CGameSprite, AHostsPlacementCountsOnlyWhatIsControlledHere)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        DWORD nController;
        BYTE nPartyCount; // after placing a global party member into an area counting 255
    };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, 0, 1},
        {"client, its own", CTestWorld::Mode::Client, CTestWorld::CLIENT_PLAYER, 1},
        {"client, the host's", CTestWorld::Mode::Client, CTestWorld::HOST_PLAYER, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
        pArea->m_nPartyMembers = 255;
        CGameSprite* pSprite = new CGameSprite;
        ASSERT_EQ(world.Objects().Add(&pSprite->m_id, pSprite, -1), CGameObjectArray::SUCCESS);
        world.AddPartyMember(pSprite->GetId());
        pSprite->m_bGlobal = 1;
        pSprite->m_remotePlayerId = (LONG)c.nController;
        const POSITION pos = pArea->AddToVertList(pSprite->GetId(), CGameObject::LIST_FRONT);
        EXPECT_FALSE(pSprite->PlaceInArea(pArea, 58, 66, 0, 3, pos, 0)); // a list type the host cannot mean
        EXPECT_EQ(pSprite->GetArea(), nullptr);
        ASSERT_TRUE(pSprite->PlaceInArea(pArea, 58, 66, 0, CGameObject::LIST_FRONT, pos, 0));
        EXPECT_EQ(pSprite->GetArea(), pArea);
        EXPECT_EQ(pSprite->m_posExact.x, 58 * 1024);
        EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0x10);
        EXPECT_EQ(pArea->m_nPartyMembers, c.nPartyCount);
        // Placing records no start location: the host's record already holds it.
        EXPECT_EQ(pSprite->m_baseStats.U8(CCreatureFileBaseStats::START_RECORDED), 0);
    }
}

TEST(CGameSprite, AWithdrawnCreatureGoesWhateverItsFlag)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    CGameSprite* pGlobal = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
    pGlobal->m_bGlobal = 1;
    pGlobal->RemoveAndDelete();
    EXPECT_EQ(pGlobal->GetArea(), nullptr);
    EXPECT_EQ(pGlobal->m_pos.x, -1);
    EXPECT_EQ(pGlobal->m_pos.y, -1);
    EXPECT_EQ(pGlobal->GetVertListPos(), nullptr);
    EXPECT_EQ(pArea->m_search.GetDynamicByte(3, 5), 0);
    ASSERT_NE(world.Creature(pGlobal->GetId()), nullptr);

    const LONG nId = world.AddCreature(pArea, POINT{258, 66});
    world.Creature(nId)->m_bDeleteOnRemove = FALSE;
    world.Creature(nId)->RemoveAndDelete();
    EXPECT_EQ(world.Creature(nId), nullptr);
    EXPECT_EQ(pArea->m_search.GetDynamicByte(16, 5), 0);
}

} // namespace
