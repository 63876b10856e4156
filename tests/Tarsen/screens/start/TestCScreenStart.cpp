// The title screen on the sample set's "START": its menu modes and keys, the archive-cache
// check of multiplayer, the quit question and the pop-up stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/start/CUIControlButtonStartMenu.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/VirtualKeys.h"
#include "support/MenuScreenFixture.h"
#include "support/QuitMessage.h"

namespace {

// The cache limit the check reads, and the pop-up sounds, held by the test.
class CTestStart : public CScreenStart {
public:
    uint64_t m_nLimit = 175000000;
    std::vector<std::string> m_asSounds;

protected:
    uint64_t GetCacheLimit() const override { return m_nLimit; }
    void PlayInterfaceSound(const CResRef& sound) override { m_asSounds.push_back(sound.FormatResRef().GetString()); }
};

class CScreenStartPanels : public CMenuScreenTest {
protected:
    void SetUp() override
    {
        CMenuScreenTest::SetUp();
        WriteSamplePanels("START");
        LoadKey();
        OpenSampleTalkTable();
        App().m_pScreenStart = &m_start;
        App().m_pScreenConnection = &m_connection;
        App().m_pScreenLoad = &m_load;
        App().m_pScreenMovies = &m_movies;
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenSinglePlayer = &m_single;
        m_start.OnInitialize();
        ASSERT_TRUE(m_start.HasPanels());
        App().SelectEngine(&m_start);
    }
    void TearDown() override
    {
        App().m_pScreenStart = nullptr;
        App().m_pScreenConnection = nullptr;
        App().m_pScreenLoad = nullptr;
        App().m_pScreenMovies = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenSinglePlayer = nullptr;
    }
    CUIPanel* Panel(DWORD nId) { return m_start.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    std::vector<std::string> MenuLabels()
    {
        std::vector<std::string> aLabels;
        for (DWORD nId = 0; nId < 4; ++nId)
            aLabels.push_back(Button(0, nId)->m_bActive ? Text(Button(0, nId)->m_sText) : "(hidden)");
        return aLabels;
    }
    void Click(DWORD nId) { static_cast<CUIControlButtonStartMenu*>(Button(0, nId))->OnLButtonClick(0, 0); }
    void Key(BYTE nKey)
    {
        m_start.GetCapturedKeyFlags()[0] = nKey;
        m_start.OnKeyDown(1);
    }
    std::string PopupText(DWORD nPanel)
    {
        auto* pText = dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(0));
        CString sLabel, sText;
        return pText != nullptr && pText->GetItemText(0, sLabel, sText) ? Text(sText) : "";
    }

    CTestStart m_start;
    CScreenConnection m_connection;
    CScreenLoad m_load;
    CScreenMovies m_movies;
    CScreenCreateChar m_create;
    CScreenSinglePlayer m_single;
};

} // namespace

TEST_F(CScreenStartPanels, MenusLabelTheirButtonsAndEscapeLeadsBack)
{
    const struct {
        LONG nMode;
        std::vector<std::string> aLabels;
    } aCases[] = {
        {CSCREENSTART_MENU_MAIN, {"Single Player", "Multiplayer", "Movies", "Quit Game"}},
        {CSCREENSTART_MENU_SINGLE_PLAYER, {"New Game", "Load Game", "Continue", "Back"}},
        {CSCREENSTART_MENU_MULTIPLAYER, {"Create Character", "Connect", "Back", "(hidden)"}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nMode);
        m_start.m_nMenuMode = c.nMode;
        m_start.UpdateMainPanel();
        EXPECT_EQ(MenuLabels(), c.aLabels);
        // Esc leads to the main menu, whose fourth button shows again; there it does nothing.
        Key(VK_ESCAPE);
        EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
        EXPECT_EQ(MenuLabels(), aCases[0].aLabels);
        EXPECT_TRUE(Button(0, 3)->m_bEnabled);
        EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    }
    // The buttons' own way between the menus; back from either.
    Click(0);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_SINGLE_PLAYER);
    Click(3);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
    Click(1);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MULTIPLAYER);
    Click(2);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
}

TEST_F(CScreenStartPanels, MultiplayerNeedsAnArchiveCacheOf140Megabytes)
{
    // Just too small: the refusal with its one button, which only closes it.
    m_start.m_nLimit = 139999999;
    m_start.m_nMenuMode = CSCREENSTART_MENU_MULTIPLAYER;
    Click(1);
    ASSERT_EQ(m_start.GetTopPopup(), Panel(CSCREENSTART_ONE_BUTTON_PANEL));
    EXPECT_EQ(m_start.m_nPromptKind, CSCREENSTART_PROMPT_REFUSED);
    EXPECT_EQ(m_start.m_nMessageText, 20692u);
    EXPECT_EQ(m_start.m_nMessageButtons, 1);
    EXPECT_EQ(PopupText(CSCREENSTART_ONE_BUTTON_PANEL).substr(0, 11), "Multiplayer");
    EXPECT_EQ(Text(Button(CSCREENSTART_ONE_BUTTON_PANEL, 1)->m_sText), "Done");
    EXPECT_FALSE(Panel(0)->m_bActive);
    EXPECT_EQ(App().GetActiveEngine(), &m_start);
    Key(VK_RETURN);
    EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    EXPECT_TRUE(Panel(0)->m_bActive);
    // Enough: the connection screen is prepared for an ordinary entry and shown.
    m_start.m_nLimit = 140000000;
    Click(1);
    EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    EXPECT_EQ(App().GetActiveEngine(), &m_connection);
    EXPECT_EQ(m_connection.m_nStartCountdown.load(), 2);
}

TEST_F(CScreenStartPanels, QuitAsksFirstAndEndsAtTheNextFrame)
{
    Click(3);
    ASSERT_EQ(m_start.GetTopPopup(), Panel(CSCREENSTART_TWO_BUTTON_PANEL));
    EXPECT_EQ(PopupText(CSCREENSTART_TWO_BUTTON_PANEL), "Do you really want to quit?");
    EXPECT_EQ(Text(Button(CSCREENSTART_TWO_BUTTON_PANEL, 1)->m_sText), "Quit Game");
    EXPECT_EQ(Text(Button(CSCREENSTART_TWO_BUTTON_PANEL, 2)->m_sText), "Cancel");
    // Cancel (13727), by its button and by Esc: the program runs on.
    m_start.OnPopupButtonClick(1);
    EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    m_start.ShowQuitPrompt();
    Key(VK_ESCAPE);
    EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    m_start.OnSyncTick();
    EXPECT_EQ(App().m_bQuitting.load(), 0);
    // Quit (15417): nothing more is taken, and the next frame saves the options and ends.
    const std::filesystem::path ini = m_app.Folder().Path() / "Velkara2.ini";
    std::filesystem::remove(ini);
    m_start.ShowQuitPrompt();
    Key(VK_RETURN);
    EXPECT_EQ(m_start.GetTopPopup(), nullptr);
    EXPECT_EQ(m_start.m_bExitProgram, 1);
    Key(VK_ESCAPE);
    m_start.m_nMenuMode = CSCREENSTART_MENU_SINGLE_PLAYER;
    Key(VK_ESCAPE);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_SINGLE_PLAYER);
    EXPECT_EQ(App().m_bQuitting.load(), 0);
    m_start.OnSyncTick();
    EXPECT_EQ(App().m_bQuitting.load(), 1);
    EXPECT_TRUE(std::filesystem::exists(ini));
    TakeQuitMessage();
}

TEST_F(CScreenStartPanels, PopupsStackAndPlayTheirSounds)
{
    m_start.ShowQuitPrompt();
    EXPECT_EQ(m_start.m_asSounds, (std::vector<std::string>{"GAM_03"}));
    // A pop-up over a pop-up: the first waits inactive, and comes back when it closes.
    m_start.m_nMessageText = 20692;
    m_start.m_aMessageButtonLabels[0] = 11973;
    m_start.SummonPopup(CSCREENSTART_ONE_BUTTON_PANEL);
    EXPECT_EQ(m_start.GetTopPopup(), Panel(CSCREENSTART_ONE_BUTTON_PANEL));
    EXPECT_FALSE(Panel(CSCREENSTART_TWO_BUTTON_PANEL)->m_bActive);
    m_start.DismissPopup();
    EXPECT_EQ(m_start.GetTopPopup(), Panel(CSCREENSTART_TWO_BUTTON_PANEL));
    EXPECT_TRUE(Panel(CSCREENSTART_TWO_BUTTON_PANEL)->m_bActive);
    EXPECT_FALSE(Panel(0)->m_bActive);
    m_start.DismissPopup();
    EXPECT_TRUE(Panel(0)->m_bActive);
    EXPECT_FALSE(Panel(CSCREENSTART_TWO_BUTTON_PANEL)->IsShown());
    EXPECT_EQ(m_start.m_asSounds, (std::vector<std::string>{"GAM_03", "GAM_03", "GAM_03", "GAM_04"}));
}

// A new game from the title menu makes its first character: the single-player session is
// hosted, the game set up, and slot 0's character is made on the creation screen.
TEST_F(CScreenStartPanels, SinglePlayerNewGameOpensTheCreationScreenOfANewGame)
{
    m_single.OnInitialize();
    App().m_cTarsenMessage.m_chatBuffer.AddMessage("an old line");
    Click(0);
    EXPECT_EQ(App().m_cTarsenMessage.m_chatBuffer.GetTotal(), 0u); // the single-player menu resets the chat
    // The providers as the connection screen's start-up leaves them at program start.
    ASSERT_TRUE(App().cNetwork.EnumerateServiceProviders());
    ASSERT_TRUE(App().cNetwork.SelectServiceProvider(0));
    Click(0);
    EXPECT_EQ(App().GetActiveEngine(), &m_create);
    EXPECT_EQ(m_create.m_nCreationMode, CSCREENCREATECHAR_MODE_NEW_GAME);
    EXPECT_EQ(m_create.m_nPartySlot, 0);
    EXPECT_EQ(m_start.m_nMenuMode, CSCREENSTART_MENU_MAIN);
    EXPECT_TRUE(App().cNetwork.GetSessionOpen());
    EXPECT_FALSE(App().cNetwork.GetServiceProviderSelected());
    for (int nSlot = 0; nSlot < 6; ++nSlot)
        EXPECT_EQ(Game().m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot), 0);
    App().cNetwork.CloseSession(TRUE);
}

// A "START" without its pop-ups: the screen says which is missing and opens none.
class CScreenStartIncomplete : public CMenuScreenTest {
};

TEST_F(CScreenStartIncomplete, APanelFileWithoutItsPopupsIsReported)
{
    Write("START.SNU", PanelFileBytes("panel 0 0 0 800 600\n"
                                      "button 0 300 220 200 40 GUIMENU 0 0 1 2\n"
                                      "button 1 300 270 200 40 GUIMENU 0 0 1 2\n"
                                      "button 2 300 320 200 40 GUIMENU 0 0 1 2\n"
                                      "button 3 300 370 200 40 GUIMENU 0 0 1 2\n"
                                      "panel 2 200 200 400 200\n"
                                      "button 1 150 140 100 40 GUIBUTT 0 0 1 2\n"));
    LoadKey();
    CScreenStart start;
    App().m_pScreenStart = &start;
    start.OnInitialize();
    EXPECT_FALSE(start.HasPanels());
    start.UpdateMainPanel();
    start.ShowQuitPrompt();
    EXPECT_EQ(start.GetTopPopup(), nullptr);
    App().m_pScreenStart = nullptr;
}
