// The inventory screen's pop-ups: a stack over the main panels whose top alone takes input
// while those below stay drawn, the message pop-ups with their button rules, the rest question
// and the split pop-up. Every change is made under the manager's lock: the controls call in
// from the main thread, the learn result from the update thread.
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/TarsenSounds.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitIcon.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/screens/inventory/CInventoryMember.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"

namespace {
constexpr LPCSTR POPUPS_IDENTIFY_SOUND = "CAS_P04";

// The range test relies on the ids from MESSAGE1 to MESSAGE3 running without a gap; the rest
// question has an id apart from them and is named on its own. Panels that pass share the error
// state, texts and button rules.
BOOL IsMessagePanel(DWORD nId)
{
    return (nId >= CSCREENINVENTORY_PANEL_MESSAGE1 && nId <= CSCREENINVENTORY_PANEL_MESSAGE3) ||
           nId == CSCREENINVENTORY_PANEL_REST;
}

// Covers the ids from COLOR up to MESSAGE3 and the rest question, so a panel given an id inside
// that range counts as a pop-up without a change here.
BOOL IsInventoryPopup(DWORD nId)
{
    return (nId >= CSCREENINVENTORY_PANEL_COLOR && nId <= CSCREENINVENTORY_PANEL_MESSAGE3) ||
           nId == CSCREENINVENTORY_PANEL_REST;
}

} // namespace

void CScreenInventory::EnableMainPanel(BOOL bEnable)
{
    // The main panels stay drawn under a pop-up; they only stop taking input.
    for (DWORD nId : {CSCREENINVENTORY_PANEL_MAIN, (DWORD)0, CSCREENBASE_PORTRAIT_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(bEnable);
    EnableMenuBorders(bEnable, FALSE);
    // Comes after the loop, which switches the portrait panel as a whole, so that EnablePortraits
    // has the last word on the single portraits.
    if (m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL) != nullptr)
        EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
}

// Null for an id that is no pop-up, even when the manager has such a panel, so a main panel cannot
// be had through here.
CUIPanel* CScreenInventory::PopupPanel(DWORD nPanelId)
{
    return IsInventoryPopup(nPanelId) ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

// Summoning resets a panel to its starting state, while uncovering only refreshes it: what was
// chosen in a pop-up outlasts another one opened over it.
void CScreenInventory::OnPopupSummoned(CUIPanel* pPanel)
{
    ResetPopupPanel(pPanel->m_nID);
}

void CScreenInventory::OnPopupUncovered(CUIPanel* pPanel)
{
    // Done whichever panel is uncovered, before that panel's own refresh.
    UpdateItemInfoButtons();
    RefreshPopup(pPanel->m_nID);
}

void CScreenInventory::OnPopupsClosed()
{
    m_pWheelScrollBar = nullptr;
    UpdateMainPanel(TRUE);
}

void CScreenInventory::RefreshPopup(DWORD nPanelId)
{
    switch (nPanelId) {
    // Nothing to push: the colour buttons ask the screen for their values each time they draw.
    case CSCREENINVENTORY_PANEL_COLOR:
        return;
    case CSCREENINVENTORY_PANEL_SPLIT:
        UpdateSplitPanel();
        return;
    case CSCREENINVENTORY_PANEL_ITEM_INFO:
        UpdateItemInfoPanel(TRUE);
        return;
    case CSCREENINVENTORY_PANEL_ABILITY:
        UpdateAbilityPanel();
        return;
    default:
        if (IsMessagePanel(nPanelId))
            UpdateErrorButtons();
        return;
    }
}

// The split pop-up has no case because OpenSplitPopup sets its count and slot before summoning it.
void CScreenInventory::ResetPopupPanel(DWORD nPanelId)
{
    switch (nPanelId) {
    case CSCREENINVENTORY_PANEL_COLOR:
        // The choice starts from the value the member has now in the slot the pop-up was opened
        // for.
        m_nColorValue = GetMemberColor(m_nColorSlot);
        return;
    case CSCREENINVENTORY_PANEL_ITEM_INFO:
        // The skill gets its try when the description is summoned; RefreshPopup makes no such
        // call.
        TryIdentifyBySkill();
        return;
    case CSCREENINVENTORY_PANEL_ABILITY:
        ResetAbilityPanel();
        return;
    default:
        if (IsMessagePanel(nPanelId))
            ResetErrorPanel(nPanelId);
        return;
    }
}

// Fills a message panel from the text and button strings ShowMessagePopup stored. It sets labels
// only; whether a button can be pressed is settled by UpdateErrorButtons.
void CScreenInventory::ResetErrorPanel(DWORD nPanelId)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    if (pPanel == nullptr)
        return;
    // MESSAGE3 and the rest question both come out at 3. UpdateErrorButtons loops over this count
    // later, so it has to match the panel on top.
    m_nNumErrorButtons = nPanelId == CSCREENINVENTORY_PANEL_MESSAGE1   ? 1
                         : nPanelId == CSCREENINVENTORY_PANEL_MESSAGE2 ? 2
                                                                       : 3;
    CTlkString text;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.Fetch(m_strErrorText, text);
    // A string entry may carry a sound as well as text. The entry is a local that ends with this
    // method, so the sound is set to fire and forget before it is played.
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetChannel(0, 0);
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.Play(FALSE);
    }
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENINVENTORY_MESSAGE_TEXT))) {
        // The panel is used again for other messages, so the last one is cleared first.
        pText->RemoveAll();
        // The text goes in as an argument and not as the format, so a percent sign in it is shown
        // as it stands.
        DisplayTextFormat(pText, "%s", text.m_sText.GetString());
    }
    for (int n = 0; n < m_nNumErrorButtons; ++n) {
        SN_ASSERT(0 <= n && n < CSCREENINVENTORY_ERROR_BUTTONS, "0 <= nButton && nButton < CSCREENINVENTORY_ERROR_BUTTONS");
        // A button's control id equals its index, here and in UpdateErrorButtons.
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)n)))
            pButton->SetText(FetchString(m_strErrorButtonText[n]));
    }
}

void CScreenInventory::UpdateErrorButtons()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr || !IsMessagePanel(pTop->m_nID))
        return;
    for (int n = 0; n < m_nNumErrorButtons; ++n)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pTop->GetControl((DWORD)n)))
            pButton->SetEnabled(IsErrorButtonEnabled(n));
}

// The one rule for the message buttons: UpdateErrorButtons greys them by it and OnErrorButtonClick
// asks it again before acting. Without a member each button is off.
BOOL CScreenInventory::IsErrorButtonEnabled(int nButton)
{
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    CGameSprite* pSprite = member.Get();
    if (pSprite == nullptr)
        return FALSE;
    switch (m_nErrorState) {
    case CSCREENINVENTORY_ERROR_REST:
        return nButton >= 0 && nButton <= 2;
    case CSCREENINVENTORY_ERROR_IDENTIFY: {
        // Cancel is answered before the item is looked up, so it stays on when the item is gone or
        // already identified.
        if (nButton == 2)
            return TRUE;
        CItem* pItem = GetPopupItem();
        if (pItem == nullptr || (pItem->m_flags & CITEM_IDENTIFIED) != 0)
            return FALSE;
        // Button 0 identifies by magic of the member's own: either the memorised spell or the
        // innate one is enough.
        if (nButton == 0)
            return pSprite->HasSpell(CResRef("SPWI110"), 4095, 9, TRUE) ||
                   pSprite->HasInnateSpell(CResRef("SPIN285"), TRUE);
        if (nButton != 1)
            return FALSE;
        // Button 1 needs a scroll in the member's slots. The first one found decides by the item
        // restrictions; later scrolls are not looked at.
        for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
            CItem* pScroll = pSprite->m_equipment.m_items[n];
            if (pScroll != nullptr && pScroll->GetResRef() == CResRef("SPWI110Z"))
                return Game()->CheckItemRestrictions(pSprite, pScroll) != 0;
        }
        return FALSE;
    }
    case CSCREENINVENTORY_ERROR_MESSAGE:
    case CSCREENINVENTORY_ERROR_PAUSE_WARNING:
    case CSCREENINVENTORY_ERROR_LEARN_RESULT:
    case CSCREENINVENTORY_ERROR_PAUSE_NOTICE:
        return nButton == 0;
    default:
        return FALSE;
    }
}

void CScreenInventory::OnErrorButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    // Enter reaches this through OnPopupDone without passing the button itself, so a greyed button
    // has to be refused here too.
    if (pTop == nullptr || !IsMessagePanel(pTop->m_nID) || !IsErrorButtonEnabled(nButton))
        return;
    COrvGame* pGame = Game();
    switch (m_nErrorState) {
    case CSCREENINVENTORY_ERROR_REST:
        // The question leaves the stack before the rest begins, and for Cancel as well. Button 0
        // rests once, 1 rests until healed, 2 only closes.
        DismissPopup();
        if (nButton == 2 || pGame == nullptr)
            return;
        // The until-healed mode holds only for this rest: other rests read the flag too.
        g_bRestUntilHealed = nButton == 1;
        pGame->Rest(1, 0);
        g_bRestUntilHealed = FALSE;
        return;
    case CSCREENINVENTORY_ERROR_IDENTIFY:
        DismissPopup();
        if (nButton == 2)
            return;
        // The sound is for success alone; a failed attempt ends silently here.
        if (nButton == 0 ? IdentifyBySpell() : IdentifyByScroll())
            PlayGUISound(CResRef(POPUPS_IDENTIFY_SOUND));
        return;
    default:
        if (nButton == 0)
            DismissPopup();
        return;
    }
}

// Opens a message with one to three answers; the number of labels picks the panel. Two labels give
// MESSAGE2, and three give the rest panel in the rest state or MESSAGE3 in another. An empty list
// still opens MESSAGE1, its button without a string.
void CScreenInventory::ShowMessagePopup(int nState, DWORD nText, const std::vector<DWORD>& aButtons)
{
    // State and strings are stored before SummonPopup because ResetErrorPanel fills the panel from
    // them.
    m_nErrorState = nState;
    m_strErrorText = nText;
    for (int n = 0; n < CSCREENINVENTORY_ERROR_BUTTONS; ++n)
        m_strErrorButtonText[n] = n < (int)aButtons.size() ? aButtons[(size_t)n] : CUICONTROL_NO_STRREF;
    const DWORD nPanel = aButtons.size() <= 1 ? CSCREENINVENTORY_PANEL_MESSAGE1
                         : aButtons.size() == 2 ? CSCREENINVENTORY_PANEL_MESSAGE2
                         : nState == CSCREENINVENTORY_ERROR_REST ? CSCREENINVENTORY_PANEL_REST
                                                                 : CSCREENINVENTORY_PANEL_MESSAGE3;
    SummonPopup(nPanel);
}

void CScreenInventory::OnRestButton()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DWORD nRefusal = CUICONTROL_NO_STRREF;
    // Only an answer of 1 opens the question. Otherwise the reason CanRest left in nRefusal is
    // shown with a single OK. The order of the three labels is the button numbering
    // OnErrorButtonClick acts on.
    if (pGame->CanRest(nRefusal, FALSE) == 1)
        ShowMessagePopup(CSCREENINVENTORY_ERROR_REST, CSCREENINVENTORY_STRREF_REST_QUESTION,
                         {CSCREENINVENTORY_STRREF_REST, CSCREENINVENTORY_STRREF_REST_HEALED, CSCREENINVENTORY_STRREF_CANCEL});
    else
        ShowMessagePopup(CSCREENINVENTORY_ERROR_MESSAGE, nRefusal, {CSCREENINVENTORY_STRREF_OK});
}

void CScreenInventory::OnPopupDone()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    // Message panels are sorted out before the lock below, since OnErrorButtonClick takes it
    // itself. On the rest question Enter therefore means button 0, a plain rest.
    switch (pTop->m_nID) {
    case CSCREENINVENTORY_PANEL_MESSAGE1:
    case CSCREENINVENTORY_PANEL_MESSAGE2:
    case CSCREENINVENTORY_PANEL_REST:
        OnErrorButtonClick(0);
        return;
    case CSCREENINVENTORY_PANEL_MESSAGE3:
        // Three answers and none of them the obvious one: Enter chooses nothing.
        return;
    default:
        break;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    switch (pTop->m_nID) {
    case CSCREENINVENTORY_PANEL_COLOR:
        // The rebuild reads the member's colours afresh, so it has to follow the change of colour.
        ApplyColor();
        RebuildPaperdoll();
        DismissPopup();
        return;
    case CSCREENINVENTORY_PANEL_SPLIT:
        if (m_nSplitCount > 0) {
            // The swap must stand between these two calls: PrepareMove takes the worn looks off
            // the paperdoll while the old items are still in their slots, and FinishMove lays on
            // those of the new ones.
            PrepareMove();
            SwapWithSlot((DWORD)m_nPopupSlot, FALSE, (WORD)m_nSplitCount, TRUE);
            FinishMove();
            m_nPopupSlot = -1;
        }
        DismissPopup();
        return;
    case CSCREENINVENTORY_PANEL_ITEM_INFO:
        m_nPopupSlot = -1;
        DismissPopup();
        return;
    case CSCREENINVENTORY_PANEL_ABILITY:
        // The choice is applied while the list still exists; it is emptied only afterwards.
        ApplyAbilityChoice();
        m_aAbilityList.clear();
        DismissPopup();
        return;
    default:
        DismissPopup();
        return;
    }
}

// Closes the top pop-up without applying anything, and drops the slot or list that belonged to it.
// Message and colour pop-ups keep nothing that needs clearing here.
void CScreenInventory::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    if (pTop->m_nID == CSCREENINVENTORY_PANEL_SPLIT || pTop->m_nID == CSCREENINVENTORY_PANEL_ITEM_INFO)
        m_nPopupSlot = -1;
    if (pTop->m_nID == CSCREENINVENTORY_PANEL_ABILITY)
        m_aAbilityList.clear();
    DismissPopup();
}

void CScreenInventory::OpenSplitPopup(DWORD nId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Count and slot are set before summoning, as UpdateSplitPanel finds the stack through
    // GetPopupItem and shows this count.
    m_nSplitCount = 1;
    m_nPopupSlot = (LONG)nId;
    SummonPopup(CSCREENINVENTORY_PANEL_SPLIT);
}

void CScreenInventory::UpdateSplitPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_SPLIT);
    CItem* pItem = GetPopupItem();
    if (pPanel == nullptr || pItem == nullptr)
        return;
    const LONG nCount = (LONG)pItem->m_useCount1;
    // The stack may have shrunk since the count was chosen: with 20 chosen and 12 left, the count
    // becomes 12.
    if (m_nSplitCount > nCount)
        m_nSplitCount = nCount;
    if (auto* pEdit = dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENINVENTORY_SPLIT_EDIT))) {
        char szAmount[16];
        std::snprintf(szAmount, sizeof(szAmount), "%d", (int)m_nSplitCount);
        pEdit->SetText(CString(szAmount));
        pEdit->Invalidate();
    }
    if (auto* pIcon = dynamic_cast<CUIControlButtonInventorySplitIcon*>(pPanel->GetControl(CSCREENINVENTORY_SPLIT_ICON)))
        pIcon->SetIcon(pItem->GetIcon());
}

// Moves the amount by one whatever the size of nDelta; only its sign counts. With a stack of 5, a
// step up from 5 stays at 5 and a step down from 1 stays at 1.
void CScreenInventory::StepSplit(int nDelta, CUIControlBase* pButton)
{
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr) {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // The stack went while the button was held: the repeat ends with the pop-up.
        if (auto* pRepeat = dynamic_cast<CUIControlButtonAutoRepeat*>(pButton))
            pRepeat->KillFocus();
        DismissPopup();
        DisplayMessage(CSCREENINVENTORY_STRREF_ITEM_GONE, CSCREENINVENTORY_WHITE);
        return;
    }
    const LONG nCount = (LONG)pItem->m_useCount1;
    if (nDelta > 0 && m_nSplitCount < nCount)
        ++m_nSplitCount;
    else if (nDelta < 0 && m_nSplitCount >= 2)
        --m_nSplitCount;
    UpdateSplitPanel();
}

// Accepts a whole decimal number from 1 to nMax and leaves nAmount untouched otherwise. With nMax
// 20, "12" gives 12, while "", "12a", "0" and "21" are refused.
BOOL CScreenInventory::ParseAmount(const CString& sText, LONG nMax, LONG& nAmount)
{
    const char* pszText = sText.GetString();
    char* pEnd = nullptr;
    // strtol reports overflow through errno but never clears it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const long nValue = std::strtol(pszText, &pEnd, 10);
    if (pEnd == pszText || *pEnd != '\0' || errno == ERANGE || nValue < 1 || nValue > (long)nMax)
        return FALSE;
    nAmount = (LONG)nValue;
    return TRUE;
}

void CScreenInventory::SetSplitText(const CString& sText)
{
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr)
        return;
    LONG nAmount = 0;
    if (ParseAmount(sText, (LONG)pItem->m_useCount1, nAmount))
        m_nSplitCount = nAmount;
    // Runs for refused text too, which puts the last valid amount back in the edit field.
    UpdateSplitPanel();
}
