// The world screen's text line: the routing of an entered line to chat, whisper, console or
// debug dump, and the ten lines of history kept in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlEditChat.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/TlkWriter.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr LPCSTR CHAT_INI = ".\\Velkara2.ini";

std::string HistoryKey(int i)
{
    return "String" + std::to_string(i);
}

std::string ReadSetting(int i)
{
    char szValue[1024];
    GetPrivateProfileStringA("Lua Edit", HistoryKey(i).c_str(), "", szValue, sizeof(szValue), CHAT_INI);
    return szValue;
}

// A world whose talk table gives the chat prefix "/c", with history lines written into the
// settings file before the world screen's panels (and so the line) are made.
struct CChatWorld {
    explicit CChatWorld(const std::vector<std::string>& asHistory = {}, CTestWorld::Mode mode = CTestWorld::Mode::SinglePlayer)
    {
        world.SetMode(mode);
        std::vector<fixtures::TlkEntry> aEntries;
        std::string sError;
        EXPECT_TRUE(fixtures::ParseTlkTable("at 13711\ntext - 0 0 /c\n", aEntries, &sError)) << sError;
        const std::string sTlk = world.Resources().Folder().Path() + "../chat.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
        for (size_t i = 0; i < asHistory.size(); ++i)
            WritePrivateProfileStringA("Lua Edit", HistoryKey((int)i).c_str(), asHistory[i].c_str(), CHAT_INI);
        pFixture = std::make_unique<CWorldScreenFixture>(world);
        world.App().m_pActiveEngine = &pFixture->m_screen;
    }
    ~CChatWorld() { world.App().m_pActiveEngine = nullptr; }
    CUIControlEditChat* Edit()
    {
        CUIPanel* pPanel = pFixture->m_screen.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CHAT_ENTRY);
        return pPanel != nullptr ? dynamic_cast<CUIControlEditChat*>(pPanel->GetControl(0)) : nullptr;
    }
    // The line typed and entered.
    void Enter(const std::string& sLine)
    {
        CUIControlEditChat* pEdit = Edit();
        pEdit->m_sText = sLine.c_str();
        pEdit->OnKeyDown(VK_RETURN);
    }
    // The message window's newest line (nBack 0) or one before it; "" past the first.
    std::string LastLogLine(int nBack = 0)
    {
        CUIControlTextDisplay& log = pFixture->Log();
        if (log.GetItemCount() <= nBack)
            return "";
        CString sLabel, sText;
        log.GetItemText(log.GetItemCount() - 1 - nBack, sLabel, sText);
        return sText.GetString();
    }
    std::string LastChat()
    {
        const CChatBuffer& chat = world.App().m_cTarsenMessage.m_chatBuffer;
        return chat.GetCount() > 0 ? chat.GetLine(chat.GetCount() - 1).GetString() : "";
    }

    CTestWorld world;
    std::unique_ptr<CWorldScreenFixture> pFixture;
};

} // namespace

TEST(CUIControlEditChat, RoutesChatWhispersAndConsoleLines)
{
    using Route = CUIControlEditChatRoute;
    struct Case {
        const char* pszName;
        bool bSession;
        const char* pszLine;
        Route route;
        const char* pszChat;    // the chat buffer's newest line, "" for nothing sent
        const char* pszLog;     // the message window's newest line, "" for none added
        bool bConsole;
    };
    const Case aCases[] = {
        {"prefix and a blank", true, "/c word", Route::Chat, "[Host]:   word", "", false},
        {"prefix in another case", true, "/C word", Route::Console, "", "/C word", true},
        {"a player's name and a colon", true, "Client: hi", Route::Whisper, "[Host->Client]:   hi", "", false},
        {"a time of day", true, "12:30", Route::Console, "", "12:30", true},
        {"chat without a session", false, "/c word", Route::NotConnected, "",
         "You are not connected to multiplayer.", false},
        {"a whisper without a session", false, "Client: hi", Route::Console, "", "Client: hi", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CChatWorld w({}, c.bSession ? CTestWorld::Mode::Host : CTestWorld::Mode::SinglePlayer);
        ASSERT_NE(w.Edit(), nullptr);
        const std::string sLogBefore = w.LastLogLine();
        EXPECT_EQ(w.Edit()->Route(c.pszLine), c.route);
        EXPECT_EQ(w.LastChat(), c.pszChat);
        // A console line is echoed, then answered by the console (which "Cheats" 0 refuses).
        EXPECT_EQ(w.LastLogLine(c.bConsole ? 1 : 0), *c.pszLog != 0 ? std::string(c.pszLog) : sLogBefore);
        if (c.bConsole)
            EXPECT_EQ(w.LastLogLine(), "Nice try cheater!");
    }
}

TEST(CUIControlEditChat, ADebugDumpLineWaitsForItsTargetOrEndsWhenItIsGone)
{
    CChatWorld w;
    CScreenWorld& screen = w.pFixture->m_screen;
    screen.ToggleChatEntry(TRUE, 0x7FFF0000); // an id the table never gave
    ASSERT_EQ(screen.GetBottomPanelId(), CSCREENWORLD_PANEL_CHAT_ENTRY);
    const int nLinesBefore = w.pFixture->Log().GetItemCount();
    EXPECT_EQ(w.Edit()->Route("heading"), CUIControlEditChatRoute::DumpGone);
    EXPECT_EQ(w.Edit()->m_bDebugDump, 0);
    EXPECT_EQ(screen.m_bChatEntryToggle, 0);
    EXPECT_EQ(screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
    EXPECT_EQ(w.LastLogLine(), "The object of the debug dump is gone.");
    EXPECT_EQ(w.pFixture->Log().GetItemCount(), nLinesBefore + 1) << "a dump's heading is never a command";
}

TEST(CUIControlEditChat, KeepsTenLinesOfHistoryInTheSettings)
{
    std::vector<std::string> asTen;
    for (int i = 0; i < 10; ++i)
        asTen.push_back("line " + std::to_string(i));
    CChatWorld w(asTen);
    EXPECT_EQ(std::string(w.Edit()->GetText()), "line 0") << "the newest line is the text";
    w.Enter("newest");
    EXPECT_EQ(ReadSetting(0), "newest");
    EXPECT_EQ(ReadSetting(9), "line 8") << "the oldest dropped";
    w.Enter("newest");
    EXPECT_EQ(ReadSetting(1), "line 0") << "a repeat adds nothing";
    // Control bytes never reach the file.
    w.Enter("pasted\r\nline\x01");
    EXPECT_EQ(ReadSetting(0), "pastedline");
    // A long line is written whole.
    w.Enter(std::string(200, 'x'));
    EXPECT_EQ(ReadSetting(0), std::string(200, 'x'));
    // The next game's panels make the line again from the file.
    CScreenWorld& screen = w.pFixture->m_screen;
    screen.OnGameUninit();
    screen.OnGameInit();
    ASSERT_NE(w.Edit(), nullptr);
    EXPECT_EQ(std::string(w.Edit()->m_aHistory[0]), std::string(127, 'x')) << "read back into 128 bytes";
    EXPECT_EQ(std::string(w.Edit()->m_aHistory[1]), "pastedline");
}
