// The store screen's panels: which main panel is shown, the side panels and bottom buttons
// beside it, and the refresh of each main panel from the lists. A refresh only reads the
// lists; every control is looked up by its id, so a panel file without one shows less but
// does not stop the game.
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/TarsenSounds.h"
#include "Tarsen/screens/store/CStoreCreatureHold.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/store/CUIControlButtonStoreBottomBar.h"
#include "Tarsen/screens/store/CUIControlButtonStoreGroupItem.h"
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityIcon.h"
#include "Tarsen/screens/store/CUIControlButtonStoreSpellItem.h"
#include "Tarsen/screens/store/CUIControlButtonStoreStoreItem.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {
// Each value repeats one byte three times, so the channel order does not matter: 0xA0A0A0 is 160
// in red, green and blue, a grey for rows that cannot be used.
constexpr COLORREF STORESCREEN_DISABLED_COLOR = 0xA0A0A0;
constexpr COLORREF STORESCREEN_ENABLED_COLOR = 0xFFFFFF;
// The buy-and-sell panel's titles: the panel's own, and the store side's in a shop.
constexpr DWORD STORESCREEN_STRREF_BAG_TITLE = 26291;
constexpr DWORD STORESCREEN_STRREF_STORE_TITLE = 13978;
constexpr DWORD STORESCREEN_STRREF_STORE_SIDE = 13701;
// Key for GetHeaderValue whose result is a string reference for FetchString. The identify, temple,
// drinks and rooms panels pass the same 0x0C as a literal, so a change here must be made there
// too.
constexpr DWORD STORESCREEN_HEADER_NAME = 0x0C;

// The control is looked up and its kind checked before writing, so an id that is missing or
// belongs to another kind of control is left alone.
void SetLabelNumber(CUIPanel* pPanel, DWORD nId, LONG nValue)
{
    if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) != nullptr)
        SetLabelTextFormat(pPanel, nId, "%d", (int)nValue);
}

// Passes the bar the first entry shown, the number of entries in the list and the rows that fit.
// An id that is no scroll bar is ignored, so callers need not test for it.
void SetBar(CUIPanel* pPanel, DWORD nId, LONG nTop, LONG nCount, LONG nVisible)
{
    if (auto* pBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(nId)))
        pBar->UpdateScrollBar(nTop, nCount, nVisible);
}

// The item's name as the party knows it.
CString ItemName(CItem& item)
{
    // The flag is read at each refresh, so an item that OnIdentifyItems has just flagged shows its
    // identified name the next time its row is drawn.
    return FetchString((item.m_flags & CITEM_IDENTIFIED) != 0 ? item.GetIdentifiedNameRef() : item.GetNameRef());
}

// Declared ahead because the item overload below calls this one. The default for bCost stands here
// alone: the item overload has none, so its callers must say whether the price is shown.
CString RowLabel(const CString& sName, LONG nPrice, BOOL bCost = TRUE);

// The row's label: "ITEMNAME" and "ITEMCOST" through the text, or the name alone when the
// talk table has no such text.
CString RowLabel(CItem& item, LONG nPrice, BOOL bCost)
{
    return RowLabel(ItemName(item), nPrice, bCost);
}

// Builds the label from a plain name, which lets the spell rows share the wording of the item
// rows. The price is formatted even when bCost is false, since the token is set either way.
CString RowLabel(const CString& sName, LONG nPrice, BOOL bCost)
{
    CString sCost;
    sCost.Format("%d", (int)nPrice);
    // Both tokens must be set before the text is fetched below. They stay in the shared table
    // afterwards, so a row that skipped this step could show the name and price of the row before
    // it.
    if (g_pTarsenSarnic != nullptr) {
        g_pTarsenSarnic->m_tlkTable.SetToken("ITEMNAME", sName);
        g_pTarsenSarnic->m_tlkTable.SetToken("ITEMCOST", sCost);
    }
    CString sText = FetchString(bCost ? CSCREENSTORE_STRREF_ITEM_COST : CSCREENSTORE_STRREF_ITEM_NO_COST);
    // Without a text the label is put together by hand: "Dagger" at a price of 12 becomes "Dagger
    // 12", or just "Dagger" when bCost is false.
    if (sText.IsEmpty()) {
        sText = sName;
        if (bCost)
            sText += CString(" ") + sCost;
    }
    return sText;
}

// A row button of the store's lists showing the item (none: an empty row).
template <class TButton> void ShowRowButton(TButton* pButton, CItem* pItem, BOOL bSelected, BOOL bEnabled)
{
    // The caller's dynamic_cast gives null when the panel has no such control or one of another
    // kind; the row is then skipped, while the caller still writes its label.
    if (pButton == nullptr)
        return;
    pButton->SetItem(pItem);
    pButton->SetSelected(bSelected);
    pButton->SetEnabled(bEnabled);
}

// A row's label with the count the store holds of it.
CString WithStock(const CString& sText, LONG nCount)
{
    // The count goes behind the finished label, price included: "Dagger 12" with three in stock
    // becomes "Dagger 12 (3)".
    CString sStock;
    sStock.Format("%s (%d)", sText.GetString(), (int)nCount);
    return sStock;
}

} // namespace

// Switches the screen to another main panel: hides the old one, shows the new one, marks the
// matching bottom button, then resets and refreshes the panel. When the id leads to no panel, the
// current main panel stays as it is.
void CScreenStore::SelectMainPanel(LONG nPanelId)
{
    CCriticalSectionGuard guard(m_csScreen);
    // An open bag is closed and the store list updated before the panel is looked up, so both
    // happen even when the lookup then fails and the method returns.
    if (m_pBag != nullptr) {
        CloseBag(TRUE);
        UpdateStoreItems();
    }
    // A negative id means no panel. It is tested before the cast, because -1 as a DWORD would be
    // 4294967295 and be looked up as a real id.
    CUIPanel* pPanel = nPanelId >= 0 ? GetPanel((DWORD)nPanelId) : nullptr;
    if (pPanel == nullptr)
        return; // a store of no panel, or no panel file: nothing to show
    // The old main panel is hidden, not left drawn dimmed: the main panels share one place,
    // and one later in the file would cover the new one (the tavern's drinks over the inn's
    // rooms when the inn is visited next).
    if (m_pMainPanel != nullptr && m_pMainPanel != pPanel) {
        m_pMainPanel->SetActive(FALSE);
        m_pMainPanel->SetInactiveRender(FALSE);
        m_pMainPanel->SetEnabled(FALSE);
    }
    // This must be set before the calls at the end: UpdateMainPanel picks the panel to refresh by
    // the id of m_pMainPanel.
    m_pMainPanel = pPanel;
    m_pMainPanel->SetEnabled(TRUE);
    m_pMainPanel->SetActive(TRUE);
    m_pMainPanel->InvalidateRect(nullptr);
    // Bottom button n has control id n + 1, so entry 0 of m_pBottomButtonPanels belongs to control
    // 1. The button whose entry equals the new panel's id is marked and the others are cleared;
    // controls that are no toggles are skipped.
    if (m_pButtonBar != nullptr)
        for (int nButton = 0; nButton < CSCREENSTORE_NUM_BOTTOMBUTTONS; ++nButton)
            if (auto* pButton = dynamic_cast<CUIControlButtonToggle*>(m_pButtonBar->GetControl((DWORD)nButton + 1)))
                pButton->SetSelected(m_pBottomButtonPanels[nButton] == nPanelId);
    // The reset comes first because the refresh reads the lists, selections and top entries that
    // it prepares.
    ResetMainPanel();
    UpdateMainPanel();
}

// Brings the current main panel to its starting state: lists built again, nothing selected,
// scrolled to the top. It draws no rows itself, so a call to UpdateMainPanel has to follow, as in
// SelectMainPanel.
void CScreenStore::ResetMainPanel()
{
    switch (GetMainPanelId()) {
    case CSCREENSTORE_PANEL_BUYSELL:
        UpdateGroupItems();
        UpdateStoreItems();
        // The selection is cleared after the lists are updated, so that it is the current entries
        // that end up unselected.
        DeselectAll(CScreenStoreList::Group);
        DeselectAll(CScreenStoreList::Store);
        m_nTopGroupItem = m_nTopStoreItem = 0;
        break;
    case CSCREENSTORE_PANEL_IDENTIFY:
        UpdateIdentifyItems();
        DeselectAll(CScreenStoreList::Identify);
        m_nTopIdentifyItem = 0;
        break;
    case CSCREENSTORE_PANEL_TEMPLE:
        UpdateSpellItems();
        DeselectAll(CScreenStoreList::Spell);
        m_nTopSpellItem = 0;
        break;
    case CSCREENSTORE_PANEL_ROOMS:
        // The first room is offered, when the inn lets it.
        m_nRoomType = m_pStore != nullptr && m_pStore->IsRoomAvailable(1) ? 1 : 0;
        break;
    // Drinks have no entry list to rebuild or deselect: UpdateDrinkPanel reads them straight from
    // the store at each refresh.
    case CSCREENSTORE_PANEL_DRINKS:
        m_nTopDrinkItem = 0;
        break;
    default:
        break;
    }
    UpdateSidePanels(TRUE);
}

// Turns the main panel, the bottom bar, the menu borders and the side panels on or off together.
// Unlike SelectMainPanel it does not touch the main panel's enabled state or its inactive drawing,
// so the panel is not hidden by this.
void CScreenStore::EnableMainPanel(BOOL bEnable)
{
    if (m_pMainPanel != nullptr) {
        m_pMainPanel->SetActive(bEnable);
        // The close button is drawn on an inactive panel only while a bag is open; otherwise it
        // would appear with nothing to close.
        if (m_pMainPanel->m_nID == CSCREENSTORE_PANEL_BUYSELL)
            if (CUIControlBase* pClose = m_pMainPanel->GetControl(CSCREENSTORE_CLOSE_BAG))
                pClose->SetInactiveRender(m_pBag != nullptr);
    }
    if (m_pButtonBar != nullptr)
        m_pButtonBar->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
    UpdateSidePanels(bEnable);
}

// Sets the panels around the main one. The left panel is switched off in every case, and the
// portraits are active only when bEnable is set and the main panel is not the rooms panel. The
// bottom buttons do not depend on bEnable.
void CScreenStore::UpdateSidePanels(BOOL bEnable)
{
    if (CUIPanel* pLeft = GetPanel(CSCREENSTORE_PANEL_LEFT))
        pLeft->SetActive(FALSE);
    const LONG nMain = GetMainPanelId();
    const BOOL bPortraits = bEnable && nMain != (LONG)CSCREENSTORE_PANEL_ROOMS;
    if (CUIPanel* pRight = GetPanel(CSCREENSTORE_PANEL_PORTRAITS))
        pRight->SetActive(bPortraits);
    if (m_pButtonBar != nullptr)
        for (int nButton = 0; nButton < CSCREENSTORE_NUM_BOTTOMBUTTONS; ++nButton)
            if (CUIControlBase* pButton = m_pButtonBar->GetControl((DWORD)nButton + 1)) {
                // A button is shown when a store is open and the button has a panel assigned.
                // Inactive drawing gets the same value, because a button that is merely inactive
                // could still be drawn.
                const BOOL bShown = IsStoreOpen() && m_pBottomButtonPanels[nButton] != CSCREENSTORE_NO_PANEL;
                pButton->SetActive(bShown);
                pButton->SetInactiveRender(bShown);
            }
    EnablePortraits(CSCREENSTORE_PANEL_PORTRAITS);
}

// Refreshes whichever main panel is current. The click handlers change an entry, update the cost
// and then call this, so it must be able to run at any time; without an open store or a main panel
// it does nothing.
void CScreenStore::UpdateMainPanel()
{
    if (!IsStoreOpen() || m_pMainPanel == nullptr)
        return;
    // Control 7 of the bottom bar is the first choice for the mouse wheel. The panel refreshes
    // below replace it with their own bar, or with null if their panel has no scroll bar under
    // that id.
    if (m_pButtonBar != nullptr) {
        m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(m_pButtonBar->GetControl(7));
        m_pButtonBar->EnableButton(0, IsCustomerLocal());
    }
    switch (m_pMainPanel->m_nID) {
    case CSCREENSTORE_PANEL_BUYSELL:
        UpdateBuySellPanel();
        break;
    case CSCREENSTORE_PANEL_IDENTIFY:
        UpdateIdentifyPanel();
        break;
    case CSCREENSTORE_PANEL_TEMPLE:
        UpdateSpellPanel();
        break;
    case CSCREENSTORE_PANEL_ROOMS:
        UpdateRoomPanel();
        break;
    case CSCREENSTORE_PANEL_DRINKS:
        UpdateDrinkPanel();
        break;
    default:
        break;
    }
}

// Refreshes both sides of the trading panel. The same panel serves shops and bags used as stores,
// and a bag can also be opened on the customer's side, so titles, counts and buttons depend on
// both bBagStore and m_pBag.
void CScreenStore::UpdateBuySellPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_BUYSELL);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr || m_pStore == nullptr)
        return;
    // The store side's bar is just the default. A wheel control that is already set is kept, so a
    // refresh does not take the wheel away from the list it was given to.
    if (m_pBuySellWheelControl == nullptr)
        m_pBuySellWheelControl = pPanel->GetControl(CSCREENSTORE_STORE_BAR);
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(m_pBuySellWheelControl);
    const BOOL bLocal = IsLocalCharacter(m_nSelectedCharacter);
    // Bit 0 of the flags allows buying and bit 1 selling: a value of 3 allows both, 1 buying
    // alone. A customer who is not local can do neither, whatever the store allows.
    const DWORD dwFlags = m_pStore->GetHeaderValue(CStore::HEADER_FLAGS);
    const BOOL bCanBuy = bLocal && (dwFlags & 0x1) != 0;
    const BOOL bCanSell = bLocal && (dwFlags & 0x2) != 0;
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    // True for a bag used as a store with both price values at zero. Money plays no part there, so
    // the gold and the two totals are left blank further down.
    const BOOL bNoMarkups = bBagStore && m_pStore->GetHeaderValue(CStore::HEADER_SELL_MARKUP) == 0 &&
                            m_pStore->GetHeaderValue(CStore::HEADER_BUY_PERCENTAGE) == 0;

    if (auto* pWeight = dynamic_cast<CUIControlNumberPair*>(pPanel->GetControl(CSCREENSTORE_WEIGHT))) {
        // Another player's customer shows zeros here, and its own rows are left empty below.
        if (!bLocal) {
            pWeight->SetFirstPair(0, 0);
            pWeight->SetSecondPair(0, 0);
        } else if (m_pBag != nullptr) {
            // An open bag has no weight to show, only its stock against its capacity. A capacity
            // of 0 counts as no limit: with 5 in stock the pair becomes 5 and 2147483647.
            pWeight->SetFirstPair(0, 0);
            pWeight->SetSecondPair(m_pBag->GetTotalStock(), m_pBag->GetCapacity() == 0 ? INT32_MAX : m_pBag->GetCapacity());
        } else {
            // The customer's carried weight against its allowance, as the inventory shows it.
            CStoreCreatureHold customer(m_cCustomer.m_nInstance);
            CGameSprite* pSprite = customer.Get();
            // Negative values are raised to 0 before the cast, since an allowance of -1 would
            // otherwise become 4294967295. A customer that cannot be had shows 0 of 0.
            pWeight->SetFirstPair(pSprite != nullptr ? pSprite->GetTotalItemWeight() : 0,
                                  pSprite != nullptr ? (DWORD)std::max<LONG>(pSprite->GetWeightAllowance(), 0) : 0);
            pWeight->SetSecondPair((DWORD)std::max<LONG>(CountBackpackItems(), 0), CSCREENSTORE_BACKPACK_SLOTS);
        }
    }
    const CString sStoreName = FetchString(m_pStore->GetHeaderValue(STORESCREEN_HEADER_NAME));
    pPanel->SetLabelText(0x0FFFFFFF, FetchString(bBagStore ? STORESCREEN_STRREF_BAG_TITLE : STORESCREEN_STRREF_STORE_TITLE));
    pPanel->SetLabelText(0x1000002D, bBagStore ? sStoreName : FetchString(STORESCREEN_STRREF_STORE_SIDE));
    pPanel->SetLabelText(0x1000002E, m_pBag != nullptr ? FetchString(m_pBag->GetHeaderValue(STORESCREEN_HEADER_NAME))
                                                       : GetCustomerName());
    pPanel->SetLabelText(0x10000003, sStoreName);
    // The lambda formats the gold only when it is to be shown; a store without markups gets an
    // empty label instead.
    pPanel->SetLabelText(0x1000002A, bNoMarkups ? CString() : [&] {
        CString s;
        s.Format("%d", (int)GetPartyGold());
        return s;
    }());

    // Row and entry differ by the scroll position: with m_nTopStoreItem at 4, row 2 shows entry 6
    // on control CSCREENSTORE_STORE_ROW + 2 with label 0x10000014.
    for (LONG nRow = 0; nRow < CSCREENSTORE_ROWS; ++nRow) {
        const LONG nEntry = m_nTopStoreItem + nRow;
        auto* pButton = dynamic_cast<CUIControlButtonStoreStoreItem*>(pPanel->GetControl(CSCREENSTORE_STORE_ROW + (DWORD)nRow));
        const DWORD nLabel = 0x10000012 + (DWORD)nRow;
        CScreenStoreItem* pEntry = GetEntry(CScreenStoreList::Store, nEntry);
        // Rows past the end of the list are emptied, not skipped; otherwise they would keep what
        // they showed before scrolling or before the list grew shorter.
        if (pEntry == nullptr || pEntry->m_pItem == nullptr) {
            ShowRowButton(pButton, nullptr, FALSE, FALSE);
            pPanel->SetLabelText(nLabel, CString());
            continue;
        }
        const BOOL bEnabled = bCanBuy && pEntry->m_bEnabled;
        ShowRowButton(pButton, pEntry->m_pItem, pEntry->m_bSelected, bEnabled);
        CString sText = RowLabel(*pEntry->m_pItem, pEntry->m_nValue, !bBagStore);
        // An endless supply has no count to show, so only limited stock gets a number behind its
        // label.
        if (pEntry->m_nStoreCount != CSCREENSTORE_ENDLESS)
            sText = WithStock(sText, pEntry->m_nStoreCount);
        pPanel->SetLabelText(nLabel, sText);
        SetLabelTextColor(pPanel, nLabel, TRUE, bEnabled ? STORESCREEN_ENABLED_COLOR : STORESCREEN_DISABLED_COLOR);
    }
    for (LONG nRow = 0; nRow < CSCREENSTORE_ROWS; ++nRow) {
        const LONG nEntry = m_nTopGroupItem + nRow;
        auto* pButton = dynamic_cast<CUIControlButtonStoreGroupItem*>(pPanel->GetControl(CSCREENSTORE_GROUP_ROW + (DWORD)nRow));
        const DWORD nLabel = 0x1000001E + (DWORD)nRow;
        // The group list is read only for a local customer. For another player's character every
        // row takes the empty path below.
        CScreenStoreItem* pEntry = bLocal ? GetEntry(CScreenStoreList::Group, nEntry) : nullptr;
        if (pEntry == nullptr || pEntry->m_pItem == nullptr) {
            ShowRowButton(pButton, nullptr, FALSE, FALSE);
            pPanel->SetLabelText(nLabel, CString());
            continue;
        }
        // A bag's row follows its own flag even in a store that does not buy, because
        // OnGroupItemDoubleClick opens the bag from this row. Selling stays blocked there, since
        // the sell button needs bCanSell as well.
        const BOOL bBag = pEntry->m_pItem->GetItemType() == CITEM_TYPE_BAG;
        const BOOL bEnabled = bBag ? pEntry->m_bEnabled : bCanSell && pEntry->m_bEnabled;
        ShowRowButton(pButton, pEntry->m_pItem, pEntry->m_bSelected, bEnabled);
        CString sText = RowLabel(*pEntry->m_pItem, pEntry->m_nValue, !bBagStore);
        // On the customer's side a count is shown only while a bag is open.
        if (m_pBag != nullptr && pEntry->m_nStoreCount != CSCREENSTORE_ENDLESS)
            sText = WithStock(sText, pEntry->m_nStoreCount);
        pPanel->SetLabelText(nLabel, sText);
        SetLabelTextColor(pPanel, nLabel, TRUE, bEnabled ? STORESCREEN_ENABLED_COLOR : STORESCREEN_DISABLED_COLOR);
    }
    SetBar(pPanel, CSCREENSTORE_STORE_BAR, m_nTopStoreItem, GetCount(CScreenStoreList::Store), CSCREENSTORE_ROWS);
    SetBar(pPanel, CSCREENSTORE_GROUP_BAR, m_nTopGroupItem, GetCount(CScreenStoreList::Group), CSCREENSTORE_ROWS);

    // The store's permission and the state of the selection must both allow the action before its
    // button is enabled.
    pPanel->EnableButton(CSCREENSTORE_BUY, bCanBuy && IsBuyEnabled());
    pPanel->EnableButton(CSCREENSTORE_SELL, bCanSell && IsSellEnabled());
    // One pair of buttons serves bags and shops, so the texts are set at each refresh and those of
    // the last store cannot remain.
    if (auto* pBuy = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSTORE_BUY)))
        pBuy->SetText(FetchString(bBagStore ? 26287 : 13703));
    if (auto* pSell = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSTORE_SELL)))
        pSell->SetText(FetchString(bBagStore ? 26288 : 13704));
    // Both branches write the same four labels. A label left out of one would keep its old text
    // when the panel next serves the other kind of store.
    if (bNoMarkups) {
        for (DWORD nId : {0x1000002Fu, 0x1000002Bu, 0x10000030u, 0x1000002Cu})
            pPanel->SetLabelText(nId, CString());
    } else {
        pPanel->SetLabelText(0x1000002F, FetchString(13705));
        SetLabelNumber(pPanel, 0x1000002B, m_nStoreCost);
        pPanel->SetLabelText(0x10000030, FetchString(13706));
        SetLabelNumber(pPanel, 0x1000002C, m_nGroupCost);
    }
    if (CUIControlBase* pClose = pPanel->GetControl(CSCREENSTORE_CLOSE_BAG))
        pClose->SetActive(m_pBag != nullptr);
}

// The customer is held without the exclusive flag, as the name is only read. A customer that
// cannot be had gives an empty name, which leaves the label blank.
CString CScreenStore::GetCustomerName() const
{
    CStoreCreatureHold customer(m_cCustomer.m_nInstance);
    return customer.Get() != nullptr ? customer.Get()->GetName() : CString();
}

// Refreshes the list of items to identify. The rows use the same button class as the trading
// panel's customer side and, like that side, stay empty for a character that is not local.
void CScreenStore::UpdateIdentifyPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_IDENTIFY);
    if (pPanel == nullptr || m_pStore == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSTORE_LIST_BAR));
    const BOOL bLocal = IsLocalCharacter(m_nSelectedCharacter);
    pPanel->SetLabelText(0x10000000, FetchString(m_pStore->GetHeaderValue(0x0C)));
    SetLabelNumber(pPanel, 0x10000001, GetPartyGold());
    pPanel->SetLabelText(0x10000005, GetCustomerName());
    BOOL bAny = FALSE;
    for (LONG nRow = 0; nRow < CSCREENSTORE_ROWS; ++nRow) {
        auto* pButton = dynamic_cast<CUIControlButtonStoreGroupItem*>(pPanel->GetControl(CSCREENSTORE_LIST_ROW + (DWORD)nRow));
        CScreenStoreItem* pEntry = bLocal ? GetEntry(CScreenStoreList::Identify, m_nTopIdentifyItem + nRow) : nullptr;
        if (pButton != nullptr) {
            pButton->SetItem(pEntry != nullptr ? pEntry->m_pItem : nullptr);
            pButton->SetSelected(pEntry != nullptr && pEntry->m_bSelected);
            pButton->SetEnabled(pEntry != nullptr && pEntry->m_bEnabled);
        }
        pPanel->SetLabelText(0x1000000D + (DWORD)nRow,
                 pEntry != nullptr && pEntry->m_pItem != nullptr ? RowLabel(*pEntry->m_pItem, pEntry->m_nValue, TRUE)
                                                                  : CString());
    }
    // The whole list is searched, not just the visible rows, so an item selected and then scrolled
    // out of view still keeps the action button enabled.
    for (const CScreenStoreItem* pEntry : m_lIdentifyItems)
        bAny = bAny || pEntry->m_bSelected;
    SetBar(pPanel, CSCREENSTORE_LIST_BAR, m_nTopIdentifyItem, GetCount(CScreenStoreList::Identify), CSCREENSTORE_ROWS);
    SetLabelNumber(pPanel, 0x10000003, m_nIdentifyCost);
    pPanel->EnableButton(CSCREENSTORE_LIST_ACTION, bAny && bLocal);
}

// Refreshes the temple's spell list. The rows are filled for any selected member, local or not;
// whether a spell can be chosen is decided row by row through IsSpellUseful.
void CScreenStore::UpdateSpellPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_TEMPLE);
    if (pPanel == nullptr || m_pStore == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSTORE_LIST_BAR));
    pPanel->SetLabelText(0x10000000, FetchString(m_pStore->GetHeaderValue(0x0C)));
    SetLabelNumber(pPanel, 0x10000001, GetPartyGold());
    pPanel->SetLabelText(0x10000005, GetCustomerName());
    BOOL bAny = FALSE;
    for (LONG nRow = 0; nRow < CSCREENSTORE_ROWS; ++nRow) {
        auto* pButton = dynamic_cast<CUIControlButtonStoreSpellItem*>(pPanel->GetControl(CSCREENSTORE_LIST_ROW + (DWORD)nRow));
        CScreenStoreItem* pEntry = GetEntry(CScreenStoreList::Spell, m_nTopSpellItem + nRow);
        // The null test and the test for an empty resource name are joined here, so later uses of
        // pEntry guarded by bSpell need no check of their own.
        const BOOL bSpell = pEntry != nullptr && !pEntry->m_cResRef.IsEmpty();
        // A spell that does nothing for the member shown cannot be bought for it.
        const BOOL bUseful = bSpell && IsSpellUseful(m_nSelectedCharacter, pEntry->m_cResRef);
        if (pButton != nullptr) {
            pButton->SetSpell(pEntry != nullptr ? pEntry->m_cResRef : CResRef());
            pButton->SetSelected(pEntry != nullptr && pEntry->m_bSelected);
            pButton->SetEnabled(bSpell && pEntry->m_bEnabled && bUseful);
        }
        CString sText;
        if (bSpell) {
            // The spell is loaded just to read its name. Release is paired with a successful
            // Demand only, and a spell that fails to load or has no name is listed under its
            // resource name.
            CSpell spell(pEntry->m_cResRef);
            CString sName;
            if (spell.Demand()) {
                sName = FetchString(spell.GetNameRef());
                spell.Release();
            }
            if (sName.IsEmpty())
                pEntry->m_cResRef.GetResRefStr(sName);
            sText = RowLabel(sName, pEntry->m_nValue);
        }
        pPanel->SetLabelText(0x1000000D + (DWORD)nRow, sText);
        SetLabelTextColor(pPanel, 0x1000000D + (DWORD)nRow, TRUE,
                          bUseful ? STORESCREEN_ENABLED_COLOR : STORESCREEN_DISABLED_COLOR);
    }
    for (const CScreenStoreItem* pEntry : m_lSpellItems)
        bAny = bAny || pEntry->m_bSelected;
    SetBar(pPanel, CSCREENSTORE_LIST_BAR, m_nTopSpellItem, GetCount(CScreenStoreList::Spell), CSCREENSTORE_ROWS);
    SetLabelNumber(pPanel, 0x10000003, m_nSpellCost);
    // Dead members are let through on purpose, as the temple also raises the dead. Only a member
    // who is alive but not viable is refused.
    pPanel->EnableButton(CSCREENSTORE_LIST_ACTION,
                     bAny && (IsCharacterViable(m_nSelectedCharacter) || !IsCharacterAlive(m_nSelectedCharacter)));
}

// Refreshes the drinks. Rows come straight from the store's GetDrink, and clicking one buys at
// once through OnBuyDrink, so there is no selection or total to show.
void CScreenStore::UpdateDrinkPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_DRINKS);
    if (pPanel == nullptr || m_pStore == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(5));
    pPanel->SetLabelText(0x10000011, FetchString(m_pStore->GetHeaderValue(0x0C)));
    SetLabelNumber(pPanel, 0x10000012, GetPartyGold());
    const BOOL bViable = IsCharacterViable(m_nSelectedCharacter);
    const BOOL bLocal = IsLocalCharacter(m_nSelectedCharacter);
    for (LONG nRow = 0; nRow < CSCREENSTORE_DRINK_ROWS; ++nRow) {
        DWORD nName = 0, nPrice = 0, nChance = 0;
        // GetDrink fills the name and price and reports whether the entry exists. For a member who
        // is not viable it is not called and all rows stay blank.
        const BOOL bDrink = bViable && m_pStore->GetDrink(m_nTopDrinkItem + nRow, nName, nPrice, nChance);
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSTORE_DRINK_BUTTON + (DWORD)nRow))) {
            pButton->SetText(bDrink ? FetchString(nName) : CString());
            pButton->SetEnabled(bDrink && bLocal);
        }
        // The price is limited before the cast to a signed number: 3000000000 is shown as
        // 2147483647, where a plain cast would give a negative price.
        if (bDrink)
            SetLabelNumber(pPanel, 0x1000001D + (DWORD)nRow, (LONG)std::min<DWORD>(nPrice, INT32_MAX));
        else
            pPanel->SetLabelText(0x1000001D + (DWORD)nRow, CString());
    }
    SetBar(pPanel, 5, m_nTopDrinkItem, GetCount(CScreenStoreList::Drink), CSCREENSTORE_DRINK_ROWS);
}

void CScreenStore::UpdateRoomPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_ROOMS);
    if (pPanel == nullptr || m_pStore == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(13));
    pPanel->SetLabelText(0x10000008, FetchString(m_pStore->GetHeaderValue(0x0C)));
    SetLabelNumber(pPanel, 0x10000009, GetPartyGold());
    SetLabelNumber(pPanel, 0x1000000D, (LONG)std::min<DWORD>(m_pStore->GetRoomPrice(m_nRoomType), INT32_MAX));
    // Eight buttons stand for four rooms, two for each: buttons 0 and 4 are room 1, buttons 3 and
    // 7 are room 4. With m_nRoomType at 0 none is marked, since nRoom runs from 1 to 4.
    for (DWORD nButton = 0; nButton < 8; ++nButton)
        if (auto* pRoom = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nButton))) {
            const LONG nRoom = (LONG)(nButton % 4) + 1;
            pRoom->SetSelected(nRoom == m_nRoomType);
            pRoom->SetEnabled(m_pStore->IsRoomAvailable(nRoom));
        }
    // With no room chosen the text is left alone. RentRoom relies on this: it sets the room type
    // to 0 and writes its own text to the same control, which a later refresh must not wipe.
    if (m_nRoomType != 0)
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(12))) {
            pText->RemoveAll();
            DisplayTextFormat(pText, "%s", FetchString(GetRoomText(m_nRoomType)).GetString());
        }
    pPanel->EnableButton(11, m_nRoomType != 0);
}

// Brings the chosen quantity into range and shows it with the item's icon. The entry comes from
// the store's list or the customer's, depending on where the quantity was asked for.
void CScreenStore::UpdateQuantityPanel()
{
    CUIPanel* pPanel = GetPanel(CSCREENSTORE_PANEL_QUANTITY);
    if (pPanel == nullptr)
        return;
    const CScreenStoreItem entry =
        GetItem(m_bQuantityFromStore ? CScreenStoreList::Store : CScreenStoreList::Group, m_nQuantityItem);
    // The upper limit is applied first and the lower one last, so the result is at least 1 even
    // when the maximum is 0. With a maximum of 4, a quantity of 9 becomes 4 and one of 0 becomes
    // 1.
    m_nQuantity = std::max<LONG>(std::min(m_nQuantity, entry.m_nMaxCount), 1);
    if (auto* pEdit = dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENSTORE_QUANTITY_EDIT))) {
        // The corrected number is written back, so an amount out of range does not stay in the
        // edit field.
        CString sAmount;
        sAmount.Format("%d", (int)m_nQuantity);
        pEdit->SetText(sAmount);
    }
    if (auto* pIcon = dynamic_cast<CUIControlButtonStoreQuantityIcon*>(pPanel->GetControl(0)))
        pIcon->SetIcon(entry.m_pItem != nullptr ? entry.m_pItem->GetIcon() : CResRef());
}
