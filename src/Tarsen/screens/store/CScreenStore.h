// CScreenStore.h — the store screen: one party member (the customer) deals with a creature
// that keeps a store (the proprietor), or opens a bag it carries. One main panel at a time
// (buy and sell, identify, temple, rooms, drinks), the bottom bar that switches between those
// the store offers, the portraits and a stack of pop-ups. The world screen starts and ends a
// visit (CScreenWorld::StartStore, EndStore).
// Threads: OnAsyncTick and the store messages run on the update thread, drawing on the main
// thread; the list and pop-up work holds the interface manager's lock, the list rebuilds of
// SelectMainPanel and the drawing hold the screen's own critical section.
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/store/CScreenStoreItem.h"
#include "platform/CCriticalSection.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CGameSprite;
class CItem;
class CScriptAction;
class CStore;
class CStoreUse;
class CUIControlBase;
class CUIPanel;

constexpr SHORT CSCREENSTORE_NUM_KEYS = 91;
constexpr int CSCREENSTORE_ERROR_BUTTONS = 3;
constexpr int CSCREENSTORE_NUM_BOTTOMBUTTONS = 4;
constexpr LONG CSCREENSTORE_ROWS = 6;        // rows of each item and spell list
constexpr LONG CSCREENSTORE_DRINK_ROWS = 8;
constexpr LONG CSCREENSTORE_ENDLESS = 0xFFFF; // amount and stock of an endless entry
constexpr LONG CSCREENSTORE_NO_PANEL = -1;
constexpr int CSCREENSTORE_BACKPACK_SLOTS = 24;
constexpr WORD CSCREENSTORE_FIRST_BACKPACK_SLOT = 18;

// Panels of "GUISTORE".
constexpr DWORD CSCREENSTORE_PANEL_LEFT = 0;
constexpr DWORD CSCREENSTORE_PANEL_PORTRAITS = 1;
constexpr DWORD CSCREENSTORE_PANEL_BUYSELL = 2;
constexpr DWORD CSCREENSTORE_PANEL_BAR = 3;
constexpr DWORD CSCREENSTORE_PANEL_IDENTIFY = 4;
constexpr DWORD CSCREENSTORE_PANEL_TEMPLE = 5;
constexpr DWORD CSCREENSTORE_PANEL_ROOMS = 7;
constexpr DWORD CSCREENSTORE_PANEL_DRINKS = 8;
constexpr DWORD CSCREENSTORE_PANEL_MESSAGE = 10;
constexpr DWORD CSCREENSTORE_PANEL_QUESTION = 11;
constexpr DWORD CSCREENSTORE_PANEL_ITEM = 12;
constexpr DWORD CSCREENSTORE_PANEL_SPELL = 14;
constexpr DWORD CSCREENSTORE_PANEL_BAR_MULTI = 15;
constexpr DWORD CSCREENSTORE_PANEL_QUANTITY = 20;

// Controls of the buy and sell panel.
constexpr DWORD CSCREENSTORE_BUY = 2;
constexpr DWORD CSCREENSTORE_SELL = 3;
constexpr DWORD CSCREENSTORE_STORE_ROW = 5;   // 5-10
constexpr DWORD CSCREENSTORE_STORE_BAR = 11;
constexpr DWORD CSCREENSTORE_GROUP_BAR = 12;
constexpr DWORD CSCREENSTORE_GROUP_ROW = 13;  // 13-18
constexpr DWORD CSCREENSTORE_WEIGHT = 44;
constexpr DWORD CSCREENSTORE_CLOSE_BAG = 50;
// Of the identify and temple panels.
constexpr DWORD CSCREENSTORE_LIST_ACTION = 5;
constexpr DWORD CSCREENSTORE_LIST_BAR = 7;
constexpr DWORD CSCREENSTORE_LIST_ROW = 8;    // 8-13
constexpr DWORD CSCREENSTORE_LIST_TEXT = 23;
constexpr DWORD CSCREENSTORE_DRINK_BUTTON = 40; // 40-47
constexpr DWORD CSCREENSTORE_QUANTITY_EDIT = 6;

// Texts.
constexpr DWORD CSCREENSTORE_STRREF_DONE = 11973;
constexpr DWORD CSCREENSTORE_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENSTORE_STRREF_NO_GOLD = 11047;
constexpr DWORD CSCREENSTORE_STRREF_NOT_SOLD = 20644;
constexpr DWORD CSCREENSTORE_STRREF_ITEM_COST = 10162;
constexpr DWORD CSCREENSTORE_STRREF_ITEM_NO_COST = 24890;
constexpr DWORD CSCREENSTORE_STRREF_NOT_IDENTIFIED = 17108;
// A purchase that another player's took first.
constexpr DWORD CSCREENSTORE_STRREF_SOLD_OUT = 24893;

// Which list an operation works on.
enum class CScreenStoreList { Store, Group, Identify, Spell, Drink };

class CMessage;

class CScreenStore : public CScreenBase {
public:
    // The control factory's rows of "GUISTORE", the screen's panel file (CScreenStore_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenStore();
    ~CScreenStore() override;

    // The visit (CScreenStore.cpp). FALSE, with a log line and the game left as it was, for
    // an empty store name, a customer who is no party member, a store that cannot be had or
    // is of no known type.
    BOOL StartStore(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& store);
    // Nothing without a store open.
    void StopStore();
    BOOL IsStoreOpen() const { return !m_cResStore.IsEmpty(); }
    CStore* GetStore() const { return m_pStore; }
    CStore* GetBag() const { return m_pBag; }
    const CAIObjectType& GetCustomer() const { return m_cCustomer; }
    LONG GetCustomerId() const { return m_cCustomer.m_nInstance; }
    // A creature that left the store by message while its own message held it: the screen
    // returns to the world at its next tick, when nothing holds the customer.
    void RequestLeave(LONG nCustomerId) { m_nLeaveRequestedFor.store(nCustomerId); }
    LONG GetProprietorId() const { return m_cProprietor.m_nInstance; }
    LONG GetBottomButtonPanel(int nButton) const;
    DWORD GetBottomButtonText(int nButton) const;
    WORD GetBottomButtonSequence(int nButton) const;
    LONG GetMainPanelId() const;

    // Panels (CScreenStore_Panels.cpp).
    void SelectMainPanel(LONG nPanelId);
    void ResetMainPanel();
    void UpdateMainPanel();
    void EnableMainPanel(BOOL bEnable) override;
    void UpdateSidePanels(BOOL bEnable);
    void UpdateBuySellPanel();
    void UpdateIdentifyPanel();
    void UpdateSpellPanel();
    void UpdateDrinkPanel();
    void UpdateRoomPanel();
    void UpdateQuantityPanel();

    // Pop-ups.
    void OnPopupDone();
    void OnPopupCancel();
    void OnErrorButtonClick(int nButton);
    int GetNumErrorButtons() const { return m_nNumErrorButtons; }
    // The one-button message pop-up with the text.
    void ShowMessage(DWORD nStrref);
    // The same in the error state given (1 a refused rest, 2 a shortage).
    void ShowMessageState(LONG nState, DWORD nStrref);

    // The lists (CScreenStore_Lists.cpp).
    void UpdateGroupItems();
    void UpdateStoreItems();
    void UpdateIdentifyItems();
    void UpdateSpellItems();
    void DestroyGroupItems(BOOL bDelete);
    void DestroyStoreItems(BOOL bDelete);
    void DestroyIdentifyItems();
    void DestroySpellItems();
    // A copy of entry n; the defaults outside the list.
    CScreenStoreItem GetItem(CScreenStoreList list, LONG n) const;
    // Entry n in place, null outside the list.
    CScreenStoreItem* GetEntry(CScreenStoreList list, LONG n);
    LONG GetCount(CScreenStoreList list) const;
    LONG GetTop(CScreenStoreList list) const;
    void SetTop(CScreenStoreList list, LONG nTop);
    // The sum of the selected entries' prices into the list's total.
    void UpdateCost(CScreenStoreList list);
    LONG GetCost(CScreenStoreList list) const;
    void DeselectAll(CScreenStoreList list);
    BOOL IsBuyEnabled();
    BOOL IsSellEnabled();
    // The largest amount of a store entry: s stock, q the unit's quantity, L the stack limit.
    static LONG GetStoreMaxCount(LONG nStock, LONG nQuantity, LONG nStackLimit, WORD nItemType, BOOL bBagStore);
    // Item types bought by the unit and never halved into smaller stacks.
    static BOOL IsCountedType(WORD nType);
    // Hands a store message to the dispatcher, which sends it on.
    static void QueueStoreMessage(CMessage* pMessage);
    // A scroll bar's step (0 up, 1 down, 2 page up, 3 page down) or thumb drag (4, nValue the
    // thumb position over nTrack). FALSE when the top stays and nothing was refreshed.
    BOOL ScrollList(CScreenStoreList list, int nStep, DWORD nValue, LONG nTrack);

    // The rows (the list row controls call these).
    void OnStoreItemClick(LONG nRow);
    void OnStoreItemDoubleClick(LONG nRow);
    void OnGroupItemClick(CScreenStoreList list, LONG nRow);
    void OnGroupItemDoubleClick(LONG nRow);
    void OnSpellItemClick(LONG nRow);
    void OnItemDescription(CScreenStoreList list, LONG nRow);
    void OnSpellDescription(LONG nRow);
    // The quantity pop-up's steps and edit; FALSE when the amount stays.
    BOOL StepQuantity(LONG nDelta);
    BOOL SetQuantityText(const CString& sText);
    LONG GetQuantity() const { return m_nQuantity; }
    // Opens the quantity pop-up on entry n of the list.
    void OpenQuantity(BOOL bFromStore, LONG nEntry, LONG nQuantity);

    // Trading (CScreenStore_Trade.cpp), under the manager's lock.
    void OnBuyItems();
    void OnSellItems();
    // The services (CScreenStore_Services.cpp), under the manager's lock. Identification and
    // the temple serve the selected entries in list order while the gold covers the next;
    // with nothing paid for the rest they say so.
    void OnIdentifyItems();
    void OnBuySpells();
    // Drink button nRow (0-7) of the rows shown.
    void OnBuyDrink(LONG nRow);
    // The rest question for the chosen room, or why there is none.
    void OnRentRoom();
    // The question's yes: the room paid, the party rests through the game with its inn-rest
    // flag set for the call. Nothing when the gold no longer covers it.
    void RentRoom();
    // A room of the inn (1-4) or none (0); one the inn does not let is refused.
    void SetRoomType(LONG nRoom);
    LONG GetRoomType() const { return m_nRoomType; }
    // Whether a temple spell applies to the party member in the slot; FALSE when it cannot be had.
    BOOL IsSpellUseful(LONG nSlot, const CResRef& spell);
    // The raising price for the customer: the "RaisDead" row of its level.
    LONG GetRaiseDeadPrice();
    // The description of room 1-4, 0 for none.
    static DWORD GetRoomText(LONG nRoom);
    LONG GetRumourState() const { return m_nRumourState[0]; }

    // The bag (CScreenStore_Bag.cpp). OpenBag refuses (log line, no bag) a name that is no
    // plain resource name, a store that cannot be had and one that is not a bag.
    BOOL OpenBag(const CResRef& bag);
    void CloseBag(BOOL bWriteBack);
    // The first main panel of the store's type: 2 for an unknown type.
    LONG GetDefaultMainPanel() const;
    // The bag buttons.
    void OnCloseBagButton();
    void OnOpenBagButton();
    // Both lists filled anew, nothing selected, scrolled to their tops, and the panel updated.
    void ShowListsAfresh();
    // Whether a bag holds nothing (the test opening of a clicked bag).
    BOOL IsBagEmpty(const CResRef& bag);

    // The screen's own operations (CScreenStore.cpp).
    BOOL IsCharacterViable(LONG nSlot);
    BOOL IsCharacterAlive(LONG nSlot);
    BOOL IsLocalCharacter(LONG nSlot);
    // Whether this machine's player controls the customer.
    BOOL IsCustomerLocal();
    // The temple's cast on the customer it holds: queued on a living customer's actions (or
    // another machine's), run at once on a dead one of this machine's; FALSE when it could
    // not be cast, and nothing is paid for it.
    BOOL CastOnTheDead(CGameSprite& customer, const CScriptAction& action);
    void SelectCharacter(LONG nSlot) override;
    void OnLeave() override;
    void RefreshAll() override;
    // The party's gold changed by a message (a purchase's own change arrives that way in a
    // session): the labels show the new amount.
    void UpdatePartyGold() override { RefreshAll(); }
    // Done, Enter and Esc: to the inventory (a bag store with bInventory) or the world, then
    // the world screen ends the visit. Nothing unless this machine controls the customer.
    void Leave(BOOL bInventory);
    void FocusChatEdit();
    void GetChatHandOver(CString& sText, BOOL& bFocus) override;
    void SetChatHandOver(const CString& sText, BOOL bFocus) override;

    void OnGameInit() override;
    void OnGameUninit() override;
    void OnActivate() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_LDBLCLK | CSCREENBASE_MOUSE_RDOWN |
               CSCREENBASE_MOUSE_RUP;
    }
    void OnDeactivate() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENSTORE_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // One key as OnKeyDown handles it.
    void OnKey(BYTE nKey);

    CItem* m_pItemDescription = nullptr; // shown by pop-up 12, not owned
    BOOL m_bItemDescriptionFlag = FALSE;
    CResRef m_cResSpellDescription;
    LONG m_nQuantityItem = -1;
    BOOL m_bQuantityFromStore = TRUE;
    LONG m_nErrorState = 2;
    DWORD m_strErrorText = 0;
    DWORD m_strErrorButtonText[CSCREENSTORE_ERROR_BUTTONS] = {};
    BYTE m_nCustomerCharisma = 9;
    BYTE m_nCustomerFeatBonus = 0;

protected:
    CUIPanel* PopupPanel(DWORD nPanelId) override;
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override
    {
        m_cUIManager.KillToolTip();
        m_cUIManager.ReleaseCapture();
    }
    CUIPanel* PopupBackdrop() override { return m_pMainPanel; }
    void OnPopupSummoned(CUIPanel* pPanel) override { FillPopup(pPanel); }
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    std::vector<CScreenStoreItem*>& List(CScreenStoreList list);
    const std::vector<CScreenStoreItem*>& List(CScreenStoreList list) const;
    LONG& TopOf(CScreenStoreList list);
    LONG& CostOf(CScreenStoreList list);
    void FreeEntry(CScreenStoreItem* pEntry, BOOL bDelete);
    void FillButtonBar();
    void ResetErrorPanel(CUIPanel* pPanel);
    void ResetItemDescriptionPanel(CUIPanel* pPanel);
    void ResetSpellDescriptionPanel(CUIPanel* pPanel);
    void FillPopup(CUIPanel* pPanel);
    CUIPanel* GetPanel(DWORD nId) const;
    // Leaves for the world screen when the customer or proprietor may no longer deal.
    BOOL ShouldLeave();
    // Rebuilds both trading lists after an action, keeping the tops where they were.
    void FinishTransfer(LONG nGoldDifference, LONG nTopStore, LONG nTopGroup);
    LONG GetPartyGold() const;
    // The customer's name; empty when it cannot be reached.
    CString GetCustomerName() const;
    // Places an entry of the store or a bag needs: amount, or stacks of it.
    static uint64_t GetPlacesNeeded(const std::vector<CScreenStoreItem*>& aList);
    LONG CountBackpackItems();
    // A change of a shown store to the peers: the host applies it to its cache at once, a
    // client marks its copy stale. Nothing outside a session.
    void QueueStoreRemoval(CStore& store, CStoreUse* pUse, const CResRef& item, DWORD dwFlags, LONG nCount);
    void QueueStoreAddition(CStore& store, CStoreUse* pUse, CItem& item);
    // The eight transfers.
    void BuyItemsToCharacter();
    void BuyItemsToBag();
    void TakeItemsToCharacter();
    void TakeItemsToBag();
    void SellItemsFromCharacter();
    void SellItemsFromBag();
    void PutItemsFromCharacter();
    void PutItemsFromBag();
    // Moves the selected store entries into the backpack or the open bag; bPay for a shop.
    void MoveStoreItems(BOOL bToBag, BOOL bPay);
    // Moves the selected group entries into the store; bPay for a shop.
    void MoveGroupItems(BOOL bFromBag, BOOL bPay);
    // A purchase the store or the slot refused: the copy undone, the lists rebuilt, a message.
    void OnTransferRefused(CItem* pCopy, WORD nSlot);

    CKeyInfo m_aKeys[CSCREENSTORE_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENSTORE_NUM_KEYS] = {};
    CUIPanel* m_pMainPanel = nullptr;
    LONG m_nTopGroupItem = 0, m_nTopStoreItem = 0, m_nTopSpellItem = 0, m_nTopIdentifyItem = 0, m_nTopDrinkItem = 0;
    std::vector<CScreenStoreItem*> m_lGroupItems, m_lStoreItems, m_lSpellItems, m_lIdentifyItems;
    CResRef m_cResStore;
    CResRef m_cResBag;
    LONG m_pBottomButtonPanels[CSCREENSTORE_NUM_BOTTOMBUTTONS] = {-1, -1, -1, -1};
    CStore* m_pStore = nullptr; // the use's store
    CStore* m_pBag = nullptr;
    std::unique_ptr<CStoreUse> m_pStoreUse;
    std::unique_ptr<CStoreUse> m_pBagUse;
    LONG m_nStoreCost = 0, m_nGroupCost = 0, m_nSpellCost = 0, m_nIdentifyCost = 0;
    LONG m_nRoomType = 0;
    CAIObjectType m_cProprietor;
    CAIObjectType m_cCustomer;
    LONG m_nRumourState[2] = {-1, -1};
    CUIPanel* m_pButtonBar = nullptr;
    CUIControlBase* m_pChatDisplay = nullptr;
    LONG m_nChatMessageCount = 0;
    int m_nNumErrorButtons = 1;
    CUIControlBase* m_pBuySellWheelControl = nullptr;
    LONG m_nQuantity = 1;
    BOOL m_bLeaving = FALSE; // lets OnPopupCancel act for another player's customer
    std::atomic<LONG> m_nLeaveRequestedFor{-1};
    CVidFont m_fontKorvas, m_fontStoneSmall, m_fontTool;
    CCriticalSection m_csScreen;
};
