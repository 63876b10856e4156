// Selecting a weapon (launchers and their ammunition, the way back to the old weapon or the
// fist, a weapon that cannot be taken off), choosing the best weapon and ammunition, and the
// actions that drop, give and hand out a creature's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

using WeaponsSlots = CGameSpriteEquipment;

// One ability of a test item. The highest damage is nCount * nSides + nBonus, so {1, 0, 8, 1} is
// 1d8 with a maximum of 8. Fields left out are 0, which gives a weapon without dice a maximum of
// 0.
struct WeaponsAbility {
    uint8_t nType;
    uint8_t nLauncher = 0;
    uint8_t nSides = 0;
    uint8_t nCount = 0;
    int16_t nBonus = 0;
};

fixtures::Bytes WeaponsItemFile(uint16_t nType, uint32_t dwFlags, std::vector<WeaponsAbility> aAbilities)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.dwFlags = dwFlags;
    for (const WeaponsAbility& a : aAbilities) {
        fixtures::AbilityRecord record;
        record.nType = a.nType;
        record.nLocation = 1;
        record.nLauncher = a.nLauncher;
        record.nDiceSides = a.nSides;
        record.nDiceCount = a.nCount;
        record.nDamageBonus = a.nBonus;
        file.aAbilities.push_back(record);
        // One entry per ability, in the same order as the abilities; here none of them has
        // effects.
        file.aAbilityEffects.push_back(0);
    }
    return fixtures::WriteAbilityFile(file);
}

// A creature with the fist selected and a stock of items to give it. In the flags 0x4 lets an item
// be dropped, 0x2 means two-handed, 0x10 cannot be put away, and 0x1 marks the items that leave
// even when DropAllItems is told to be selective.
struct CWeaponWorld {
    CActionWorld w;
    LONG nId = -1;
    CGameSprite* pSprite = nullptr;

    explicit CWeaponWorld(CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer) : w(mode)
    {
        COverrideApplication& res = w.world.Resources();
        EXPECT_TRUE(res.Add("SWORD.ITM", WeaponsItemFile(20, 0x4, {{1, 0, 8, 1}})));
        EXPECT_TRUE(res.Add("SWORD2.ITM", WeaponsItemFile(20, 0x4, {{1, 0, 4, 2}}))); // 2d4: as high as 1d8
        EXPECT_TRUE(res.Add("GSWORD.ITM", WeaponsItemFile(20, 0x2 | 0x4, {{1, 0, 6, 2}}))); // two-handed
        EXPECT_TRUE(res.Add("STICK.ITM", WeaponsItemFile(20, 0x4, {{1}})));          // no dice at all
        EXPECT_TRUE(res.Add("BOW.ITM", WeaponsItemFile(15, 0x4, {{4}})));
        // ARROW has launcher kind 1 and fits the bow, while BOLT has kind 2 and does not. The
        // tests use bolts as ammunition that must be passed over.
        EXPECT_TRUE(res.Add("ARROW.ITM", WeaponsItemFile(5, 0x4, {{2, 1}})));
        EXPECT_TRUE(res.Add("BOLT.ITM", WeaponsItemFile(5, 0x4, {{2, 2}})));
        EXPECT_TRUE(res.Add("MIXED.ITM", WeaponsItemFile(5, 0x4, {{2, 2}, {4}, {2, 1}}))); // only its third fits a bow
        EXPECT_TRUE(res.Add("FIXED.ITM", WeaponsItemFile(20, 0x10 | 0x4, {{1, 0, 6, 1}})));
        EXPECT_TRUE(res.Add("KEPT.ITM", WeaponsItemFile(1, 0x1 | 0x4, {})));
        EXPECT_TRUE(res.Add("RING.ITM", WeaponsItemFile(10, 0, {})));
        EXPECT_TRUE(res.Add("00FIST.ITM", WeaponsItemFile(28, 0, {{1, 0, 2, 1}})));
        EXPECT_TRUE(res.Add("MISC07.ITM", WeaponsItemFile(0, 0x4, {})));
        EXPECT_TRUE(res.Load());
        nId = w.world.AddCreature(w.pArea, {300, 300});
        pSprite = w.world.Creature(nId);
        Put(WeaponsSlots::SLOT_FIST, "00FIST");
        // Set directly rather than through SelectWeapon, so the creature starts without having
        // sent messages for it.
        pSprite->m_equipment.m_selectedWeapon = WeaponsSlots::SLOT_FIST;
    }
    void Put(int nSlot, const char* pszItem, WORD nCount = 1)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] =
            pszItem != nullptr ? new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0) : nullptr;
    }
    // Name of the item in a slot, or an empty text for an empty slot. The text is copied into the
    // returned string before the temporary it comes from is destroyed.
    std::string At(int nSlot)
    {
        CItem* pItem = pSprite->m_equipment.m_items[nSlot];
        return pItem == nullptr ? "" : pItem->GetResRef().FormatResRef().GetString();
    }
    int Selected() const { return pSprite->m_equipment.m_selectedWeapon; }
    // The pile under the creature: "NAME:count" per item.
    std::vector<std::string> Pile()
    {
        std::vector<std::string> aItems;
        // A creature that has dropped nothing may have no pile; the null check in the loop then
        // gives an empty list.
        CGameContainer* pPile = w.world.Get<CGameContainer>(w.world.Game().GetGroundPile(nId));
        for (int n = 0; pPile != nullptr && n < pPile->GetItemCount(); ++n)
            aItems.push_back(std::string(pPile->GetItem(n)->GetResRef().FormatResRef().GetString()) + ":" +
                             std::to_string(pPile->GetItem(n)->m_useCount1));
        return aItems;
    }
};

} // namespace

TEST(CGameSprite_Weapons, SelectWeaponScenarios)
{
    struct Case {
        const char* pszName;
        std::vector<std::pair<int, const char*>> aItems;
        int nSelected; // before
        int nSlot;
        int nAbility;
        BOOL bRefuseIfFixed;
        BOOL bRevert;
        int nExpectedSlot;
        int nExpectedAbility;
    };
    // With the bow in 43, the bolts in 11 are skipped and the arrows in 12 are taken before those
    // in 13. MIXED fits with its third ability, so ability 2 is selected. Without ammunition
    // bRevert decides: back to slot 45 with the sword, but to the fist in 10 if the previous slot,
    // such as 44, is empty.
    const Case aCases[] = {
        {"a launcher takes the first ammunition it shoots, in slot order",
         {{43, "BOW"}, {11, "BOLT"}, {12, "ARROW"}, {13, "ARROW"}}, 10, 43, 0, TRUE, TRUE, 12, 0},
        {"the first fitting ability of abilities 0-2 is taken",
         {{43, "BOW"}, {11, "MIXED"}}, 10, 43, 0, TRUE, TRUE, 11, 2},
        {"no ammunition: back to the previous weapon",
         {{43, "BOW"}, {45, "SWORD"}, {11, "BOLT"}}, 45, 43, 0, TRUE, TRUE, 45, 0},
        {"no ammunition and a previous slot that fails too: the fist",
         {{43, "BOW"}}, 44, 43, 0, TRUE, TRUE, 10, 0},
        {"no ammunition without going back: the fist",
         {{43, "BOW"}, {45, "SWORD"}}, 45, 43, 0, TRUE, FALSE, 10, 0},
        {"a missing ability fails like an empty slot", {{45, "SWORD"}}, 10, 45, 2, TRUE, TRUE, 10, 0},
        {"a plain weapon is selected", {{45, "SWORD"}}, 10, 45, 0, TRUE, TRUE, 45, 0},
        {"a fixed weapon refuses to be left", {{45, "FIXED"}, {43, "SWORD"}}, 45, 43, 0, TRUE, TRUE, 45, 0},
        {"a fixed weapon is left without bRefuseIfFixed", {{45, "FIXED"}, {43, "SWORD"}}, 45, 43, 0, FALSE, TRUE, 43,
         0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CWeaponWorld t;
        for (const auto& item : c.aItems)
            t.Put(item.first, item.second);
        t.pSprite->m_equipment.m_selectedWeapon = (BYTE)c.nSelected;
        t.pSprite->m_aSelectedWeaponCopy[0] = (BYTE)c.nSelected;
        // Set to -1 so that the value 12 can come from nothing but a refusal in this call.
        t.pSprite->m_nLastRollFeedback = -1;
        t.pSprite->SelectWeapon(c.nSlot, c.nAbility, c.bRefuseIfFixed, c.bRevert);
        EXPECT_EQ(t.Selected(), c.nExpectedSlot);
        EXPECT_EQ(t.pSprite->m_equipment.m_selectedWeaponAbility, c.nExpectedAbility);
        EXPECT_EQ(t.pSprite->m_aSelectedWeaponCopy[0], c.nExpectedSlot) << "the stored copy follows";
        // The expected refusal is read from the case's name, so the word "refuses" must stay in
        // that name and must not appear in the others.
        const bool bRefused = std::string(c.pszName).find("refuses") != std::string::npos;
        EXPECT_EQ(t.pSprite->m_nLastRollFeedback, bRefused ? 12 : -1);
    }
}

TEST(CGameSprite_Weapons, AMissingFistIsMadeAgain)
{
    CWeaponWorld t;
    // The fist is an item in a slot like any other, so the slot can be empty. Selecting it must
    // then create the item and not fail, as the fist is where every other failed choice ends.
    t.Put(WeaponsSlots::SLOT_FIST, nullptr);
    t.Put(45, "SWORD");
    t.pSprite->m_equipment.m_selectedWeapon = 45;
    t.pSprite->SelectWeapon(WeaponsSlots::SLOT_FIST, 0, FALSE, TRUE);
    EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
    EXPECT_EQ(t.At(WeaponsSlots::SLOT_FIST), "00FIST");
}

TEST(CGameSprite_Weapons, PeersHearOfTheSelectionOnlyInASession)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        const bool bSession = mode == CTestWorld::Mode::Host;
        SCOPED_TRACE(bSession ? "host" : "single player");
        // The same selection is made in both modes. The inventory message is for other players and
        // is left out when there are none, while the sequence message is sent in both.
        CWeaponWorld t(mode);
        t.Put(45, "SWORD");
        t.w.world.ClearMessages();
        t.pSprite->SelectWeapon(45, 0, TRUE, TRUE);
        EXPECT_EQ(t.w.Sent("CMessageSetInventory").size(), bSession ? 1u : 0u);
        EXPECT_EQ(t.w.Sent("CMessageSetAttackSequence").size(), 1u) << "back to the idle sequence";
    }
}

TEST(CGameSprite_Weapons, DroppingTheLauncherOfTheSelectedAmmunitionSelectsTheFist)
{
    CWeaponWorld t;
    t.Put(43, "BOW");
    t.Put(12, "ARROW");
    // Selecting the bow in 43 ends on its ammunition in 12, so the slot dropped next is not the
    // selected one. The selection must still be given up, because arrows cannot be used without
    // the bow.
    t.pSprite->SelectWeapon(43, 0, TRUE, TRUE);
    ASSERT_EQ(t.Selected(), 12);
    EXPECT_EQ(t.pSprite->DropItemFromSlot(43), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
    EXPECT_EQ(t.At(43), "");
    EXPECT_EQ(t.At(12), "ARROW");
    EXPECT_EQ(t.Pile(), std::vector<std::string>{"BOW:1"});
    t.w.world.ExpectNoHolds();
}

TEST(CGameSprite_Weapons, OnlyDroppableItemsLeave)
{
    CWeaponWorld t;
    t.Put(7, "RING");
    t.Put(45, "SWORD");
    // The action completes even though the ring may not be dropped. It fails for a name that is
    // not carried at all, as the last call shows.
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(9, "RING")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.At(7), "RING") << "an item without flag 0x4 stays";
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(9, "SWORD")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.At(45), "");
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(9, "00FIST")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.At(WeaponsSlots::SLOT_FIST), "00FIST") << "the fist never leaves";
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(9, "NOTHING")), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(t.Pile(), std::vector<std::string>{"SWORD:1"});
    t.w.world.ExpectNoHolds();
}

TEST(CGameSprite_Weapons, DropAllItemsKeepsTheFistAndSplitsTheGold)
{
    {
        CWeaponWorld t;
        t.Put(7, "RING");
        t.Put(43, "SWORD");
        t.Put(20, "KEPT");
        t.pSprite->SelectWeapon(43, 0, TRUE, TRUE);
        // 70000 does not fit the 16-bit count of one item, so the gold leaves as two: 65535 and
        // the remaining 4465. Both gold fields must go to 0.
        t.pSprite->m_nGold = t.pSprite->m_nGoldBase = 70000;
        // A remembered ammunition slot that would point to nothing once the items are gone.
        t.pSprite->m_quickButtonBytes[2] = 12;
        EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(119)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
        EXPECT_EQ(t.At(WeaponsSlots::SLOT_FIST), "00FIST");
        EXPECT_EQ(t.At(7), "RING");
        EXPECT_EQ(t.At(43), "");
        EXPECT_EQ(t.At(20), "");
        EXPECT_EQ(t.pSprite->m_nGold, 0u);
        EXPECT_EQ(t.pSprite->m_nGoldBase, 0u);
        // The order is that of the slots, 20 before 43, and the gold follows at the end.
        EXPECT_EQ(t.Pile(), (std::vector<std::string>{"KEPT:1", "SWORD:1", "MISC07:65535", "MISC07:4465"}));
        EXPECT_EQ(t.pSprite->m_quickButtonBytes[2], 0) << "the quick weapons are reset";
        t.w.world.ExpectNoHolds();
    }
    {
        SCOPED_TRACE("with the first parameter only marked items leave");
        CWeaponWorld u;
        u.Put(43, "SWORD");
        u.Put(20, "KEPT");
        // KEPT has flag 0x1 and leaves. The sword stays although it could be dropped, because it
        // is not marked.
        EXPECT_EQ(u.pSprite->DropAllItems(CString(), 1), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(u.At(43), "SWORD");
        EXPECT_EQ(u.At(20), "");
        EXPECT_EQ(u.Pile(), std::vector<std::string>{"KEPT:1"});
    }
    {
        SCOPED_TRACE("no area: nothing moves");
        CWeaponWorld v;
        // Without an area there is no ground to put a pile on. The action must fail before it
        // takes anything out of a slot, or the item would be lost.
        CGameSprite* pLoose = v.w.world.Creature(v.w.world.AddCreature(nullptr, {0, 0}));
        pLoose->m_equipment.m_items[43] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
        EXPECT_EQ(pLoose->DropAllItems(CString(), 0), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_NE(pLoose->m_equipment.m_items[43], nullptr);
    }
}

TEST(CGameSprite_Weapons, GivingGoesToTheLastMemberWithRoom)
{
    CWeaponWorld t;
    const LONG nFirst = t.w.world.AddCreature(t.w.pArea, {400, 300});
    const LONG nLast = t.w.world.AddCreature(t.w.pArea, {500, 300});
    t.w.world.AddPartyMember(nFirst);
    t.w.world.AddPartyMember(nLast);
    // The giver joins last. The members are tried from the end, so it comes up first and has to be
    // passed over.
    t.w.world.AddPartyMember(t.nId);
    t.Put(45, "SWORD");
    t.Put(7, "RING");
    t.w.world.ClearMessages();
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(224)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.At(45), "");
    // The ring lacks flag 0x4 and stays, as it does when dropping.
    EXPECT_EQ(t.At(7), "RING");
    ASSERT_EQ(t.w.Sent("CMessageGiveItem").size(), 1u);
    EXPECT_EQ(t.w.Sent("CMessageGiveItem")[0].rfind("CMessageGiveItem target " + std::to_string(nLast), 0), 0u)
        << t.w.Sent("CMessageGiveItem")[0];

    // The last member's pack full: the one before it; everyone's full: the first visited.
    CGameSprite* pLast = t.w.world.Creature(nLast);
    // Slots 18 to 41 are the pack, 24 places. Filling them all leaves a member no room, whatever
    // is free elsewhere.
    for (int n = 18; n <= 41; ++n)
        pLast->m_equipment.m_items[n] = new CItem(CResRef("RING"), 1, 0, 0, 0, 0);
    t.Put(46, "SWORD");
    t.w.world.ClearMessages();
    t.w.Run(t.nId, CActionWorld::Action(224));
    ASSERT_EQ(t.w.Sent("CMessageGiveItem").size(), 1u);
    EXPECT_EQ(t.w.Sent("CMessageGiveItem")[0].rfind("CMessageGiveItem target " + std::to_string(nFirst), 0), 0u);
    CGameSprite* pFirst = t.w.world.Creature(nFirst);
    for (int n = 18; n <= 41; ++n)
        pFirst->m_equipment.m_items[n] = new CItem(CResRef("RING"), 1, 0, 0, 0, 0);
    // With both packs full the item is still given, to the member tried first, which is the last
    // one and not nFirst.
    t.Put(46, "SWORD");
    t.w.world.ClearMessages();
    t.w.Run(t.nId, CActionWorld::Action(224));
    ASSERT_EQ(t.w.Sent("CMessageGiveItem").size(), 1u);
    EXPECT_EQ(t.w.Sent("CMessageGiveItem")[0].rfind("CMessageGiveItem target " + std::to_string(nLast), 0), 0u);
    t.w.world.ExpectNoHolds();
}

TEST(CGameSprite_Weapons, GiveItemToACreature)
{
    CWeaponWorld t;
    const LONG nOther = t.w.world.AddCreature(t.w.pArea, {400, 300});
    t.w.world.AddPartyMember(nOther);
    t.Put(45, "SWORD");
    // The sword is selected first, so that giving it away has to put the fist in the hand.
    t.pSprite->SelectWeapon(45, 0, TRUE, TRUE);
    t.w.world.ClearMessages();
    CScriptAction give = CActionWorld::Action(15, "SWORD");
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Aim(give, nOther)), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.At(45), "");
    EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
    EXPECT_EQ(t.w.Sent("CMessageGiveItem").size(), 1u);
    // A party member's player sees the line of the item given.
    const std::vector<std::string> asLines = t.w.Sent("CMessageDisplayTextRef");
    ASSERT_EQ(asLines.size(), 1u);
    EXPECT_NE(asLines[0].find(" text 17576 "), std::string::npos) << asLines[0];
    // Pump has not run, so the item has left the giver and is found in the game's pending list
    // while its message waits.
    EXPECT_FALSE(t.w.world.Game().m_aPendingItems.empty());
    // The sword is gone by now, so the same action finds nothing to give.
    CScriptAction none = CActionWorld::Action(15, "SWORD");
    EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Aim(none, nOther)), CGameAIBase::ACTION_STATUS_FAILED);
}

TEST(CGameSprite_Weapons, BestWeaponChoice)
{
    {
        SCOPED_TRACE("equal dice maxima: the later wins");
        CWeaponWorld t;
        // 1d8 and 2d4 both reach 8. On equal maxima the choice moves on to the later set, so set 1
        // with slot 45 is expected.
        t.Put(43, "SWORD");
        t.Put(45, "SWORD2");
        EXPECT_EQ(t.pSprite->SelectBestWeapon(nullptr), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(t.pSprite->m_selectedWeaponSet, 1);
        EXPECT_EQ(t.Selected(), 45);
    }
    {
        SCOPED_TRACE("a higher maximum in an earlier set wins");
        CWeaponWorld t;
        // 2d6 reaches 12 in set 0 against 8 in set 2. A search that simply kept the last weapon
        // would take slot 47.
        t.Put(43, "GSWORD");
        t.Put(47, "SWORD");
        t.pSprite->SelectBestWeapon(nullptr);
        EXPECT_EQ(t.Selected(), 43);
    }
    {
        SCOPED_TRACE("a melee ability of maximum 0 beats the fist");
        CWeaponWorld t;
        // The fist's 1d2 reaches 2 and the stick reaches 0. Comparing the numbers alone would
        // choose the fist, but a weapon in a set comes first.
        t.Put(49, "STICK");
        t.pSprite->SelectBestWeapon(nullptr);
        EXPECT_EQ(t.pSprite->m_selectedWeaponSet, 3);
        EXPECT_EQ(t.Selected(), 49);
    }
    {
        SCOPED_TRACE("empty weapon sets give the fist");
        CWeaponWorld t;
        t.Put(45, "SWORD");
        t.pSprite->SelectWeapon(45, 0, TRUE, TRUE);
        // The slot is emptied behind the creature's back, so the selection still names 45 when the
        // choice begins.
        t.Put(45, nullptr);
        t.pSprite->SelectBestWeapon(nullptr);
        EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
    }
    {
        SCOPED_TRACE("a magically created weapon stays: 149 and 174 fail");
        CWeaponWorld t;
        t.Put(42, "SWORD");
        // Slots 43 and 45 hold a stronger sword and a bow with arrows, so both actions would
        // succeed if slot 42 did not stand in the way.
        t.Put(43, "GSWORD");
        t.Put(12, "ARROW");
        t.Put(45, "BOW");
        t.pSprite->m_equipment.m_selectedWeapon = 42;
        EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(149)), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(174)), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_EQ(t.Selected(), 42);
    }
}

TEST(CGameSprite_Weapons, RangedChoiceAndAmmunition)
{
    {
        SCOPED_TRACE("ammunition with its launcher in a set selects that set");
        CWeaponWorld t;
        t.Put(43, "SWORD");
        t.Put(47, "BOW");
        t.Put(13, "ARROW");
        // The sword in set 0 is no ranged weapon. The arrows in slot 13 fit the bow in slot 47,
        // which is the main hand of set 2.
        EXPECT_EQ(t.w.Run(t.nId, CActionWorld::Action(174)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(t.pSprite->m_selectedWeaponSet, 2);
    }
    {
        SCOPED_TRACE("equal stacks: the lower slot; a bigger one wins");
        CWeaponWorld t;
        t.Put(43, "BOW");
        // Nine bolts are the biggest stack but do not fit the bow. Of the two stacks of 5 arrows
        // the one in slot 12 wins, until 7 arrows in slot 14 outnumber it.
        t.Put(11, "BOLT", 9);
        t.Put(12, "ARROW", 5);
        t.Put(13, "ARROW", 5);
        CItem* pBow = t.pSprite->m_equipment.m_items[43];
        EXPECT_EQ(t.pSprite->SelectAmmunition(pBow, FALSE), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(t.Selected(), 12);
        // The button of slot 43 has number 43 - 43 = 0.
        EXPECT_EQ(t.pSprite->m_quickButtonBytes[0], 12) << "the set's button shows the ammunition";
        t.Put(14, "ARROW", 7);
        t.pSprite->SelectAmmunition(pBow, FALSE);
        EXPECT_EQ(t.Selected(), 14);
    }
    {
        SCOPED_TRACE("no ammunition: -2, or the best weapon with the fallback");
        CWeaponWorld t;
        t.Put(43, "BOW");
        t.Put(45, "SWORD");
        CItem* pBow = t.pSprite->m_equipment.m_items[43];
        // Even when it fails, the call selects the fist, because a bow without arrows cannot stay
        // in use. With TRUE it goes on to the best weapon, the sword in 45.
        EXPECT_EQ(t.pSprite->SelectAmmunition(pBow, FALSE), CGameAIBase::ACTION_STATUS_FAILED);
        EXPECT_EQ(t.Selected(), WeaponsSlots::SLOT_FIST);
        EXPECT_EQ(t.pSprite->SelectAmmunition(pBow, TRUE), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(t.Selected(), 45);
    }
}

TEST(CGameSprite_Weapons, AFixedWeaponCannotBePutAway)
{
    CWeaponWorld t;
    t.Put(43, "FIXED");
    t.pSprite->m_equipment.m_selectedWeapon = 43;
    CItem* pFixed = t.pSprite->m_equipment.m_items[43];
    // The mark is removed first, so that finding it set afterwards shows that the attempt itself
    // put it there.
    pFixed->m_flags &= ~CITEM_IDENTIFIED;
    EXPECT_FALSE(t.pSprite->CanUnequipWeapon(FALSE));
    EXPECT_NE(pFixed->m_flags & CITEM_IDENTIFIED, 0u) << "trying marks it identified";
    // TRUE excuses the weapon in the main hand. It does not excuse one in the off hand, as the
    // check with the sword in slot 43 shows.
    EXPECT_TRUE(t.pSprite->CanUnequipWeapon(TRUE));

    // The off hand beside a selected main hand counts too.
    t.Put(43, "SWORD");
    // Slot 44 is the off hand beside 43. The item pFixed pointed to was freed when slot 43 was
    // refilled, so pFixed must not be used from here on.
    t.Put(44, "FIXED");
    EXPECT_FALSE(t.pSprite->CanUnequipWeapon(TRUE));
    // With slot 45 selected the hand beside it is 46, so the fixed weapon in 44 no longer counts.
    t.pSprite->m_equipment.m_selectedWeapon = 45;
    EXPECT_TRUE(t.pSprite->CanUnequipWeapon(FALSE));
}
