// The chat buffer: what it keeps, what a display that has shown some lines gets, and what a
// peer's line is allowed to hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/messages/CChatBuffer.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/UIFixture.h"

namespace {

// Fixture that puts a real text display on a panel, so the tests can read back the rows a chat
// buffer hands over. The order of the members matters: the panel is built on pointers to the
// manager and the panel info, and the display on a pointer to the panel. Members die in reverse
// order, so the display goes first and the manager and info outlive both.
class CChatBufferDisplay : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        m_panelInfo.nWidth = 400;
        m_panelInfo.nHeight = 300;
        m_pPanel = std::make_unique<CUIPanel>(&m_manager, &m_panelInfo);
        m_pText = std::make_unique<CUIControlTextDisplay>(m_pPanel.get(), m_record.Info());
    }
    // Asks for rows from index 0 until GetItemText answers false, so an empty display gives an
    // empty list. The label is read only because the call fills it; the comparison is on the text
    // alone.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> aLines;
        CString sLabel, sText;
        for (LONG n = 0; m_pText->GetItemText(n, sLabel, sText); ++n)
            aLines.push_back(sText.GetString());
        return aLines;
    }
    // Numbering starts at 1, so a line's text tells its place in the order of adding and shows
    // which lines were dropped.
    static void Fill(CChatBuffer& buffer, int nLines)
    {
        for (int i = 1; i <= nLines; ++i)
            buffer.AddMessage(("line " + std::to_string(i)).c_str());
    }

    CUIManager m_manager;
    UI_PANEL_INFO m_panelInfo{};
    std::unique_ptr<CUIPanel> m_pPanel;
    CUIRecord m_record{"textdisplay 0 0 0 400 300 NORMAL NORMAL"};
    std::unique_ptr<CUIControlTextDisplay> m_pText;
};

} // namespace

TEST_F(CChatBufferDisplay, DisplaysGetOnlyTheLinesTheyHaveNotShown)
{
    // nShown is the running count a display has already been given, and nTotal the one
    // UpdateTextDisplay returns for next time. The running count includes dropped lines: after 35
    // additions it is 35 while GetCount is 30. ClearMessages sets it back to 0.
    const struct {
        const char* pszCase;
        int nAdded;
        bool bClear; // the buffer is emptied after the lines were added
        DWORD nShown;
        std::vector<std::string> aExpected;
        DWORD nTotal;
    } aCases[] = {
        {"35 lines hold 30; 32 shown get 33-35", 35, false, 32, {"line 33", "line 34", "line 35"}, 35},
        {"a first display gets all it holds", 35, false, 0, {}, 35},
        {"all shown: nothing", 35, false, 35, {}, 35},
        {"after a reset a larger count gets nothing", 5, true, 12, {}, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        CChatBuffer buffer;
        Fill(buffer, c.nAdded);
        if (c.bClear)
            buffer.ClearMessages();
        EXPECT_EQ(buffer.GetCount(), c.bClear ? 0 : std::min(c.nAdded, 30));
        // One display serves every case; rows left from the case before would otherwise turn up in
        // Shown().
        m_pText->RemoveAll();
        EXPECT_EQ(buffer.UpdateTextDisplay(m_pText.get(), c.nShown), c.nTotal);
        std::vector<std::string> aExpected = c.aExpected;
        if (c.nShown == 0 && !c.bClear)
            for (int i = 6; i <= 35; ++i)
                aExpected.push_back("line " + std::to_string(i));
        EXPECT_EQ(Shown(), aExpected);
    }
}

TEST_F(CChatBufferDisplay, LinesAreCutAndLoseTheirControlCharacters)
{
    CChatBuffer buffer;
    // Carriage return, line feed, escape and delete go, while the "[2J" behind the escape is
    // ordinary text and stays. The line feed does not split the message either: two calls make two
    // lines.
    buffer.AddMessage("[Peer]:  hi\r\n\x1b[2Jthere\x7f");
    buffer.AddMessage(CString('x', 400));
    ASSERT_EQ(buffer.GetCount(), 2);
    EXPECT_EQ(std::string(buffer.GetLine(0).GetString()), "[Peer]:  hi[2Jthere");
    EXPECT_EQ(buffer.GetLine(1).GetLength(), 255);
    buffer.UpdateTextDisplay(m_pText.get(), 0);
    COLORREF rgb = 0;
    ASSERT_TRUE(m_pText->GetItemTextColor(0, rgb));
    EXPECT_EQ(rgb, CCHATBUFFER_TEXT_COLOR);
}

// Without a session the game answers the player itself; sending needs none.
TEST_F(CChatBufferDisplay, AChatLineWithoutASessionIsAnsweredHere)
{
    // The session is closed first so that the local answer is what comes back. The count of 1
    // below also shows that the player's own words are not stored beside it.
    App().cNetwork.CloseSession(TRUE);
    App().m_cTarsenMessage.SendChatMessage("anyone?");
    const CChatBuffer& buffer = App().m_cTarsenMessage.m_chatBuffer;
    ASSERT_EQ(buffer.GetCount(), 1);
    EXPECT_EQ(std::string(buffer.GetLine(0).GetString()), "You talking to me?");
}
