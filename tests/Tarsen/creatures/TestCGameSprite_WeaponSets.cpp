// Switching weapon sets (what comes off, what is chosen and put on, remembered ammunition, the
// override slot and a set past the four), and where a striking ability's effects go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// Builds an item with one ability and one effect per entry of aTargets. The opcode is 100 plus the
// target code, so code 4 becomes opcode 104 and a message can later be traced to the code that
// caused it.
fixtures::Bytes WeaponSetsItemFile(uint16_t nType, uint8_t nAbility, uint8_t nLauncher, std::vector<uint8_t> aTargets = {})
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.aAbilityEffects = {(uint16_t)aTargets.size()};
    fixtures::AbilityRecord ability;
    ability.nType = nAbility;
    ability.nLocation = 1;
    ability.nLauncher = nLauncher;
    file.aAbilities = {ability};
    for (size_t n = 0; n < aTargets.size(); ++n) {
        fixtures::EffectRecord effect;
        effect.nOpcode = (uint16_t)(100 + aTargets[n]);
        effect.nTarget = aTargets[n];
        effect.nTiming = 1;
        file.aEffects.push_back(effect);
    }
    return fixtures::WriteAbilityFile(file);
}

// A creature with bare hands and a log of what is put on and taken off. Weapon set n uses slot 43
// + 2n for the main hand and 44 + 2n for the off hand, so set 1 is 45 and 46.
struct CSetWorld {
    CTestWorld world;
    CGameArea* pArea = nullptr;
    CGameSprite* pSprite = nullptr;
    std::vector<std::string> aTrace;

    CSetWorld()
    {
        EXPECT_TRUE(world.Resources().Add("BOW.ITM", WeaponSetsItemFile(15, 4, 0, {2})));
        // The arrow has one effect for each target code from 1 to 9, and its launcher kind 1 makes
        // it fit the bow.
        EXPECT_TRUE(world.Resources().Add("ARROW.ITM", WeaponSetsItemFile(5, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9})));
        EXPECT_TRUE(world.Resources().Add("SWORD.ITM", WeaponSetsItemFile(20, 1, 0)));
        EXPECT_TRUE(world.Resources().Add("AXE.ITM", WeaponSetsItemFile(21, 1, 0)));
        EXPECT_TRUE(world.Resources().Add("SHIELD.ITM", WeaponSetsItemFile(47, 1, 0)));
        fixtures::AbilityFile noAbility;
        noAbility.item.nType = 20;
        EXPECT_TRUE(world.Resources().Add("NOABIL.ITM", fixtures::WriteAbilityFile(noAbility)));
        EXPECT_TRUE(world.Resources().Load());
        pArea = world.AddArea("AR0001");
        pSprite = world.Creature(world.AddCreature(pArea, {50, 50}));
        Put(10, "00FIST");
        // The log writes into this object through a static pointer. The destructor has to clear
        // it, or the next creature to equip something would write into a destroyed vector.
        CGameSpriteEquipLog::s_pLines = &aTrace;
    }
    ~CSetWorld() { CGameSpriteEquipLog::s_pLines = nullptr; }
    // Writes the slot directly and frees what was there, so neither the equip log nor the messages
    // show it. A null name empties the slot.
    void Put(int nSlot, const char* pszItem)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = pszItem != nullptr ? new CItem(CResRef(pszItem), 1, 0, 0, 0, 0) : nullptr;
    }
    // Reading the log also empties it, so a check sees just the changes since the previous call.
    std::string Trace()
    {
        std::string s;
        for (const std::string& sLine : aTrace)
            s += (s.empty() ? "" : " ") + sLine;
        aTrace.clear();
        return s;
    }
    size_t CountMessages(const std::string& sClass)
    {
        // The space after the class name keeps a longer class name with the same beginning from
        // being counted.
        return (size_t)std::count_if(world.Messages().begin(), world.Messages().end(),
                                     [&](const std::string& s) { return s.rfind(sClass + " ", 0) == 0; });
    }
};

} // namespace

TEST(CGameSprite_WeaponSets, SwitchingChoosesTheNewSetsWeapon)
{
    CSetWorld w;
    CGameSprite* pSprite = w.pSprite;
    CGameSpriteEquipment& equipment = pSprite->m_equipment;
    w.Put(43, "SWORD");
    w.Put(44, "AXE");
    w.Put(45, "SWORD");
    w.Put(46, "AXE");
    equipment.m_selectedWeapon = 43;
    w.world.ClearMessages();

    pSprite->SetWeaponSet(1);
    EXPECT_EQ(w.Trace(), "-43 -44 +45 +46") << "the old hands come off, the new ones go on";
    EXPECT_EQ(pSprite->m_selectedWeaponSet, 1);
    EXPECT_EQ(pSprite->GetOffHandSlot(), 46);
    EXPECT_EQ(equipment.m_selectedWeapon, 45);
    EXPECT_GE(w.CountMessages("CMessageSetInventory"), 1u) << "the peers are told";
    // The buttons are numbered like the slots, two to a set: set 1 has buttons 2 and 3.
    EXPECT_TRUE(pSprite->m_quickWeapons[2].m_abilityId.m_nItemSlot == 45 && pSprite->m_quickWeapons[3].m_abilityId.m_nItemSlot == 46);

    // A set past the four is refused and changes nothing.
    w.world.ClearMessages();
    // Sets run from 0 to 3. 4 is the first value past them and would mean slot 51; 255 is the
    // largest a byte can hold.
    pSprite->SetWeaponSet(4);
    pSprite->SetWeaponSet(255);
    EXPECT_EQ(w.Trace(), "");
    EXPECT_EQ(pSprite->m_selectedWeaponSet, 1);
    EXPECT_EQ(equipment.m_selectedWeapon, 45);
    EXPECT_TRUE(w.world.Messages().empty());

    // An empty main hand with a shield beside it: the fist, and the shield goes on.
    w.Put(47, nullptr);
    w.Put(48, "SHIELD");
    pSprite->SetWeaponSet(2);
    EXPECT_EQ(w.Trace(), "-45 -46 +10 +48");
    EXPECT_EQ(equipment.m_selectedWeapon, CGameSpriteEquipment::SLOT_FIST);
    EXPECT_TRUE(pSprite->HasFreeHand()) << "an empty main hand is a free hand";
    CQuickButtonData button;
    // Button 5 is 2 * 2 + 1, the off hand of set 2. The shield's file does contain an ability, yet
    // the button must not offer it.
    pSprite->GetQuickWeaponButton(5, button);
    EXPECT_EQ(button.m_abilityId.m_nKind, CQuickSlotRef::KIND_ITEM) << "the off hand shows the shield";
    EXPECT_EQ(button.m_abilityId.m_nItemAbility, -1) << "a shield has no ability to use";
    EXPECT_EQ(button.m_abilityId.m_nItemSlot, 48);

    // The override slot is selected whatever set is asked for, and the set stays.
    w.Put(42, "AXE");
    // Set 0 is asked for while slot 42 is filled. The weapon changes to 42, but the set number
    // stays 2, so the creature still knows which set it had.
    pSprite->SetWeaponSet(0);
    EXPECT_EQ(equipment.m_selectedWeapon, 42);
    EXPECT_EQ(pSprite->m_selectedWeaponSet, 2);
}

TEST(CGameSprite_WeaponSets, LaunchersTakeTheirRememberedAmmunition)
{
    CSetWorld w;
    CGameSprite* pSprite = w.pSprite;
    CGameSpriteEquipment& equipment = pSprite->m_equipment;
    w.Put(45, "BOW");
    w.Put(11, "ARROW");
    w.Put(12, "ARROW");

    // Byte 2 belongs to slot 45, as 45 - 43 = 2, and holds the ammunition slot last used with it;
    // 0 means none. Slot 12 must win although slot 11 holds the same arrows and comes first.
    pSprite->m_quickButtonBytes[2] = 12;
    pSprite->SetWeaponSet(1);
    EXPECT_EQ(equipment.m_selectedWeapon, 12) << "the remembered slot";
    EXPECT_EQ(pSprite->m_quickButtonBytes[2], 12);
    EXPECT_EQ(w.Trace(), "+45 +12") << "the launcher goes on, then its ammunition";

    pSprite->SetWeaponSet(0);
    // Forgotten after leaving the set and before coming back, so that the next switch has to
    // choose by itself.
    pSprite->m_quickButtonBytes[2] = 0;
    w.Trace();
    pSprite->SetWeaponSet(1);
    EXPECT_EQ(equipment.m_selectedWeapon, 11) << "none remembered: the earlier of equal stacks";
    EXPECT_EQ(pSprite->m_quickButtonBytes[2], 11);
    // None remembered, the combat rules choose: the biggest stack the launcher shoots.
    equipment.m_items[13] = new CItem(CResRef("ARROW"), 20, 0, 0, 0, 0);
    pSprite->SetWeaponSet(0);
    pSprite->m_quickButtonBytes[2] = 0;
    pSprite->SetWeaponSet(1);
    EXPECT_EQ(equipment.m_selectedWeapon, 13) << "the biggest stack";
    EXPECT_EQ(pSprite->m_quickButtonBytes[2], 13);
    w.Put(13, nullptr);

    // The last switch stored slot 13 in the byte, and that slot is now empty like the other two.
    // The old number must not be used, and the byte has to end up as 0.
    w.Put(11, nullptr);
    w.Put(12, nullptr);
    pSprite->SetWeaponSet(0);
    pSprite->SetWeaponSet(1);
    EXPECT_EQ(equipment.m_selectedWeapon, CGameSpriteEquipment::SLOT_FIST) << "no ammunition at all";
    EXPECT_EQ(pSprite->m_quickButtonBytes[2], 0);
}

TEST(CGameSprite_WeaponSets, StrikingEffectsGoWhereTheirTargetCodesSay)
{
    CSetWorld w;
    CGameSprite* pSprite = w.pSprite;
    const LONG nSelf = pSprite->GetId();
    // The second creature is in the same area but not in the party, which is what separates the
    // party codes 3 and 5 from the area codes 4 and 8.
    const LONG nOther = w.world.AddCreature(w.pArea, {300, 300}, CAIObjectType(0, 2, 1));
    w.world.AddPartyMember(nSelf);
    w.Put(43, "BOW");
    w.Put(11, "ARROW");
    w.world.ClearMessages();

    std::vector<CGameEffect*> aTargets;
    // Effects for the struck target come back through aTargets, and the caller owns them. The
    // others leave as messages, which is why code 2 has no row in the table below.
    pSprite->ApplyItemAbilityEffects(aTargets, pSprite->m_equipment.m_items[11], 0, POINT{200, 210});
    // Code 2 of the arrow and of the bow's own ability: for the struck target.
    ASSERT_EQ(aTargets.size(), 2u);
    for (CGameEffect* pEffect : aTargets) {
        EXPECT_EQ(pEffect->m_opcode, 102u);
        EXPECT_EQ(pEffect->m_sourceId, nSelf);
        EXPECT_EQ(pEffect->m_targetX, 200);
        EXPECT_EQ(pEffect->m_targetY, 210);
        delete pEffect;
    }
    // Finds the receivers of one opcode. The space behind the number keeps a longer number from
    // matching, and the id starts 7 characters on, after "target ". The ids are sorted because the
    // order of sending is not part of the test.
    auto targetsOf = [&](int nOpcode) {
        std::vector<LONG> aIds;
        for (const std::string& s : w.world.Messages())
            if (s.rfind("CMessageAddEffect ", 0) == 0 && s.find("opcode " + std::to_string(nOpcode) + " ") != std::string::npos)
                aIds.push_back(std::stol(s.substr(s.find("target ") + 7)));
        std::sort(aIds.begin(), aIds.end());
        return aIds;
    };
    const struct Case {
        int nCode;
        std::vector<LONG> aIds;
    } aCases[] = {
        {1, {nSelf}},         // itself
        {3, {nSelf}},         // the party
        {4, {nSelf, nOther}}, // the area
        {5, {nSelf}},         // the area's party members
        {6, {nOther}},        // the area's creatures of the value: its own Specific byte, 0
        {7, {}},              // nobody
        {8, {nOther}},        // the area but itself
        {9, {}},              // no such code: dropped
    };
    for (const Case& c : aCases) {
        std::vector<LONG> aExpected = c.aIds;
        std::sort(aExpected.begin(), aExpected.end());
        EXPECT_EQ(targetsOf(100 + c.nCode), aExpected) << "code " << c.nCode;
    }
}

TEST(CGameSprite_WeaponSets, EveryFamilySwitchesWithBareHandsAndBrokenWeapons)
{
    // The families that demand swing weights; a weapon with no ability and one whose file
    // cannot be had swing as bare hands do.
    for (WORD nAnimation : {WORD{0x5000}, WORD{0x6400}, WORD{0x8000}, WORD{0xF000}}) {
        // Names the family in a failure, since the same checks run for each of the four.
        SCOPED_TRACE(nAnimation);
        CSetWorld w;
        w.pSprite->m_animation.reset(CGameAnimationType::Create(nAnimation, nullptr, 0));
        ASSERT_NE(w.pSprite->m_animation, nullptr);
        w.Put(45, "NOABIL");
        // No file of this name is added, unlike NOABIL, whose file exists but has no ability.
        w.Put(47, "MISSING");
        // Covers both odd weapons, the empty sets 0 and 3, and the way back to a set used before.
        for (BYTE nSet : {1, 0, 2, 3, 0}) {
            w.pSprite->SetWeaponSet(nSet);
            EXPECT_EQ(w.pSprite->m_selectedWeaponSet, nSet);
            // Whatever is in the hand, the selected slot must hold an item; for an empty set that
            // has to be the fist, not the empty slot 43 or 49.
            EXPECT_NE(w.pSprite->m_equipment.m_items[w.pSprite->m_equipment.m_selectedWeapon], nullptr);
        }
        w.world.ExpectNoHolds();
    }
}
