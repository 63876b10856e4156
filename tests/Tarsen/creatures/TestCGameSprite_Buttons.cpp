// Action-bar buttons: item and weapon buttons from the worn items (the override slot, the
// two-handed block, launchers and their ammunition, the single-ability items, the identify
// tests), the quick slots' upkeep as uses are spent, and the spell, innate, shape and song
// buttons by caster level with their counts, greying and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// The location decides which list an ability can appear in: the weapons in these tests use 1 and
// the quick items 3. The launcher value is only given for ammunition.
fixtures::AbilityRecord ItemAbility(uint8_t nType, uint8_t nLocation, const char* pszIcon, uint8_t nLauncher = 0)
{
    fixtures::AbilityRecord ability;
    ability.nType = nType;
    ability.nLocation = nLocation;
    ability.sIcon = pszIcon;
    ability.nLauncher = nLauncher;
    ability.nTarget = 1;
    return ability;
}

// Builds an item file in memory. Any opcodes are attached to the first ability, so a caller that
// passes some must pass at least one ability as well.
fixtures::Bytes ButtonsItemFile(uint16_t nType, std::vector<fixtures::AbilityRecord> aAbilities, uint32_t dwFlags = 0,
                         uint16_t nMaxStack = 0, const char* pszIcon = "", std::vector<uint16_t> aOpcodes = {})
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    file.item.sIcon = pszIcon;
    file.dwFlags = dwFlags;
    file.aAbilities = aAbilities;
    // The file needs one effect count per ability, even when the count is 0.
    file.aAbilityEffects.assign(aAbilities.size(), 0);
    if (!aOpcodes.empty()) {
        // The count and the records have to agree: passing {147} gives the first ability a count
        // of 1 and adds one effect.
        file.aAbilityEffects[0] = (uint16_t)aOpcodes.size();
        for (uint16_t nOpcode : aOpcodes) {
            fixtures::EffectRecord effect;
            effect.nOpcode = nOpcode;
            file.aEffects.push_back(effect);
        }
    }
    return fixtures::WriteAbilityFile(file);
}

// A spell whose abilities have these minimum levels, all at one location.
fixtures::Bytes SpellFile(std::vector<uint16_t> aMinLevels, uint8_t nLocation, uint8_t nTarget = 1)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    for (uint16_t nMinLevel : aMinLevels) {
        fixtures::AbilityRecord ability;
        ability.nMinLevel = nMinLevel;
        ability.nLocation = nLocation;
        ability.nTarget = nTarget;
        // The icon carries the minimum level, so a test can tell from a button which ability was
        // picked. Levels {1, 5} give ICON1 and ICON5.
        ability.sIcon = "ICON" + std::to_string(nMinLevel);
        file.aAbilities.push_back(ability);
    }
    file.aAbilityEffects.assign(aMinLevels.size(), 0);
    return fixtures::WriteAbilityFile(file);
}

// Sets up the item and spell files, then the rule tables that list the spells, and last a creature
// without items or spells. Tests add what they need, and each case builds its own world because
// the buttons depend on everything the creature holds.
struct CButtonWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    CButtonWorld()
    {
        auto add = [&](const char* pszName, const fixtures::Bytes& bytes) {
            EXPECT_TRUE(world.Resources().Add(pszName, bytes));
        };
        add("SWORD.ITM", ButtonsItemFile(20, {ItemAbility(1, 1, "ISWORD")}));
        add("AXE.ITM", ButtonsItemFile(21, {ItemAbility(1, 1, "IAXE")}));
        // Flag 0x2 is what makes this one two-handed. Apart from its icon it is the same as SWORD.
        add("GREAT.ITM", ButtonsItemFile(20, {ItemAbility(1, 1, "IGREAT")}, 0x2));
        // The item's icon, IBOW, differs from its ability's icon, IBOWA, so the tests can see
        // which of the two a button took.
        add("BOW.ITM", ButtonsItemFile(15, {ItemAbility(4, 1, "IBOWA")}, 0, 0, "IBOW"));
        add("ARROW.ITM", ButtonsItemFile(5, {ItemAbility(2, 1, "IARROW", 1)}, 0, 40));
        // The two wands differ only in the opcode of their first effect, 147 against 12. Any
        // difference in their buttons comes from that.
        add("WAND147.ITM", ButtonsItemFile(11, {ItemAbility(3, 3, "IWAND")}, 0, 0, "", {147}));
        add("WANDOK.ITM", ButtonsItemFile(11, {ItemAbility(3, 3, "IWAND")}, 0, 0, "", {12}));
        // An nIdentify of 1 limits the ability to identified items, and 2 to unidentified ones.
        // The two potions are otherwise equal.
        fixtures::AbilityRecord identifiedOnly = ItemAbility(3, 3, "IPOT");
        identifiedOnly.nIdentify = 1;
        fixtures::AbilityRecord unidentifiedOnly = ItemAbility(3, 3, "IPOT");
        unidentifiedOnly.nIdentify = 2;
        add("IDONLY.ITM", ButtonsItemFile(9, {identifiedOnly}));
        add("UNIDONLY.ITM", ButtonsItemFile(9, {unidentifiedOnly}));
        // With minimum levels 1 and 5, a caster of level 7 should get the second ability and its
        // icon.
        add("SPWI101.SPL", SpellFile({1, 5}, 2));
        add("SPWI401.SPL", SpellFile({1}, 2));
        add("SPWI402.SPL", SpellFile({1}, 2));
        add("SPWI403.SPL", SpellFile({1}, 2, 5)); // aimed at its caster
        add("SPWI110.SPL", SpellFile({1}, 2));
        add("SPBD101.SPL", SpellFile({1}, 2));
        add("SPBD102.SPL", SpellFile({1}, 2));
        // Its only ability needs level 10, more than the level 7 the tests give their caster, so
        // it must not get a button.
        add("SPHIGH.SPL", SpellFile({10}, 2));
        add("SPIN101.SPL", SpellFile({1}, 4));
        add("SPIN275.SPL", SpellFile({1}, 4));
        add("SPIN277.SPL", SpellFile({1}, 4));
        CRuleTableSet tables = world.Rules();
        // The first column is the spell level for class 2 and the seventh the one for class 11,
        // with 0 where the class does not have the spell. AddSpell counts levels from 0, so a 4 in
        // this table goes with an index of 3 there.
        tables.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
            .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "0", "4", "SPWI401"})
            .Row("LISTSPLL", "2", {"0", "0", "0", "0", "0", "0", "1", "SPWI110"})
            .Row("LISTSPLL", "3", {"1", "0", "0", "0", "0", "0", "0", "SPBD101"})
            .Row("LISTSPLL", "4", {"1", "0", "0", "0", "0", "0", "0", "SPBD102"})
            .Row("LISTSPLL", "5", {"0", "0", "0", "0", "0", "0", "1", "SPHIGH"})
            .Row("LISTSPLL", "6", {"0", "0", "0", "0", "0", "0", "4", "SPWI402"})
            .Row("LISTSPLL", "7", {"0", "0", "0", "0", "0", "0", "4", "SPWI403"})
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTINNT", "1", {"SPIN275"})
            .Row("LISTINNT", "2", {"SPIN277"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"});
        world.UseRules(tables);
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
        // UpdateQuickSpell leaves the buttons of a creature alone if it is neither global nor a
        // selectable companion, so the tests of spent uses depend on this flag.
        pSprite->m_bGlobal = 1;
        // With the mapping switched on, GetQuickItemButtons leaves out the quick item slots, so it
        // is off unless a test turns it on.
        world.Game().m_cOptions.m_bQuickItemMapping = 0;
    }
    // The sprite owns its items, so an earlier one in the slot is deleted before it is replaced.
    // Deleting an empty slot's null pointer does nothing. The flags are overwritten as a whole,
    // which leaves an unidentified item with none set.
    void Put(int nSlot, const char* pszItem, WORD nCount = 1, bool bIdentified = true)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0);
        pSprite->m_equipment.m_items[nSlot]->m_flags = bIdentified ? CITEM_IDENTIFIED : 0;
    }
};

// "slot:ability:count" for each button, in order.
std::string Describe(const std::vector<CQuickButtonData>& aButtons)
{
    std::string s;
    for (const CQuickButtonData& button : aButtons)
        s += (s.empty() ? "" : " ") + std::to_string(button.m_abilityId.m_nItemSlot) + ":" +
             std::to_string(button.m_abilityId.m_nItemAbility) + ":" + std::to_string(button.m_nCount);
    return s;
}

// Writes a button as name and count, with a g added when it is greyed: one greyed use of SPWI401
// reads "SPWI401:1g". Order and absence are checked by the same comparison.
std::string Spells(const std::vector<CQuickButtonData>& aButtons)
{
    std::string s;
    for (const CQuickButtonData& button : aButtons)
        s += (s.empty() ? "" : " ") + std::string(button.m_abilityId.m_res.FormatResRef().GetString()) + ":" +
             std::to_string(button.m_nCount) + (button.m_bDisabled ? "g" : "");
    return s;
}

} // namespace

// Slot 42 overrides the hands: its item answers for slot 43 and leaves slot 45 without buttons. A
// two-handed item needs slot 44 to be empty. A launcher gives one button for each stack of
// ammunition and none for itself, so without arrows the list is empty.
TEST(CGameSprite_Buttons, ItemAndWeaponButtonsFollowTheWornItems)
{
    struct Item {
        int nSlot;
        const char* pszItem;
        WORD nCount;
        bool bIdentified;
    };
    struct Case {
        const char* pszName;
        std::vector<Item> aItems;
        bool bQuickItems; // GetQuickItemButtons, else GetItemAbilityButtons(nSlot, 1, -1)
        int nSlot;
        const char* pszButtons;
    };
    // The arrows go into slot 13 before slot 11 and are still expected in slot order, 11 with 20
    // and then 13 with 5. The sword in slot 12 lies between them and must be passed over, because
    // it is no ammunition. Single items show a count of 0, as only stacks are counted.
    const Case aCases[] = {
        {"slot 42 stands in for slot 43", {{42, "AXE", 1, true}, {43, "SWORD", 1, true}, {45, "SWORD", 1, true}}, false, 43, "42:0:0"},
        {"slot 42 empties slot 45", {{42, "AXE", 1, true}, {45, "SWORD", 1, true}}, false, 45, ""},
        {"a two-handed item beside an off hand", {{43, "GREAT", 1, true}, {44, "SWORD", 1, true}}, false, 43, ""},
        {"a two-handed item alone", {{43, "GREAT", 1, true}}, false, 43, "43:0:0"},
        {"a launcher lists its ammunition in slot order",
         {{43, "BOW", 1, true}, {13, "ARROW", 5, true}, {11, "ARROW", 20, true}, {12, "SWORD", 1, true}}, false, 43,
         "11:0:20 13:0:5"},
        {"a launcher without ammunition", {{43, "BOW", 1, true}}, false, 43, ""},
        {"a single-ability item starting with opcode 147", {{15, "WAND147", 1, true}, {16, "WANDOK", 1, true}}, true, 0, "16:0:0"},
        {"identified-only on an unidentified item", {{15, "IDONLY", 1, false}}, true, 0, ""},
        {"identified-only on an identified item", {{15, "IDONLY", 1, true}}, true, 0, "15:0:0"},
        {"unidentified-only on an identified item", {{15, "UNIDONLY", 1, true}}, true, 0, ""},
        {"unidentified-only on an unidentified item", {{15, "UNIDONLY", 1, false}}, true, 0, "15:0:0"},
        {"a weapon is no quick item", {{43, "SWORD", 1, true}}, true, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CButtonWorld w;
        for (const Item& item : c.aItems)
            w.Put(item.nSlot, item.pszItem, item.nCount, item.bIdentified);
        const std::vector<CQuickButtonData> aButtons =
            c.bQuickItems ? w.pSprite->GetQuickItemButtons(FALSE) : w.pSprite->GetItemAbilityButtons(c.nSlot, 1, -1);
        EXPECT_EQ(Describe(aButtons), c.pszButtons);
        // The icon check applies to one row, which is found by its name. The text here and the
        // name in the table have to stay the same, or the check no longer runs.
        if (std::string(c.pszName).find("ammunition in slot order") != std::string::npos) {
            for (const CQuickButtonData& button : aButtons) {
                EXPECT_EQ(button.m_launcherIcon, CResRef("IBOW")) << "the launcher's icon beside the arrow's";
                EXPECT_EQ(button.m_icon, CResRef("IARROW"));
            }
        }
    }
}

// The same wand is hidden while the mapping is on and offered again once it is off, so the option
// is read on each call and not stored with the buttons.
TEST(CGameSprite_Buttons, QuickItemMappingLeavesTheQuickItemSlotsOut)
{
    CButtonWorld w;
    w.Put(16, "WANDOK");
    w.world.Game().m_cOptions.m_bQuickItemMapping = 1;
    EXPECT_EQ(Describe(w.pSprite->GetQuickItemButtons(FALSE)), "");
    w.world.Game().m_cOptions.m_bQuickItemMapping = 0;
    // A second wand is added so that bFirstOnly has something to leave out. The lower slot, 16,
    // wins.
    w.Put(17, "WANDOK");
    EXPECT_EQ(Describe(w.pSprite->GetQuickItemButtons(TRUE)), "16:0:0") << "only the first with bFirstOnly";
}

// Spells and weapons are treated differently when the last use goes. A spell button stays in
// place, greyed with a count of 0, unless its removal is asked for. A quick weapon button is
// emptied at once.
TEST(CGameSprite_Buttons, SpentUsesGreyClearOrLeaveTheQuickSlots)
{
    CButtonWorld w;
    CGameSprite* pSprite = w.pSprite;
    // The reference is what links a spent use to its buttons. It names the kind, the spell, the
    // class and the level, and the buttons below store the same one.
    CQuickSlotRef spell;
    spell.m_nKind = CQuickSlotRef::KIND_SPELL;
    spell.m_res = CResRef("SPWI101");
    spell.m_nClass = 11;
    spell.m_nLevel = 1;
    pSprite->m_quickSpells[2].m_abilityId = spell;
    pSprite->m_quickSpells[2].m_nCount = 1;
    // A copy in another place shows that the update goes through all quick spells and does not
    // stop at the first match.
    pSprite->m_quickSpells[5] = pSprite->m_quickSpells[2];
    // The second argument is the change to the count, so the single use goes from 1 to 0.
    pSprite->UpdateQuickSpell(spell, -1, FALSE, FALSE);
    EXPECT_EQ(pSprite->m_quickSpells[2].m_nCount, 0);
    EXPECT_EQ(pSprite->m_quickSpells[2].m_bDisabled, 1) << "greyed, not removed";
    EXPECT_EQ(pSprite->m_quickSpells[5].m_bDisabled, 1) << "every button of the spell";
    // A change of 0 spends nothing. The TRUE at the end asks for a button that has run out to be
    // removed.
    pSprite->UpdateQuickSpell(spell, 0, FALSE, TRUE);
    EXPECT_EQ(pSprite->m_quickSpells[2].m_abilityId.m_nKind, CQuickSlotRef::KIND_NONE) << "removed when asked";

    CQuickSlotRef arrows;
    arrows.m_nKind = CQuickSlotRef::KIND_ITEM;
    arrows.m_nItemSlot = 11;
    arrows.m_nItemAbility = 0;
    pSprite->m_quickWeapons[2].m_abilityId = arrows;
    pSprite->m_quickWeapons[2].m_nCount = 1;
    // This byte remembers the ammunition slot of quick weapon 2. It has to be cleared along with
    // the button, or it would go on naming a slot the button no longer uses.
    pSprite->m_quickButtonBytes[2] = 11;
    pSprite->UpdateQuickSpell(arrows, -1, FALSE, FALSE);
    EXPECT_EQ(pSprite->m_quickWeapons[2].m_abilityId.m_nKind, CQuickSlotRef::KIND_NONE) << "a quick weapon at 0 goes";
    EXPECT_EQ(pSprite->m_quickButtonBytes[2], 0);

    // Neither global nor a selectable companion: its buttons stay as they are.
    pSprite->m_bGlobal = 0;
    pSprite->m_quickSpells[3].m_abilityId = spell;
    pSprite->m_quickSpells[3].m_nCount = 2;
    // Both flags are TRUE and the change is -1, so this call would alter the button if the
    // creature were one whose buttons are kept up.
    pSprite->UpdateQuickSpell(spell, -1, TRUE, TRUE);
    EXPECT_EQ(pSprite->m_quickSpells[3].m_nCount, 2);
    EXPECT_EQ(pSprite->m_quickSpells[3].m_abilityId.m_nKind, CQuickSlotRef::KIND_SPELL);
}

TEST(CGameSprite_Buttons, AnItemLeavingItsSlotClearsOnlyTheButtonsOfThatAbility)
{
    // Quick weapon 0 and quick item 0 use slot 43 ability 0; quick item 1 uses slot 43
    // ability 1; quick item 2 uses slot 16 ability 0.
    struct Case { const char* pszName; int nSlot; int nAbility; const char* pszLeft; };
    // The expected text lists quick weapon 0 and then quick items 0, 1 and 2. Slot and ability
    // must both match: removing 43 with ability 0 clears two buttons and leaves 43 with ability 1.
    // The last row matches slot 16 but not the ability, so nothing may change.
    const Case aCases[] = {
        {"slot 43 ability 0", 43, 0, "-- -- 43:1 16:0"},
        {"slot 43 ability 1", 43, 1, "43:0 43:0 -- 16:0"},
        {"slot 16 ability 0", 16, 0, "43:0 43:0 43:1 --"},
        {"an ability no button uses", 16, 2, "43:0 43:0 43:1 16:0"},
    };
    auto ref = [](int nSlot, int nAbility) {
        CQuickSlotRef abilityId;
        abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
        abilityId.m_nItemSlot = (SHORT)nSlot;
        abilityId.m_nItemAbility = (SHORT)nAbility;
        return abilityId;
    };
    // An emptied button is recognised by its kind alone, so the slot and ability left in it do not
    // matter.
    auto describe = [](const CQuickButtonData& button) {
        const CQuickSlotRef& id = button.m_abilityId;
        return id.m_nKind == CQuickSlotRef::KIND_NONE ? std::string("--")
                                                      : std::to_string(id.m_nItemSlot) + ":" +
                                                            std::to_string(id.m_nItemAbility);
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CButtonWorld w;
        CGameSprite* pSprite = w.pSprite;
        // A weapon button and an item button share one ability here, which shows that a single
        // call covers both sets.
        pSprite->m_quickWeapons[0].m_abilityId = ref(43, 0);
        pSprite->m_quickWeapons[0].m_nCount = 5;
        pSprite->m_quickItems[0].m_abilityId = ref(43, 0);
        pSprite->m_quickItems[1].m_abilityId = ref(43, 1);
        pSprite->m_quickItems[2].m_abilityId = ref(16, 0);
        for (CQuickButtonData& button : pSprite->m_quickItems)
            button.m_nCount = 3;
        // This overload takes a slot and an ability, and clears the matching buttons whatever
        // their count is. No uses have to run out first.
        pSprite->UpdateQuickSpell(c.nSlot, c.nAbility);
        EXPECT_EQ(describe(pSprite->m_quickWeapons[0]) + " " + describe(pSprite->m_quickItems[0]) + " " +
                      describe(pSprite->m_quickItems[1]) + " " + describe(pSprite->m_quickItems[2]),
                  c.pszLeft);
        // Quick item 2 is the one on slot 16. Its count drops to 0 only when its own ability is
        // removed, and otherwise keeps the 3 given above.
        EXPECT_EQ(pSprite->m_quickItems[2].m_nCount, c.nSlot == 16 && c.nAbility == 0 ? 0 : 3)
            << "a button left keeps its count";
    }
}

// Two ways of counting are compared. Class 2 draws on one pool per spell level, so every spell of
// the level shows the same number. Class 11 counts the uses left of each memorised spell.
TEST(CGameSprite_Buttons, ClassSpellButtonsCountUsesOrTheLevelsPool)
{
    CButtonWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_derivedStats.SetClassLevel(2, 3);
    pSprite->m_derivedStats.m_nCHR = 16;
    // These entries have no uses of their own. Their count can only come from the pool, which is 0
    // until the next step.
    ASSERT_TRUE(pSprite->AddSpell(2, 0, CResRef("SPBD101"), 0, 0, 0));
    ASSERT_TRUE(pSprite->AddSpell(2, 0, CResRef("SPBD102"), 0, 0, 0));
    EXPECT_EQ(Spells(pSprite->GetClassSpellButtons(2)), "") << "a pool of 0 gives nothing";
    pSprite->GetSpellListLevel(2, 0)->m_nPool = 3;
    EXPECT_EQ(Spells(pSprite->GetClassSpellButtons(2)), "SPBD101:3 SPBD102:3");

    // Level 7 is enough for the second ability of SPWI101 and too low for SPHIGH. Intelligence 13
    // is one short of what a level 4 spell needs.
    pSprite->m_derivedStats.SetClassLevel(11, 7);
    pSprite->m_derivedStats.m_nINT = 13;
    ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPWI101"), 2, 2, 0));
    ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPWI110"), 1, 1, 0));
    ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPHIGH"), 1, 1, 0));
    ASSERT_TRUE(pSprite->AddSpell(11, 3, CResRef("SPWI401"), 1, 1, 0));
    // The last argument hides the entry. It has uses left and would otherwise be listed right
    // after SPWI401.
    ASSERT_TRUE(pSprite->AddSpell(11, 3, CResRef("SPWI402"), 1, 1, 1)); // hidden
    std::vector<CQuickButtonData> aButtons = pSprite->GetClassSpellButtons(11);
    EXPECT_EQ(Spells(aButtons), "SPWI101:2 SPWI401:1g") << "never SPWI110, nor a spell above the caster's level, nor a hidden entry";
    // The following lines read the first two buttons, so a shorter list has to end the test here.
    ASSERT_EQ(aButtons.size(), 2u);
    EXPECT_EQ(aButtons[0].m_abilityId.m_nLabel, 39741);
    EXPECT_EQ(aButtons[0].m_icon, CResRef("ICON5")) << "the last ability the caster's level reaches";
    EXPECT_EQ(aButtons[1].m_abilityId.m_nLabel, 39811) << "intelligence 13 cannot cast level 4";
    EXPECT_EQ(aButtons[1].m_abilityId.m_nLevel, 4);
    // One more point of intelligence lifts the grey from SPWI401. Its count was 1 all along, since
    // greying hides no uses.
    pSprite->m_derivedStats.m_nINT = 14;
    EXPECT_EQ(Spells(pSprite->GetClassSpellButtons(11)), "SPWI101:2 SPWI401:1");
}

// An innate spell tied to a feat is still listed without the feat, but greyed and with a count of
// 0. Giving the feats must change the buttons without the spells being added again.
TEST(CGameSprite_Buttons, InnateButtonsFollowTheirFeats)
{
    CButtonWorld w;
    CGameSprite* pSprite = w.pSprite;
    // The first number is how many uses there are and the second how many are left, so this button
    // shows 1 and not 2.
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN101"), 2, 1, 0));
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN275"), 1, 1, 0));
    ASSERT_TRUE(pSprite->AddInnateSpell(CResRef("SPIN277"), 1, 1, 0));
    std::vector<CQuickButtonData> aButtons = pSprite->GetInnateButtons();
    EXPECT_EQ(Spells(aButtons), "SPIN101:1 SPIN275:0g SPIN277:0g");
    ASSERT_EQ(aButtons.size(), 3u);
    EXPECT_EQ(aButtons[2].m_bShowCount, 0);
    pSprite->SetFeat(47, 1);
    pSprite->SetFeat(5, 1);
    // SPIN275 takes its count from this use level and not from its uses left, which is why it
    // shows 3 after being added with 1. SPIN277 ends up with a count of 0 and is still not greyed.
    pSprite->m_featUseLevels[1] = 3;
    aButtons = pSprite->GetInnateButtons();
    EXPECT_EQ(Spells(aButtons), "SPIN101:1 SPIN275:3 SPIN277:0");
}

TEST(CGameSprite_Buttons, AbilityLevelButtonsOnePerUseLevel)
{
    CButtonWorld w;
    const std::vector<CQuickButtonData> aButtons = w.pSprite->GetAbilityLevelButtons(CResRef("SPIN275"), 4);
    ASSERT_EQ(aButtons.size(), 4u);
    // The position in the list is the use level itself, starting at 0. Count and label both follow
    // from it: the last of the four has count 3 and label 39834.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(aButtons[(size_t)j].m_nCount, j);
        EXPECT_EQ(aButtons[(size_t)j].m_abilityId.m_nLabel, 39831 + j);
    }
    EXPECT_TRUE(w.pSprite->GetAbilityLevelButtons(CResRef("SPWI101"), 4).empty()) << "a class spell has no use levels";
}

TEST(CGameSprite_Buttons, DomainAndClassButtonsOfOneSpellDoNotMatch)
{
    CButtonWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->m_derivedStats.SetClassLevel(11, 3);
    pSprite->m_derivedStats.m_nINT = 18;
    CQuickButtonData classButton;
    CQuickButtonData domainButton;
    // The two calls differ only in the last argument, 0 against 2, which ends up as the kit index.
    // If the comparison left that field out, a domain spell and a class spell of the same name
    // would count as one button.
    pSprite->BuildSpellButton(CResRef("SPWI101"), 1, classButton, 11, 1, 0);
    pSprite->BuildSpellButton(CResRef("SPWI101"), 1, domainButton, 11, 1, 2);
    EXPECT_EQ(classButton.m_abilityId.m_nKitIndex, 0);
    EXPECT_EQ(domainButton.m_abilityId.m_nKitIndex, 2);
    EXPECT_FALSE(classButton.Matches(domainButton));
    EXPECT_TRUE(classButton.Matches(classButton));
}

TEST(CGameSprite_Buttons, QuickWeaponButtonUsesTheAbilityItKeeps)
{
    CButtonWorld w;
    CGameSprite* pSprite = w.pSprite;
    w.Put(43, "BOW");
    // The quick weapon keeps ability 0. It has to be used even though the remembered ammunition
    // byte, set next, is 11 and would be out of range as an ability of the bow.
    pSprite->m_quickWeapons[0].m_abilityId.m_nItemAbility = 0;
    pSprite->m_quickButtonBytes[0] = 11; // the remembered ammunition names no ability of the bow
    CQuickButtonData button;
    pSprite->BuildQuickWeaponButton(0, button);
    EXPECT_EQ(button.m_abilityId.m_nItemSlot, 43);
    EXPECT_EQ(button.m_abilityId.m_nItemAbility, 0);
    EXPECT_EQ(button.m_icon, CResRef("IBOWA"));
    EXPECT_EQ(button.m_launcherIcon, CResRef("IBOWA")) << "a launcher's own ability is its own launcher";

    // The same button object is filled again, so the bow's data from the call above has to be
    // replaced completely.
    pSprite->BuildQuickWeaponButton(2, button);
    EXPECT_EQ(button.m_abilityId.m_nItemSlot, 10) << "an empty hand keeps the fist's place";
    EXPECT_EQ(button.m_abilityId.m_nItemAbility, 1);

    // The first element is the selected slot and the second the ability within it, so this selects
    // the bow again.
    pSprite->m_aSelectedWeaponCopy[0] = 43;
    pSprite->m_aSelectedWeaponCopy[1] = 0;
    pSprite->GetSelectedWeaponButton(button);
    EXPECT_EQ(button.m_icon, CResRef("IBOWA"));
    // Slot 45 holds no item. The button then gets the NOICON picture and slot 10, and must not
    // keep the bow's icon from the call before.
    pSprite->m_aSelectedWeaponCopy[0] = 45;
    pSprite->GetSelectedWeaponButton(button);
    EXPECT_EQ(button.m_icon, CResRef("NOICON"));
    EXPECT_EQ(button.m_abilityId.m_nItemSlot, 10);
    EXPECT_TRUE(pSprite->GetCustomButtons().empty());
}

// A spell key readies the memorised spell as its button would: a spell aimed at a creature
// waits for the player's pick, one aimed at the caster is cast at once; a spell not
// memorised, spent, or with no name readies nothing.
TEST(CGameSprite_Buttons, ASpellKeyReadiesTheMemorisedSpellAsItsButtonWould)
{
    struct Case {
        const char* pszName;
        const char* pszSpell;
        BOOL bReady;
        WORD nPointerMode; // 2: the player picks a creature
        bool bCastQueued;
    };
    // SPWI101 waits for a target, so the pointer mode becomes 2 and no action is queued. SPWI403
    // needs no pick, so its action is queued and the pointer stays at 0. SPWI401 is memorised once
    // with no use left. SPWI402 is in the rule tables but is never given to the creature.
    const Case aCases[] = {
        {"aimed at a creature", "SPWI101", TRUE, 2, false},
        {"aimed at its caster", "SPWI403", TRUE, 0, true},
        {"memorised but spent", "SPWI401", FALSE, 0, false},
        {"not memorised", "SPWI402", FALSE, 0, false},
        {"no name", "", FALSE, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CButtonWorld w;
        CGameSprite* pSprite = w.pSprite;
        // Level 7 and intelligence 18 are enough for all three spells, so a refusal can only come
        // from missing uses or a missing entry.
        pSprite->m_derivedStats.SetClassLevel(11, 7);
        pSprite->m_derivedStats.m_nINT = 18;
        ASSERT_TRUE(pSprite->AddSpell(11, 0, CResRef("SPWI101"), 2, 2, 0));
        ASSERT_TRUE(pSprite->AddSpell(11, 3, CResRef("SPWI401"), 1, 0, 0));
        ASSERT_TRUE(pSprite->AddSpell(11, 3, CResRef("SPWI403"), 1, 1, 0));
        COrvGame& game = w.world.Game();
        // The pointer mode and the action queue are both reset first, so what is found afterwards
        // was put there by ReadySpell.
        game.m_nPointerMode = 0;
        pSprite->ClearActions(FALSE);
        EXPECT_EQ(pSprite->ReadySpell(CResRef(c.pszSpell)), c.bReady);
        EXPECT_EQ(game.m_nPointerMode, c.nPointerMode);
        const CPtrList& queue = pSprite->GetActionQueue();
        // The count is tested first because an empty queue has no head to read. Exactly one action
        // is accepted, so a spell queued twice would fail as well.
        EXPECT_EQ(queue.GetCount() == 1 && static_cast<const CScriptAction*>(queue.GetHead())->m_nActionId == 31,
                  c.bCastQueued);
        w.world.ExpectNoHolds();
    }
}
