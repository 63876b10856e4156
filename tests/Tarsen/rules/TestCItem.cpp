// Items: the constructors' quantity, treasure and identification rules, the accessors over the
// item file, the equipment layers and effects, and the usability text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "support/TestWorld.h"

namespace {

// The two name references differ, 100 and 200, so a test can tell which of them an item chose. The
// defaults describe an item that does not stack and needs no lore.
fixtures::AbilityFile ItemOfType(uint16_t nType, uint16_t nMaxStack = 0, uint16_t nLore = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    file.item.nLore = nLore;
    file.item.nNameRef = 100;
    file.item.nIdentifiedNameRef = 200;
    return file;
}

// Records every layer an item puts on or takes off.
class CItemRecordingAnimation : public CGameAnimationType {
public:
    using CGameAnimationType::CGameAnimationType;
    // The four overrides turn their arguments into text, so that a whole sequence of calls can be
    // compared at once.
    void EquipArmor(char chLevel, const BYTE*) override { m_asCalls.push_back(std::string("armor ") + chLevel); }
    void EquipHelmet(const CString& sCode, const BYTE*) override { m_asCalls.push_back("helmet " + sCode.Str()); }
    void EquipShield(const CString& sCode, const BYTE*) override { m_asCalls.push_back("shield " + sCode.Str()); }
    // The text is the code, the flags and the three swing percentages. An empty code leaves two
    // spaces in a row, which the expected list relies on. pMelee must hold at least three words.
    void EquipWeapon(const CString& sCode, const BYTE*, DWORD dwFlags, const WORD* pMelee) override
    {
        m_asCalls.push_back("weapon " + sCode.Str() + " " + std::to_string(dwFlags) + " " +
                            std::to_string(pMelee[0]) + "/" + std::to_string(pMelee[1]) + "/" +
                            std::to_string(pMelee[2]));
    }
    // Kept in call order, because the order of the layers is part of what is checked.
    std::vector<std::string> m_asCalls;
};

} // namespace

// For gold and certain names the second constructor count is the width of a random range that
// starts at the first count.
TEST(CItem, GoldAndRandomQuantitiesRollOnceFromCountOne)
{
    CTestWorld world(7);
    // With a first count of zero the result is expected to be exactly 1, although the second count
    // is 50.
    CItem gold0(CResRef("MISC07"), 0, 50, 0, 0, 0);
    EXPECT_EQ(gold0.m_useCount1, 1);
    // The roll is random, so it is repeated: 100 plus 0 to 49 has to stay from 100 to 149.
    for (int i = 0; i < 20; ++i) {
        CItem gold(CResRef("MISC07"), 100, 50, 0, 0, 0);
        EXPECT_GE(gold.m_useCount1, 100);
        EXPECT_LT(gold.m_useCount1, 150);
        // The second count is cleared once it has been used. That is what lets a copy keep the
        // rolled quantity without rolling again.
        EXPECT_EQ(gold.m_useCount2, 0);
        CItem copy(gold);
        EXPECT_EQ(copy.m_useCount1, gold.m_useCount1);
    }

    struct Case {
        const char* pszName;
        bool bRolls;
    };
    // The name decides: letter case does not matter, but a name without its final digit, one
    // ending in 0 and 00RTAVE2 keep their counts as given.
    const Case aCases[] = {{"00RIITM5", true}, {"00rtave1", true}, {"00RIITM", false}, {"00RIITM0", false},
                           {"00RTAVE2", false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CItem item(CResRef(c.pszName), 5, 10, 0, 0, 0);
        // A second count of 0 is the sign that a roll took place, because 10 was passed in.
        EXPECT_EQ(item.m_useCount2 == 0, c.bRolls);
        EXPECT_GE(item.m_useCount1, 5);
        // Rolled, the count lies from 5 to 14. Not rolled, the two bounds leave 5 as the one
        // possible value.
        EXPECT_LT(item.m_useCount1, c.bRolls ? 15 : 6);
    }
}

// A type with a maximum stack raises zero counts to 1, while other items keep their zeros. A
// treasure row that says no_drop yields an item with an empty name.
TEST(CItem, StacksNeverHoldZeroAndNoDropIsNoItem)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(ItemOfType(5, 20))));
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(ItemOfType(20))));
    // The row makes RNDX a treasure name whose single outcome is no_drop.
    world.UseRules(world.Rules().Row("RT_NORM", "RNDX", {"no_drop"}));

    CItem arrows(CResRef("arrow"), 0, 0, 0, 0, 0);
    // The name was passed in lower case and comes back in capitals.
    EXPECT_STREQ(arrows.GetResRef().GetResRefBuffer().szName, "ARROW");
    EXPECT_EQ(arrows.m_useCount1, 1);
    EXPECT_EQ(arrows.m_useCount2, 1);
    EXPECT_EQ(arrows.m_useCount3, 1);
    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, 0);
    // The maximum stack of this type is 0, so zero is a valid count here.
    EXPECT_EQ(sword.m_useCount1, 0);
    EXPECT_EQ(sword.m_useCount2, 0);

    CItem nothing(CResRef("RNDX"), 1, 0, 0, 0, 0);
    EXPECT_TRUE(nothing.GetResRef().IsEmpty());
    EXPECT_EQ(nothing.m_flags & CITEM_IDENTIFIED, CITEM_IDENTIFIED);
}

TEST(CItem, LoreDecidesIdentificationAndTheName)
{
    CTestWorld world;
    ASSERT_TRUE(world.Resources().Add("PLAIN.ITM", fixtures::WriteAbilityFile(ItemOfType(20, 0, 0))));
    ASSERT_TRUE(world.Resources().Add("MAGIC.ITM", fixtures::WriteAbilityFile(ItemOfType(20, 0, 10))));
    ASSERT_TRUE(world.Resources().Load());

    // A lore value of 0 leaves nothing to identify: the item starts identified and shows the
    // second name, 200.
    CItem plain(CResRef("PLAIN"), 0, 0, 0, 0, 0);
    EXPECT_EQ(plain.m_flags, CITEM_IDENTIFIED);
    EXPECT_EQ(plain.GetNameRef(), 200u);
    // Lore 10 makes the item start unidentified, so it shows the general name, 100.
    CItem magic(CResRef("MAGIC"), 0, 0, 0, 0, 0);
    EXPECT_EQ(magic.m_flags, CITEM_NOT_IDENTIFIED);
    EXPECT_EQ(magic.GetNameRef(), 100u);
    // A missing file is no riddle: identified, and every answer neutral, but the name stays.
    CItem missing(CResRef("GONE"), 3, 0, 0, 0, 0);
    EXPECT_EQ(missing.m_flags & CITEM_IDENTIFIED, CITEM_IDENTIFIED);
    EXPECT_STREQ(missing.GetResRef().GetResRefBuffer().szName, "GONE");
    // The neutral answers differ by accessor: all bits set for a text reference, 0 for a weight
    // and the common sack for the ground icon.
    EXPECT_EQ(missing.GetDescriptionRef(), (DWORD)-1);
    EXPECT_EQ(missing.GetWeight(), 0u);
    EXPECT_STREQ(missing.GetGroundIcon().GetResRefBuffer().szName, "GSACK01");
}

TEST(CItem, AccessorsReadTheirFields)
{
    CTestWorld world;
    fixtures::AbilityFile file = ItemOfType(20, 0, 5);
    file.item.sIcon = "ISW1";
    file.item.sUsedUpItem = "SW1USED";
    file.item.nWeight = 7;
    file.item.nPrice = 300;
    file.item.dwUsability = 0x1234;
    // The first kit byte becomes the highest one, so bytes 0x11, 0, 0, 0x44 read as 0x11000044.
    file.item.aKitUsability[0] = 0x11;
    file.item.aKitUsability[3] = 0x44;
    file.item.sAppearance = "SS";
    file.item.nMinStrength = 12;
    file.item.nMinCharisma = 9;
    file.item.nDescriptionRef = 300;
    file.item.nIdentifiedDescriptionRef = 400;
    ASSERT_TRUE(world.Resources().Add("SW1.ITM", fixtures::WriteAbilityFile(file)));
    fixtures::AbilityFile stack = ItemOfType(5, 20);
    stack.item.nWeight = 3;
    ASSERT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(stack)));
    ASSERT_TRUE(world.Resources().Load());

    // The identified flag is passed in because a lore value of 5 would otherwise matter for which
    // description is chosen.
    CItem sword(CResRef("SW1"), 0, 0, 0, 0, CITEM_IDENTIFIED);
    EXPECT_STREQ(sword.GetIcon().GetResRefBuffer().szName, "ISW1");
    EXPECT_STREQ(sword.GetUsedUpItem().GetResRefBuffer().szName, "SW1USED");
    // No ground icon was set in this file, and the common sack is the answer here too.
    EXPECT_STREQ(sword.GetGroundIcon().GetResRefBuffer().szName, "GSACK01");
    EXPECT_EQ(sword.GetWeight(), 7u);
    EXPECT_EQ(sword.GetPrice(), 300u);
    EXPECT_EQ(sword.GetUsability(), 0x1234u);
    EXPECT_EQ(sword.GetKitUsability(), 0x11000044u);
    // The first letter goes into the high byte. Both are S, so the value is 0x5353.
    EXPECT_EQ(sword.GetAppearanceCode(), ('S' << 8) | 'S');
    EXPECT_EQ(sword.GetMinStrength(), 12);
    EXPECT_EQ(sword.GetMinCharisma(), 9);
    EXPECT_EQ(sword.GetLoreValue(), 5);
    EXPECT_EQ(sword.GetDescriptionRef(), 400u);
    // Without an ability the bonus is 1; AbilityEffectsCarryTheAbilityAndTheItem shows an ability
    // that raises it to 2.
    EXPECT_EQ(sword.GetCriticalRangeBonus(nullptr), 1);
    EXPECT_EQ(sword.GetCriticalMultiplier(), 2);
    // Clearing the flags makes the same item unidentified at once, since the description is chosen
    // at each call.
    sword.m_flags = 0;
    EXPECT_EQ(sword.GetDescriptionRef(), 300u);

    CItem arrows(CResRef("ARROW"), 12, 0, 0, 0, 0);
    // The weight of a stack is per piece: 12 arrows of weight 3 make 36.
    EXPECT_EQ(arrows.GetWeight(), 36u);
    // The multiplier differs by item type: 3 for type 5 here, 2 for type 20 above.
    EXPECT_EQ(arrows.GetCriticalMultiplier(), 3);
}

// A usage count can be reached through an ability with that index. A stack uses count 0 for its
// quantity instead.
TEST(CItem, UsageCountsFollowAbilitiesAndStacks)
{
    CTestWorld world;
    fixtures::AbilityFile wand = ItemOfType(35);
    wand.aAbilityEffects = {0};
    wand.aAbilities = {fixtures::AbilityRecord{}};
    wand.aAbilities[0].nCharges = 10;
    ASSERT_TRUE(world.Resources().Add("WAND.ITM", fixtures::WriteAbilityFile(wand)));
    ASSERT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(ItemOfType(5, 20))));
    ASSERT_TRUE(world.Resources().Load());

    // All three counts are filled, so a count that answers 0 below is hidden by the index check
    // and not merely empty.
    CItem wandItem(CResRef("WAND"), 4, 5, 6, 0, 0);
    EXPECT_EQ(wandItem.GetAbilityCount(), 1);
    EXPECT_EQ(wandItem.GetUsageCount(0), 4);
    EXPECT_EQ(wandItem.GetUsageCount(1), 0); // one ability: no count 1
    EXPECT_EQ(wandItem.GetUsageCount(-1), 0);
    // The maximum comes from the ability's charges in the file and not from the item's current
    // count of 4.
    EXPECT_EQ(wandItem.GetMaxUsageCount(0), 10);
    EXPECT_EQ(wandItem.GetMaxUsageCount(1), 0);
    // The write is dropped without an error, and the stored second count remains 5.
    wandItem.SetUsageCount(1, 9); // nothing to write
    EXPECT_EQ(wandItem.m_useCount2, 5);
    wandItem.SetUsageCount(0, 3);
    EXPECT_EQ(wandItem.m_useCount1, 3);

    CItem arrows(CResRef("ARROW"), 15, 0, 0, 0, 0);
    EXPECT_EQ(arrows.GetUsageCount(0), 15);
    EXPECT_EQ(arrows.GetUsageCount(1), 0);
    // A stack has a quantity but no maximum number of uses.
    EXPECT_EQ(arrows.GetMaxUsageCount(0), 0);
    arrows.SetUsageCount(0, 11);
    EXPECT_EQ(arrows.GetUsageCount(0), 11);
}

// Checks the byte layout of a saved item, then takes it through a reader, a CItem and back into a
// record.
TEST(CItem, SavedRecordKeepsFieldOrder)
{
    CTestWorld world;
    BYTE aRecord[CItemRecord::BYTES];
    CItemRecord record;
    // Written in lower case to show that the record stores the name in capitals.
    record.m_resRef = "gone";
    record.m_wear = 0x0102;
    record.m_useCount1 = 3;
    record.m_useCount2 = 4;
    record.m_useCount3 = 5;
    record.m_flags = 0x10;
    CByteWriter writer(aRecord, sizeof(aRecord));
    record.Write(writer);
    EXPECT_EQ(std::string((const char*)aRecord, 4), "GONE");
    // The low byte comes first, so 0x0102 puts 0x02 at offset 8. The name takes the eight bytes
    // before it, the counts begin at 10 and the flags at 16.
    EXPECT_EQ(aRecord[8], 0x02);
    EXPECT_EQ(aRecord[10], 3);
    EXPECT_EQ(aRecord[16], 0x10);

    CByteReader reader(aRecord, sizeof(aRecord));
    CItemRecord back;
    back.Read(reader);
    // The caller owns the item made from the record, so it is put into a smart pointer.
    std::unique_ptr<CItem> pItem(CItem::CItemFromRecord(&back));
    CItemRecord out;
    pItem->GetItemRecord(&out);
    EXPECT_EQ(out.m_resRef, record.m_resRef);
    EXPECT_EQ(out.m_wear, record.m_wear);
    EXPECT_EQ(out.m_useCount1, 3);
    EXPECT_EQ(out.m_useCount3, 5);
    // No file named GONE was added, so the identified bit joins the saved flags: 0x10 | 0x01 =
    // 0x11.
    EXPECT_EQ(out.m_flags, 0x11u); // no file: identified
}

// The item type, its two-letter appearance and, for body armor, the wearer's animation decide the
// slot and the code.
TEST(CItem, AnimationSlotsByType)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        uint16_t nType;
        const char* pszAppearance;
        WORD nAnimation;
        int nSlot;
        const char* pszCode;
    };
    // Slot 0 means that nothing is shown, and the code is then empty. Type 0 shows AX as a weapon
    // but not ZZ. The sling has slot 4 with no code. Types 67 and 64 depend on the animation in
    // opposite ways: the robe 2W gives 2 on 0x6200 and 1 on 0x6100, whereas the plate 4A gives 4
    // on 0x6100 and 1 on 0x6200.
    const Case aCases[] = {
        {"MISCW", 0, "AX", 0, 4, "AX"},       {"MISCX", 0, "ZZ", 0, 0, ""},
        {"HELM", 7, "H1", 0, 2, "H1"},        {"SWORD", 20, "SS", 0, 4, "SS"},
        {"SLING", 24, "SL", 0, 4, ""},        {"SHIELD", 41, "D1", 0, 3, "D1"},
        {"ROBE", 67, "2W", 0x6100, 1, "1"},   {"ROBEK", 67, "2W", 0x6200, 1, "2"},
        {"PLATE", 64, "4A", 0x6200, 1, "1"},  {"PLATEK", 64, "4A", 0x6100, 1, "4"},
        {"ODD2", 2, "SS", 0, 0, ""},          {"ODD74", 74, "SS", 0, 0, ""},
        {"RING", 10, "RI", 0, 0, ""},
    };
    for (const Case& c : aCases) {
        fixtures::AbilityFile file = ItemOfType(c.nType);
        file.item.sAppearance = c.pszAppearance;
        ASSERT_TRUE(world.Resources().Add(std::string(c.pszName) + ".ITM", fixtures::WriteAbilityFile(file)));
    }
    ASSERT_TRUE(world.Resources().Load());
    CGameSprite sprite;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Replaced for every case, because the answer is taken from the sprite's current
        // animation.
        sprite.m_animation = std::make_unique<CGameAnimationType>(c.nAnimation);
        CItem item(CResRef(c.pszName), 0, 0, 0, 0, 0);
        // A new string each time, so a code left by the previous case cannot satisfy an empty
        // expectation.
        CString sCode;
        EXPECT_EQ(item.GetAnimationSlot(sCode, &sprite), c.nSlot);
        EXPECT_STREQ(sCode.GetString(), c.pszCode);
    }
}

// Follows one sword through three slots and checks the effects, the animation rebuilds and the
// exact layer calls.
TEST(CItem, EquipAndUnequipLayersAndEffects)
{
    CTestWorld world;
    fixtures::AbilityFile file = ItemOfType(20);
    file.item.sAppearance = "SS";
    file.nOwnEffects = 2;
    file.aAbilityEffects = {0};
    file.aAbilities = {fixtures::AbilityRecord{}};
    // These percentages are unlike the default 34/33/33, so the log shows whether they came from
    // the ability or from the fallback.
    file.aAbilities[0].aMelee[0] = 50;
    file.aAbilities[0].aMelee[1] = 30;
    file.aAbilities[0].aMelee[2] = 20;
    // The third number separates the two: 2 lands in the equipped list and 1 in the timed list.
    file.aEffects = {{40, 0, 2}, {97, 0, 1}}; // one while equipped, one timed
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(file)));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0001");
    CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, {100, 100}));
    // The sprite takes ownership in the next statement. This raw pointer stays for reading the
    // calls and is valid as long as the sprite keeps this animation.
    auto* pAnimation = new CItemRecordingAnimation;
    pSprite->m_animation.reset(pAnimation);

    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, 0);
    sword.Equip(pSprite, 43, FALSE);
    sword.Equip(pSprite, 44, FALSE);
    // Each of the two calls adds one equipped and one timed effect.
    ASSERT_EQ(pSprite->m_equippedEffects.GetCount(), 2);
    ASSERT_EQ(pSprite->m_aEffects.GetCount(), 2);
    const CGameEffect* pEffect = pSprite->m_equippedEffects.GetEffectAt(0);
    EXPECT_EQ(pEffect->m_opcode, 40u);
    // The wearer counts as the source of an equipping effect, in contrast to an effect built from
    // an ability alone, which has -1.
    EXPECT_EQ(pEffect->m_sourceId, pSprite->GetId());
    EXPECT_EQ(pEffect->m_casterLevel, 10u);
    EXPECT_EQ(pEffect->m_fromItemAppearance, TRUE);
    EXPECT_EQ(pEffect->m_flags & CGAMEEFFECT_FLAG_FROM_EQUIPPING, CGAMEEFFECT_FLAG_FROM_EQUIPPING);
    EXPECT_STREQ(pEffect->m_parentResource.GetResRefBuffer().szName, "SWORD");

    // The creature's selected ability is one the item lacks: the swings fall back to the defaults.
    pSprite->GetEquipment()->m_selectedWeaponAbility = 3;
    // With TRUE the layer is put on but no effects are added; the count of 1 after the next
    // Unequip depends on that, 2 - 1.
    sword.Equip(pSprite, 45, TRUE);
    // Each effect applied with the clock stopped ran the status update at once.
    const int nRebuilds = pSprite->m_nAnimationRebuilds;
    // Taking the sword out of slot 44 clears both the second weapon and the shield, which gives
    // two entries in the log.
    sword.Unequip(pSprite, 44, TRUE, FALSE);
    EXPECT_EQ(pSprite->m_equippedEffects.GetCount(), 1); // one of the two equal ones
    EXPECT_EQ(pSprite->m_aEffects.GetCount(), 2);           // timed effects stay
    EXPECT_EQ(pSprite->m_nAnimationRebuilds, nRebuilds + 1);
    EXPECT_FALSE(pSprite->m_bEffectsChanged) << "the rebuild took the changed effects at once";
    // While this is set, Unequip still removes the effect and the layer but leaves the rebuild for
    // later, so the rebuild count stays where it was.
    world.Game().m_bHoldAnimationRebuilds = TRUE;
    sword.Unequip(pSprite, 43, TRUE, FALSE);
    EXPECT_EQ(pSprite->m_equippedEffects.GetCount(), 0);
    EXPECT_EQ(pSprite->m_nAnimationRebuilds, nRebuilds + 1);
    EXPECT_TRUE(pSprite->m_bEffectsChanged) << "held back, the creature's next tick takes them";

    // In order: slot 43, slot 44 with its O suffix and flag 1024, then slot 45 with the default
    // swings. Next come the two removals for slot 44, and last the empty weapon for slot 43. The
    // removals use the default swings as well, since the selected ability is still 3.
    const std::vector<std::string> asExpected = {
        "weapon SS 0 50/30/20",  "weapon SSO 1024 50/30/20", "weapon SS 0 34/33/33",
        "weapon  1024 34/33/33", "shield ",                  "weapon  0 34/33/33",
    };
    EXPECT_EQ(pAnimation->m_asCalls, asExpected);
}

// Builds effects from an ability without a wielder and checks what is copied onto them.
TEST(CItem, AbilityEffectsCarryTheAbilityAndTheItem)
{
    CTestWorld world;
    fixtures::AbilityFile file = ItemOfType(20);
    file.nOwnEffects = 1;
    file.aAbilityEffects = {2, 1};
    file.aAbilities = {fixtures::AbilityRecord{}, fixtures::AbilityRecord{}};
    file.aAbilities[0].nSchool = 3;
    file.aAbilities[0].nSecondary = 4;
    file.aAbilities[0].dwFlags = 0x20000;
    file.aAbilities[1].nType = 0;
    // The item's own effect comes first, then two for ability 0 and one for ability 1. Effect 1 of
    // ability 0 is therefore entry 1 + 1 = 2, opcode 11. The second number is the power.
    file.aEffects = {{9, 1, 0}, {10, 7, 0}, {11, 3, 0}, {12, 9, 0}};
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(file)));
    ASSERT_TRUE(world.Resources().Load());

    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, 0);
    // The caller owns the effect that is returned.
    std::unique_ptr<CGameEffect> pEffect(sword.CreateAbilityEffect(0, 1));
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->m_opcode, 11u);
    EXPECT_EQ(pEffect->m_school, 3);
    EXPECT_EQ(pEffect->m_secondaryType, 4);
    EXPECT_EQ(pEffect->m_parentType, 2);
    EXPECT_EQ(pEffect->m_parentFlags, 0x20000u);
    EXPECT_EQ(pEffect->m_casterLevel, 10u);
    // No creature is involved yet, so the source is left at -1.
    EXPECT_EQ(pEffect->m_sourceId, -1);
    // One index past the ability's two effects, and then an ability that does not exist: both give
    // null.
    EXPECT_EQ(sword.CreateAbilityEffect(0, 2), nullptr);
    EXPECT_EQ(sword.CreateAbilityEffect(5, 0), nullptr);
    // Ability 1 has type 0: its effect is built but not stamped, and its power does not count.
    std::unique_ptr<CGameEffect> pPlain(sword.CreateAbilityEffect(1, 0));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->m_parentType, 0);
    // The powers are 1, 7, 3 and 9. The 9 belongs to the ability of type 0 and is passed over,
    // which leaves 7.
    EXPECT_EQ(sword.GetMaxEffectPower(), 7);
    // GetAbility returns a pointer into the item file, so the file is held by this demand until
    // the Release below.
    ASSERT_TRUE(sword.Demand());
    EXPECT_EQ(sword.GetCriticalRangeBonus(sword.GetAbility(0)), 2);
    // The record exists in the file, yet an ability of type 0 is reported as none.
    EXPECT_EQ(sword.GetAbility(1), nullptr);
    sword.Release();
}

// The text lists either who may use the item or who may not, and the header reference says which
// of the two it is.
TEST(CItem, UsabilityListsAllowedOrRestricted)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        uint32_t dwUsability;
        uint8_t nKitByte4; // kit bits 0-7
        DWORD nHeader;
        std::vector<DWORD> aLines;
    };
    // A set usability bit restricts. 0x1FF covers bits 0 to 8 and leaves the wizard's bit 9 clear,
    // while 0x3FF also sets bit 9. With no bits at all there is neither a header nor a line.
    const Case aCases[] = {
        {"NONE", 0, 0, 0, {}},
        // Only the wizard (bit 9) may not: nothing set the marker, the restricted list is shown.
        {"NOWIZ", 1u << 9, 0, 31530, {32}},
        // Every class restricted but the wizard: the wizard line is the allowed one.
        {"ONLYWIZ", 0x1FF, 0, 31531, {32, 9987}},
        // Bit 10 lists the kits whose bits are clear as allowed: kit bits 6 and 7 are set.
        {"KITS", 0x3FF | (1u << 10), 0xC0, 31531, {2012, 2022, 12786, 12785, 12787, 12788}},
    };
    for (const Case& c : aCases) {
        fixtures::AbilityFile file = ItemOfType(20);
        file.item.dwUsability = c.dwUsability;
        file.item.aKitUsability[3] = c.nKitByte4;
        ASSERT_TRUE(world.Resources().Add(std::string(c.pszName) + ".ITM", fixtures::WriteAbilityFile(file)));
    }
    ASSERT_TRUE(world.Resources().Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CItem item(CResRef(c.pszName), 0, 0, 0, 0, 0);
        // Starts at 1, a value no case expects, so the 0 of the NONE case shows that the function
        // writes the header itself.
        DWORD nHeader = 1;
        std::vector<DWORD> aLines;
        item.GetUsabilityLines(nHeader, aLines);
        EXPECT_EQ(nHeader, c.nHeader);
        // The comparison includes the order of the lines, not just which ones are present.
        EXPECT_EQ(aLines, c.aLines);
    }
}
