// The order in which a creature's worn items go on and come off (effects stack and layers
// overwrite each other, so the order is part of the behaviour), the launcher a ranged ability
// finds, and the specialisation bonus of the weapons in hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

// An item file of a type with one ability: its kind (1 melee, 2 ranged, 4 a launcher's own)
// and the launcher kind it needs.
fixtures::Bytes EquipItemFile(uint16_t nType, uint8_t nAbility = 1, uint8_t nLauncher = 0)
{
    return fixtures::WriteOneAbilityItem(nType, nAbility, nLauncher);
}

// Listens to the equipping trace for its lifetime.
struct CEquipTrace {
    std::vector<std::string> aLines;
    // The log's pointer is static, so one trace can listen at a time: a second would take the
    // lines over, and the end of either would stop the logging for both.
    CEquipTrace() { CGameSpriteEquipLog::s_pLines = &aLines; }
    ~CEquipTrace() { CGameSpriteEquipLog::s_pLines = nullptr; }
    // Joins the logged lines with single blanks, "-43" and "-11" giving "-43 -11", and empties the
    // list so that the next call sees what was logged since.
    std::string Take()
    {
        std::string s;
        for (const std::string& sLine : aLines)
            s += (s.empty() ? "" : " ") + sLine;
        aLines.clear();
        return s;
    }
};

// Holds a world with ten small item files, a specialisation table and one creature. The creature
// belongs to the world; pSprite merely points at it.
struct CEquipWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    CEquipWorld()
    {
        // The last number is the launcher kind an ability asks for. ARROW asks for 1 and is paired
        // with BOW (type 15), BOLT asks for 2 and is paired with XBOW (type 27), and BULLET asks
        // for 3, which an XBOW does not meet.
        const struct {
            const char* pszName;
            uint16_t nType;
            uint8_t nAbility;
            uint8_t nLauncher;
        } aItems[] = {
            {"BOW", 15, 4, 0},   {"ARROW", 5, 2, 1}, {"XBOW", 27, 4, 0}, {"BOLT", 31, 2, 2},
            {"SLING", 18, 4, 0}, {"BULLET", 14, 2, 3}, {"SWORD", 20, 1, 0}, {"AXE", 21, 1, 0},
            {"SHIELD", 47, 1, 0}, {"GEAR", 10, 1, 0},
        };
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed file is reported here and the set-up goes on.
        for (const auto& item : aItems)
            EXPECT_TRUE(world.Resources().Add(std::string(item.pszName) + ".ITM",
                                              EquipItemFile(item.nType, item.nAbility, item.nLauncher)));
        CRuleTableSet tables = world.Rules();
        // The second cell is the bonus for the rank in the row's name. Rank 3 gives 4 and not 3,
        // so a result that copied the rank instead of reading the table would be noticed.
        tables.Row("WSPECIAL", "0", {"0", "0"}).Row("WSPECIAL", "1", {"0", "1"}).Row("WSPECIAL", "2", {"0", "2"});
        tables.Row("WSPECIAL", "3", {"0", "4"});
        world.UseRules(tables);
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    }
    // Fills or, with nullptr, empties a slot directly, deleting what it held. This bypasses the
    // equip routines, so nothing is logged and the selected weapon stays as it was, even when its
    // slot becomes empty.
    void Put(int nSlot, const char* pszItem)
    {
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = pszItem != nullptr ? new CItem(CResRef(pszItem), 1, 0, 0, 0, 0) : nullptr;
    }
    // Writes the selection alone; no item goes on or comes off through this.
    void Select(int nSlot, int nAbility = 0)
    {
        pSprite->m_equipment.m_selectedWeapon = (BYTE)nSlot;
        pSprite->m_equipment.m_selectedWeaponAbility = (WORD)nAbility;
    }
};

} // namespace

TEST(CGameSprite_Equip, WornSlotsGoOnAndComeOffInOrder)
{
    CEquipWorld w;
    // Slot 9 is filled too, although the expected armour order below leaves it out, so a routine
    // that touched it would add to the trace.
    for (int nSlot = 0; nSlot <= 9; ++nSlot)
        w.Put(nSlot, "GEAR");
    w.Put(10, "00FIST");
    w.Put(11, "ARROW");
    w.Put(43, "BOW");
    w.Put(44, "AXE");
    w.Put(45, "SWORD");
    w.Put(46, "AXE");
    CEquipTrace trace;
    CGameSprite* pSprite = w.pSprite;
    const std::string sArmour = "6 1 5 7 8 0 2 3 4";
    // Puts the sign before the first slot and after each blank: '-' with "6 1 5" becomes "-6 -1
    // -5".
    auto with = [](char ch, const std::string& sSlots) {
        std::string s(1, ch);
        for (char c : sSlots)
            s += c == ' ' ? std::string(" ") + ch : std::string(1, c);
        return s;
    };

    // The cases share one creature whose items stay in their slots, so each sets the selection it
    // needs before its call.
    const struct Case {
        const char* pszName;
        std::function<void()> run;
        std::string sExpected;
        int nSelected; // after the call
    } aCases[] = {
        {"unequip all: armour, off hand, ammunition, then its launcher",
         [&] { w.Select(11); pSprite->UnequipAll(FALSE); }, with('-', sArmour) + " -44 -11 -43", 11},
        {"equip all: the launcher is the set's main hand, so the off hand follows",
         [&] { w.Select(11); pSprite->EquipAll(FALSE); }, with('+', sArmour) + " +11 +43 +44", 11},
        {"set 1's weapon selected in set 0: set 0's off hand stays off",
         [&] { w.Select(45); pSprite->EquipAll(TRUE); }, with('+', sArmour) + " +45", 45},
        {"taking off the selected ammunition takes its launcher off and selects the fist",
         [&] { w.Select(11); pSprite->UnequipSlot(11); }, "-43 -11 +10", 10},
        {"a weapon slot not selected comes off alone", [&] { w.Select(45); pSprite->UnequipSlot(46); }, "-46", 45},
        {"the shield slot and the fist are not the equip routines'", [&] {
             w.Select(45);
             pSprite->EquipSlot(9);
             pSprite->EquipSlot(10);
             pSprite->UnequipSlot(9);
             pSprite->UnequipSlot(10);
             // A slot that does log, proving that the silence of the four calls before it is not a
             // trace that stopped listening.
             pSprite->EquipSlot(3);
         }, "+3", 45},
    };
    for (const Case& c : aCases) {
        // Drops anything logged before the case so that its text starts empty.
        trace.Take();
        c.run();
        EXPECT_EQ(trace.Take(), c.sExpected) << c.pszName;
        EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, c.nSelected) << c.pszName;
    }
}

TEST(CGameSprite_Equip, AnItemLeavingItsSlotTakesItsEffectsAndItsWeaponOff)
{
    CEquipWorld w;
    CGameSprite* pSprite = w.pSprite;
    w.Put(3, "GEAR");
    w.Put(10, "00FIST");
    w.Put(11, "ARROW");
    w.Put(43, "BOW");
    w.Put(45, "SWORD");
    CEquipTrace trace;
    const struct Case {
        const char* pszName;
        int nSelected;
        int nSlot;
        std::string sExpected;
        int nSelectedAfter;
    } aCases[] = {
        {"the launcher of the selected ammunition takes the ammunition off too", 11, 43, "-43 -11 +10", 10},
        {"the selected ammunition takes its launcher off", 11, 11, "-43 -11 +10", 10},
        {"the selected weapon gives way to the fist", 45, 45, "-45 +10", 10},
        {"a worn slot comes off alone", 45, 3, "-3", 45},
        {"a weapon slot not selected comes off alone", 11, 45, "-45", 11},
        {"an empty slot changes nothing", 45, 20, "", 45},
        {"a slot out of range changes nothing", 45, 51, "", 45},
        {"nor does a negative one", 45, -1, "", 45},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Earlier cases may have left the fist selected, so the selection is written again each
        // time. The items themselves stay: the first two cases both find the bow in 43 and the
        // arrow in 11.
        w.Select(c.nSelected);
        trace.Take();
        // In these cases the call takes things off, whatever its name suggests: slot 3 logs "-3",
        // and a slot tied to the selected weapon also ends with "+10" for the fist.
        pSprite->EquipItemInSlot(c.nSlot);
        EXPECT_EQ(trace.Take(), c.sExpected);
        EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, c.nSelectedAfter);
    }
}

TEST(CGameSprite_Equip, RangedAbilitiesFindTheirLaunchers)
{
    CEquipWorld w;
    CGameSprite* pSprite = w.pSprite;
    // Each weapon set takes two slots from 43 on, so set 1 has its main hand in 45 and its off
    // hand in 46.
    pSprite->m_selectedWeaponSet = 1;
    w.Put(46, "XBOW");
    w.Put(49, "XBOW");
    CItem bolt(CResRef("BOLT"), 1, 0, 0, 0, 0);
    // The item's data is demanded before its ability is read, and pBolt is used up to the matching
    // Release.
    ASSERT_TRUE(bolt.Demand());
    const BYTE* pBolt = bolt.GetAbility(0);
    int nSlot = -1;
    // nSlot is an output: it goes from -1 to the slot in which the launcher was found.
    EXPECT_EQ(pSprite->GetLauncher(pBolt, nSlot), pSprite->m_equipment.m_items[46]);
    EXPECT_EQ(nSlot, 46) << "the first in slot order when the main hand holds none";
    w.Put(45, "XBOW");
    EXPECT_EQ(pSprite->GetLauncher(pBolt, nSlot), pSprite->m_equipment.m_items[45]);
    EXPECT_EQ(nSlot, 45) << "the current set's main hand first";
    w.Put(11, "BOLT");
    // This variant starts from a slot and an ability number instead of an ability pointer. BOLT
    // has one ability, so number 0 finds the crossbow and number 1 gives -1.
    EXPECT_EQ(pSprite->FindLauncherSlot(11, 0), 45);
    EXPECT_EQ(pSprite->FindLauncherSlot(11, 1), -1) << "no such ability";
    EXPECT_TRUE(pSprite->HasLauncher(pBolt, nullptr));
    bolt.Release();

    CItem sword(CResRef("SWORD"), 1, 0, 0, 0, 0);
    CItem bullet(CResRef("BULLET"), 1, 0, 0, 0, 0);
    ASSERT_TRUE(sword.Demand());
    ASSERT_TRUE(bullet.Demand());
    EXPECT_TRUE(pSprite->HasLauncher(sword.GetAbility(0), nullptr)) << "kind 0 needs none";
    EXPECT_FALSE(pSprite->HasLauncher(sword.GetAbility(0), pSprite->m_equipment.m_items[45])) << "but given one is false";
    EXPECT_EQ(pSprite->GetLauncher(sword.GetAbility(0), nSlot), nullptr) << "a melee ability has none";
    EXPECT_FALSE(pSprite->HasLauncher(bullet.GetAbility(0), nullptr)) << "no sling held";
    EXPECT_FALSE(pSprite->HasLauncher(bullet.GetAbility(0), pSprite->m_equipment.m_items[45]));
    sword.Release();
    bullet.Release();
}

TEST(CGameSprite_Equip, SpecialisationFollowsTheWeaponsInHand)
{
    CEquipWorld w;
    CGameSprite* pSprite = w.pSprite;
    pSprite->SetFeat(43, 2); // long swords (type 20)
    pSprite->SetFeat(42, 3); // axes (type 21)
    w.Put(10, "00FIST");
    w.Put(43, "SWORD");
    w.Select(43);
    const struct Case {
        const char* pszOffHand;
        // Long sword rank 2 reads 2 from WSPECIAL for the main hand; axe rank 3 reads 4 for the
        // off hand.
        DWORD nMain, nOff;
    } aCases[] = {
        {"AXE", 2, 4},
        {"SHIELD", 2, 0}, // a shield in the off hand adds nothing
        {nullptr, 2, 0},
    };
    for (const Case& c : aCases) {
        w.Put(44, c.pszOffHand);
        // Both values are cleared first, so a bonus left by the case before cannot pass for a new
        // one.
        pSprite->m_derivedStats.m_aStats81[5] = 0;
        pSprite->m_derivedStats.m_aStats81[6] = 0;
        pSprite->ApplyWeaponSpecialization();
        EXPECT_EQ(pSprite->m_derivedStats.m_aStats81[5], c.nMain) << (c.pszOffHand ? c.pszOffHand : "empty");
        EXPECT_EQ(pSprite->m_derivedStats.m_aStats81[6], c.nOff) << (c.pszOffHand ? c.pszOffHand : "empty");
    }
    // An empty selected slot falls back to the fist, whose item has no ability here.
    w.Put(43, nullptr);
    pSprite->m_derivedStats.m_aStats81[5] = 0;
    pSprite->ApplyWeaponSpecialization();
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, CGameSpriteEquipment::SLOT_FIST);
    EXPECT_EQ(pSprite->m_derivedStats.m_aStats81[5], 0u);
}
