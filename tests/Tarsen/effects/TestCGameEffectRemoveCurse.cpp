// Remove curse: cursed items leave the hand and the body for the pack or the ground.
#include "Tarsen/effects/CGameEffectRemoveCurse.h"

#include <gtest/gtest.h>

#include "support/ItemEffectWorld.h"

namespace {

// Lays effect 26 on a party member and reads the slots afterwards. A cursed item in use moves to
// the first free pack slot, or leaves the creature when the pack is full, and one already in the
// pack is not touched. When the selected weapon goes, another is selected and the inventory is
// sent to the peers.
constexpr int REMOVECURSE_SLOT_WEAPON = CGameSpriteEquipment::SLOT_WEAPON;

} // namespace

TEST(CGameEffectRemoveCurse, CursedWeaponGoesToThePackAndTheBestOtherIsChosen)
{
    CItemEffectWorld w;
    w.world.AddPartyMember(w.nTarget);
    w.Put(REMOVECURSE_SLOT_WEAPON, "CURSWORD");
    w.Put(REMOVECURSE_SLOT_WEAPON + 2, "SWORD");
    w.pTarget->SelectWeapon(REMOVECURSE_SLOT_WEAPON, 0, FALSE, TRUE);
    ASSERT_EQ(w.pTarget->m_equipment.m_selectedWeapon, REMOVECURSE_SLOT_WEAPON);
    w.pTarget->AddEffect(CEffectWorld::Make(26), 1, FALSE, TRUE);
    EXPECT_EQ(w.At(REMOVECURSE_SLOT_WEAPON), "");
    EXPECT_EQ(w.At(18), "CURSWORD");
    EXPECT_EQ(w.pTarget->m_equipment.m_selectedWeapon, REMOVECURSE_SLOT_WEAPON + 2) << "the best weapon left";
    EXPECT_FALSE(w.Sent("CMessageSetInventory").empty()) << "the peers learn the new inventory";
    EXPECT_EQ(w.CountTimed(26), 0);
}

TEST(CGameEffectRemoveCurse, FullPackDropsTheItemAndStoredOnesStay)
{
    CItemEffectWorld w;
    w.world.AddPartyMember(w.nTarget);
    // Slots 18 to 41 are all filled, so the helmet has nowhere to go; slot 20 then gets a cursed
    // item of its own.
    w.Fill(18, 41);
    w.Put(20, "CURSWORD");
    w.Put(CGameSpriteEquipment::SLOT_HELMET, "CURSWORD");
    w.pTarget->AddEffect(CEffectWorld::Make(26), 1, FALSE, TRUE);
    EXPECT_EQ(w.At(CGameSpriteEquipment::SLOT_HELMET), "") << "dropped on the ground";
    EXPECT_EQ(w.At(20), "CURSWORD") << "already in the pack";
}
