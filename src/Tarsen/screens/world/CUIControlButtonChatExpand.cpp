/*
 * Swaps the two multiplayer chat panels when the button is released, in either direction depending
 * on the panel ids passed in. SwapChatPanels disables one panel, enables the other, copies the
 * display state over and points the world screen's message and chat displays at the new panel's
 * controls. Those pointers decide which panel counts as current at the next release.
 */
#include "Tarsen/screens/world/CUIControlButtonChatExpand.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

constexpr DWORD CHATSWAP_MESSAGE_DISPLAY = 1;
constexpr DWORD CHATSWAP_CHAT_DISPLAY = 3;
constexpr DWORD CHATSWAP_SWAP_BUTTON = 0;

// Leaves a button unpressed in its normal frame.
void ChatSwapRelease(CUIControlButton& button)
{
    button.ShowFrame(button.m_nNormalFrame);
    button.m_bPressed = FALSE;
    button.Invalidate();
}

} // namespace

void CUIControlButtonChatExpand::OnLButtonUp(LONG x, LONG y)
{
    SwapChatPanels(*this, x, y, CScreenWorld::GetMultiplayerChatPanelId(), CScreenWorld::GetMultiplayerMainPanelId());
}

BOOL CUIControlButtonChatExpand::SwapChatPanels(CUIControlButton& button, LONG x, LONG y, DWORD nOwnPanel,
                                                DWORD nOtherPanel)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return FALSE;
    CUIManager& manager = pWorld->m_cUIManager;
    // Both edges count: a button at x 10 with width 20 accepts 10 to 30.
    const BOOL bInside = x >= button.m_nX && x <= button.m_nX + button.m_nWidth && y >= button.m_nY &&
                         y <= button.m_nY + button.m_nHeight;
    CUIControlTextDisplay* pOldMessages = pWorld->m_pMessageDisplay;
    CUIPanel* pOwn = button.m_pPanel;
    CUIPanel* pOther = manager.GetPanel(nOtherPanel);
    BOOL bSwapped = FALSE;
    // The panel that holds the message display must be this button's own. Once a swap has moved
    // the display, the same button does nothing until the other direction has moved it back.
    if (bInside && button.m_bActive && pOldMessages != nullptr && pOldMessages->m_pPanel != nullptr &&
        pOldMessages->m_pPanel->m_nID == nOwnPanel && pOwn != nullptr && pOther != nullptr) {
        ChatSwapRelease(button);
        pOwn->SetEnabled(FALSE);
        pOther->SetEnabled(TRUE);
        CUIControlTextDisplay* pMessages =
            dynamic_cast<CUIControlTextDisplay*>(pOther->GetControl(CHATSWAP_MESSAGE_DISPLAY));
        CUIControlTextDisplay* pChat = dynamic_cast<CUIControlTextDisplay*>(pOther->GetControl(CHATSWAP_CHAT_DISPLAY));
        if (pMessages != nullptr) {
            // The state is copied before the pointer changes, so the new display takes over from
            // the one shown until now.
            pMessages->CopyDisplayState(pOldMessages);
            pWorld->m_pMessageDisplay = pMessages;
        }
        if (pChat != nullptr) {
            if (pWorld->m_pActiveChatDisplay != nullptr)
                pChat->CopyDisplayState(pWorld->m_pActiveChatDisplay);
            // Set even when there was no active chat display to copy from, so that the chat goes
            // to the visible panel.
            pWorld->m_pActiveChatDisplay = pChat;
        }
        pOther->InvalidateRect(nullptr);
        CUIControlButton* pOtherSwap = dynamic_cast<CUIControlButton*>(pOther->GetControl(CHATSWAP_SWAP_BUTTON));
        // A swap button still marked as pressed from earlier would otherwise appear pressed when
        // its panel is shown.
        if (pOtherSwap != nullptr && pOtherSwap->m_bPressed)
            ChatSwapRelease(*pOtherSwap);
        pWorld->CopyChatEditText(nOwnPanel, nOtherPanel);
        bSwapped = TRUE;
    }
    manager.InvalidateRect(nullptr);
    return bSwapped;
}
