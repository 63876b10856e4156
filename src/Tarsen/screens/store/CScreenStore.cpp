// The store screen's visit, keys, ticks and pop-ups. The lists are CScreenStore_Lists.cpp,
// the transfers CScreenStore_Trade.cpp, the panels CScreenStore_Panels.cpp and the bag
// CScreenStore_Bag.cpp. A store is open exactly while m_cResStore is not empty; the store
// itself belongs to the use (CStoreUse) that holds it in the way this machine runs.
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/store/CStoreCreatureHold.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR STORESCREEN_PANEL_FILE = "GUISTORE";
// Given to CKeyInfo as the second argument for keys that must not repeat; the repeating keys pass
// 0 there.
constexpr BYTE STORESCREEN_NO_REPEAT = 255;
constexpr BYTE STORESCREEN_IME_KEY = 229;
constexpr int STORESCREEN_FOCUS_CHAT_ENTRY = 24;
constexpr DWORD STORESCREEN_CHAT_EDIT = 8;

// The keys without repeat, then those with the system's delay and rate; digits and letters
// repeat too.
constexpr BYTE STORESCREEN_SINGLE_KEYS[] = {
    VK_ESCAPE, VK_SPACE, VK_END, VK_HOME, VK_SNAPSHOT, VK_INSERT, VK_NUMPAD0, VK_NUMPAD0 + 1, VK_NUMPAD0 + 2,
    VK_NUMPAD0 + 3, VK_NUMPAD0 + 4, VK_NUMPAD0 + 5, VK_NUMPAD0 + 6, VK_NUMPAD0 + 7, VK_NUMPAD0 + 8,
    VK_NUMPAD0 + 9, VK_MULTIPLY, VK_MULTIPLY + 2, VK_DECIMAL, VK_DIVIDE, VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3,
    VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F1 + 9, VK_F1 + 10, VK_F1 + 11, VK_NUMLOCK,
    VK_RETURN, VK_TAB, STORESCREEN_IME_KEY,
};
constexpr BYTE STORESCREEN_REPEAT_KEYS[] = {
    VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE, VK_ADD, VK_SUBTRACT,
    192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191,
};
// Ties the tables to the constructor's fill: 36 single keys, 19 repeating keys, 10 digits and 26
// letters make 91. A key added to either table without raising CSCREENSTORE_NUM_KEYS stops the
// build here.
static_assert(sizeof(STORESCREEN_SINGLE_KEYS) + sizeof(STORESCREEN_REPEAT_KEYS) + 10 + 26 == CSCREENSTORE_NUM_KEYS);

// OnGameInit disables these once the panel file is loaded; an id the file lacks is skipped.
constexpr DWORD STORESCREEN_HIDDEN_PANELS[] = {4, 2, 5, 7, 8, 10, 11, 12, 14, 3, 15, 20};

// Labels and icons of the bottom buttons by the panel they open.
struct CStoreBottomButton {
    LONG nPanel;
    DWORD nText;
    WORD nSequence;
};
// A bottom button stores just a panel id and finds its text and icon here: a slot holding panel 5
// gives text 12138 and sequence 3. A panel newly offered by StartStore needs a row too, or its
// button stays unlabelled.
constexpr CStoreBottomButton STORESCREEN_BOTTOM_BUTTONS[] = {
    {2, 14288, 0}, {4, 14292, 1}, {5, 12138, 3}, {7, 14287, 6}, {8, 14289, 5},
};

// Every way of running other than single player counts as a session, so host and client are
// treated alike by the ownership checks below.
BOOL InSession()
{
    return CStoreUse::CurrentWay() != CStoreUse::Way::SinglePlayer;
}

CScreenWorld* WorldScreen()
{
    return ScreenOf<CScreenWorld>();
}

// Either set of stats is enough: a creature whose derived state lacks the flag still counts as
// dead when its base stats carry it.
BOOL IsDead(const CGameSprite& sprite)
{
    return (sprite.m_derivedStats.m_generalState & CGAMESPRITE_STATE_DEAD) != 0 ||
           (sprite.m_baseStats.U32(CCreatureFileBaseStats::STATE_FLAGS) & CGAMESPRITE_STATE_DEAD) != 0;
}

// Announces that a creature enters (1) or leaves (0) a store. An id of -1, as PartyMemberId gives
// for an empty position, sends nothing.
void QueueInStore(LONG nId, BYTE nInStore)
{
    if (g_pTarsenSarnic != nullptr && nId != -1)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInStore(nInStore, 0, nId, nId), FALSE);
}

// The id at a party position, -1 for an empty one or a position past the party.
LONG PartyMemberId(const COrvGame& game, LONG nPosition)
{
    return nPosition >= 0 && nPosition < CORVGAME_MAXCHARACTERS ? game.m_aCharacterIds[nPosition] : -1;
}

} // namespace

// One running index fills m_aKeys from both tables and the two ranges, in the amounts that the
// static_assert above adds up.
CScreenStore::CScreenStore()
{
    int nKey = 0;
    for (BYTE nCode : STORESCREEN_SINGLE_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, STORESCREEN_NO_REPEAT, 0);
    for (char c = '0'; c <= '9'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (char c = 'A'; c <= 'Z'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (BYTE nCode : STORESCREEN_REPEAT_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, 0, 0);
    SelectVideoMode(0);
}

CScreenStore::~CScreenStore()
{
    // The application deletes the game before its screens: a visit still open has lost its
    // cache and session, and only its own objects go.
    for (std::unique_ptr<CStoreUse>* pUse : {&m_pBagUse, &m_pStoreUse})
        if (*pUse != nullptr) {
            (*pUse)->Abandon();
            pUse->reset();
        }
    // m_pStore refers to the store inside the use that was just destroyed, so the pointers are
    // cleared before the lists are torn down.
    m_pBag = m_pStore = nullptr;
    DestroyGroupItems(TRUE);
    DestroyStoreItems(TRUE);
    DestroyIdentifyItems();
    DestroySpellItems();
}

// The manager's lookup is not const, hence the cast. Callers test the result for null, because a
// panel can be missing from the file.
CUIPanel* CScreenStore::GetPanel(DWORD nId) const
{
    return const_cast<CUIManager&>(m_cUIManager).GetPanel(nId);
}

// Gives CSCREENSTORE_NO_PANEL before a main panel is set, so callers can compare the result with
// panel ids without a null test of their own.
LONG CScreenStore::GetMainPanelId() const
{
    return m_pMainPanel != nullptr ? (LONG)m_pMainPanel->m_nID : CSCREENSTORE_NO_PANEL;
}

LONG CScreenStore::GetBottomButtonPanel(int nButton) const
{
    SN_ASSERT(0 <= nButton && nButton < CSCREENSTORE_NUM_BOTTOMBUTTONS,
              "0 <= nButton && nButton < CSCREENSTORE_NUM_BOTTOMBUTTONS");
    return m_pBottomButtonPanels[nButton];
}

// Returns (DWORD)-1 for an empty slot or a closed store; OnActivate turns that into an empty
// label.
DWORD CScreenStore::GetBottomButtonText(int nButton) const
{
    const LONG nPanel = GetBottomButtonPanel(nButton);
    if (IsStoreOpen())
        for (const CStoreBottomButton& button : STORESCREEN_BOTTOM_BUTTONS)
            if (button.nPanel == nPanel)
                return button.nText;
    return (DWORD)-1;
}

// The fallback 0 is also the real sequence of panel 2, so the result alone doesn't tell an empty
// slot from the trade button. Test the slot's panel id for that.
WORD CScreenStore::GetBottomButtonSequence(int nButton) const
{
    const LONG nPanel = GetBottomButtonPanel(nButton);
    if (IsStoreOpen())
        for (const CStoreBottomButton& button : STORESCREEN_BOTTOM_BUTTONS)
            if (button.nPanel == nPanel)
                return button.nSequence;
    return 0;
}

// The panels have to be loaded first, since the loop at the end looks them up. The button bar
// stays null until FillButtonBar picks one for a visit, and a quantity item of -1 means no entry
// is being counted.
void CScreenStore::OnGameInit()
{
    LoadMenuPanels(CResRef(STORESCREEN_PANEL_FILE));
    m_nSelectedCharacter = 0;
    m_pWheelScrollBar = nullptr;
    m_pMainPanel = nullptr;
    m_nTopGroupItem = m_nTopStoreItem = m_nTopSpellItem = m_nTopIdentifyItem = m_nTopDrinkItem = 0;
    m_nStoreCost = m_nGroupCost = m_nSpellCost = m_nIdentifyCost = 0;
    m_nQuantity = 1;
    m_nQuantityItem = -1;
    m_bQuantityFromStore = TRUE;
    m_pButtonBar = nullptr;
    m_pChatDisplay = nullptr;
    m_nChatMessageCount = 0;
    m_pBuySellWheelControl = nullptr;
    for (DWORD nId : STORESCREEN_HIDDEN_PANELS)
        if (CUIPanel* pPanel = GetPanel(nId))
            pPanel->SetEnabled(FALSE);
}

void CScreenStore::OnGameUninit()
{
    // A visit ends with its game, while the game's cache can still take the store back.
    StopStore();
    // These pointers and the pop-up stack refer to panels held by the manager, so they are dropped
    // before Unload.
    m_pMainPanel = nullptr;
    m_pButtonBar = nullptr;
    m_pChatDisplay = nullptr;
    m_pBuySellWheelControl = nullptr;
    m_aPopups.clear();
    m_cUIManager.Unload();
}

// Opens a visit in two stages. Up to the check of the store's type a failure returns FALSE and
// leaves a store that is already open in place; the new use is destroyed with its unique_ptr.
// After that check the old visit is stopped, the new one takes over the members, and nothing
// refuses any more.
BOOL CScreenStore::StartStore(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& store)
{
    COrvGame* pGame = Game();
    CString sName;
    store.GetResRefStr(sName);
    // Stores come from scripts, dialogues and peers: a bad request is refused, not fatal.
    if (store.IsEmpty() || !CMessageStoreName::IsPlain(store)) {
        LogPrintf("Store screen: a store without a plain name is not opened\n");
        return FALSE;
    }
    m_nLeaveRequestedFor.store(-1);
    // A missing game gives -1 as well, so the refusal below also covers the use of *pGame further
    // down.
    const SHORT nPortrait = pGame != nullptr ? pGame->GetPartySlot(customer.m_nInstance) : -1;
    if (nPortrait < 0) {
        LogPrintf("Store screen: store %s: the customer %d is no party member; not opened\n", sName.GetString(),
                  (int)customer.m_nInstance);
        return FALSE;
    }
    auto pUse = std::make_unique<CStoreUse>(*pGame, store);
    if (!pUse->Open()) {
        LogPrintf("Store screen: store %s cannot be had; not opened\n", sName.GetString());
        return FALSE;
    }
    const DWORD nType = pUse->Store().GetType();
    if (nType > 5) {
        LogPrintf("Store screen: store %s is of the unknown type %u; not opened\n", sName.GetString(), nType);
        return FALSE;
    }
    if (IsStoreOpen())
        StopStore();
    // A client tells the host it keeps the store for the visit; StopStore gives it back.
    pUse->BeforeChange();
    // m_pStore points into the use, so the two are set together and must be cleared together.
    // m_cResStore is what marks the visit as open.
    m_pStoreUse = std::move(pUse);
    m_pStore = &m_pStoreUse->Store();
    m_cResStore = store;
    m_cProprietor = proprietor;
    m_cCustomer = customer;
    m_nRumourState[0] = m_nRumourState[1] = -1;
    m_nRoomType = 0;
    QueueInStore(customer.m_nInstance, 1);
    SetSelectedCharacter(nPortrait);

    // These values stand when the customer's creature cannot be had. Otherwise the charisma is the
    // sixth byte of the base abilities, and the feat adds a bonus of 5 or none.
    m_nCustomerCharisma = 9;
    m_nCustomerFeatBonus = 0;
    {
        CStoreCreatureHold hold(customer.m_nInstance);
        if (CGameSprite* pCustomer = hold.Get()) {
            m_nCustomerCharisma = pCustomer->m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + 5);
            m_nCustomerFeatBonus = pCustomer->HasFeat(46) ? 5 : 0;
        }
    }

    // The slots are emptied first because AddButton looks for the first one without a panel;
    // buttons of an earlier visit would otherwise keep their places.
    for (LONG& nPanel : m_pBottomButtonPanels)
        nPanel = CSCREENSTORE_NO_PANEL;
    const DWORD dwFlags = m_pStore->GetHeaderValue(CStore::HEADER_FLAGS);
    const BOOL bTrades = (dwFlags & 0x3) != 0;
    // Takes the first free slot, so the order of the calls is the order of the buttons. With no
    // slot free the panel is dropped silently.
    auto AddButton = [this](LONG nPanel) {
        for (LONG& nSlot : m_pBottomButtonPanels)
            if (nSlot == CSCREENSTORE_NO_PANEL) {
                nSlot = nPanel;
                return;
            }
    };
    // Types 1, 2 and 3 put their own panel first (8, 7 and 5), and the flags add the rest. Type 1
    // with flags 0x5 gets 8, 2 and 4: 0x5 & 0x3 is 1, so it trades, and 0x5 & 0x4 is set. A type
    // without a case leaves every slot empty.
    switch (nType) {
    case 0:
    case CSTORE_TYPE_BAG:
        AddButton(2);
        if (dwFlags & 0x4)
            AddButton(4);
        if (dwFlags & 0x20)
            AddButton(5);
        break;
    case 1:
        AddButton(8);
        if (bTrades)
            AddButton(2);
        if (dwFlags & 0x4)
            AddButton(4);
        break;
    case 2:
        AddButton(7);
        if (bTrades)
            AddButton(2);
        if (dwFlags & 0x40)
            AddButton(8);
        break;
    case 3:
        AddButton(5);
        if (bTrades)
            AddButton(2);
        if (dwFlags & 0x4)
            AddButton(4);
        break;
    default:
        break;
    }
    FillButtonBar();
    LogPrintf("Store screen: %s opened for party member %d, the party's gold %d\n", sName.GetString(), (int)nPortrait,
              (int)GetPartyGold());
    // Pairs of panel and text control: text left there by an earlier visit is cleared. Panels or
    // controls missing from the file are passed over.
    for (const auto& text : {std::pair<DWORD, DWORD>{8, 13}, {5, 23}, {4, 23}, {7, 12}})
        if (CUIPanel* pPanel = GetPanel(text.first))
            if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(text.second)))
                pText->RemoveAll();
    return TRUE;
}

// Picks the bar for this visit: the multiplayer one, whose control 6 is the chat display, when a
// network service is selected, else the single-player one. Both are disabled first so that a
// change between visits never leaves two bars enabled. A null m_pButtonBar afterwards makes
// OnActivate do nothing.
void CScreenStore::FillButtonBar()
{
    CUIPanel* pBarSingle = GetPanel(CSCREENSTORE_PANEL_BAR);
    CUIPanel* pBarMulti = GetPanel(CSCREENSTORE_PANEL_BAR_MULTI);
    m_pButtonBar = nullptr;
    m_pChatDisplay = nullptr;
    if (pBarSingle == nullptr || pBarMulti == nullptr)
        return; // no panel file loaded: the screen is not shown
    pBarSingle->SetEnabled(FALSE);
    pBarMulti->SetEnabled(FALSE);
    if (g_pTarsenSarnic->cNetwork.GetServiceProviderSelected()) {
        m_pButtonBar = pBarMulti;
        m_pChatDisplay = pBarMulti->GetControl(6);
    } else {
        m_pButtonBar = pBarSingle;
    }
    m_pButtonBar->SetEnabled(TRUE);
    m_pButtonBar->SetActive(TRUE);
}

// Ends the visit and may be called with no store open. The order matters: the bag is closed while
// the store is still there, the leaving message needs m_cCustomer, and AfterChange must run before
// the use is destroyed. Clearing m_cResStore makes the screen count as closed, so a second call
// returns at once.
void CScreenStore::StopStore()
{
    if (!IsStoreOpen())
        return;
    CloseBag(TRUE);
    QueueInStore(m_cCustomer.m_nInstance, 0);
    DestroyGroupItems(FALSE);
    DestroyStoreItems(FALSE);
    DestroyIdentifyItems();
    DestroySpellItems();
    // What the visit changed stays: written back alone, a stale mark on a client.
    m_pStoreUse->AfterChange();
    m_pStoreUse.reset();
    m_pStore = nullptr;
    m_pButtonBar = nullptr;
    m_pChatDisplay = nullptr;
    m_cResStore = CResRef();
    m_nStoreCost = m_nGroupCost = m_nSpellCost = m_nIdentifyCost = 0;
}

// Tells whether the member can deal with the proprietor: both creatures must be had and stand in
// the same area, and in a session the member must be controlled on this machine.
BOOL CScreenStore::IsCharacterViable(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CStoreCreatureHold member(PartyMemberId(*pGame, nSlot));
    CStoreCreatureHold proprietor(m_cProprietor.m_nInstance);
    if (member.Get() == nullptr || proprietor.Get() == nullptr)
        return FALSE;
    // In the temple a member with less than 1 hit point may be in another area, so that the dead
    // can be served without being brought along.
    const BOOL bDeadOnTemple = GetMainPanelId() == (LONG)CSCREENSTORE_PANEL_TEMPLE &&
                               member.Get()->m_nHitPoints < 1;
    if (member.Get()->GetArea() != proprietor.Get()->GetArea() && !bDeadOnTemple)
        return FALSE;
    return !InSession() || member.Get()->IsLocallyControlled();
}

// FALSE means dead or not to be had; an empty position gives FALSE too. Callers that need a dead
// creature can't rely on this result alone.
BOOL CScreenStore::IsCharacterAlive(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CStoreCreatureHold member(PartyMemberId(*pGame, nSlot));
    return member.Get() != nullptr && !IsDead(*member.Get());
}

// Outside a session the answer is TRUE without looking at the slot, even for an empty position;
// inside one the creature must be had and be controlled here.
BOOL CScreenStore::IsLocalCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (!InSession())
        return TRUE;
    if (pGame == nullptr)
        return FALSE;
    CStoreCreatureHold member(PartyMemberId(*pGame, nSlot));
    return member.Get() != nullptr && member.Get()->IsLocallyControlled();
}

// Guards Leave and OnPopupCancel: in a session, a player who does not control the customer cannot
// end the visit or cancel its pop-ups.
BOOL CScreenStore::IsCustomerLocal()
{
    if (!InSession())
        return TRUE;
    CStoreCreatureHold customer(m_cCustomer.m_nInstance);
    return customer.Get() != nullptr && customer.Get()->IsLocallyControlled();
}

// Moves the selection, and with it the customer's role, to another party member, then rebuilds
// whatever the main panel lists for that member. It does nothing while the portrait panel is
// inactive.
void CScreenStore::SelectCharacter(LONG nSlot)
{
    CUIPanel* pPortraits = GetPanel(CSCREENSTORE_PANEL_PORTRAITS);
    COrvGame* pGame = Game();
    if (pGame == nullptr || !IsStoreOpen() || (pPortraits != nullptr && !pPortraits->m_bActive))
        return;
    const BOOL bTemple = GetMainPanelId() == (LONG)CSCREENSTORE_PANEL_TEMPLE;
    // The temple also accepts a member who is not viable but dead, for example one that another
    // player controls.
    if (!IsCharacterViable(nSlot) && (!bTemple || IsCharacterAlive(nSlot)))
        return;
    const LONG nOld = m_nSelectedCharacter;
    const LONG nNewId = PartyMemberId(*pGame, nSlot);
    m_nSelectedCharacter = nSlot;
    {
        CStoreCreatureHold newCustomer(nNewId);
        CStoreCreatureHold oldCustomer(m_cCustomer.m_nInstance);
        // The role passes on only when both creatures can be had; otherwise the selection moves
        // and the customer stays. The new member is announced as entering before the old one is
        // announced as leaving.
        if (newCustomer.Get() != nullptr && oldCustomer.Get() != nullptr && nNewId != m_cCustomer.m_nInstance) {
            QueueInStore(nNewId, 1);
            QueueInStore(m_cCustomer.m_nInstance, 0);
            m_cCustomer = newCustomer.Get()->GetAIType();
            m_cCustomer.m_nInstance = nNewId;
        }
    }
    // An opened bag must be carried by the customer. If it stayed open across the change,
    // ShouldLeave would not find it on the new customer and would end the visit.
    if (m_pBag != nullptr) {
        CloseBag(TRUE);
        UpdateStoreItems();
        EnablePortraits(CSCREENSTORE_PANEL_PORTRAITS);
    }
    // The member's list is rebuilt before its cost is added up, because the entries come from the
    // newly selected character.
    switch (GetMainPanelId()) {
    case CSCREENSTORE_PANEL_BUYSELL:
        UpdateGroupItems();
        m_nTopGroupItem = 0;
        UpdateCost(CScreenStoreList::Group);
        break;
    case CSCREENSTORE_PANEL_IDENTIFY:
        UpdateIdentifyItems();
        m_nTopIdentifyItem = 0;
        UpdateCost(CScreenStoreList::Identify);
        break;
    case CSCREENSTORE_PANEL_TEMPLE:
        UpdateSpellItems();
        UpdateCost(CScreenStoreList::Spell);
        break;
    default:
        break;
    }
    UpdateMainPanel();
    if (pPortraits != nullptr) {
        // Both portraits need drawing again, the one that lost the selection and the one that
        // gained it.
        for (LONG nPortrait : {nOld, nSlot})
            if (CUIControlBase* pButton = pPortraits->GetControl((DWORD)nPortrait))
                pButton->Invalidate();
    }
    m_cUIManager.InvalidateRect(nullptr);
}

// Decides on each tick whether the visit must end. Customer, carried bag and proprietor are
// checked in turn, and the customer's hold ends before the proprietor's begins.
BOOL CScreenStore::ShouldLeave()
{
    if (!IsStoreOpen())
        return FALSE;
    // The exchange takes the request whether or not it matches, so one made for somebody who is no
    // longer the customer is used up without effect. The test for -1 comes first, so an idle tick
    // writes nothing.
    if (m_nLeaveRequestedFor.load() != -1 && m_nLeaveRequestedFor.exchange(-1) == m_cCustomer.m_nInstance)
        return TRUE;
    const BOOL bTemple = GetMainPanelId() == (LONG)CSCREENSTORE_PANEL_TEMPLE;
    {
        CStoreCreatureHold customer(m_cCustomer.m_nInstance);
        CGameSprite* pCustomer = customer.Get();
        // The temple tolerates a customer who is missing, dead or controlled elsewhere, as it
        // serves the dead. A missing customer there also skips the checks of the bag and the
        // proprietor.
        if (pCustomer == nullptr)
            return !bTemple;
        if (!bTemple && (IsDead(*pCustomer) || (InSession() && !pCustomer->IsLocallyControlled())))
            return TRUE;
        // A bag shown or opened must still be carried.
        CItem** apItems = pCustomer->GetEquipment()->m_items;
        auto Carries = [apItems](const CResRef& item) {
            for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n)
                if (apItems[n] != nullptr && apItems[n]->GetResRef() == item)
                    return TRUE;
            return FALSE;
        };
        // Two bags can matter: the store itself when it is of the bag type, and a bag opened
        // beside a store. Losing either one ends the visit.
        if (m_pStore->GetType() == CSTORE_TYPE_BAG && !Carries(m_cResStore))
            return TRUE;
        if (m_pBag != nullptr && !Carries(m_cResBag))
            return TRUE;
    }
    // These conditions hold for the temple too: a proprietor who is gone, dead or whose
    // m_nEnemyAlly is 255 closes the store.
    CStoreCreatureHold proprietor(m_cProprietor.m_nInstance);
    CGameSprite* pProprietor = proprietor.Get();
    return pProprietor == nullptr || pProprietor->GetAIType().m_nEnemyAlly == 255 || IsDead(*pProprietor);
}

void CScreenStore::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = WorldScreen();
    if (pApp == nullptr || pWorld == nullptr || Game() == nullptr)
        return;
    // EndStore is called even when another screen is active; the switch to the world is made only
    // from this screen, so that a different active screen is not replaced.
    if (!IsStoreOpen() || ShouldLeave()) {
        if (pApp->GetActiveEngine() == this)
            SwitchTo(pWorld);
        pWorld->EndStore();
        return;
    }
    // The world screen's own update is driven from here while the store is showing.
    pWorld->AsynchronousUpdate(FALSE);
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

// Prepares the open pop-ups before the frame is drawn. The whole stack is enabled, drawn while
// inactive and invalidated each time, so covered pop-ups stay visible under the top one.
void CScreenStore::OnSyncTick()
{
    {
        CCriticalSectionGuard guard(m_csScreen);
        for (CUIPanel* pPanel : m_aPopups) {
            pPanel->SetEnabled(TRUE);
            pPanel->SetInactiveRender(TRUE);
            pPanel->InvalidateRect(nullptr);
            // The description's open-bag button shows for a bag the customer may open.
            if (pPanel->m_nID == CSCREENSTORE_PANEL_ITEM)
                if (CUIControlBase* pOpen = pPanel->GetControl(9)) {
                    pOpen->SetActive(m_bItemDescriptionFlag ? 1 : 0);
                    pOpen->SetInactiveRender(m_bItemDescriptionFlag);
                }
        }
    }
    RenderMenuFrame();
}

// Without a button bar no visit has been set up, and nothing is loaded or drawn up.
void CScreenStore::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || m_pButtonBar == nullptr)
        return;
    const BOOL bDouble = pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    // Slot 0 belongs to control 1 of the bar, slot 1 to control 2 and so on.
    for (int nButton = 0; nButton < CSCREENSTORE_NUM_BOTTOMBUTTONS; ++nButton)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(m_pButtonBar->GetControl((DWORD)nButton + 1))) {
            const DWORD nText = GetBottomButtonText(nButton);
            pButton->SetText(nText == (DWORD)-1 ? CString() : FetchString(nText));
        }
    // The screen can come back with pop-ups still open. The main panel is then left alone and the
    // side panels stay disabled.
    if (m_aPopups.empty())
        UpdateMainPanel();
    UpdateSidePanels(m_aPopups.empty());
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
}

// Undoes the font setup of OnActivate, which sets all three again on the next activation.
void CScreenStore::OnDeactivate()
{
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    m_fontTool.SetResRef(CResRef(), FALSE, FALSE);
    m_cUIManager.KillToolTip();
}

// Cancels the pop-ups from the top down, so each one drops its own state. m_bLeaving lets
// OnPopupCancel through when the customer is not local; without it that call would return early
// and this loop would never end.
void CScreenStore::OnLeave()
{
    m_bLeaving = TRUE;
    while (!m_aPopups.empty())
        OnPopupCancel();
    m_bLeaving = FALSE;
}

// Skips the update while a pop-up is open.
void CScreenStore::RefreshAll()
{
    if (m_aPopups.empty())
        UpdateMainPanel();
}

// With bInventory set, a bag opened as the store returns to the inventory; every other case
// returns to the world. Enter passes TRUE and Escape FALSE, so the two keys differ only for a bag.
void CScreenStore::Leave(BOOL bInventory)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = WorldScreen();
    if (pApp == nullptr || pWorld == nullptr || !IsStoreOpen() || !IsCustomerLocal())
        return;
    const BOOL bBag = m_pStore->GetType() == CSTORE_TYPE_BAG;
    if (bInventory && bBag && ScreenBaseOf<CScreenInventory>() != nullptr)
        SwitchTo(ScreenBaseOf<CScreenInventory>());
    else
        SwitchTo(pWorld);
    pWorld->EndStore();
}

// Takes the keyboard for the chat line only in a session, on the multiplayer bar, and with no
// pop-up open that would need the keys itself.
void CScreenStore::FocusChatEdit()
{
    if (!InSession() || m_pButtonBar == nullptr || m_pButtonBar->m_nID != CSCREENSTORE_PANEL_BAR_MULTI ||
        !m_aPopups.empty())
        return;
    if (CUIControlBase* pEdit = m_pButtonBar->GetControl(STORESCREEN_CHAT_EDIT))
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// Reads the unfinished chat text and whether the edit holds the capture, so another screen can go
// on with it. Both results are cleared first, so a bar without a chat line gives empty text and
// FALSE.
void CScreenStore::GetChatHandOver(CString& sText, BOOL& bFocus)
{
    sText.Empty();
    bFocus = FALSE;
    if (m_pButtonBar == nullptr || m_pButtonBar->m_nID != CSCREENSTORE_PANEL_BAR_MULTI)
        return;
    if (auto* pEdit = dynamic_cast<CUIControlEdit*>(m_pButtonBar->GetControl(STORESCREEN_CHAT_EDIT))) {
        sText = pEdit->GetText();
        bFocus = m_cUIManager.m_pCapture == pEdit;
    }
}

// The counterpart of GetChatHandOver. Without bFocus the text is set and the capture is left as it
// was.
void CScreenStore::SetChatHandOver(const CString& sText, BOOL bFocus)
{
    if (m_pButtonBar == nullptr || m_pButtonBar->m_nID != CSCREENSTORE_PANEL_BAR_MULTI)
        return;
    if (auto* pEdit = dynamic_cast<CUIControlEdit*>(m_pButtonBar->GetControl(STORESCREEN_CHAT_EDIT))) {
        pEdit->SetText(sText);
        if (bFocus)
            m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
    }
}

void CScreenStore::OnMouseMove(LONG x, LONG y)
{
    if (m_pMainPanel != nullptr && m_pMainPanel->m_nID == CSCREENSTORE_PANEL_BUYSELL && m_pMainPanel->m_bActive) {
        CUIControlBase* pStoreBar = m_pMainPanel->GetControl(CSCREENSTORE_STORE_BAR);
        CUIControlBase* pGroupBar = m_pMainPanel->GetControl(CSCREENSTORE_GROUP_BAR);
        if (pStoreBar != nullptr) {
            RECT rBar;
            pStoreBar->GetScreenRect(rBar);
            // The right edge of the store's scroll bar divides the panel: with that edge at 400, x
            // = 399 sends the wheel to the store's list and x = 400 to the group's. The choice is
            // made only while the trade panel is active, so it does not change under a pop-up.
            m_pBuySellWheelControl = x < rBar.right ? pStoreBar : pGroupBar;
            m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(m_pBuySellWheelControl);
        }
    }
    m_cUIManager.OnMouseMove(POINT{x, y});
}

void CScreenStore::OnKeyDown(SHORT nKeys)
{
    for (SHORT i = 0; i < nKeys && i < CSCREENSTORE_NUM_KEYS; ++i)
        OnKey(m_aPressedKeys[i]);
}

// The interface manager gets the key first, so an edit with the capture can use up letters and
// digits before they act as shortcuts. Fixed keys come next, then the party digits, and the
// player's key map last.
void CScreenStore::OnKey(BYTE nKey)
{
    if (m_cUIManager.OnKeyDown(nKey))
        return;
    const BOOL bPopup = !m_aPopups.empty();
    switch (nKey) {
    case VK_TAB:
        m_cUIManager.ForceToolTip();
        return;
    case VK_RETURN:
        if (bPopup)
            OnPopupDone();
        else
            Leave(TRUE);
        return;
    case VK_ESCAPE:
        if (bPopup)
            OnPopupCancel();
        else
            Leave(FALSE);
        return;
    case VK_SNAPSHOT:
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
        return;
    // The plus and minus keys count only while the quantity pop-up is on top; at other times they
    // are swallowed here and do not reach the key map.
    case VK_ADD:
        if (bPopup && GetTopPopup()->m_nID == CSCREENSTORE_PANEL_QUANTITY)
            StepQuantity(1);
        return;
    case VK_SUBTRACT:
        if (bPopup && GetTopPopup()->m_nID == CSCREENSTORE_PANEL_QUANTITY)
            StepQuantity(-1);
        return;
    default:
        break;
    }
    // '1' to '6' select party positions 0 to 5, so '3' gives 2. The digits are used up even under
    // a pop-up, where they do nothing.
    if (nKey >= '1' && nKey <= '6') {
        if (!bPopup)
            SelectCharacter(nKey - '1');
        return;
    }
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // An entry matches only when its Ctrl setting agrees with the present state of the key. The
    // first match ends the search, and the chat entry is the one action carried out on this
    // screen.
    for (int n = 0; n < CORVGAME_KEYMAP_SIZE; ++n)
        if (pGame->m_aKeymap[n] == nKey && pGame->m_aKeymapCtrl[n] == m_bCtrlKeyDown) {
            if (n == STORESCREEN_FOCUS_CHAT_ENTRY)
                FocusChatEdit();
            return;
        }
}

// State 2 has no case of its own in OnErrorButtonClick, so the button just closes the pop-up. The
// text and label are set before the pop-up is summoned because ResetErrorPanel reads them to fill
// it.
void CScreenStore::ShowMessage(DWORD nStrref)
{
    m_nErrorState = 2;
    m_strErrorText = nStrref;
    m_strErrorButtonText[0] = CSCREENSTORE_STRREF_DONE;
    SummonPopup(CSCREENSTORE_PANEL_MESSAGE);
}

// The panel decides the number of buttons: one for a message, two for a question. The labels must
// already be in m_strErrorButtonText.
void CScreenStore::ResetErrorPanel(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel->m_nID == CSCREENSTORE_PANEL_MESSAGE || pPanel->m_nID == CSCREENSTORE_PANEL_QUESTION, "FALSE");
    m_nNumErrorButtons = pPanel->m_nID == CSCREENSTORE_PANEL_MESSAGE ? 1 : 2;
    // The panel file is data: a pop-up without its text or buttons shows what it has.
    FillMessagePanel(pPanel, 3, FetchString(m_strErrorText), m_strErrorButtonText, m_nNumErrorButtons);
}

// Needs m_pItemDescription set before the pop-up is filled. The item is only borrowed: closing the
// pop-up clears the pointer and deletes nothing.
void CScreenStore::ResetItemDescriptionPanel(CUIPanel* pPanel)
{
    SN_ASSERT(m_pItemDescription != nullptr, "pItem != NULL");
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(5))) {
        pText->RemoveAll();
        m_pItemDescription->WriteDescription(pText);
    }
    // An unidentified item shows its general name and the "not identified" text; an identified one
    // shows its true name and leaves that second label blank.
    const BOOL bIdentified = (m_pItemDescription->m_flags & CITEM_IDENTIFIED) != 0;
    if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000000)) != nullptr)
        SetLabelTextFormat(pPanel, 0x10000000, "%s",
                           FetchString(bIdentified ? m_pItemDescription->GetIdentifiedNameRef()
                                                   : m_pItemDescription->GetNameRef())
                               .GetString());
    if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000007)) != nullptr)
        SetLabelTextFormat(pPanel, 0x10000007, "%s",
                           bIdentified ? "" : FetchString(CSCREENSTORE_STRREF_NOT_IDENTIFIED).GetString());
}

void CScreenStore::ResetSpellDescriptionPanel(CUIPanel* pPanel)
{
    // The mouse wheel now scrolls the description instead of the list below it.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(4));
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(3));
    if (pText != nullptr)
        pText->RemoveAll();
    // The spell is held only while its texts are read; a spell that cannot be had leaves the
    // pop-up without them, where the label would have kept the talk table's first text.
    CSpell spell(m_cResSpellDescription);
    // Release at the end is tied to this result, so it is called only for a spell that Demand
    // really obtained.
    const BOOL bSpell = !m_cResSpellDescription.IsEmpty() && spell.Demand();
    if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000000)) != nullptr)
        SetLabelTextFormat(pPanel, 0x10000000, "%s", bSpell ? FetchString(spell.GetNameRef()).GetString() : "");
    if (bSpell && pText != nullptr && pText->m_plstStrings != nullptr)
        pText->DisplayString(CString(), FetchString(spell.GetDescriptionRef()), pText->m_rgbLabelColor,
                             pText->m_rgbTextColor, -1, FALSE, FALSE);
    if (bSpell)
        spell.Release();
}

// Fills each pop-up by its panel id. The quantity pop-up needs nothing here, since OnPopupShown
// updates it through OnPopupUncovered; an id without a case asserts.
void CScreenStore::FillPopup(CUIPanel* pPanel)
{
    switch (pPanel->m_nID) {
    case CSCREENSTORE_PANEL_MESSAGE:
    case CSCREENSTORE_PANEL_QUESTION:
        ResetErrorPanel(pPanel);
        break;
    case CSCREENSTORE_PANEL_ITEM:
        ResetItemDescriptionPanel(pPanel);
        break;
    case CSCREENSTORE_PANEL_SPELL:
        ResetSpellDescriptionPanel(pPanel);
        break;
    case CSCREENSTORE_PANEL_QUANTITY:
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

CUIPanel* CScreenStore::PopupPanel(DWORD nPanelId)
{
    return GetPanel(nPanelId);
}

void CScreenStore::OnPopupShown(CUIPanel* pPanel)
{
    if (pPanel->m_nID == CSCREENSTORE_PANEL_ITEM)
        EnableControl(CSCREENSTORE_PANEL_ITEM, 9, m_bItemDescriptionFlag);
    OnPopupUncovered(pPanel);
}

// Runs both when the quantity pop-up first shows and when a pop-up above it closes, so its amount
// is brought up to date either way.
void CScreenStore::OnPopupUncovered(CUIPanel* pPanel)
{
    if (pPanel->m_nID == CSCREENSTORE_PANEL_QUANTITY)
        UpdateQuantityPanel();
}

// Accepts the top pop-up; Enter comes here. State belonging to the pop-up is cleared before
// DismissPopup, and the lock is held so that the top cannot change in between.
void CScreenStore::OnPopupDone()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    switch (pTop->m_nID) {
    case CSCREENSTORE_PANEL_MESSAGE:
    case CSCREENSTORE_PANEL_QUESTION:
        OnErrorButtonClick(0);
        break;
    case CSCREENSTORE_PANEL_ITEM:
        m_pItemDescription = nullptr;
        m_bItemDescriptionFlag = FALSE;
        DismissPopup();
        break;
    case CSCREENSTORE_PANEL_SPELL:
        m_cResSpellDescription = CResRef();
        DismissPopup();
        break;
    case CSCREENSTORE_PANEL_QUANTITY: {
        const CScreenStoreList list = m_bQuantityFromStore ? CScreenStoreList::Store : CScreenStoreList::Group;
        // The entry is looked up again by index because only the index is kept while the pop-up is
        // open. If it is no longer there, the amount is dropped and the pop-up still closes.
        if (CScreenStoreItem* pEntry = GetEntry(list, m_nQuantityItem)) {
            pEntry->m_bSelected = TRUE;
            // The amount is limited once more to what the entry holds: 30 asked with a maximum of
            // 20 gives 20, and at 15 apiece a value of 300. The product is formed in 64 bits and
            // capped at INT32_MAX, so 20000 pieces at 200000 give 2147483647 and not an overflowed
            // number.
            pEntry->m_nCount = std::min(m_nQuantity, pEntry->m_nMaxCount);
            pEntry->m_nValue = (LONG)std::min<int64_t>((int64_t)pEntry->m_nCount * pEntry->m_nSingleValue, INT32_MAX);
            UpdateCost(list);
        }
        m_nQuantityItem = -1;
        m_bQuantityFromStore = TRUE;
        DismissPopup();
        break;
    }
    default:
        break;
    }
}

// Dismisses the top pop-up without its action; Escape and OnLeave come here. A question is closed
// without going through OnErrorButtonClick, so cancelling never rents a room.
void CScreenStore::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr || (!m_bLeaving && !IsCustomerLocal()))
        return;
    switch (pTop->m_nID) {
    case CSCREENSTORE_PANEL_ITEM:
        m_pItemDescription = nullptr;
        m_bItemDescriptionFlag = FALSE;
        break;
    case CSCREENSTORE_PANEL_SPELL:
        m_cResSpellDescription = CResRef();
        break;
    case CSCREENSTORE_PANEL_QUANTITY: {
        const CScreenStoreList list = m_bQuantityFromStore ? CScreenStoreList::Store : CScreenStoreList::Group;
        if (CScreenStoreItem* pEntry = GetEntry(list, m_nQuantityItem)) {
            // Cancelling the amount also takes the entry out of the selection and puts it back to
            // a single piece, so the total must be added up again.
            pEntry->m_bSelected = FALSE;
            pEntry->m_nCount = 1;
            pEntry->m_nValue = pEntry->m_nSingleValue;
            UpdateCost(list);
        }
        m_nQuantityItem = -1;
        m_bQuantityFromStore = TRUE;
        break;
    }
    default:
        break;
    }
    DismissPopup();
}

// The index is checked against the buttons in use, since the same handler serves the message with
// one button and the question with two.
void CScreenStore::OnErrorButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (nButton < 0 || nButton >= GetNumErrorButtons()) {
        LogPrintf("Store screen: message button %d is not shown\n", nButton);
        return;
    }
    switch (m_nErrorState) {
    // The room question: button 0 rents and then updates the main panel, button 1 only closes. The
    // question is dismissed before RentRoom runs, so it is no longer on the stack by then.
    case 0:
        DismissPopup();
        if (nButton == 0) {
            RentRoom();
            UpdateMainPanel();
        }
        break;
    default:
        DismissPopup();
        break;
    }
}

// Changes the amount by nDelta if the result stays within 1 and the entry's maximum. With 5 of 5
// chosen, +1 would give 6, so it returns FALSE and the amount stays 5.
BOOL CScreenStore::StepQuantity(LONG nDelta)
{
    const CScreenStoreItem entry =
        GetItem(m_bQuantityFromStore ? CScreenStoreList::Store : CScreenStoreList::Group, m_nQuantityItem);
    const LONG nNew = m_nQuantity + nDelta;
    if (nNew < 1 || nNew > entry.m_nMaxCount)
        return FALSE;
    m_nQuantity = nNew;
    UpdateQuantityPanel();
    return TRUE;
}

BOOL CScreenStore::SetQuantityText(const CString& sText)
{
    const CScreenStoreItem entry =
        GetItem(m_bQuantityFromStore ? CScreenStoreList::Store : CScreenStoreList::Group, m_nQuantityItem);
    // Typed text: only a leading decimal number within 1 .. the maximum changes the amount.
    const char* pszText = sText.GetString();
    char* pszEnd = nullptr;
    // Text after the number is ignored: "12abc" is taken as 12 if the entry holds that many. "abc"
    // has no number and "0" is below the range, so both leave the amount alone. The range is
    // tested on the long value before it is narrowed to LONG.
    const long nValue = strtol(pszText, &pszEnd, 10);
    const BOOL bTaken = pszEnd != pszText && nValue >= 1 && nValue <= entry.m_nMaxCount;
    if (bTaken)
        m_nQuantity = (LONG)nValue;
    // Runs for refused text too, so the panel is updated from the amount that is really in force.
    UpdateQuantityPanel();
    return bTaken;
}

// The entry, its list and the starting amount are set before the summons, because showing the
// pop-up already updates its panel from them. nEntry is an index into the store's or the group's
// list, as bFromStore says.
void CScreenStore::OpenQuantity(BOOL bFromStore, LONG nEntry, LONG nQuantity)
{
    m_nQuantityItem = nEntry;
    m_bQuantityFromStore = bFromStore;
    m_nQuantity = nQuantity;
    SummonPopup(CSCREENSTORE_PANEL_QUANTITY);
}
