// The rules that read a creature's items: the item use check and the weapon bonus of the
// base attack.
#include <gtest/gtest.h>

#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/TestWorld.h"

namespace {

// Gives the item one ability with a single effect. nPower lands in that effect and not in the item
// header, so a test can tell an item's effects from other sources of a level.
fixtures::AbilityFile LevelsItem(uint16_t nType, uint8_t nAbilityType, uint8_t nPower)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.aAbilityEffects = {1};
    file.aAbilities = {fixtures::AbilityRecord{}};
    file.aAbilities[0].nType = nAbilityType;
    file.aEffects = {{1, nPower, 0}};
    return file;
}

} // namespace

TEST(CRuleTables_Levels, ItemUseCheckRollsAgainstTheItemsLevel)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("WAND.ITM", fixtures::WriteAbilityFile(LevelsItem(35, 3, 5))));
    // The scroll's effect carries 5 like the wand's, but its spell SPPR1, the scroll's name
    // without the last letter, has level 3. Expecting 3 shows which one the check reads.
    ASSERT_TRUE(world.Resources().Add("SPPR1Z.ITM", fixtures::WriteAbilityFile(LevelsItem(CITEM_TYPE_SCROLL, 3, 5))));
    fixtures::AbilityFile spell;
    spell.bSpell = true;
    spell.spell.nLevel = 3;
    ASSERT_TRUE(world.Resources().Add("SPPR1.SPL", fixtures::WriteAbilityFile(spell)));
    ASSERT_TRUE(world.Resources().Load());
    CGameSprite sprite;
    CItem wand(CResRef("WAND"), 1, 0, 0, 0, 0);
    CItem scroll(CResRef("SPPR1Z"), 1, 0, 0, 0, 0);
    const CRuleTables& rules = world.Game().m_cRuleTables;

    // The first draw after this seed is the roll the check will make, so the seed is set again
    // before each call. An extra draw inside the check would break the match.
    CrtSrand(11);
    const int nRoll = CrtRand() % 20 + 1;
    struct Case {
        const char* pszName;
        CItem* pItem;
        int nLevel; // of the effects, or of the scroll's spell
    };
    for (const Case& c : {Case{"wand", &wand, 5}, Case{"scroll", &scroll, 3}}) {
        SCOPED_TRACE(c.pszName);
        for (int nMissing : {0, 1}) {
            // The check passes when roll plus skill reaches level plus 20. For the wand that is
            // 25: a roll of 12 would need a skill of 13, and 12 fails.
            sprite.m_derivedStats.m_aSkills[14] = (signed char)(c.nLevel + 20 - nRoll - nMissing);
            CrtSrand(11);
            EXPECT_EQ(rules.RollItemUseCheck(&sprite, c.pItem) == TRUE, nMissing == 0);
        }
    }
}

TEST(CRuleTables_Levels, WeaponBonusForAbilityTypesTwoAndFour)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("BOW.ITM", fixtures::WriteAbilityFile(LevelsItem(15, 2, 0))));
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(LevelsItem(20, 1, 0))));
    world.UseRules(world.Rules().Row("BAATFGT", "1", {"3"}));
    const CRuleTables& rules = world.Game().m_cRuleTables;
    CItem bow(CResRef("BOW"), 1, 0, 0, 0, 0);
    CItem sword(CResRef("SWORD"), 1, 0, 0, 0, 0);
    CGameSprite sprite;
    CAIObjectType type;
    type.m_dwClassMask = 0x10;
    sprite.SetAIType(type);
    sprite.m_derivedStats.SetClassLevel(5, 1);
    sprite.GetEquipment()->m_selectedWeapon = 43;
    struct Case {
        const char* pszName;
        CItem* pWeapon;
        bool bState;
        BOOL bWithWeapon;
        int nBonus;
    };
    // The bow gains 5 over the table's 3. Each later row changes one condition, and losing any one
    // of them brings the bonus back to 3.
    const Case aCases[] = {
        {"bow", &bow, true, TRUE, 8},          {"sword", &sword, true, TRUE, 3},
        {"no state", &bow, false, TRUE, 3},    {"not asked", &bow, true, FALSE, 3},
        {"no weapon", nullptr, true, TRUE, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        sprite.GetEquipment()->m_items[43] = c.pWeapon;
        sprite.m_derivedStats.SetSpellState(88, c.bState);
        int nBonus = 0, nAttacks = 0, nStep = 0;
        rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, c.bWithWeapon);
        EXPECT_EQ(nBonus, c.nBonus);
    }
    // The slot holds a pointer to an item on this stack frame. The last row leaves it null
    // already; this keeps it so when rows are added or reordered.
    sprite.GetEquipment()->m_items[43] = nullptr;
}
