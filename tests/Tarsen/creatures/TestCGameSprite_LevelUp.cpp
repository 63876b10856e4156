// What a level-up applies against the copy taken before it: each newly gained feat's gift once,
// the feats that grow with levels and ranks, the class ability tables with their fixed level
// rules, racial abilities with a hostile count, the monk's fist by level and the feat use levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

using Base = CCreatureFileBaseStats;

struct CLevelUpWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    explicit CLevelUpWorld(const CAIObjectType& type = CAIObjectType(2, 2, 1))
    {
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        for (const char* pszSpell : {"SPIN232", "SPIN101", "SPIN102", "SPIN236", "SPIN260", "SPIN152", "SPIN231"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszSpell) + ".SPL", fixtures::WriteAbilityFile(spell)));
        CRuleTableSet tables = world.Rules();
        int nRow = 0;
        for (const char* pszSpell : {"SPIN232", "SPIN101", "SPIN102", "SPIN236", "SPIN260", "SPIN152", "SPIN231"})
            tables.Row("LISTINNT", std::to_string(nRow++), {pszSpell});
        // The fighter's table: an unknown code before a gift in level 1's column; 15 columns.
        std::vector<std::string> aLevels(15, "****");
        aLevels[0] = "XX_SPIN102";
        tables.Present("CLABFI05", "****").Row("CLABFI05", "0", aLevels);
        tables.Row("CLABFI05", "1", {"GA_SPIN101"});
        tables.Present("CLABMO01", "****").Row("CLABMO01", "0", std::vector<std::string>(14, "****"));
        tables.Set("RaceSpAb", CRuleTables::SPECIAL_ABILITIES_FILE.GetString(), "ELF", "RACEELF");
        tables.Set("RaceSpAb", CRuleTables::SPECIAL_ABILITIES_FILE.GetString(), "HUMAN", "*");
        tables.Row("RACEELF", "0", {"SPIN101", "1"}).Row("RACEELF", "1", {"*", "5"});
        tables.Row("RACEELF", "2", {"SPIN102", "1000000"}).Row("RACEELF", "3", {"SPIN232", "1"});
        world.UseRules(tables);
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}, type));
    }
    DWORD InnateMax(const char* pszSpell)
    {
        DWORD nId = 0, nIndex = 0;
        if (!world.Game().m_innateSpells.Find(CResRef(pszSpell), &nId) || !pSprite->m_innateSpells.Find(nId, &nIndex))
            return 0;
        return pSprite->m_innateSpells.GetAt(nIndex).m_nMax;
    }
    signed char Stat(DWORD nAt) { return (signed char)pSprite->m_baseStats.U8(nAt); }
};

} // namespace

TEST(CGameSprite_LevelUp, NewlyGainedFeatsGiveOnce)
{
    CLevelUpWorld w;
    CGameSprite* pSprite = w.pSprite;
    const CDerivedStats before = pSprite->m_derivedStats;

    CGameSpriteLevelCopy copy = pSprite->CopyForLevelUp();
    pSprite->SetFeat(37, 1);
    pSprite->ApplyLevelUp(copy, before);
    for (DWORD nAt = Base::SAVING_THROWS; nAt < Base::SAVING_THROWS + 3; ++nAt)
        EXPECT_EQ(w.Stat(nAt), 1) << nAt;
    copy = pSprite->CopyForLevelUp();
    pSprite->ApplyLevelUp(copy, before);
    EXPECT_EQ(w.Stat(Base::SAVING_THROWS), 1) << "held before: nothing again";

    // Feat 0: statistic 15 raised by 5 within 0 .. 100 (a signed byte).
    for (const auto& c : {std::pair<int, int>{98, 100}, {125, 100}, {-3, 2}}) {
        pSprite->SetFeat(0, 0);
        copy = pSprite->CopyForLevelUp();
        pSprite->m_baseStats.SetU8(Base::STATS_14 + 1, (BYTE)c.first);
        pSprite->SetFeat(0, 1);
        pSprite->ApplyLevelUp(copy, before);
        EXPECT_EQ(w.Stat(Base::STATS_14 + 1), c.second) << c.first;
    }
    pSprite->SetFeat(17, 1); // gained with no copy saying so: its ability
    pSprite->ApplyLevelUp(copy, before);
    EXPECT_EQ(w.InnateMax("SPIN231"), 1u);

    // Feat 67: "SPIN232" at each multiple of 4 among the levels now reached.
    const struct Case {
        bool bHeld;
        BYTE nOld, nNew;
        DWORD nGiven;
    } aCases[] = {{true, 7, 9, 1}, {true, 8, 9, 0}, {false, 9, 9, 2}};
    for (const Case& c : aCases) {
        pSprite->m_innateSpells.Clear();
        pSprite->SetFeat(67, c.bHeld ? 1 : 0);
        CDerivedStats old = pSprite->m_derivedStats;
        old.SetClassLevel(1, c.nOld);
        copy = pSprite->CopyForLevelUp();
        pSprite->SetFeat(67, 1);
        pSprite->m_derivedStats.SetClassLevel(1, c.nNew);
        pSprite->ApplyLevelUp(copy, old);
        EXPECT_EQ(w.InnateMax("SPIN232"), c.nGiven) << (int)c.nOld << " to " << (int)c.nNew;
    }

    // Feat 69's rank from 2 to 3: three more current and maximum hit points.
    pSprite->SetFeat(69, 2);
    pSprite->m_baseStats.SetU16(Base::HIT_POINTS, 10);
    pSprite->m_baseStats.SetU16(Base::MAX_HIT_POINTS, 12);
    copy = pSprite->CopyForLevelUp();
    pSprite->SetFeat(69, 3);
    pSprite->ApplyLevelUp(copy, before);
    EXPECT_EQ(pSprite->m_baseStats.U16(Base::HIT_POINTS), 13);
    EXPECT_EQ(pSprite->m_baseStats.U16(Base::MAX_HIT_POINTS), 15);

    // Feat 20's ranks: "SPIN260" when the fighter reaches 15 with it, else "SPIN236".
    copy = pSprite->CopyForLevelUp();
    pSprite->SetFeat(20, 2);
    pSprite->m_baseStats.SetClassLevel(1, 15);
    pSprite->ApplyLevelUp(copy, before);
    EXPECT_EQ(w.InnateMax("SPIN260"), 2u);
    EXPECT_EQ(w.InnateMax("SPIN236"), 0u);
}

TEST(CGameSprite_LevelUp, ClassTablesAndLevelRules)
{
    CLevelUpWorld w;
    CGameSprite* pSprite = w.pSprite;
    CDerivedStats& stats = pSprite->m_derivedStats;

    // An unknown code is passed over; the cell after it still gives.
    stats.SetClassLevel(1, 1);
    pSprite->ApplyClassAbilities(1, -1, FALSE);
    EXPECT_EQ(w.InnateMax("SPIN101"), 1u);
    EXPECT_EQ(w.InnateMax("SPIN102"), 0u);

    // A fighter reaching 14 gains one in the eight statistics; reaching 15 does not.
    const DWORD aEight[] = {14, 15, 16, 17, 21, 22, 23, 24};
    for (const auto& c : {std::pair<BYTE, int>{14, 1}, {15, 1}}) {
        stats.SetClassLevel(1, c.first);
        pSprite->ApplyClassAbilities(1, 1, FALSE);
        for (DWORD nStat : aEight)
            EXPECT_EQ(w.Stat(Base::STATS_14 + nStat - 14), c.second) << "level " << (int)c.first << " stat " << nStat;
    }

    // The monk: armour class at 5, statistic 18 + 23 at 13 and + 1 at 14.
    const DWORD nStat18 = Base::STATS_14 + 4;
    pSprite->m_baseStats.SetU8(nStat18, 0);
    pSprite->m_baseStats.SetU16(Base::ARMOR_CLASS, 10);
    const struct MonkCase {
        BYTE nLevel;
        WORD nArmorClass;
        int nStat18;
    } aMonk[] = {{5, 11, 0}, {13, 11, 23}, {14, 11, 24}};
    for (const MonkCase& c : aMonk) {
        stats.SetClassLevel(6, c.nLevel);
        pSprite->ApplyClassAbilities(6, 1, FALSE);
        EXPECT_EQ(pSprite->m_baseStats.U16(Base::ARMOR_CLASS), c.nArmorClass) << (int)c.nLevel;
        EXPECT_EQ(w.Stat(nStat18), c.nStat18) << (int)c.nLevel;
    }
}

TEST(CGameSprite_LevelUp, MonkFistsByLevel)
{
    CLevelUpWorld w(CAIObjectType(2, 2, 1, 0, 6));
    CGameSprite* pSprite = w.pSprite;
    // The rule book's table: the last level of each fist.
    const struct Row {
        int nLast;
        const char* pszFist;
    } aRows[] = {{3, "00MFIST1"}, {7, "00MFIST2"}, {9, "00MFIST3"}, {11, "00MFIST4"}, {12, "00MFIST5"},
                 {15, "00MFIST6"}, {20, "00MFIST7"}, {25, "00MFIST8"}, {30, "00MFIST9"}};
    int nRow = 0;
    for (int nLevel = 1; nLevel <= 31; ++nLevel) {
        while (nRow < 9 && nLevel > aRows[nRow].nLast)
            ++nRow;
        const char* pszExpected = nRow < 9 ? aRows[nRow].pszFist : "00MFIST1";
        pSprite->m_derivedStats.SetClassLevel(6, (BYTE)nLevel);
        pSprite->SetMonkFist();
        ASSERT_NE(pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST], nullptr);
        EXPECT_EQ(pSprite->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST]->GetResRef(), CResRef(pszExpected))
            << "level " << nLevel;
    }
}

TEST(CGameSprite_LevelUp, RacialAbilitiesAndFeatUseLevels)
{
    CLevelUpWorld w(CAIObjectType(2, 2, 2)); // an elf
    CGameSprite* pSprite = w.pSprite;
    pSprite->ApplyRacialAbilities();
    EXPECT_EQ(w.InnateMax("SPIN101"), 1u) << "count 1: given when not held";
    EXPECT_EQ(w.InnateMax("SPIN102"), (DWORD)CGAMESPRITE_MAX_RACIAL_ABILITY_COUNT) << "a hostile count is cut";
    pSprite->ApplyRacialAbilities();
    EXPECT_EQ(w.InnateMax("SPIN101"), 1u) << "held already";

    // Use levels: feat 19 and 47 exclude each other; a feat the creature lacks takes none.
    pSprite->SetFeat(19, 1);
    pSprite->SetFeat(47, 1);
    pSprite->SetFeatUseLevel(47, 2);
    pSprite->SetFeatUseLevel(19, 3);
    EXPECT_EQ(pSprite->GetFeatUseLevel(19), 3);
    EXPECT_EQ(pSprite->GetFeatUseLevel(47), 0);
    pSprite->SetFeatUseLevel(5, 1); // not held
    EXPECT_EQ(pSprite->GetFeatUseLevel(5), 0);
    w.world.ClearMessages();
    pSprite->ApplyFeatUseLevels();
    ASSERT_EQ(w.world.Messages().size(), 1u);
    EXPECT_NE(w.world.Messages()[0].find("CMessageAddEffect target " + std::to_string(pSprite->GetId())), std::string::npos);
    EXPECT_NE(w.world.Messages()[0].find("opcode 454"), std::string::npos);
}
