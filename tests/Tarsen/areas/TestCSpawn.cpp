// Critter sections: what makes them valid, and the creatures they make.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tarsen/areas/CSpawn.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/res/CMemINI.h"
#include "support/SpawnFixture.h"

namespace {

// The section [c] of the text, with "cre_file = GOBLIN" and a point unless it says otherwise.
std::unique_ptr<CSpawn> ReadSection(const std::string& sLines)
{
    std::string sText = "[c]\n" + sLines;
    if (sLines.find("cre_file") == std::string::npos)
        sText += "\ncre_file = GOBLIN";
    if (sLines.find("spawn_point") == std::string::npos && sLines.find("point_select = e") == std::string::npos)
        sText += "\nspawn_point = [10.10]";
    CMemINI ini;
    ini.ParseText(sText.data(), (DWORD)sText.size(), "TEST");
    return std::make_unique<CSpawn>(*ini.FindSection("c"));
}

} // namespace

TEST(CSpawn, KeepsOnlyWholeSections)
{
    struct Case {
        const char* pszLines;
        bool bValid;
    };
    const Case aCases[] = {
        {"counted = [2.2", false},               // '[' without ']'
        {"counted = [2.2]", true},
        {"counted = [", false},
        {"counted = guard", true},
        {"cre_file = ,", false},              // no creature names
        {"spawn_point = [,1][2.]", false},    // no usable point
        {"condition_var = ::ABC", true},           // "::" first: a GLOBAL named "::ABC"
        {"condition_var = AR0100::X", false},      // a name of one character
        {"count_limit = GLOBAL::Q", false},
        {"point_select = explicit", false},   // needs its point variable
        {"point_select = explicit\nspawn_point_global = GLOBAL::AT", true},
        {"point_select = indexed", false},    // needs its index variable
        {"point_select = indexed\npoint_select_var = GLOBAL::IX", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszLines);
        EXPECT_EQ(ReadSection(c.pszLines)->m_bValid, c.bValid);
    }
    EXPECT_EQ(ReadSection("condition_var = ::ABC")->m_conditionVar.m_sScope, "GLOBAL");
    EXPECT_EQ(ReadSection("condition_var = ::ABC")->m_conditionVar.m_sName, "::ABC");
    EXPECT_EQ(ReadSection("counted = guard")->m_countedSelector.m_sName, "guard");
    EXPECT_EQ(ReadSection("counted = [2.3.4.5.6.7.8.9]")->m_countedSelector,
              CAIObjectType(2, 3, 4, 5, 6, 7, 8, 9, -1));
    const std::pair<const char*, BYTE> aModes[] = {{"point_select = Sequential", CSpawn::SELECT_SEQUENTIAL},
                                                   {"point_select = xyz", CSpawn::SELECT_RANDOM},
                                                   {"point_select = R", CSpawn::SELECT_RANDOM}};
    for (const auto& mode : aModes)
        EXPECT_EQ(ReadSection(mode.first)->m_nSelectMode, mode.second) << mode.first;
}

TEST(CSpawn, TopsUpTheCountToTheLimit)
{
    CSpawnWorld w;
    w.world.AddCreature(w.pArea, {400, 400});
    w.world.AddCreature(w.pArea, {600, 600});
    w.world.AddCreature(w.pArea, {600, 600}, CAIObjectType(2, 3, 1)); // another kind
    w.UseIni("count_limit.ini");
    EXPECT_EQ(w.pArea->CheckSpawn(), 1);
    ASSERT_EQ(w.Creatures("GOBLIN").size(), 1u);
    EXPECT_EQ(w.Creatures("GOBLIN")[0]->m_pos.x, 500);
}

// A spawned creature joins the list its animation names and is put down by its jump: on a
// point another creature holds, it lands on the nearest free cell instead.
TEST(CSpawn, ASpawnedCreatureJoinsItsAnimationsListOnAFreeCell)
{
    struct Case {
        const char* pszFile;
        bool bPointTaken;
        BYTE nList;
        bool bAtThePoint;
    };
    const Case aCases[] = {
        {"GOBLIN", false, CGameObject::LIST_FRONT, true},
        {"GOBLIN", true, CGameObject::LIST_FRONT, false},
        {"BIRD", false, CGameObject::LIST_TOP, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszFile) + (c.bPointTaken ? " on a taken point" : " on a free point"));
        CSpawnWorld w;
        if (c.bPointTaken)
            w.world.AddCreature(w.pArea, {504, 504}, CAIObjectType(2, 3, 1));
        w.UseIniText(std::string("[spawn_main]\nevents = e\n[e]\ncritters = c\n[c]\ncre_file = ") + c.pszFile +
                     "\nspawn_point = [504.504]\n");
        EXPECT_EQ(w.pArea->CheckSpawn(), 1);
        const std::vector<CGameSprite*> aSpawned = w.Creatures(c.pszFile);
        ASSERT_EQ(aSpawned.size(), 1u);
        EXPECT_EQ(aSpawned[0]->GetVertListType(), c.nList);
        EXPECT_EQ(aSpawned[0]->m_pos.x == 504 && aSpawned[0]->m_pos.y == 504, c.bAtThePoint);
    }
}

TEST(CSpawn, HeldPointsAndTheSequentialIndex)
{
    CSpawnWorld w;
    w.UseIni("sequential.ini");
    EXPECT_EQ(w.pArea->CheckSpawn(), 6);
    // The spawn point each stands by: those after the first land on the free cells nearest it.
    auto xs = [&](const char* pszFile) {
        std::vector<LONG> aX;
        for (CGameSprite* pSprite : w.Creatures(pszFile)) {
            LONG nNearest = 100;
            for (LONG x : {200L, 300L})
                if (std::labs(pSprite->m_pos.x - x) < std::labs(pSprite->m_pos.x - nNearest))
                    nNearest = x;
            aX.push_back(nNearest);
        }
        return aX;
    };
    EXPECT_EQ(xs("GOBLIN"), (std::vector<LONG>{100, 100, 100}));
    // The first takes the carried index, which then restarts at 0.
    EXPECT_EQ(xs("ORC"), (std::vector<LONG>{100, 100, 200}));
    w.world.SetClock(10000);
    EXPECT_EQ(w.pArea->CheckSpawn(), 0); // without an interval only the first check spawns
}

TEST(CSpawn, SavesTheChosenPointPackedAndWrapsANegativeIndex)
{
    struct Case {
        LONG nIndex;
        LONG nSaved;
    };
    const Case aCases[] = {
        {0, (LONG)(((DWORD)-5 << 16) | 20)},  // a negative x packs unsigned
        {4, (100 << 16) | 200},
        {-1, (300 << 16) | 400},              // counts from the end
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nIndex);
        CSpawnWorld w;
        w.SetGlobal("SPAWN_INDEX", c.nIndex);
        w.SetGlobal("SPAWN_SAVED", 0);
        w.UseIni("save_point.ini");
        EXPECT_EQ(w.pArea->CheckSpawn(), 0);
        EXPECT_EQ(w.Global("SPAWN_SAVED"), c.nSaved);
        EXPECT_TRUE(w.Creatures("GOBLIN").empty());
    }
}

TEST(CSpawn, BoundsTheQuantityByTheLimit)
{
    CSpawnWorld w;
    w.SetGlobal("HOW_MANY", 50);
    w.UseIni("quantity.ini");
    EXPECT_EQ(w.pArea->CheckSpawn(), 4);
    EXPECT_EQ(w.Creatures("GOBLIN").size(), 2u);
    EXPECT_EQ(w.Creatures("ORC").size(), 2u);
}
