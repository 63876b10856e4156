// The side bar's screen buttons as the control factory places them on the world, inventory and store screens:
// the screen each click opens, the lit frame, and the options buttons' opened-from-connection flag.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/screens/connection/CUIControlButtonConnectionOptions.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"
#include "support/SideBarScreens.h"
#include "support/UIFixture.h"

namespace {

// The placement table's panel 0 of one file: a column of side-bar buttons 30 pixels apart.
std::string SideBarPanel(std::initializer_list<int> aIds)
{
    std::string sText = "panel 0 0 0 100 500\n";
    // The row comes from the id, not from its place in the list, so gaps never make buttons
    // overlap: id 4 gets y 130 and id 13 gets y 400. With a height of 20, id 15 (y 460) is the
    // last that ends inside the panel's 500.
    for (int nId : aIds)
        sText += "button " + std::to_string(nId) + " 10 " + std::to_string(10 + 30 * nId) + " 60 20 SIDEBAR 0 6 7 6\n";
    return sText;
}

// Each id a test looks up must be in the list SetUp writes for that file, or GetControl finds
// nothing to click.
class CSideBarTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        Write("GUIW08.SNU", PanelFileBytes(SideBarPanel({4, 5, 6, 7, 8, 9, 13})));
        // An id has a meaning only within its file: 5 leads to the inventory from GUIW08 and
        // GUISTORE, but back to the world from GUIINV.
        Write("GUIINV.SNU", PanelFileBytes(SideBarPanel({4, 5, 6})));
        Write("GUISTORE.SNU", PanelFileBytes(SideBarPanel({0, 5})));
        Write("GUICONN.SNU", PanelFileBytes(SideBarPanel({8})));
        LoadKey();
        m_pScreens = std::make_unique<CSideBarScreens>(App());
    }
    void TearDown() override { m_pScreens.reset(); }
    // A click on the button's middle through its screen's manager.
    void Click(CUIManager& manager, DWORD nId)
    {
        CUIControlBase* pButton = manager.GetPanel(0)->GetControl(nId);
        // A failure here leaves only Click; the calling test goes on and then fails its own check
        // of the active screen.
        ASSERT_NE(pButton, nullptr);
        // For id 4 at (10, 130) this gives (15, 135), inside the 60 by 20 button.
        const POINT pt{pButton->m_nX + 5, pButton->m_nY + 5};
        manager.OnLButtonDown(pt);
        manager.OnLButtonUp(pt);
    }

    std::unique_ptr<CSideBarScreens> m_pScreens;
};

} // namespace

TEST_F(CSideBarTest, EachButtonOpensItsScreen)
{
    CTarsenSarnic& app = App();
    app.cNetwork.m_nServiceProvider = 0; // no session: the party screen is the single-player one
    struct Case {
        const char* pszName;
        const char* pszFile;
        CScreenBase* pShown; // the screen whose side bar it is
        DWORD nControl;
        CScreenBase* pTarget;
        DWORD nToolTip;
        WORD nKey;
    };
    // The rows copy the screen pointers, so the table has to be built after SetUp has made the
    // screens. Tooltip and key follow the target, not the source: the journal has 16308 and 3 from
    // the world and the inventory alike.
    const Case aCases[] = {
        {"world: spellbook", "GUIW08", app.m_pScreenWorld, 4, app.m_pScreenSpellbook, 16309, 5},
        {"world: inventory", "GUIW08", app.m_pScreenWorld, 5, app.m_pScreenInventory, 16307, 0},
        {"world: journal", "GUIW08", app.m_pScreenWorld, 6, app.m_pScreenJournal, 16308, 3},
        {"world: area map", "GUIW08", app.m_pScreenWorld, 7, app.m_pScreenMap, 16310, 4},
        {"world: record", "GUIW08", app.m_pScreenWorld, 8, app.m_pScreenCharacter, 16306, 1},
        {"world: options", "GUIW08", app.m_pScreenWorld, 9, app.m_pScreenOptions, 16311, 6},
        {"world: party screen", "GUIW08", app.m_pScreenWorld, 13, app.m_pScreenSinglePlayer, 16312, 7},
        {"inventory: 5 is the way back", "GUIINV", app.m_pScreenInventory, 5, app.m_pScreenWorld, 16313, 2},
        {"inventory: journal", "GUIINV", app.m_pScreenInventory, 6, app.m_pScreenJournal, 16308, 3},
        {"store: 0 is the way back", "GUISTORE", app.m_pScreenStore, 0, app.m_pScreenWorld, 16313, 2},
        {"store: 5 is the inventory", "GUISTORE", app.m_pScreenStore, 5, app.m_pScreenInventory, 16307, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new manager for each row keeps one case's control state out of the next.
        CUIManager manager;
        manager.Load(c.pShown, CResRef(c.pszFile), FALSE);
        ASSERT_TRUE(manager.m_bLoaded);
        // The cast gives null both for a missing control and for one of another class, so the next
        // check covers both.
        auto* pButton = dynamic_cast<CUIControlButtonScreenSwitch*>(manager.GetPanel(0)->GetControl(c.nControl));
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->m_nToolTip, c.nToolTip);
        EXPECT_EQ(pButton->m_nKeyMap1, c.nKey);
        EXPECT_FALSE(pButton->m_nMouseButtons & CUICONTROLBUTTON_RIGHT);
        // The click has to start from the row's own screen. No row has the same source and target,
        // so the engine check below cannot pass without a switch.
        m_pScreens->Show(c.pShown);
        Click(manager, c.nControl);
        EXPECT_EQ(app.GetActiveEngine(), c.pTarget);
        EXPECT_FALSE(pButton->m_bSelected) << "the screens light it, not the click";
    }
}

TEST_F(CSideBarTest, LightsAtHalfTheNormalFramePlus20)
{
    struct Case {
        const char* pszName;
        int nNormal;
        WORD nLit;
    };
    // The half is rounded down: 7 / 2 + 20 = 23, while 12 / 2 + 20 = 26.
    const Case aCases[] = {{"frame 7", 7, 23}, {"frame 0", 0, 20}, {"frame 12", 12, 26}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The trailing 1 and 2 differ from every normal frame tested, so a button that read the
        // wrong field would fail.
        CUIRecord record("button 4 0 0 60 20 SIDEBAR 0 " + std::to_string(c.nNormal) + " 1 2");
        CUIManager manager;
        UI_PANEL_INFO info{};
        CUIPanel panel(&manager, &info);
        // The button is declared last, so it is destroyed before the panel, manager and record it
        // was built from.
        CUIControlButtonScreenSwitch button(&panel, record.Info());
        EXPECT_EQ(button.m_nUnselectedFrame, c.nNormal);
        EXPECT_EQ(button.m_nSelectedFrame, c.nLit);
    }
}

TEST_F(CSideBarTest, OptionsRemembersWhetherItWasOpenedFromTheConnectionScreen)
{
    CTarsenSarnic& app = App();
    CUIManager world, connection;
    world.Load(app.m_pScreenWorld, CResRef("GUIW08"), FALSE);
    // Id 8 is the record button in GUIW08 but an options button here, though both panels are
    // loaded for the world screen: the file name makes the difference.
    connection.Load(app.m_pScreenWorld, CResRef("GUICONN"), FALSE);
    ASSERT_NE(dynamic_cast<CUIControlButtonConnectionOptions*>(connection.GetPanel(0)->GetControl(8)), nullptr);
    Game().m_cOptions.m_nHitPointBarSequence = 4; // not what the settings file holds
    m_pScreens->Show(app.m_pScreenWorld);
    // The connection button goes first so that the flag is 1 before the world's button is tried;
    // the final 0 then shows that the second click cleared it.
    Click(connection, 8);
    EXPECT_EQ(app.GetActiveEngine(), app.m_pScreenOptions);
    EXPECT_EQ(app.m_pScreenOptions->m_bFromConnection, 1);
    EXPECT_EQ(Game().m_cOptions.m_nHitPointBarSequence, 0) << "the options are read again";
    // Leaving the options screen first makes the next engine check prove a second switch.
    m_pScreens->Show(app.m_pScreenWorld);
    Click(world, 9);
    EXPECT_EQ(app.GetActiveEngine(), app.m_pScreenOptions);
    EXPECT_EQ(app.m_pScreenOptions->m_bFromConnection, 0);
}
