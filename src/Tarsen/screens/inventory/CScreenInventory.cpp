// The inventory screen as a screen: its panel file at game start, the ways in and out, the
// keys, the ticks and the main panel's figures. Moving items is CScreenInventory_Items.cpp,
// the ground pile CScreenInventory_Ground.cpp. A panel or label the file lacks is passed
// over: a damaged panel file shows less but never stops the game.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include <cstdio>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetViewedCharacter.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR INVENTORY_PANEL_FILE = "GUIINV";
// Given as the delay of keys that act once per press; a delay of 0 lets a key repeat.
constexpr BYTE INVENTORY_NO_REPEAT = 255;
// Panels 3 to 9 are pop-ups; the three-button pop-up, 50, lies outside that run and is handled
// separately.
constexpr DWORD INVENTORY_LAST_POPUP = 9;
constexpr DWORD INVENTORY_THREE_BUTTON_POPUP = 50;
constexpr DWORD INVENTORY_TOOLTIP_ARMOR_CLASS = 17183;
constexpr DWORD INVENTORY_TOOLTIP_HIT_POINTS = 17184;
constexpr DWORD INVENTORY_TOOLTIP_MAX_HIT_POINTS = 17378;
constexpr int INVENTORY_PERMISSION_PAUSE = 4;
// The key map's first eight commands and the screens they open, then the rest command.
constexpr int INVENTORY_SCREEN_CODES[] = {5, 8, 0, 6, 7, 4, 9, 13};
constexpr int INVENTORY_KEYMAP_REST = 29;

struct CInventoryKey {
    BYTE nCode;
    BYTE nDelay;
};

BOOL InventoryIsMultiplayer()
{
    return CScreenWorld::IsMultiplayerGame();
}

BOOL InventorySessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

CScreenWorld* InventoryWorld()
{
    return ScreenOf<CScreenWorld>();
}

} // namespace

CScreenInventory::CScreenInventory()
{
    BuildKeyTable();
    SelectVideoMode(0);
}

CScreenInventory::~CScreenInventory()
{
    // The screen owns the held item, so whatever is still held is freed here; ResetMembers does
    // the same.
    delete m_pHeldItem;
}

// Fills m_aKeys through one running index, so the order of the calls is the order of the table.
// The calls add 90 keys in all, and CSCREENINVENTORY_NUM_KEYS must change along with them: the
// first assertion catches a surplus, the last one a shortage.
void CScreenInventory::BuildKeyTable()
{
    int n = 0;
    auto add = [this, &n](BYTE nCode, BYTE nDelay) {
        SN_ASSERT(n < CSCREENINVENTORY_NUM_KEYS, "nKey < CSCREENINVENTORY_NUM_KEYS");
        m_aKeys[n++] = CKeyInfo(nCode, nDelay, 0);
    };
    add(VK_ESCAPE, INVENTORY_NO_REPEAT);
    // The virtual key codes of digits and letters equal their characters, so the loops can run
    // over characters.
    for (char c = '1'; c <= '9'; ++c)
        add((BYTE)c, 0);
    add(VK_SPACE, INVENTORY_NO_REPEAT);
    for (char c = 'A'; c <= 'Z'; ++c)
        add((BYTE)c, 0);
    add('0', 0);
    add(VK_BACK, 0);
    add(VK_END, INVENTORY_NO_REPEAT);
    add(VK_HOME, INVENTORY_NO_REPEAT);
    for (BYTE nCode : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        add(nCode, 0);
    add(VK_SNAPSHOT, INVENTORY_NO_REPEAT);
    add(VK_INSERT, INVENTORY_NO_REPEAT);
    add(VK_DELETE, 0);
    for (BYTE nCode = VK_NUMPAD0; nCode <= VK_NUMPAD0 + 9; ++nCode)
        add(nCode, INVENTORY_NO_REPEAT);
    // The numpad operators and F1 to F12; add and subtract step the split pop-up, so they repeat.
    for (BYTE nCode = 106; nCode <= 123; ++nCode)
        add(nCode, nCode == VK_ADD || nCode == VK_SUBTRACT ? 0 : INVENTORY_NO_REPEAT);
    add(VK_NUMLOCK, INVENTORY_NO_REPEAT);
    add(VK_RETURN, INVENTORY_NO_REPEAT);
    for (BYTE nCode : {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191})
        add(nCode, 0);
    add(VK_TAB, INVENTORY_NO_REPEAT);
    SN_ASSERT(n == CSCREENINVENTORY_NUM_KEYS, "nKey == CSCREENINVENTORY_NUM_KEYS");
}

CUIPanel* CScreenInventory::GetMainPanel()
{
    return m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_MAIN);
}

// Puts the screen back to its state before play. -1 stands for none in the slot, character and
// pile fields. The held item is deleted here, so code that has passed it on must have cleared
// m_pHeldItem before.
void CScreenInventory::ResetMembers()
{
    delete m_pHeldItem;
    m_pHeldItem = nullptr;
    m_pWheelScrollBar = nullptr;
    m_pWheelUpButton = m_pWheelDownButton = nullptr;
    m_nSelectedCharacter = 0;
    m_nSplitCount = -1;
    m_nPopupSlot = -1;
    m_nHeldItemCharacter = -1;
    m_nHeldItemSlot = -1;
    m_bHeldItemReturned = FALSE;
    m_nGroundTop = 0;
    for (int i = 0; i < CSCREENINVENTORY_PARTY; ++i) {
        m_anGroundPile[i] = -1;
        // The flag, not the pile number, tells whether a pile was looked up, as
        // OnContainerItemsChanged tests it first.
        m_abGroundPileCached[i] = FALSE;
    }
    m_portrait = CResRef();
    m_pPaperdoll.reset();
    m_aPopups.clear();
    m_nErrorState = CSCREENINVENTORY_ERROR_MESSAGE;
    m_nItemLeftButtonMode = -1;
    m_nItemRightButtonMode = -1;
    m_nLearnSpellIndex = -1;
    m_nLearnSpellLevel = 10;
    m_nLearnCountdown = -1;
}

// Loads the panel file first, since the pop-up and tooltip set-up below looks its panels up in it.
// Each lookup is tested for null.
void CScreenInventory::OnGameInit()
{
    LoadMenuPanels(CResRef(INVENTORY_PANEL_FILE));
    ResetMembers();
    // The pop-ups are neither shown nor take input until one is summoned.
    for (DWORD nId = 3; nId <= INVENTORY_LAST_POPUP; ++nId)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(INVENTORY_THREE_BUTTON_POPUP)) {
        pPanel->SetActive(FALSE);
        pPanel->SetInactiveRender(FALSE);
    }
    if (CUIPanel* pMain = GetMainPanel()) {
        const std::pair<DWORD, DWORD> aTips[] = {{CSCREENINVENTORY_LABEL_ARMOR_CLASS, INVENTORY_TOOLTIP_ARMOR_CLASS},
                                                 {CSCREENINVENTORY_LABEL_HIT_POINTS, INVENTORY_TOOLTIP_HIT_POINTS},
                                                 {CSCREENINVENTORY_LABEL_MAX_HIT_POINTS, INVENTORY_TOOLTIP_MAX_HIT_POINTS}};
        for (const auto& tip : aTips)
            if (CUIControlBase* pLabel = pMain->GetControl(tip.first))
                pLabel->SetToolTip(tip.second, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    }
    LPCSTR pszIni = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName() : ".\\Velkara2.ini";
    // A missing entry reads as 0, so the pause warning counts as not yet shown. CheckPauseOnEnter
    // writes the 1.
    m_bPauseWarningShown = GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, SN_KEY_INVENTORY_PAUSE_WARNING, 0, pszIni) != 0;
}

// Brings the whole screen up to date on entry. The fonts are set even when the panel file did not
// load; the rest is then skipped.
void CScreenInventory::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    LogPrintf("Inventory screen\n");
    if (!m_cUIManager.m_bLoaded)
        return;
    // Must come before UpdateMainPanel, which shows armor class, hit points and weight only if
    // m_bCanHandle is set.
    UpdateCanHandle();
    CScreenWorld* pWorld = InventoryWorld();
    // A game that is not paused runs on while the inventory is open.
    if (pWorld != nullptr && !pWorld->m_bPaused && Game() != nullptr)
        Game()->m_worldTime.StartTime();
    UpdateMainPanel(TRUE);
    RebuildPaperdoll();
    // Shown after UpdateMainPanel(TRUE), which blanks the message line and would wipe this text.
    // Clearing the flag shows it once only.
    if (m_bHeldItemReturned) {
        DisplayMessage(CSCREENINVENTORY_STRREF_RETURNED, CSCREENINVENTORY_WHITE);
        m_bHeldItemReturned = FALSE;
    }
    UpdateHeldItemCursor();
    EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
    // The ground may have changed since the last visit, so the list starts at its top and each
    // member's pile is looked up anew.
    m_nGroundTop = 0;
    for (BOOL& bCached : m_abGroundPileCached)
        bCached = FALSE;
    m_cUIManager.InvalidateRect(nullptr);
    // Announces the selected character; OnDeactivate takes this back.
    SendViewedCharacter(TRUE);
}

void CScreenInventory::OnDeactivate()
{
    // An empty name lets go of each font set in OnActivate.
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    m_fontTool.SetResRef(CResRef(), FALSE, FALSE);
    m_cUIManager.KillToolTip();
    // Withdrawn on every way out: a viewer left behind would block the host's area transitions.
    SendViewedCharacter(FALSE);
    CScreenWorld* pWorld = InventoryWorld();
    // The clock is stopped only in a single-player game; in multiplayer it runs on across the
    // change of screen.
    if (pWorld != nullptr && !pWorld->m_bPaused && !InventoryIsMultiplayer() && Game() != nullptr)
        Game()->m_worldTime.StopTime();
}

// Tells the session which character slot the local player is viewing, with -1 for none. The host
// writes it straight into the multiplayer settings; a client queues a message instead. Without an
// open session nobody needs to know, and nothing happens.
void CScreenInventory::SendViewedCharacter(BOOL bViewing)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr || !InventorySessionOpen())
        return;
    const DWORD nLocal = pApp->cNetwork.m_nLocalPlayerId.load();
    const LONG nSlot = bViewing ? m_nSelectedCharacter : -1;
    if (pApp->cNetwork.GetSessionHosting()) {
        pGame->m_cMultiplayerSettings.SetCharacterSlotBeingViewed(nLocal, (int)nSlot);
        return;
    }
    pApp->m_cMessageDispatcher.QueueMessage(
        new CMessageSetViewedCharacter(bViewing ? 1 : 0, (LONG)nLocal, nSlot, -1, -1), FALSE);
}

// Deals with entering the inventory while the game is paused, outside network sessions. An
// unpaused game just gets its clock started. A paused one stays paused with a notice if the pause
// permission is 0; otherwise the player is warned and the pause ends.
void CScreenInventory::CheckPauseOnEnter()
{
    CScreenWorld* pWorld = InventoryWorld();
    COrvGame* pGame = Game();
    if (pWorld == nullptr || pGame == nullptr || InventorySessionOpen())
        return;
    if (!pWorld->m_bPaused) {
        pGame->m_worldTime.StartTime();
        return;
    }
    if (pGame->m_cPermissions.GetPermission(INVENTORY_PERMISSION_PAUSE) == 0) {
        ShowMessagePopup(CSCREENINVENTORY_ERROR_PAUSE_NOTICE, CSCREENINVENTORY_STRREF_PAUSED_NOTICE,
                         {CSCREENINVENTORY_STRREF_OK});
        return;
    }
    // The first time the warning is a pop-up, and the ini file remembers that across runs; later
    // entries show the same text in red on the message line.
    if (!m_bPauseWarningShown) {
        ShowMessagePopup(CSCREENINVENTORY_ERROR_PAUSE_WARNING, CSCREENINVENTORY_STRREF_PAUSE_WARNING,
                         {CSCREENINVENTORY_STRREF_OK});
        m_bPauseWarningShown = TRUE;
        LPCSTR pszIni = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName() : ".\\Velkara2.ini";
        WritePrivateProfileStringA(SN_SECTION_GAME_OPTIONS, SN_KEY_INVENTORY_PAUSE_WARNING, "1", pszIni);
    } else {
        DisplayMessage(CSCREENINVENTORY_STRREF_PAUSE_WARNING, CSCREENINVENTORY_RED);
    }
    // m_bPaused is known to be set here, so the toggle can only end the pause.
    pWorld->TogglePauseGame(1, 1, 0);
}

void CScreenInventory::OnMouseMove(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    m_cUIManager.OnMouseMove(m_ptMouse);
}

void CScreenInventory::OnLButtonDblClk(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    m_cUIManager.OnLButtonDblClk(m_ptMouse);
}

void CScreenInventory::OnLButtonDown(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    // The cursor is shown pressed before the panels handle the click; OnLButtonUp clears the flag
    // in the same order.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = TRUE;
    m_cUIManager.OnLButtonDown(m_ptMouse);
}

void CScreenInventory::OnLButtonUp(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = FALSE;
    m_cUIManager.OnLButtonUp(m_ptMouse);
}

void CScreenInventory::OnRButtonDown(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    m_cUIManager.OnRButtonDown(m_ptMouse);
}

void CScreenInventory::OnRButtonUp(LONG x, LONG y)
{
    m_ptMouse = POINT{x, y};
    m_cUIManager.OnRButtonUp(m_ptMouse);
}

// The tests run in order of priority: Enter and Escape first, then the split pop-up's plus and
// minus, then a stop for any open pop-up, and only then the keys of the main panel. Whatever is
// added below that stop cannot act behind a pop-up.
void CScreenInventory::OnKeyDown(SHORT nKeys)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    OnPressedKeys(m_aPressedKeys, nKeys, [this, pApp](BYTE nKey) {
        // Enter confirms the open pop-up; without one it is swallowed and never reaches the key
        // map.
        if (nKey == VK_RETURN) {
            if (IsPopupOpen())
                OnPopupDone();
            return TRUE;
        }
        if (nKey == VK_ESCAPE) {
            // Escape cancels the pop-up if there is one, and leaves for the world screen only when
            // none is open.
            if (IsPopupOpen())
                OnPopupCancel();
            else if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>()) {
                SwitchTo(pWorld);
                FreePaperdoll();
            }
            return TRUE;
        }
        // Only the topmost pop-up counts: with another one above the split pop-up, the keys do
        // nothing.
        if ((nKey == VK_ADD || nKey == VK_SUBTRACT) && GetTopPopup() != nullptr &&
            GetTopPopup()->m_nID == CSCREENINVENTORY_PANEL_SPLIT) {
            StepSplit(nKey == VK_ADD ? 1 : -1, nullptr);
            return TRUE;
        }
        if (IsPopupOpen())
            return TRUE;
        // The digits pick party slots counted from 0, so '3' selects slot 2. They are taken before
        // the key map, so a command bound to 1 to 6 does not work here.
        if (nKey >= '1' && nKey <= '6') {
            SelectCharacter(nKey - '1');
            return TRUE;
        }
        COrvGame* pGame = Game();
        if (pGame == nullptr || pApp == nullptr)
            return TRUE;
        // The entry found is the index into INVENTORY_SCREEN_CODES: entry 3 switches to screen
        // code 6. Entry 29 rests, and other entries do nothing on this screen.
        const int nEntry = CScreenWorld::FindKeymapEntry(*pGame, nKey, m_bCtrlKeyDown ? 1 : 0);
        if (nEntry >= 0 && nEntry < (int)(sizeof(INVENTORY_SCREEN_CODES) / sizeof(INVENTORY_SCREEN_CODES[0])))
            pApp->SwitchScreen(INVENTORY_SCREEN_CODES[nEntry]);
        else if (nEntry == INVENTORY_KEYMAP_REST)
            OnRestButton();
        return TRUE;
    });
}

// Keeps the world updating while the inventory covers it, then picks up the result of learning a
// spell before the cursor is refreshed. The pointer is updated last, after the held item and the
// hover state.
void CScreenInventory::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (ScreenOf<CScreenWorld>() != nullptr && Game() != nullptr)
        ScreenOf<CScreenWorld>()->AsynchronousUpdate(FALSE);
    CheckLearnResult();
    UpdateHeldItemCursor();
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenInventory::OnSyncTick()
{
    RenderMenuFrame();
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The paperdoll is redrawn each frame only while this screen is active and no pop-up is open.
    if (pApp == nullptr || pApp->GetActiveEngine() != this || IsPopupOpen())
        return;
    // The panel lock is held while a control is marked for redrawing.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (CUIPanel* pMain = GetMainPanel())
        if (CUIControlBase* pPaperdoll = pMain->GetControl(CSCREENINVENTORY_PAPERDOLL))
            pPaperdoll->Invalidate();
}

// Decides whether the player may handle the selected character's items. The answer starts as
// FALSE, so each early return refuses. In a single-player game any party sprite will do; in
// multiplayer it takes local control of the character, being the host, or the leader permission.
void CScreenInventory::UpdateCanHandle()
{
    m_bCanHandle = FALSE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_nSelectedCharacter < 0 || m_nSelectedCharacter >= CSCREENINVENTORY_PARTY)
        return;
    const LONG nId = pGame->m_aCharacterIds[m_nSelectedCharacter];
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    BOOL bCan = FALSE;
    if (pSprite != nullptr) {
        if (!InventoryIsMultiplayer() || pSprite->IsLocallyControlled()) {
            bCan = TRUE;
        } else if (InventorySessionOpen()) {
            CNetwork& network = g_pTarsenSarnic->cNetwork;
            const int nPlayerSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
            // The slot is tested before the permission is asked for, so a player who was not found
            // is refused instead of being looked up at a negative index.
            bCan = network.GetSessionHosting() ||
                   (nPlayerSlot >= 0 &&
                    pGame->m_cMultiplayerSettings.GetPermission(nPlayerSlot, CMultiplayerSettings::PERMISSION_LEADER));
        }
    }
    // Given back for an object that is no sprite too, since the share was granted before the cast.
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    m_bCanHandle = bCan;
}

// Makes a party slot the one shown. Slots past the current party size are ignored, so with four
// characters the key '5' changes nothing. m_nSelectedCharacter and the handling right are set
// first because the updates below read them.
void CScreenInventory::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    const LONG nOld = m_nSelectedCharacter;
    m_nSelectedCharacter = nSlot;
    UpdateCanHandle();
    // The scroll position belonged to the previous character's pile, so it is reset before the
    // scroll bar is brought in line.
    m_nGroundTop = 0;
    UpdateGroundScrollBar();
    UpdateHeldItemCursor();
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        UpdateMainPanel(TRUE);
    }
    RebuildPaperdoll();
    if (CUIPanel* pMain = GetMainPanel())
        pMain->InvalidateRect(nullptr);
    if (CUIPanel* pPortraits = m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL)) {
        // Both the old and the new portrait are redrawn, so that the selection mark can move from
        // one to the other.
        for (LONG n : {nOld, nSlot})
            if (CUIControlBase* pPortrait = pPortraits->GetControl((DWORD)n))
                pPortrait->Invalidate();
    }
    // A selection made while another screen is active is not announced; OnActivate sends it on
    // entry.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() == this)
        SendViewedCharacter(TRUE);
}

// Redraws the ground slots after a container changed, but only if it is the pile already looked up
// for the selected character. A negative slot means the whole pile; a slot number beyond the
// ground controls is ignored.
void CScreenInventory::OnContainerItemsChanged(LONG nContainerId, SHORT nSlot)
{
    if (IsPopupOpen())
        return;
    const LONG nIndex = m_nSelectedCharacter;
    if (nIndex < 0 || nIndex >= CSCREENINVENTORY_PARTY || !m_abGroundPileCached[nIndex] ||
        m_anGroundPile[nIndex] != nContainerId)
        return;
    CUIPanel* pMain = GetMainPanel();
    if (pMain == nullptr)
        return;
    if (nSlot < 0) {
        InvalidateGroundSlots();
        return;
    }
    if (nSlot <= (SHORT)(CSCREENINVENTORY_GROUND_LAST - CSCREENINVENTORY_GROUND_FIRST))
        if (CUIControlBase* pControl = pMain->GetControl(CSCREENINVENTORY_GROUND_FIRST + (DWORD)nSlot))
            pControl->Invalidate();
}

// Ignores characters other than the selected one. The message line is kept, since items may change
// while the player is still reading it.
void CScreenInventory::OnCharacterItemsChanged(LONG nObjectId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_nSelectedCharacter < 0 || m_nSelectedCharacter >= CSCREENINVENTORY_PARTY ||
        pGame->m_aCharacterIds[m_nSelectedCharacter] != nObjectId || IsPopupOpen())
        return;
    UpdateMainPanel(FALSE);
    if (CUIPanel* pMain = GetMainPanel())
        pMain->InvalidateRect(nullptr);
}

void CScreenInventory::UpdatePortrait(LONG nObjectId)
{
    CScreenBase::UpdatePortrait(nObjectId);
    COrvGame* pGame = Game();
    if (pGame != nullptr && m_nSelectedCharacter >= 0 && m_nSelectedCharacter < CSCREENINVENTORY_PARTY &&
        pGame->m_aCharacterIds[m_nSelectedCharacter] == nObjectId && !IsPopupOpen())
        UpdateMainPanel(FALSE);
}

void CScreenInventory::RefreshIfNoPopup()
{
    if (!IsPopupOpen())
        UpdateMainPanel(FALSE);
}

// Picks the weight label's color by the share of the allowance used. With an allowance of 200, a
// weight of 50 is 0.25 and green, 100 is 0.5 and yellow, 140 is 0.7 and red. No weight at all is
// white, even with an allowance of 0, because that test comes first.
COLORREF CScreenInventory::GetWeightColor(DWORD nWeight, LONG nAllowance)
{
    if (nWeight == 0)
        return CSCREENINVENTORY_WHITE;
    // An allowance of 0 (a strength row or encumbrance of 0) is always exceeded.
    if (nAllowance <= 0)
        return CSCREENINVENTORY_RED;
    const double dShare = (double)nWeight / (double)nAllowance;
    if (dShare < 0.33)
        return CSCREENINVENTORY_GREEN;
    if (dShare < 0.66)
        return CSCREENINVENTORY_YELLOW;
    return CSCREENINVENTORY_RED;
}

void CScreenInventory::SetLabel(DWORD nId, LPCSTR pszText)
{
    CUIPanel* pMain = GetMainPanel();
    // The text goes through "%s", so a percent sign in a name is printed and not read as a format.
    if (pMain != nullptr && dynamic_cast<CUIControlLabel*>(pMain->GetControl(nId)) != nullptr)
        SetLabelTextFormat(pMain, nId, "%s", pszText);
}

void CScreenInventory::SetLabelColor(DWORD nId, COLORREF rgb)
{
    CUIPanel* pMain = GetMainPanel();
    if (pMain != nullptr)
        if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pMain->GetControl(nId)))
            pLabel->SetForegroundColor(rgb);
}

// Refreshes the main panel's figures for the selected character, holding a shared lock on the
// sprite while it reads them. Both ways out after the lock is granted release it, and pSprite must
// not be used beyond that point. Callers pass TRUE to blank the message line as well.
void CScreenInventory::UpdateMainPanel(BOOL bClearMessage)
{
    COrvGame* pGame = Game();
    CUIPanel* pMain = GetMainPanel();
    if (pGame == nullptr || pMain == nullptr || m_nSelectedCharacter < 0 ||
        m_nSelectedCharacter >= CSCREENINVENTORY_PARTY)
        return;
    const LONG nId = pGame->m_aCharacterIds[m_nSelectedCharacter];
    CGameObject* pObject = nullptr;
    if (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return;
    CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
    if (pSprite == nullptr) {
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return;
    }
    // The mouse wheel is tied to the ground pile's scroll bar; a panel without that bar leaves the
    // pointer null.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pMain->GetControl(CSCREENINVENTORY_GROUND_SCROLLBAR));
    SetLabel(CSCREENINVENTORY_LABEL_NAME, pSprite->GetName().GetString());
    UpdateColorTables(*pSprite);
    // These buttons are redrawn because UpdateColorTables has just taken over the sprite's colors.
    for (DWORD nColorButton : {62u, 63u, 82u, 83u})
        if (CUIControlBase* pButton = pMain->GetControl(nColorButton))
            pButton->Invalidate();
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%u", (unsigned)pGame->m_nPartyGold);
    SetLabel(CSCREENINVENTORY_LABEL_GOLD, szText);
    if (bClearMessage)
        DisplayMessage(CUICONTROL_NO_STRREF, CSCREENINVENTORY_WHITE);
    DWORD nWeight = 0;
    LONG nAllowance = 0;
    // Without the right to handle the character its figures stay hidden: three labels go blank,
    // and weight and allowance remain 0, which reads "0 / 0" in white.
    if (m_bCanHandle) {
        std::snprintf(szText, sizeof(szText), "%d", (int)pSprite->m_derivedStats.m_nArmorClass);
        SetLabel(CSCREENINVENTORY_LABEL_ARMOR_CLASS, szText);
        std::snprintf(szText, sizeof(szText), "%d", (int)pSprite->m_nHitPoints);
        SetLabel(CSCREENINVENTORY_LABEL_HIT_POINTS, szText);
        std::snprintf(szText, sizeof(szText), "%d", (int)pSprite->m_derivedStats.m_nMaxHitPoints);
        SetLabel(CSCREENINVENTORY_LABEL_MAX_HIT_POINTS, szText);
        nWeight = pSprite->GetTotalItemWeight();
        nAllowance = pSprite->GetWeightAllowance();
    } else {
        for (DWORD nLabel : {CSCREENINVENTORY_LABEL_ARMOR_CLASS, CSCREENINVENTORY_LABEL_HIT_POINTS,
                             CSCREENINVENTORY_LABEL_MAX_HIT_POINTS})
            SetLabel(nLabel, "");
    }
    std::snprintf(szText, sizeof(szText), "%u / %d %s", (unsigned)nWeight, (int)nAllowance,
                  FetchString(CSCREENINVENTORY_STRREF_WEIGHT_UNIT).GetString());
    SetLabel(CSCREENINVENTORY_LABEL_WEIGHT, szText);
    SetLabelColor(CSCREENINVENTORY_LABEL_WEIGHT, GetWeightColor(nWeight, nAllowance));
    // At most one of the four buttons ends up selected, the one whose offset equals the sprite's
    // weapon set.
    for (DWORD n = 0; n < 4; ++n)
        if (auto* pButton =
                dynamic_cast<CUIControlButtonToggle*>(pMain->GetControl(CSCREENINVENTORY_WEAPON_SET_BUTTON + n)))
            pButton->SetSelected(pSprite->m_selectedWeaponSet == n);
    // Copied while the lock is still held, as the test below runs after the release.
    const BOOL bDead = pSprite->m_nHitPoints <= 0;
    pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // In multiplayer the death of the character shown closes the inventory. The switch comes after
    // the release, so the sprite is not still locked while screens change.
    if (bDead && InventoryIsMultiplayer() && ScreenOf<CScreenWorld>() != nullptr && pApp->GetActiveEngine() == this)
        SwitchTo(ScreenOf<CScreenWorld>());
}

// Shows a text on the message line and plays its sound, if it has one. CUICONTROL_NO_STRREF
// fetches nothing, so the line goes blank; UpdateMainPanel uses this to clear it. While another
// screen is active the call is dropped and the last message is not recorded.
void CScreenInventory::DisplayMessage(DWORD nStrref, COLORREF rgbColor)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || pApp->GetActiveEngine() != this)
        return;
    CTlkString text;
    if (nStrref != CUICONTROL_NO_STRREF)
        pApp->m_tlkTable.Fetch(nStrref, text);
    SetLabelColor(CSCREENINVENTORY_LABEL_MESSAGE, rgbColor);
    SetLabel(CSCREENINVENTORY_LABEL_MESSAGE, text.m_sText.GetString());
    m_nLastMessage = nStrref;
    m_rgbLastMessage = rgbColor;
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetChannel(0, 0);
        // The text and its sound are local and end with this call, so the sound is set to fire and
        // forget before it starts.
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.Play(FALSE);
    }
}

// Makes the same toggle call as CheckPauseOnEnter, but in either direction and without its
// permission check or warning.
void CScreenInventory::OnClockButton()
{
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->TogglePauseGame(1, 1, 0);
}
