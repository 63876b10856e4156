// Armour class, penalties and spell failure from what a creature wears: the cases that meet
// at once in one table, then every armour and shield row against the rule book's figures,
// written out here apart from the code.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Lies far outside the real figures. Zero would not do as the mark, because type 63 has a true cap
// of 0.
constexpr int NO = -1000; // no cap, no training needed

// One creature serves a whole test, and items are changed by writing straight into its slots. The
// item names carry the type number, as in ARM62 or SHD47, so a table row can build the name from
// its type.
struct CArmorWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    CArmorWorld()
    {
        // The type is the one field set here, so whatever the getters report for such an item
        // comes from its type, its instance flags or its name, not from abilities it carries.
        auto add = [this](const std::string& sName, uint16_t nType) {
            fixtures::AbilityFile file;
            file.item.nType = nType;
            EXPECT_TRUE(world.Resources().Add(sName + ".ITM", fixtures::WriteAbilityFile(file)));
        };
        for (uint16_t nType = 60; nType <= 68; ++nType)
            add("ARM" + std::to_string(nType), nType);
        for (uint16_t nType : {41, 47, 49, 53})
            add("SHD" + std::to_string(nType), nType);
        // These two share type 41 with SHD41, which does count as a shield. Only the resource name
        // can tell them apart, and that is what their rows in the table check.
        add("00BARD04", 41);
        add("00HFBD04", 41);
        add("AXE", 21);
        // Weapons of one ability each: melee (type 1) and ranged (type 2).
        for (const auto& [sName, nAbilityType] : {std::pair<std::string, uint8_t>{"MELEE", 1}, {"BOW", 2}}) {
            fixtures::AbilityFile file;
            file.item.nType = 21;
            fixtures::AbilityRecord ability;
            ability.nType = nAbilityType;
            // The two lists run side by side, one entry for each ability, so both must grow
            // together.
            file.aAbilities.push_back(ability);
            file.aAbilityEffects.push_back(0);
            EXPECT_TRUE(world.Resources().Add(sName + ".ITM", fixtures::WriteAbilityFile(file)));
        }
        EXPECT_TRUE(world.Resources().Load());
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    }
    // The creature owns what is in the slot, so the old item is deleted and the slot set to null
    // before anything new goes in. An empty name leaves the slot empty, which is how the tables
    // undress the creature between rows.
    void Put(int nSlot, const std::string& sItem, DWORD dwFlags = 0)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = nullptr;
        if (!sItem.empty()) {
            pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(sItem.c_str()), 1, 0, 0, 0, 0);
            pSprite->m_equipment.m_items[nSlot]->m_flags = dwFlags;
        }
    }
};

} // namespace

// Each row sets every input and checks five results at once. Dexterity 18 gives +4, 6 gives -2,
// and wisdom 16 gives a monk +3. A penalty is not touched by what takes a bonus away, and feat 4
// eases arcane failure by 5 a rank, so 2 ranks turn 30 + 50 into 70.
TEST(CGameSprite_Armor, WornItemsMakeTheNumbers)
{
    const struct Case {
        const char* pszName;
        const char* pszArmor;
        DWORD dwArmorFlags;
        const char* pszOffHand;
        DWORD dwOffFlags;
        SHORT nDex, nWis;
        BYTE nMonk;
        BYTE nFeat3, nFeat4, nFeat6, nFeat52;
        DWORD dwState, dwThirdFlags;
        int nDexBonus, nMonkBonus, nArmorPenalty, nOffPenalty, nArcane;
    } aCases[] = {
        {"type 62 caps +4 at 2", "ARM62", 0, "", 0, 18, 10, 0, 0, 0, 0, 0, 0, 0, 2, 0, -5, 0, 30},
        {"type 67 keeps +4", "ARM67", 0, "", 0, 18, 10, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0},
        {"state 0x40000 takes +4 away", "", 0, "", 0, 18, 10, 0, 0, 0, 0, 0, 0x40000, 0, 0, 0, 0, 0, 0},
        {"unless feat 6", "", 0, "", 0, 18, 10, 0, 0, 0, 1, 0, 0x40000, 0, 4, 0, 0, 0, 0},
        {"a penalty stays", "", 0, "", 0, 6, 10, 0, 0, 0, 0, 0, 0x40000, 0, -2, 0, 0, 0, 0},
        {"monk with a weapon in the off hand", "", 0, "AXE", 0, 10, 16, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0},
        {"monk with a buckler", "", 0, "SHD41", 0, 10, 16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 5},
        {"monk in armour", "ARM67", 0, "", 0, 10, 16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no monk, no wisdom bonus", "", 0, "", 0, 10, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"type 63, feat 3 at 2", "ARM63", 0, "", 0, 10, 10, 0, 2, 0, 0, 0, 0, 0, 0, 0, -7, 0, 40},
        {"type 63 eased by instance flag 0x08", "ARM63", 0x08, "", 0, 10, 10, 0, 2, 0, 0, 0, 0, 0, 0, 0, -6, 0, 40},
        {"type 63, feat 3 at 3", "ARM63", 0, "", 0, 10, 10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40},
        {"the instrument 00BARD04", "", 0, "00BARD04", 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"the instrument 00HFBD04", "", 0, "00HFBD04", 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"another type-41 item", "", 0, "SHD41", 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 5},
        {"a shield eased by 0x08", "", 0, "SHD47", 0x08, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 50},
        {"feat 52 lifts the shield penalty", "", 0, "SHD47", 0, 10, 10, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 50},
        {"30 + 50 - 5 x 2", "ARM62", 0, "SHD47", 0, 10, 10, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, -2, 70},
        {"bit 0x100 of the third word", "ARM62", 0, "SHD47", 0, 10, 10, 0, 2, 2, 0, 0, 0, 0x100, 0, 0, 0, -2, 100},
    };
    // The world is shared by all rows, so a field added to the table must also be written in the
    // loop, or it would carry over from the row before.
    CArmorWorld w;
    CGameSprite* pSprite = w.pSprite;
    for (const Case& c : aCases) {
        w.Put(CGameSpriteEquipment::SLOT_ARMOR, c.pszArmor, c.dwArmorFlags);
        w.Put(44, c.pszOffHand, c.dwOffFlags);
        pSprite->m_derivedStats.m_nDEX = c.nDex;
        pSprite->m_derivedStats.m_nWIS = c.nWis;
        pSprite->m_baseStats.SetClassLevel(6, c.nMonk);
        pSprite->SetFeat(3, c.nFeat3);
        pSprite->SetFeat(4, c.nFeat4);
        pSprite->SetFeat(6, c.nFeat6);
        pSprite->SetFeat(52, c.nFeat52);
        pSprite->m_derivedStats.m_generalState = c.dwState;
        // The bit 0x100 in this word raises the 70 of the same outfit to 100, as the last two rows
        // show.
        pSprite->m_derivedStats.m_spellStates[2] = c.dwThirdFlags;
        EXPECT_EQ(pSprite->GetDexterityACBonus(), c.nDexBonus) << c.pszName;
        EXPECT_EQ(pSprite->GetMonkACBonus(), c.nMonkBonus) << c.pszName;
        EXPECT_EQ(pSprite->GetArmorProficiencyPenalty(), c.nArmorPenalty) << c.pszName;
        EXPECT_EQ(pSprite->GetOffHandPenalty(), c.nOffPenalty) << c.pszName;
        EXPECT_EQ(pSprite->GetArcaneSpellFailure(), c.nArcane) << c.pszName;
        // With dexterity 18 under type 62 this is 10 + 2 + 0 = 12; a monk with wisdom 16 and an
        // axe in the off hand gets 10 + 0 + 3 = 13.
        EXPECT_EQ(pSprite->GetArmorClass(), 10 + c.nDexBonus + c.nMonkBonus) << c.pszName;
    }

    // A roll equal to the failure value succeeds; one below fails and is shown.
    pSprite->m_derivedStats.m_spellStates[2] = 0;
    // The last row's armour, shield and feats are still in place. With its 0x100 bit cleared the
    // failure falls back to 70, which the two rolls below depend on.
    ASSERT_EQ(pSprite->GetArcaneSpellFailure(), 70);
    const DWORD nShown = pSprite->m_nRollFeedbackShown;
    EXPECT_FALSE(pSprite->CheckArcaneSpellFailure(70));
    EXPECT_EQ(pSprite->m_nRollFeedbackShown, nShown);
    EXPECT_TRUE(pSprite->CheckArcaneSpellFailure(69));
    EXPECT_EQ(pSprite->m_nLastRollFeedback, 83);
    EXPECT_EQ(pSprite->m_nLastRollFeedbackRef, 40955u);
    // Divine failure knows no armour: only the states and its own modifier.
    pSprite->m_derivedStats.m_spellStates[1] = 0x40;
    pSprite->m_derivedStats.m_aSpellFailure[1] = 5;
    // The armour and shield that cost 70 for arcane spells are still worn. The state bit 0x40
    // gives 20 and the modifier 5, hence 25.
    EXPECT_EQ(pSprite->GetDivineSpellFailure(), 25);
    EXPECT_FALSE(pSprite->CheckDivineSpellFailure(25));
    pSprite->m_derivedStats.m_aSpellFailure[1] = -200;
    EXPECT_EQ(pSprite->GetDivineSpellFailure(), 0) << "never below 0";
}

TEST(CGameSprite_Armor, EveryArmorAndShieldRow)
{
    // Type, dexterity cap, training needed, penalty below it, arcane failure, armour kind.
    const struct ArmorRow {
        int nType, nCap, nNeeded, nPenalty, nFailure, nKind;
    } aArmor[] = {
        {60, 6, NO, 0, 10, 1}, {61, 5, 1, -1, 15, 1}, {62, 2, 2, -5, 30, 2}, {63, 0, 3, -7, 40, 3},
        {64, 0, 3, -7, 40, 3}, {65, 1, 3, -6, 35, 3}, {66, 4, 2, -3, 20, 2}, {67, NO, NO, 0, 0, 0},
        {68, 3, 3, -4, 25, 2},
    };
    CArmorWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_derivedStats.m_nDEX = 30; // +10, past every cap
    for (const ArmorRow& row : aArmor) {
        const std::string sName = "ARM" + std::to_string(row.nType);
        w.Put(CGameSpriteEquipment::SLOT_ARMOR, sName);
        // The row before left the creature trained, so the feat goes back to 0 before the full
        // penalty is read.
        pSprite->SetFeat(3, 0);
        EXPECT_EQ(pSprite->GetDexterityACBonus(), row.nCap == NO ? 10 : row.nCap) << sName;
        // The same cap applied to a given bonus: 3 becomes 2 under type 62 and 0 under type 63,
        // and stays 3 where the cap is higher or missing.
        EXPECT_EQ(pSprite->CapByArmor(3), row.nCap == NO ? 3 : std::min(3, row.nCap)) << sName;
        EXPECT_EQ(pSprite->GetArmorProficiencyPenalty(), row.nPenalty) << sName;
        if (row.nNeeded != NO) {
            // The penalty is all or nothing. Type 62 needs 2 ranks: at 1 the creature still has
            // the whole -5, at 2 it has none.
            pSprite->SetFeat(3, (BYTE)(row.nNeeded - 1));
            EXPECT_EQ(pSprite->GetArmorProficiencyPenalty(), row.nPenalty) << sName << " one rank short";
            pSprite->SetFeat(3, (BYTE)row.nNeeded);
            EXPECT_EQ(pSprite->GetArmorProficiencyPenalty(), 0) << sName << " trained";
        }
        EXPECT_EQ(pSprite->GetArmorSpellFailure(), row.nFailure) << sName;
        // Each row answers to exactly one of the four kinds. Type 67 is of kind 0, so 0 is a kind
        // like the others and not a sign of no armour; the axe below confirms it by answering
        // false.
        for (BYTE nKind = 0; nKind <= 3; ++nKind)
            EXPECT_EQ(pSprite->IsWearingArmorType(nKind), nKind == row.nKind) << sName << " kind " << (int)nKind;
    }
    w.Put(CGameSpriteEquipment::SLOT_ARMOR, "AXE");
    EXPECT_EQ(pSprite->GetDexterityACBonus(), 10) << "no armour type: no cap";
    EXPECT_FALSE(pSprite->IsWearingArmorType(0));

    const struct ShieldRow {
        int nType, nPenalty, nFailure;
    } aShields[] = {{41, -1, 5}, {47, -2, 50}, {49, -2, 15}, {53, -1, 5}};
    for (const ShieldRow& row : aShields) {
        const std::string sName = "SHD" + std::to_string(row.nType);
        w.Put(44, sName);
        EXPECT_EQ(pSprite->GetOffHandPenalty(), row.nPenalty) << sName;
        EXPECT_EQ(pSprite->GetShieldSpellFailure(), row.nFailure) << sName;
        // The item stays in slot 44 but no longer counts, because both getters look at the off
        // hand of the selected set. The set goes back to 0 afterwards, or the next row would read
        // an empty hand.
        pSprite->m_selectedWeaponSet = 1; // the shield is in another set's off hand now
        EXPECT_EQ(pSprite->GetOffHandPenalty(), 0) << sName;
        EXPECT_EQ(pSprite->GetShieldSpellFailure(), 0) << sName;
        pSprite->m_selectedWeaponSet = 0;
    }
}

// What the rebuild of the statistics takes from the feats and from what is worn: the defensive
// and rapid feats by their use levels and the selected ability, feat 13 with a free hand, and
// the armour and shield penalties on skills 6, 9 and 11.
TEST(CGameSprite_Armor, TheRebuildAddsFeatsAndWornPenalties)
{
    CArmorWorld w;
    CGameSprite* pSprite = w.pSprite;
    const struct Case {
        const char* pszName;
        const char* pszWeapon;
        const char* pszArmor;
        const char* pszOffHand;
        int nFeat13, nDefensiveLevel, nRapidLevel;
        int nArmorGain, nStat4Gain, nAttackGain, nSkillGain;
    } aCases[] = {
        {"nothing worn, no feats", "", "", "", 0, 0, 0, 0, 0, 0, 0},
        {"defensive level 3 with a melee ability", "MELEE", "", "", 0, 3, 0, 3, 0, 0, 0},
        {"defensive level 3 with a ranged one", "BOW", "", "", 0, 3, 0, 0, 0, 0, 0},
        {"rapid with a ranged ability", "BOW", "", "", 0, 0, 1, 0, 0, 1, 0},
        {"rapid with a melee one", "MELEE", "", "", 0, 0, 1, 0, 0, 0, 0},
        {"feat 13 with a free hand", "MELEE", "", "", 1, 0, 0, 0, 1, 0, 0},
        {"feat 13, the off hand held", "MELEE", "", "SHD41", 1, 0, 0, 0, 0, 0, -1},
        {"untrained armour and a shield", "", "ARM62", "SHD47", 0, 0, 0, 0, 0, 0, -7},
    };
    for (const Case& c : aCases) {
        w.Put(43, c.pszWeapon);
        w.Put(CGameSpriteEquipment::SLOT_ARMOR, c.pszArmor);
        w.Put(44, c.pszOffHand);
        // Selects the first ability of the weapon in slot 43. That ability being melee or ranged
        // decides which of the two use-level feats counts.
        pSprite->m_equipment.m_selectedWeapon = 43;
        pSprite->m_equipment.m_selectedWeaponAbility = 0;
        // The feats' prerequisites: dexterity 13 (feats 13 and 49), intelligence 13 (feat 19).
        pSprite->m_derivedStats.m_nDEX = 14;
        pSprite->m_derivedStats.m_nINT = 14;
        pSprite->SetFeat(13, c.nFeat13);
        // The feat must be held as well as have a use level. Both are written in every row, so a
        // row with level 0 also removes what an earlier one granted.
        pSprite->SetFeat(19, c.nDefensiveLevel > 0 ? 1 : 0);
        pSprite->SetFeat(49, c.nRapidLevel > 0 ? 1 : 0);
        pSprite->SetFeatUseLevel(19, c.nDefensiveLevel);
        pSprite->SetFeatUseLevel(49, c.nRapidLevel);
        // Without training in armour or shields the penalties stand in full: type 62 gives -5 and
        // the type 47 shield -2, which makes the -7 of the last row.
        pSprite->SetFeat(3, 0);
        pSprite->SetFeat(4, 0);
        pSprite->SetFeat(52, 0);
        // Given no creature, this rebuild has no feats or equipment to look at and serves as the
        // baseline.
        CDerivedStats plain;
        plain.Reload(nullptr, pSprite->m_baseStats.m_aBytes, CCreatureFileBaseStats::END, nullptr, nullptr);
        CDerivedStats stats;
        stats.Reload(pSprite, pSprite->m_baseStats.m_aBytes, CCreatureFileBaseStats::END, nullptr, nullptr);
        EXPECT_EQ(stats.m_nArmorClass - plain.m_nArmorClass, c.nArmorGain) << c.pszName;
        EXPECT_EQ(stats.GetStat(4) - plain.GetStat(4), c.nStat4Gain) << c.pszName;
        EXPECT_EQ(stats.GetStat(8) - plain.GetStat(8), c.nAttackGain) << c.pszName;
        for (int nSkill : {6, 9, 11})
            EXPECT_EQ(stats.m_aSkills[nSkill] - plain.m_aSkills[nSkill], c.nSkillGain) << c.pszName << " skill " << nSkill;
        // Skill 7 is the control: worn penalties must not reach it, even in the row where the
        // three skills above lose 7.
        EXPECT_EQ(stats.m_aSkills[7], plain.m_aSkills[7]) << c.pszName;
    }
}
