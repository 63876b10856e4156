// A creature entering and leaving its area (footprint, party count, a global one's
// coordinates) and the globals its death sets on the session's host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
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

} // namespace
