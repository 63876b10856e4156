// The record screen's frame: its keys, panel file, lifecycle, input and ticks. The main panel
// is CScreenCharacter_MainPanel.cpp, the sheet's general page CScreenCharacter_General.cpp,
// the pop-up machinery CScreenCharacter_Popups.cpp and the rule checks
// CScreenCharacter_Rules.cpp. The world goes on behind the screen: its update runs in this
// screen's tick.
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/TarsenSounds.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr SHORT CHARACTER_PORTRAIT_COMPANIONS = 50; // the controls drawn beside portraits 0..5

constexpr LPCSTR RECORD_PANEL_FILE = "GUIREC";
constexpr BYTE RECORD_NO_REPEAT = 255;
constexpr BYTE RECORD_UP_DOWN_DELAY = 4;
// The application's frame rate when the screen is built: delay and rate of Left and Right.
constexpr BYTE RECORD_FRAME_RATE = 30;
// Key-map entries the screen acts on: 0-7 switch screens, 29 rests.
constexpr int RECORD_KEYMAP_SCREENS = 8;
constexpr int RECORD_KEYMAP_REST = 29;
// Indexed by key-map entry, the value being the code SwitchScreen takes: entry 3 switches to code
// 6.
constexpr int RECORD_KEYMAP_SCREEN_CODES[RECORD_KEYMAP_SCREENS] = {5, 8, 0, 6, 7, 4, 9, 13};
// The pop-ups a game start leaves hidden.
constexpr DWORD RECORD_POPUPS[] = {4, 6, 7, 8, 16, 9, 10, 11, 12, 13, 17, 18, 19, 20, 50, 51, 52, 53, 54, 55, 56, 57};

// The 90 keys in their order, each with its repeat delay and rate.
struct CRecordKey {
    BYTE nKey, nDelay, nRate;
};

// The position in this list becomes the index in m_aKeys. The groups must add up to
// CSCREENCHARACTER_NUM_KEYS: 48 keys up to Delete, 28 in the numeric range, Num Lock and Return,
// 11 punctuation keys and Tab make 90. A key added here needs the constant raised with it.
std::vector<CRecordKey> RecordCaptureOrder()
{
    std::vector<CRecordKey> aKeys;
    auto add = [&](BYTE nKey, BYTE nDelay, BYTE nRate = 0) { aKeys.push_back({nKey, nDelay, nRate}); };
    add(VK_ESCAPE, RECORD_NO_REPEAT);
    for (BYTE c = '1'; c <= '9'; ++c)
        add(c, 0);
    add(VK_SPACE, RECORD_NO_REPEAT);
    for (BYTE c = 'A'; c <= 'Z'; ++c)
        add(c, 0);
    add('0', 0);
    add(VK_BACK, 0);
    add(VK_END, RECORD_NO_REPEAT);
    add(VK_HOME, RECORD_NO_REPEAT);
    add(VK_LEFT, RECORD_FRAME_RATE, RECORD_FRAME_RATE);
    add(VK_UP, RECORD_UP_DOWN_DELAY);
    add(VK_RIGHT, RECORD_FRAME_RATE, RECORD_FRAME_RATE);
    add(VK_DOWN, RECORD_UP_DOWN_DELAY);
    add(VK_SNAPSHOT, RECORD_NO_REPEAT);
    add(VK_INSERT, RECORD_NO_REPEAT);
    add(VK_DELETE, 0);
    // Virtual keys 96 to 123 run from VK_NUMPAD0 through the keypad's operators to VK_F12.
    for (int n = 96; n <= 123; ++n)
        add((BYTE)n, RECORD_NO_REPEAT);
    add(VK_NUMLOCK, RECORD_NO_REPEAT);
    add(VK_RETURN, RECORD_NO_REPEAT);
    // The punctuation keys, given by number because their characters depend on the keyboard
    // layout.
    for (BYTE n : {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191})
        add(n, 0);
    add(VK_TAB, RECORD_NO_REPEAT);
    return aKeys;
}

// Null for a null panel and also when the control is not a button, so callers need a single test.
CUIControlButton* RecordButton(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
}

BOOL RecordIsDoubleSize()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
}

// The host of a session with a network protocol pauses and resumes the game when the window
// loses or regains the focus while this screen is up.
BOOL RecordIsFocusChangeOnHost()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return g_bAppDeactivated && ScreenOf<CScreenWorld>() != nullptr &&
           CScreenWorld::IsMultiplayerGame() && pApp->cNetwork.GetSessionHosting();
}

} // namespace

CScreenCharacter::CScreenCharacter()
{
    const std::vector<CRecordKey> aKeys = RecordCaptureOrder();
    // The loop below reads exactly this many entries, so a shorter list would be read past its
    // end.
    SN_ASSERT(aKeys.size() == (size_t)CSCREENCHARACTER_NUM_KEYS, "the key table");
    for (int i = 0; i < CSCREENCHARACTER_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(aKeys[(size_t)i].nKey, aKeys[(size_t)i].nDelay, aKeys[(size_t)i].nRate);
    // The order here is the order GetHatedRaceChoices hands out. The array has the same 16 entries
    // as m_aHatedRaces, so the copy fills the member exactly.
    static constexpr BYTE s_aHatedRaces[CSCREENCHARACTER_NUM_HATEDRACES] = {180, 182, 153, 155, 174, 181, 157, 113,
                                                                            160, 161, 191, 165, 166, 167, 118, 168};
    memcpy(m_aHatedRaces, s_aHatedRaces, sizeof(m_aHatedRaces));
    SelectVideoMode(0);
}

CScreenCharacter::~CScreenCharacter() = default;

// The panels are loaded first because the steps below look them up. The rest drops what an earlier
// game left: chosen indexes, level-up copies and the pop-up stack.
void CScreenCharacter::OnGameInit()
{
    LoadMenuPanels(CResRef(RECORD_PANEL_FILE));
    m_nSelectedCharacter = 0;
    m_pWheelScrollBar = nullptr;
    m_pCharacters.reset();
    // IsLevelingUp tests this pointer, so clearing it also ends any level-up in progress.
    m_pTempBaseStats.reset();
    m_pTempDerivedStats.reset();
    m_pBeforeLevelUpDerivedStats.reset();
    // With -1 the script pop-up's Done stays disabled until a script is picked.
    m_nScriptIndex = -1;
    m_nExtraMageSpells = 0;
    m_aPopups.clear();
    // An id the panel file lacks is passed over.
    for (DWORD nId : RECORD_POPUPS)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetEnabled(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    if (CUIPanel* pMain = GetMainPanel()) {
        // Pairs of control id and tool-tip text: control 60, the first page button, gets 40316.
        // The four page buttons are controls 60 to 63.
        static constexpr std::pair<DWORD, DWORD> s_aToolTips[] = {
            {0x10000028, 17183}, {0x10000029, 17184}, {0x1000002A, 17378}, {0x1000002F, 1145}, {0x10000009, 1151},
            {0x1000000A, 1178},  {0x1000000B, 1179},  {0x1000000C, 1180},  {0x1000000D, 1181}, {60, 40316},
            {61, 40317},         {62, 40318},         {63, 33500}};
        for (const auto& tip : s_aToolTips)
            if (CUIControlBase* pControl = pMain->GetControl(tip.first))
                pControl->SetToolTip(tip.second, -1, -1);
    }
}

void CScreenCharacter::OnGameUninit()
{
    // The stack and the wheel target are raw pointers to the manager's panels and controls, so
    // both are emptied before Unload.
    m_aPopups.clear();
    m_pWheelScrollBar = nullptr;
    if (m_cUIManager.m_bLoaded)
        m_cUIManager.Unload();
}

void CScreenCharacter::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (RecordIsFocusChangeOnHost())
        ScreenOf<CScreenWorld>()->TogglePauseGame(FALSE, TRUE, FALSE);
    const BOOL bDouble = RecordIsDoubleSize();
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontToolFont.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    // Everything after this point works on panels, so without a loaded panel file only the fonts
    // are set.
    if (!m_cUIManager.m_bLoaded)
        return;
    // Under an open pop-up the main panel is left alone; OnPopupsClosed refreshes it once the last
    // one goes. FALSE keeps the sheet at the line it was scrolled to.
    if (m_aPopups.empty())
        UpdateMainPanel(FALSE);
    UpdateCursorShape(0);
    EnablePartyPortraits();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
    LogPrintf("Character record: member %d\n", (int)m_nSelectedCharacter);
}

void CScreenCharacter::OnDeactivate()
{
    // The same toggle both pauses and resumes, so it is skipped when the world is already paused.
    if (RecordIsFocusChangeOnHost() && !ScreenOf<CScreenWorld>()->m_bPaused)
        ScreenOf<CScreenWorld>()->TogglePauseGame(FALSE, TRUE, FALSE);
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    m_fontToolFont.SetResRef(CResRef(), FALSE, FALSE);
    EndKeyboardCapture();
}

// Runs on deactivation and, through ReleasePopupInput, whenever a pop-up comes or goes. Clearing
// m_bTextEntry also makes KeysReported give up Shift and Caps Lock, which are wanted only during
// typing.
void CScreenCharacter::EndKeyboardCapture()
{
    m_cUIManager.ReleaseCapture();
    m_bTextEntry = 0;
}

void CScreenCharacter::OnAsyncTick()
{
    AdvanceGameBeneath();
}

void CScreenCharacter::OnSyncTick()
{
    if (COrvGame* pGame = Game())
        pGame->SaveScreenshotAndPortraits();
    // While this is 1, UpdatePortrait stops after the base's part, so a portrait change during the
    // loop below neither closes pop-ups nor refills the main panel. Outside multiplayer it stays
    // 0.
    m_bMultiplayerDrawing = CScreenWorld::IsMultiplayerGame() ? 1 : 0;
    // Under an open pop-up the side bar is inactive: the pending redraws of its portraits and
    // their companions are dropped, so that the bar is not drawn again beneath the pop-up.
    if (COrvGame* pGame = Game(); pGame != nullptr && !m_aPopups.empty())
        for (SHORT nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
            // Slot 3 covers control 3 and its companion, control 53.
            pGame->RefreshPortraitOnPanel(nSlot, CSCREENBASE_PORTRAIT_PANEL);
            pGame->RefreshPortraitOnPanel((SHORT)(nSlot + CHARACTER_PORTRAIT_COMPANIONS), CSCREENBASE_PORTRAIT_PANEL);
        }
    m_bMultiplayerDrawing = 0;
    RenderMenuFrame();
}

void CScreenCharacter::OnLeave()
{
    // A cancel that cannot reach the creature leaves the stack as it was: the rest is then
    // dismissed plainly, or leaving would never end.
    while (!m_aPopups.empty() && OnPopupCancel()) {
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The null creature lets the stack empty without updating each uncovered pop-up, a step that
    // would need the creature the cancel could not get.
    while (!m_aPopups.empty())
        DismissPopup(nullptr);
}

void CScreenCharacter::EnableMainPanel(BOOL bEnable)
{
    CUIPanel* pMain = GetMainPanel();
    // The main panel is required, while a side bar missing from the panel file is passed over
    // below.
    SN_ASSERT(pMain != nullptr, "pMainPanel != NULL");
    pMain->SetActive(bEnable);
    for (DWORD nId : {CSCREENCHARACTER_LEFT_PANEL, CSCREENCHARACTER_RIGHT_PANEL})
        if (CUIPanel* pBar = m_cUIManager.GetPanel(nId))
            pBar->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
    // Runs after the bar's own state is set, since a portrait's state follows the party size and
    // not bEnable.
    EnablePartyPortraits();
}

void CScreenCharacter::EnablePartyPortraits()
{
    // The side bar comes from the panel file: a portrait it lacks is passed over.
    CUIPanel* pBar = m_cUIManager.GetPanel(CSCREENCHARACTER_RIGHT_PANEL);
    // Without a game the party counts as empty and every portrait goes inactive. With four
    // members, portraits 0 to 3 are active, 4 and 5 not.
    const LONG nParty = Game() != nullptr ? (LONG)Game()->m_nCharacters : 0;
    for (LONG n = 0; pBar != nullptr && n < CORVGAME_MAXCHARACTERS; ++n)
        if (CUIControlBase* pPortrait = pBar->GetControl((DWORD)n))
            pPortrait->SetActive((BYTE)(n < nParty));
}

void CScreenCharacter::SetWheelTarget(CUIPanel* pPanel, DWORD nControlId)
{
    // A missing panel, or a control that is not a scroll bar, leaves the wheel without a target.
    m_pWheelScrollBar =
        pPanel != nullptr ? dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(nControlId)) : nullptr;
}

void CScreenCharacter::OnMouseMove(LONG x, LONG y)
{
    // The wheel follows the pointer between a list and its help text in four pop-ups.
    struct CWheelPair {
        DWORD nPanel, nArea, nInside, nOutside;
    };
    // In pop-up 11, for example, a pointer over control 2 gives the wheel to scroll bar 3, and
    // anywhere else to scroll bar 7.
    static constexpr CWheelPair s_aPairs[] = {{11, 2, 3, 7}, {16, 8, 9, 1}, {56, 92, 91, 104}, {57, 2, 3, 4}};
    for (const CWheelPair& pair : s_aPairs) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(pair.nPanel);
        if (pPanel == nullptr || !pPanel->m_bActive)
            continue;
        CUIControlBase* pArea = pPanel->GetControl(pair.nArea);
        // Control positions are relative to their panel: with the panel at x 100, a pointer at 130
        // is compared as 30. The bounds include both edges.
        const LONG px = x - pPanel->m_nX, py = y - pPanel->m_nY;
        const BOOL bInside = pArea != nullptr && px >= pArea->m_nX && px <= pArea->m_nX + pArea->m_nWidth &&
                             py >= pArea->m_nY && py <= pArea->m_nY + pArea->m_nHeight;
        SetWheelTarget(pPanel, bInside ? pair.nInside : pair.nOutside);
        // The first active panel of the table decides; the rest are not looked at.
        break;
    }
    // The panel manager gets each move, whether or not a wheel pair matched.
    m_cUIManager.OnMouseMove(POINT{x, y});
}

void CScreenCharacter::OnKeyDown(SHORT nKeys)
{
    // The second bound keeps the index inside m_aPressedKeys whatever count is passed.
    for (SHORT i = 0; i < nKeys && i < CSCREENCHARACTER_NUM_KEYS; ++i)
        OnKeyPressed(m_aPressedKeys[i]);
}

// The order decides who gets a key: Escape and Return are handled here first, other keys are
// offered to the panel manager, and what it does not take reaches the screen's own keys. The key
// map comes last and only with no pop-up open.
void CScreenCharacter::OnKeyPressed(BYTE nKey)
{
    CUIPanel* pTop = GetTopPopup();
    if (nKey == VK_ESCAPE) {
        // Escape cancels the top pop-up alone; with none open it leaves for the world screen.
        if (pTop != nullptr)
            OnPopupCancel();
        else if (g_pTarsenSarnic != nullptr)
            SwitchTo(ScreenOf<CScreenWorld>());
        return;
    }
    if (nKey == VK_RETURN) {
        // Return stands for the pop-up's Done button, except in the biography edit, which it must
        // not close.
        if (pTop != nullptr && pTop->m_nID != CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT) {
            OnPopupDone();
            return;
        }
    } else if (m_cUIManager.OnKeyDown(nKey)) {
        // A key taken by a control ends here, so a digit typed into a text does not also select a
        // party member.
        return;
    }
    // Read again because the panel manager has handled the key in between and the stack may have
    // changed.
    pTop = GetTopPopup();
    const BOOL bPortrait = pTop != nullptr && pTop->m_nID == CSCREENCHARACTER_POPUP_PORTRAIT;
    if (nKey == VK_TAB) {
        m_cUIManager.ForceToolTip();
    } else if (nKey == VK_LEFT || nKey == VK_NUMPAD0 + 4) {
        // Left, or 4 on the keypad, presses button 1 of the default-portrait pop-up; the
        // right-hand keys press button 2. The position -1, -1 stands for a click made without the
        // pointer.
        if (CUIControlButton* pPrevious = bPortrait ? RecordButton(pTop, 1) : nullptr)
            pPrevious->OnLButtonClick(-1, -1);
    } else if (nKey == VK_RIGHT || nKey == VK_NUMPAD0 + 6) {
        if (CUIControlButton* pNext = bPortrait ? RecordButton(pTop, 2) : nullptr)
            pNext->OnLButtonClick(-1, -1);
    } else if (nKey == VK_SNAPSHOT) {
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
    } else if (nKey >= '1' && nKey <= '6') {
        // Key '3' selects slot 2. These six digits are used up here even under a pop-up, so they
        // never reach the key map.
        if (pTop == nullptr)
            SelectCharacter(nKey - '1');
    } else if (pTop == nullptr) {
        COrvGame* pGame = Game();
        if (pGame == nullptr)
            return;
        // The first entry of this key with the same Ctrl state decides, even one that does nothing here.
        for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_SIZE; ++nEntry) {
            // Both the key and the Ctrl state must match, so one key can serve two entries.
            if (pGame->m_aKeymap[nEntry] != nKey || pGame->m_aKeymapCtrl[nEntry] != m_bCtrlKeyDown)
                continue;
            if (nEntry < RECORD_KEYMAP_SCREENS && g_pTarsenSarnic != nullptr)
                g_pTarsenSarnic->SwitchScreen(RECORD_KEYMAP_SCREEN_CODES[nEntry]);
            else if (nEntry == RECORD_KEYMAP_REST)
                OnRestRequest();
            break;
        }
    }
}

void CScreenCharacter::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    // Checked before the base's step, so a slot past the party leaves the current selection as it
    // was.
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    CScreenBase::SelectCharacter(nSlot);
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp != nullptr && pApp->cNetwork.GetSessionOpen()) {
        // The request takes the index GetCharacterId uses, not the slot, so the slot's id is
        // looked up among the characters to find it.
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        for (int nCharacter = 0; nCharacter < CORVGAME_MAXCHARACTERS; ++nCharacter)
            if (pGame->GetCharacterId(nCharacter) == nId)
                pApp->m_cTarsenMessage.SendPortraitUpdateRequests(FALSE, (SHORT)nCharacter, FALSE);
    }
    // The permissions depend on the member shown, so they are worked out again before the panel is
    // filled.
    UpdateViewPermissions();
    UpdateCursorShape(0);
    UpdateMainPanel(TRUE);
    m_cUIManager.InvalidateRect(nullptr);
    LogPrintf("Character record: member %d\n", (int)nSlot);
}

void CScreenCharacter::UpdatePortrait(LONG nObjectId)
{
    CScreenBase::UpdatePortrait(nObjectId);
    COrvGame* pGame = Game();
    // Changes to other party members need nothing beyond the base's step, as this screen shows one
    // creature at a time.
    if (pGame == nullptr || m_bMultiplayerDrawing || nObjectId != GetShownId())
        return;
    LONG nId = -1;
    // Stays FALSE when the creature cannot be had, so the pop-ups are then left open.
    BOOL bDead = FALSE;
    if (CGameSprite* pSprite = DenyCreature(nId)) {
        bDead = (pSprite->m_derivedStats.m_generalState & CSCREENCHARACTER_STATE_DEAD) != 0;
        // Released before the pop-ups are cancelled, because OnPopupCancel takes the creature
        // itself.
        FreeDenyCreature(nId);
    }
    // The death of the shown creature closes its pop-ups from the top down. The loop ends at the
    // first cancel that fails, as otherwise it would repeat without end.
    if (bDead)
        while (!m_aPopups.empty() && OnPopupCancel()) {
        }
    // If a pop-up is still open, the refresh waits until the stack is empty.
    if (m_aPopups.empty())
        UpdateMainPanel(FALSE);
}
