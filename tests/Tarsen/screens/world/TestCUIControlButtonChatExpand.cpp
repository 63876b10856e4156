// The session's chat panel swap: expand (19 to 21) and collapse (21 to 19) keep both displays'
// tops and the half-typed chat line; collapse also carries the gold and the speaker's portrait.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlButtonChatCollapse.h"
#include "Tarsen/screens/world/CUIControlButtonChatExpand.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "support/MessageWindow.h"
#include "support/WorldScreenFixture.h"

namespace {

// The chat edits and the portraits of panels 19 and 21: their own classes come with the
// chat and the session screens.
const CGameControlRow s_aChatSwapRows[] = {
    {"GUIW08", 19, 21, 5, 5, &BuildGameControl<CUIControlEdit>},
    {"GUIW08", 19, 21, 11, 11, &BuildGameControl<CUIControlButtonPortrait>},
};

constexpr int SWAP_ENTRIES = 60; // more than the taller displays show, so neither top is clamped

} // namespace

TEST(CUIControlButtonChatExpand, ExpandThenCollapseKeepsTheTopsTheLineTheGoldAndThePortrait)
{
    AddGameControlRows(s_aChatSwapRows, (int)std::size(s_aChatSwapRows));
    {
        CTestWorld world;
        world.SetMode(CTestWorld::Mode::Host);
        AddMessageWindowFont(world);
        CWorldScreenFixture fixture(world);
        CScreenWorld& screen = fixture.m_screen;
        CUIManager& manager = screen.m_cUIManager;
        CUIPanel* pSmall = manager.GetPanel(19);
        CUIPanel* pLarge = manager.GetPanel(21);
        ASSERT_NE(pSmall, nullptr);
        ASSERT_NE(pLarge, nullptr);
        auto display = [](CUIPanel* pPanel, DWORD nId) {
            return dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nId));
        };
        auto edit = [](CUIPanel* pPanel) { return dynamic_cast<CUIControlEdit*>(pPanel->GetControl(5)); };
        ASSERT_NE(edit(pSmall), nullptr);
        // The small panel shows the log and the chat, scrolled up, with a line half typed.
        CUIControlTextDisplay* pChatList = display(pLarge, 3); // the chat displays share its list
        for (int i = 0; i < SWAP_ENTRIES; ++i) {
            screen.DisplayTextDefault("", "log", -1, FALSE);
            pChatList->DisplayString("", "chat", 0xFF, 0xFF, -1, FALSE, TRUE);
        }
        display(pSmall, 1)->CopyDisplayState(screen.m_pMessageDisplay);
        display(pSmall, 3)->CopyDisplayState(pChatList);
        screen.m_pMessageDisplay = display(pSmall, 1);
        screen.m_pActiveChatDisplay = display(pSmall, 3);
        screen.m_pMessageDisplay->SetTopString(screen.m_pMessageDisplay->GetItemPosAt(5));
        screen.m_pActiveChatDisplay->SetTopString(screen.m_pActiveChatDisplay->GetItemPosAt(7));
        manager.GetPanel(22)->SetEnabled(FALSE);
        pSmall->SetEnabled(TRUE);
        edit(pSmall)->SetText("see you at the ga");
        const WORD nLogTop = screen.m_pMessageDisplay->GetTopLine();
        const WORD nChatTop = screen.m_pActiveChatDisplay->GetTopLine();

        auto* pExpand = dynamic_cast<CUIControlButtonChatExpand*>(pSmall->GetControl(0));
        ASSERT_NE(pExpand, nullptr);
        // A release outside the button does nothing.
        pExpand->OnLButtonUp(pExpand->m_nX + pExpand->m_nWidth + 1, pExpand->m_nY);
        EXPECT_TRUE(pSmall->IsShown());
        // Edges count as inside.
        pExpand->OnLButtonUp(pExpand->m_nX + pExpand->m_nWidth, pExpand->m_nY + pExpand->m_nHeight);
        EXPECT_FALSE(pSmall->IsShown());
        EXPECT_TRUE(pLarge->IsShown());
        EXPECT_EQ(screen.m_pMessageDisplay, display(pLarge, 1));
        EXPECT_EQ(screen.m_pActiveChatDisplay, display(pLarge, 3));
        EXPECT_STREQ(edit(pLarge)->GetText(), "see you at the ga");
        // Each display keeps its top line in the taller panel.
        EXPECT_EQ(screen.m_pMessageDisplay->GetTopLine(), nLogTop);
        EXPECT_EQ(screen.m_pActiveChatDisplay->GetTopLine(), nChatTop);
        // A swap pressed again from the wrong panel changes nothing.
        pExpand->OnLButtonUp(pExpand->m_nX, pExpand->m_nY);
        EXPECT_EQ(screen.m_pMessageDisplay, display(pLarge, 1));

        // The conversation's gold and speaker on the large panel; then back to the small one.
        auto* pGold = dynamic_cast<CUIControlLabel*>(pLarge->GetControl(0x10000009));
        auto* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(pLarge->GetControl(11));
        ASSERT_NE(pGold, nullptr);
        ASSERT_NE(pPortrait, nullptr);
        pGold->SetText("1234");
        pPortrait->SetPortrait(CResRef("SPEAKERS"));
        edit(pLarge)->SetText("see you at the gate");
        auto* pCollapse = dynamic_cast<CUIControlButtonChatCollapse*>(pLarge->GetControl(0));
        ASSERT_NE(pCollapse, nullptr);
        pCollapse->OnLButtonUp(pCollapse->m_nX + 1, pCollapse->m_nY + 1);
        EXPECT_TRUE(pSmall->IsShown());
        EXPECT_FALSE(pLarge->IsShown());
        EXPECT_EQ(screen.m_pMessageDisplay, display(pSmall, 1));
        EXPECT_EQ(screen.m_pActiveChatDisplay, display(pSmall, 3));
        // Back in the shorter panel each keeps the bottom line the taller one showed.
        auto bottom = [](CUIControlTextDisplay* pDisplay) {
            return std::min<LONG>(pDisplay->GetTopLine() + pDisplay->m_nVisibleLines - 1, pDisplay->GetLineCount() - 1);
        };
        EXPECT_EQ(bottom(screen.m_pMessageDisplay), bottom(display(pLarge, 1)));
        EXPECT_EQ(bottom(screen.m_pActiveChatDisplay), bottom(display(pLarge, 3)));
        EXPECT_STREQ(edit(pSmall)->GetText(), "see you at the gate");
        auto* pSmallGold = dynamic_cast<CUIControlLabel*>(pSmall->GetControl(0x10000009));
        ASSERT_NE(pSmallGold, nullptr);
        EXPECT_STREQ(pSmallGold->m_sText, "1234");
        auto* pSmallPortrait = dynamic_cast<CUIControlButtonPortrait*>(pSmall->GetControl(11));
        ASSERT_NE(pSmallPortrait, nullptr);
        EXPECT_TRUE(pSmallPortrait->GetPortrait() == CResRef("SPEAKERS"));
    }
    RemoveGameControlRows(s_aChatSwapRows);
}
