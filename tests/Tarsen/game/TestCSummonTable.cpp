// The party's summon table: the limit of six for the party's side only, the dismissal of a
// summon of kind 0 and the clearing of one of kind 1, and the saved game's round trip through
// the creatures' bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "support/TestWorld.h"

namespace {

// The table's empty id is 0: object 0 is taken by a bystander, so no creature of a test is it.
struct CSummonWorld {
    CSummonWorld()
    {
        CSummonTable::GetInstance().Clear();
        world.AddCreature(pArea, {100, 100}, CAIObjectType(128, 2, 1));
    }
    ~CSummonWorld() { CSummonTable::GetInstance().Clear(); }
    LONG Creature(BYTE nAllegiance) { return world.AddCreature(pArea, {300, 300}, CAIObjectType(nAllegiance, 2, 1)); }
    CGameSprite* Sprite(LONG nId) { return world.Creature(nId); }
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
};

} // namespace

TEST(CSummonTable, OnlyThePartysSideIsLimitedToSix)
{
    CSummonWorld w;
    CSummonTable& table = CSummonTable::GetInstance();
    CGameSprite* pPlayer = w.Sprite(w.Creature(2));
    CGameSprite* pEnemy = w.Sprite(w.Creature(255));
    std::vector<LONG> aSummons;
    for (int n = 0; n < CSUMMONTABLE_ENTRIES; ++n) {
        EXPECT_TRUE(CSummonTable::CanAddSummon(pPlayer));
        aSummons.push_back(w.Creature(4));
        table.AddSummon(pPlayer, w.Sprite(aSummons.back()));
    }
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table.GetSummonedCreatures(), aSummons);
    EXPECT_FALSE(CSummonTable::CanAddSummon(pPlayer));
    EXPECT_TRUE(CSummonTable::CanAddSummon(pEnemy));
    // A seventh is ignored; an enemy's summons are never recorded.
    const LONG nSeventh = w.Creature(4);
    table.AddSummon(pPlayer, w.Sprite(nSeventh));
    table.AddSummon(pEnemy, w.Sprite(nSeventh));
    EXPECT_EQ(table.Find(nSeventh), nullptr);
    EXPECT_EQ(table.GetCount(), 6);
    // One dismissed makes room.
    w.world.ClearMessages();
    EXPECT_TRUE(table.Unsummon(w.Sprite(aSummons[2])));
    EXPECT_TRUE(CSummonTable::CanAddSummon(pPlayer));
    EXPECT_FALSE(CSummonTable::CanAddSummonFor(pPlayer, w.Sprite(aSummons[1])));
    EXPECT_TRUE(CSummonTable::CanAddSummonFor(pPlayer, w.Sprite(nSeventh)));
    EXPECT_EQ(w.Sprite(aSummons[2])->m_bRemoveOnNextUpdate, 1);
    ASSERT_FALSE(w.world.Messages().empty());
    EXPECT_EQ(w.world.Messages()[0].rfind("CMessageFireProjectile", 0), 0u) << w.world.Messages()[0];
    table.AddSummon(pPlayer, w.Sprite(nSeventh));
    EXPECT_EQ(table.m_aEntries[2].nSummonId, nSeventh); // the freed entry is the first free one
    w.world.ExpectNoHolds();
}

TEST(CSummonTable, KindsDecideWhatUnsummonAndRemoveCreatureClear)
{
    CSummonWorld w;
    CSummonTable& table = CSummonTable::GetInstance();
    CGameSprite* pPlayer = w.Sprite(w.Creature(2));
    const LONG nKept = w.Creature(4), nSummoned = w.Creature(4);
    table.AddKeptSummon(pPlayer, w.Sprite(nKept));
    table.AddSummon(pPlayer, w.Sprite(nSummoned));
    EXPECT_FALSE(table.Unsummon(w.Sprite(nKept)));
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(w.Sprite(nKept)->m_bRemoveOnNextUpdate, 0);
    EXPECT_EQ(table.RemoveCreature(nSummoned), 0); // kind 0 stays
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.RemoveCreature(nKept), 1);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.RemoveCreature(nKept), -1);
    // A summoner's end takes all it made and tells the peers.
    w.world.ClearMessages();
    table.UnsummonAllOf(pPlayer);
    EXPECT_EQ(table.GetCount(), 0);
    const auto Count = [&](const std::string& sClass) {
        return std::count_if(w.world.Messages().begin(), w.world.Messages().end(),
                             [&](const std::string& s) { return s.rfind(sClass + " ", 0) == 0; });
    };
    EXPECT_EQ(Count("CMessageUnsummon"), 1);
    EXPECT_EQ(Count("CMessageRemoveSummon"), 1);
    w.world.ExpectNoHolds();
}

TEST(CSummonTable, TheSavedGameCarriesEntriesThroughTheCreatures)
{
    CSummonWorld w;
    CSummonTable& table = CSummonTable::GetInstance();
    const LONG nCaster = w.Creature(2), nOther = w.Creature(2);
    const LONG nFirst = w.Creature(4), nSecond = w.Creature(4), nThird = w.Creature(4);
    table.m_aEntries[0] = CSummonTableEntry{0x7FFF0001, nCaster, 0}; // a creature no longer here
    table.m_aEntries[1] = CSummonTableEntry{nFirst, nCaster, 0};
    table.m_aEntries[3] = CSummonTableEntry{nSecond, nOther, 1};
    table.m_aEntries[5] = CSummonTableEntry{nThird, nCaster, 0};
    table.StoreInCreatures();
    // The entry that cannot reach its creature does not stop the others.
    EXPECT_EQ(w.Sprite(nFirst)->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 2);
    EXPECT_EQ(w.Sprite(nSecond)->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 4);
    EXPECT_EQ(w.Sprite(nSecond)->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_FLAG), 1);
    EXPECT_EQ(w.Sprite(nThird)->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 6);
    table.Clear();
    for (LONG nId : {nThird, nCaster, nSecond, nOther, nFirst})
        table.RestoreFromCreature(w.Sprite(nId));
    EXPECT_EQ(table.m_aEntries[0].nSummonId, 0);
    EXPECT_EQ(table.m_aEntries[0].nSummonerId, nCaster); // its summoner came back, its summon did not
    const struct {
        int nEntry;
        LONG nSummon, nSummoner;
        BYTE nKind;
    } aBack[] = {{1, nFirst, nCaster, 0}, {3, nSecond, nOther, 1}, {5, nThird, nCaster, 0}};
    for (const auto& c : aBack) {
        SCOPED_TRACE(c.nEntry);
        EXPECT_EQ(table.m_aEntries[c.nEntry].nSummonId, c.nSummon);
        EXPECT_EQ(table.m_aEntries[c.nEntry].nSummonerId, c.nSummoner);
        EXPECT_EQ(table.m_aEntries[c.nEntry].nFlags, c.nKind);
        CGameSprite* pSummon = w.Sprite(c.nSummon);
        EXPECT_EQ(pSummon->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 0);
        EXPECT_EQ(pSummon->GetAIType().m_nEnemyAlly, 4);
        EXPECT_TRUE(std::find(w.world.Game().m_aPartySummons.begin(), w.world.Game().m_aPartySummons.end(),
                              c.nSummon) != w.world.Game().m_aPartySummons.end());
    }
    for (int i = 0; i < CSUMMONTABLE_ENTRIES; ++i)
        EXPECT_EQ(w.Sprite(nCaster)->m_baseStats.U8(CCreatureFileBaseStats::SUMMONERS + (DWORD)i), 0);
    // A slot past the table changes no entry.
    w.Sprite(nFirst)->m_baseStats.SetU8(CCreatureFileBaseStats::SUMMON_SLOT, 9);
    table.Clear();
    table.RestoreFromCreature(w.Sprite(nFirst));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(w.Sprite(nFirst)->m_baseStats.U8(CCreatureFileBaseStats::SUMMON_SLOT), 0);
    w.world.ExpectNoHolds();
}
