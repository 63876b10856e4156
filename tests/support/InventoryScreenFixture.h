// InventoryScreenFixture.h — the inventory screen of a CTestWorld as a game starts it: the
// sample's panel file "GUIINV" (tools/sample/archives/GUIINV.panels, or a description of the
// test's own) in the world's override folder, the test items, a strength table, two party
// members in one area, the screen made the application's inventory screen and the active one,
// and OnGameInit run. The interface sounds played are heard in m_aSounds. One at a time.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/PanelWriter.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

inline std::string InventoryPanelDescription()
{
    std::string sText;
    EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIINV.panels", sText));
    return sText;
}

// The items of the tests: name, type, header flags, largest stack, an ability (0 none: its
// type), and the appearance code.
struct CInventoryTestItem {
    const char* pszName;
    uint16_t nType;
    uint32_t dwFlags;
    uint16_t nMaxStack;
    uint8_t nAbility;
    const char* pszAppearance;
};
constexpr uint32_t INVENTORY_TEST_DROPPABLE = 0x4;
constexpr CInventoryTestItem INVENTORY_TEST_ITEMS[] = {
    {"SWORD", 20, INVENTORY_TEST_DROPPABLE, 0, 1, ""},
    {"2HSWORD", 20, INVENTORY_TEST_DROPPABLE | 0x2, 0, 1, ""},
    {"SHIELD", 47, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"BUCKLER", 41, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"BOW", 15, INVENTORY_TEST_DROPPABLE | 0x2, 0, 4, ""},
    {"ARROW", 5, INVENTORY_TEST_DROPPABLE, 40, 2, ""},
    {"MISC07", 0, INVENTORY_TEST_DROPPABLE, 0xFFFF, 0, ""},
    {"LEATHER", 62, INVENTORY_TEST_DROPPABLE, 0, 0, "A2"},
    {"BOOK", 12, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"LETTER", 39, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"ODDITY", 2, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"STRANGE", 90, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"HELMET", 7, INVENTORY_TEST_DROPPABLE, 0, 0, ""},
    {"CURSED", 10, INVENTORY_TEST_DROPPABLE | 0x10, 0, 0, ""},
};

inline fixtures::Bytes InventoryTestItemFile(const CInventoryTestItem& item)
{
    fixtures::AbilityFile file;
    file.dwFlags = item.dwFlags;
    file.item.nType = item.nType;
    file.item.nMaxStack = item.nMaxStack;
    file.item.sAppearance = item.pszAppearance;
    file.item.nWeight = 10;
    if (item.nAbility != 0) {
        fixtures::AbilityRecord ability;
        ability.nType = item.nAbility;
        ability.nLocation = 1;
        ability.nLauncher = item.nAbility == 2 ? 1 : 0;
        ability.sIcon = std::string(item.pszName) + "U";
        file.aAbilities = {ability};
        file.aAbilityEffects = {0};
    }
    return fixtures::WriteAbilityFile(file);
}

class CInventoryScreenFixture {
public:
    // fnPrepare adds a test's own files and rule tables before the game reads them.
    explicit CInventoryScreenFixture(const std::string& sPanels = InventoryPanelDescription(),
                                     const std::function<void(CTestWorld&, CRuleTableSet&)>& fnPrepare = nullptr)
    {
        fixtures::PanelFile file;
        std::string sError;
        EXPECT_TRUE(fixtures::ParsePanelDescription(sPanels, file, &sError)) << sError;
        EXPECT_TRUE(world.Resources().Add("GUIINV.SNU", fixtures::WritePanelFile(file)));
        for (const CInventoryTestItem& item : INVENTORY_TEST_ITEMS)
            EXPECT_TRUE(world.Resources().Add(std::string(item.pszName) + ".ITM", InventoryTestItemFile(item)));
        // A member of strength 10 carries 100 before it slows.
        // Rows 0..10 of the table (looked up by position), all carrying 100; a strength past
        // them finds the table's default, 50.
        CRuleTableSet rules = world.Rules();
        rules.Present("STRMOD", "50");
        for (int nRow = 0; nRow <= 10; ++nRow)
            for (const char* pszColumn : {"TO_HIT", "DAMAGE", "BEND_BARS", "WEIGHT_ALLOWANCE"})
                rules.Set("STRMOD", pszColumn, std::to_string(nRow),
                          std::string(pszColumn) == "WEIGHT_ALLOWANCE" ? "100" : "0");
        if (fnPrepare)
            fnPrepare(world, rules);
        world.UseRules(rules);
        pGame = &world.Game();
        pArea = world.AddArea("AR0100");
        nMember = world.AddCreature(pArea, {100, 100});
        nSecond = world.AddCreature(pArea, {140, 100});
        for (LONG nId : {nMember, nSecond}) {
            world.AddPartyMember(nId);
            CGameSprite* pSprite = world.Creature(nId);
            pSprite->m_derivedStats.m_nSTR = 10;
            pSprite->m_nHitPoints = 10;
            pSprite->m_derivedStats.SetClassLevel(5, 3);
        }
        m_pOldScreen = world.App().m_pScreenInventory;
        world.App().m_pScreenInventory = &screen;
        world.App().m_pActiveEngine = &screen;
        world.App().cSoundMixer.m_fnPlayWatcher = [this](const CResRef& sound, int) {
            m_aSounds.push_back(sound.FormatResRef().GetString());
        };
        screen.OnGameInit();
        screen.m_nSelectedCharacter = 0;
        screen.UpdateCanHandle();
    }
    ~CInventoryScreenFixture()
    {
        world.App().cSoundMixer.m_fnPlayWatcher = nullptr;
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenInventory = m_pOldScreen;
    }
    CInventoryScreenFixture(const CInventoryScreenFixture&) = delete;
    CInventoryScreenFixture& operator=(const CInventoryScreenFixture&) = delete;

    CGameSprite* Member(int n = 0) { return world.Creature(n == 0 ? nMember : nSecond); }
    CItem*& Slot(int nSlot, int n = 0) { return Member(n)->m_equipment.m_items[nSlot]; }
    static CItem* Make(const char* pszName, WORD nCount = 1, DWORD dwFlags = CITEM_IDENTIFIED)
    {
        return new CItem(CResRef(pszName), nCount, 0, 0, 0, dwFlags);
    }
    void Put(int nSlot, const char* pszName, WORD nCount = 1, DWORD dwFlags = CITEM_IDENTIFIED, int n = 0)
    {
        delete Slot(nSlot, n);
        Slot(nSlot, n) = pszName != nullptr ? Make(pszName, nCount, dwFlags) : nullptr;
    }
    static std::string Name(CItem* pItem) { return pItem != nullptr ? pItem->GetResRef().FormatResRef().GetString() : ""; }
    std::string Held() const { return Name(screen.m_pHeldItem); }
    CUIPanel* Main() { return screen.m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_MAIN); }
    // The ground pile of the first member, its items by name ("-" a hole) once the messages ran.
    std::vector<std::string> Pile(LONG nPile)
    {
        world.Pump();
        std::vector<std::string> aNames;
        if (auto* pPile = world.Get<CGameContainer>(nPile))
            for (int i = 0; i < pPile->GetItemCount(); ++i)
                aNames.push_back(pPile->GetItem(i) != nullptr ? Name(pPile->GetItem(i)) : "-");
        return aNames;
    }

    CTestWorld world;
    CScreenInventory screen;
    COrvGame* pGame = nullptr;
    CGameArea* pArea = nullptr;
    LONG nMember = -1;
    LONG nSecond = -1;
    std::vector<std::string> m_aSounds;

private:
    CScreenInventory* m_pOldScreen = nullptr;
};
