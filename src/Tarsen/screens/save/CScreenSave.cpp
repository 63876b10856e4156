// The save screen's keys, pop-ups and the ways in and out. The slot list is
// CScreenSave_Slots.cpp, the save itself CScreenSave_Save.cpp.
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "platform/Imm.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR SAVESCREEN_PANEL_FILE = "GUISAVE";
constexpr WORD SAVESCREEN_NAME_LABEL_FLAG = 0x0100;
constexpr BYTE SAVESCREEN_NO_REPEAT = 255;
constexpr BYTE SAVESCREEN_IME_KEY = 229;
constexpr DWORD SAVESCREEN_PAGE_KEY_LINES = 3;

// The keys the screen takes with no repeat, then those with the system's delay and rate.
constexpr BYTE SAVESCREEN_SINGLE_KEYS[] = {
    VK_ESCAPE, VK_SPACE, VK_END, VK_HOME, VK_SNAPSHOT, VK_INSERT, VK_NUMPAD0, VK_NUMPAD0 + 1, VK_NUMPAD0 + 5,
    VK_NUMPAD0 + 7, VK_MULTIPLY, VK_ADD, VK_MULTIPLY + 2, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE,
    VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3, VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F1 + 9,
    VK_F1 + 10, VK_F1 + 11, VK_NUMLOCK, VK_RETURN, VK_TAB, SAVESCREEN_IME_KEY,
};
constexpr BYTE SAVESCREEN_REPEAT_KEYS[] = {
    VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE, VK_NUMPAD0 + 2, VK_NUMPAD0 + 3, VK_NUMPAD0 + 4,
    VK_NUMPAD0 + 6, VK_NUMPAD0 + 8, VK_NUMPAD0 + 9, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,
    VK_PRIOR, VK_NEXT,
};
// The constructor fills m_aKeys from both lists, the ten digits and the 26 letters: 32 + 25 + 10 +
// 26 = 93. A key added to a list without raising CSCREENSAVE_NUM_KEYS would write past the array,
// so the build stops here instead.
static_assert(sizeof(SAVESCREEN_SINGLE_KEYS) + sizeof(SAVESCREEN_REPEAT_KEYS) + 10 + 26 == CSCREENSAVE_NUM_KEYS);

// The pause is handed over only in a session on a real provider that this machine hosts,
// and only while the window is active.
BOOL SaveScreenHandsOverPause()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The closing test for the world screen lets OnActivate and OnDeactivate use
    // ScreenOf<CScreenWorld>() without a null check of their own.
    return pApp != nullptr && pApp->m_bAppActive && pApp->cNetwork.GetSessionOpen() &&
           pApp->cNetwork.GetSessionHosting() &&
           pApp->cNetwork.GetServiceProviderSelected() && ScreenOf<CScreenWorld>() != nullptr;
}

} // namespace

CScreenSave::CScreenSave()
{
    // One index runs through all four loops, so each group starts where the previous one ended and
    // the array is filled without gaps.
    int nKey = 0;
    for (BYTE nCode : SAVESCREEN_SINGLE_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, SAVESCREEN_NO_REPEAT, 0);
    for (char c = '0'; c <= '9'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (char c = 'A'; c <= 'Z'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (BYTE nCode : SAVESCREEN_REPEAT_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, 0, 0);
    SelectVideoMode(0);
}

CScreenSave::~CScreenSave()
{
    ClearGameSlots();
}

// The list is rebuilt first because the top row depends on the new count: 12 saves and the empty
// row make 13 slots, so the top row is 13 - 5 = 8 and rows 8 to 12 are shown. With five slots or
// fewer it is 0. The controls are not touched here; OnActivate fills them through UpdateGameSlots.
void CScreenSave::SetMode(LONG nMode)
{
    SN_ASSERT(nMode == CSCREENSAVE_MODE_RETURN || nMode == CSCREENSAVE_MODE_QUIT, "FALSE");
    m_nMode = nMode;
    RefreshGameSlots();
    m_nTopRow = std::max(0, m_nNumGameSlots - GAME_SLOTS);
}

void CScreenSave::OnSlotClick(int nSlot)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SN_ASSERT(0 <= nSlot && nSlot < GAME_SLOTS, "0 <= nSlot && nSlot < GAME_SLOTS");
    const int nGameSlot = (int)m_nTopRow + nSlot;
    // A click past the list or under an open pop-up is dropped, so m_nSelectedSlot cannot be
    // changed by a click while a pop-up is working on it.
    if (nGameSlot >= m_nNumGameSlots || !m_aPopups.empty())
        return;
    // The selection is stored before the pop-up is summoned, because FillNamePopup reads it to
    // find the slot.
    m_nSelectedSlot = nGameSlot;
    SummonPopup(CSCREENSAVE_NAME_PANEL);
}

void CScreenSave::OnDeleteClick(int nSlot)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SN_ASSERT(0 <= nSlot && nSlot < GAME_SLOTS, "0 <= nSlot && nSlot < GAME_SLOTS");
    const CGameSlot* pSlot = GetGameSlot((int)m_nTopRow + nSlot);
    // The row for a new save has an empty folder name, so there is nothing to delete in it; a row
    // past the list gives a null slot.
    if (pSlot == nullptr || pSlot->m_sFileName.IsEmpty() || !m_aPopups.empty())
        return;
    m_nSelectedSlot = (int)m_nTopRow + nSlot;
    // The button order matters: OnErrorButtonClick takes button 0 as the deletion and button 1 as
    // the refusal.
    ShowMessage(CSCREENSAVE_STRREF_DELETE_QUESTION, CSCREENSAVE_STRREF_DELETE, CSCREENSAVE_STRREF_CANCEL, 2,
                CSCREENSAVE_QUESTION_PANEL);
}

// The message and button texts have to be stored before SummonPopup, since FillMessagePopup reads
// them from the members. OnPopupSummoned chooses the button count by panel, 2 for the question and
// 1 for the error, so nButtons must agree with nPanelId.
void CScreenSave::ShowMessage(DWORD nMessage, DWORD nButton0, DWORD nButton1, int nButtons, DWORD nPanelId)
{
    m_nMessage = nMessage;
    m_aMessageButtons[0] = nButton0;
    m_aMessageButtons[1] = nButton1;
    m_nNumMessageButtons = nButtons;
    SummonPopup(nPanelId);
}

// A missing panel or edit control reads as an empty name, which IsDoneEnabled then treats as
// nothing to save.
CString CScreenSave::GetEditText()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSAVE_NAME_PANEL);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENSAVE_POPUP_EDIT)) : nullptr;
    return pEdit != nullptr ? pEdit->GetText() : CString();
}

// Only the name pop-up can hold its accept button back; with another pop-up on top, or none, the
// answer is TRUE. The name is trimmed first, so one made of spaces counts as empty.
BOOL CScreenSave::IsDoneEnabled()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr || pTop->m_nID != CSCREENSAVE_NAME_PANEL)
        return TRUE;
    CString sName = GetEditText();
    sName.Trim();
    return !sName.IsEmpty();
}

void CScreenSave::UpdateDoneButton()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSAVE_NAME_PANEL);
    if (pPanel == nullptr)
        return;
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSAVE_POPUP_DONE)))
        pDone->SetEnabled(IsDoneEnabled());
}

// Shows what is about to be saved by writing the running game's time and chapter into the selected
// slot itself, even when that slot holds an older save. The list entry therefore differs from its
// folder until the slots are read again, which is why OnPopupCancel refreshes them.
// m_nSelectedSlot must be a valid index.
void CScreenSave::FillNamePopup()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSAVE_NAME_PANEL);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    CGameSlot* pSlot = m_aGameSlots[(size_t)m_nSelectedSlot];
    if (COrvGame* pGame = Game()) {
        pSlot->m_nGameTime = (LONG)pGame->m_worldTime.m_gameTime;
        // A negative chapter is raised to 0 before it is used to look up the title.
        pSlot->m_nChapter = std::max<LONG>(0, pGame->GetChapter());
        pSlot->m_sChapter = CGameSlot::GetChapterTitle(*pGame, pSlot->m_nChapter);
        CString sTime;
        pGame->m_worldTime.SetTimeTokens((DWORD)pSlot->m_nGameTime, CSCREENSAVE_STRREF_GAME_TIME, sTime);
        if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENSAVE_POPUP_CHAPTER_LABEL)) != nullptr)
            SetLabelTextFormat(pPanel, CSCREENSAVE_POPUP_CHAPTER_LABEL, "%s, %s", pSlot->m_sChapter.GetString(),
                               sTime.GetString());
    }
    // A slot without a folder is a new save and gets the save text; any other gets the overwrite
    // text.
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSAVE_POPUP_DONE)))
        pDone->SetText(FetchString(pSlot->m_sFileName.IsEmpty() ? CSCREENSAVE_STRREF_SAVE : CSCREENSAVE_STRREF_OVERWRITE));
    if (auto* pEdit = dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENSAVE_POPUP_EDIT))) {
        pEdit->SetText(pSlot->m_sName);
        // The edit takes the keyboard as the pop-up opens, so the player can type without clicking
        // it. ReleasePopupInput gives the capture back when the pop-up goes.
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
    }
    // This comes last because the button's state is judged from the text just placed in the edit.
    UpdateDoneButton();
}

void CScreenSave::FillMessagePopup(CUIPanel* pPanel, int nButtons)
{
    m_nNumMessageButtons = nButtons;
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSAVE_MESSAGE_TEXT));
    SN_ASSERT(pText != nullptr, "pText != NULL");
    // The panel is reused for different messages, so the text of the previous one is removed
    // first.
    pText->RemoveAll();
    // The call is made even when m_sMessageText replaces its text, so playing does not depend on
    // which text is shown.
    const CString sPlayed = FetchStringAndPlay(m_nMessage);
    // The message is passed as an argument of "%s", so a percent sign inside it is not read as a
    // format.
    DisplayTextFormat(pText, "%s", (m_sMessageText.IsEmpty() ? sPlayed : m_sMessageText).GetString());
    for (int nButton = 0; nButton < nButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENSAVE_ERROR_BUTTONS, "0 <= nButton && nButton < CSCREENSAVE_ERROR_BUTTONS");
        // Button controls are numbered from 1 because control 0 is the text: button 0 is control 1
        // and button 1 is control 2.
        auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSAVE_MESSAGE_BUTTON + (DWORD)nButton));
        SN_ASSERT(pButton != nullptr, "pButton != NULL");
        pButton->SetText(FetchString(m_aMessageButtons[nButton]));
    }
}

void CScreenSave::OnPopupSummoned(CUIPanel* pPanel)
{
    switch (pPanel->m_nID) {
    case CSCREENSAVE_NAME_PANEL:
        FillNamePopup();
        break;
    case CSCREENSAVE_QUESTION_PANEL:
        FillMessagePopup(pPanel, 2);
        break;
    case CSCREENSAVE_ERROR_PANEL:
        FillMessagePopup(pPanel, 1);
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CScreenSave::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pPanel = GetMainPanel())
        pPanel->SetEnabled(bEnable);
    EnableMenuBorders(bEnable, FALSE);
}

void CScreenSave::OnPopupDone()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    // On a message pop-up, accepting means button 0. For the delete question that is the deletion,
    // so Enter confirms it.
    if (pTop->m_nID != CSCREENSAVE_NAME_PANEL) {
        OnErrorButtonClick(0);
        return;
    }
    CString sName;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // Enter reaches this method without going through the button, so a disabled button alone
        // would not stop an empty name.
        if (!IsDoneEnabled())
            return;
        sName = GetEditText();
        // Blanks around the name are cut before it is checked and becomes part of the folder name;
        // blanks inside it stay.
        sName.TrimRight();
        sName.TrimLeft();
        const DWORD nRefusal = CheckSaveName(sName);
        if (nRefusal != 0) {
            // The name pop-up is closed before the refusal is shown, so the player returns to the
            // list and has to pick the row again.
            DismissPopup();
            ShowMessage(nRefusal, CSCREENSAVE_STRREF_DONE, 0, 1, CSCREENSAVE_ERROR_PANEL);
            return;
        }
        DismissPopup();
    }
    // The request has to come before SaveGameToSlot, because it concerns the images of the save
    // that follows. It is skipped when a service provider is selected.
    if (g_pTarsenSarnic != nullptr && !g_pTarsenSarnic->cNetwork.GetServiceProviderSelected())
        RequestSaveImages();
    SaveGameToSlot(m_nSelectedSlot, sName);
}

void CScreenSave::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    // The panel is identified before DismissPopup, while it is still the top pop-up.
    const BOOL bName = pTop->m_nID == CSCREENSAVE_NAME_PANEL;
    DismissPopup();
    if (bName) {
        // FillNamePopup has put the running game's time and chapter into the slot. Reading the
        // folders again brings back the values of the saved game, and the rows are then redrawn
        // from them.
        RefreshGameSlots();
        UpdateGameSlots();
    }
}

void CScreenSave::OnErrorButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr || pTop->m_nID == CSCREENSAVE_NAME_PANEL)
        return;
    // The question is recognised by its message, so the same text must not be reused for a pop-up
    // whose buttons mean something else.
    if (m_nMessage == CSCREENSAVE_STRREF_DELETE_QUESTION && (nButton == 0 || nButton == 1)) {
        DismissPopup();
        if (nButton == 1)
            return;
        SN_ASSERT(0 <= m_nSelectedSlot && m_nSelectedSlot < m_nNumGameSlots,
                  "0 <= nGameSlot && nGameSlot < m_nNumGameSlots");
        const CString sFolder = m_aGameSlots[(size_t)m_nSelectedSlot]->m_sFileName;
        SN_ASSERT(!sFolder.IsEmpty(), "m_aGameSlots[nGameSlot]->m_sFileName != \"\"");
        if (COrvGame* pGame = Game())
            pGame->DeleteSaveGame(sFolder);
        // The list is read again rather than shortened by one entry, so it shows the folders that
        // are there whether or not the deletion succeeded.
        RefreshGameSlots();
        UpdateGameSlots();
        return;
    }
    // The one-button messages: the name refusals and a failed save.
    if (pTop->m_nID == CSCREENSAVE_ERROR_PANEL && nButton == 0) {
        DismissPopup();
        return;
    }
    LogPrintf("Save screen: button %d of message %u is not asked\n", nButton, m_nMessage);
}

void CScreenSave::OnCancel()
{
    if (COrvGame* pGame = Game())
        pGame->m_bSaveScreenshotTaken = 0;
    ClearGameSlots();
    m_cUIManager.KillToolTip();
    SwitchTo(ScreenBaseOf<CScreenOptions>());
}

void CScreenSave::OnInitialize()
{
    LoadMenuPanels(CResRef(SAVESCREEN_PANEL_FILE));
    // UpdateGameSlots sets this pointer again from the newly loaded panel; until then it must not
    // refer to a control of an earlier load.
    m_pWheelScrollBar = nullptr;
    // The loop relies on the pop-up panels having consecutive ids, 1 to 3. They start inactive and
    // undrawn, so only the main panel is seen at first.
    for (DWORD nId = CSCREENSAVE_NAME_PANEL; nId <= CSCREENSAVE_ERROR_PANEL; ++nId)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    if (CUIPanel* pPanel = GetMainPanel())
        for (int nRow = 0; nRow < GAME_SLOTS; ++nRow)
            if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENSAVE_NAME_LABEL + (DWORD)nRow)))
                pLabel->m_wFlags &= (WORD)~SAVESCREEN_NAME_LABEL_FLAG;
}

void CScreenSave::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (SaveScreenHandsOverPause())
        ScreenOf<CScreenWorld>()->TogglePauseGame(1, 1, pApp->cNetwork.m_nLocalPlayerId.load());
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    // The fonts are set on activation with the current size setting and reset in OnDeactivate, so
    // they are held just while the screen is active.
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    // The rows come from the list SetMode has built, so SetMode has to run before the switch to
    // this screen.
    UpdateGameSlots();
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenSave::OnDeactivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // Unlike in OnActivate, the call is made only if the world is not paused, so a pause that
    // already stands is left alone.
    if (SaveScreenHandsOverPause() && !ScreenOf<CScreenWorld>()->m_bPaused)
        ScreenOf<CScreenWorld>()->TogglePauseGame(1, 1, pApp->cNetwork.m_nLocalPlayerId.load());
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    m_cUIManager.KillToolTip();
}

void CScreenSave::OnLeave()
{
    // The loop ends because each OnPopupCancel takes one pop-up off the stack, the top one first.
    while (!m_aPopups.empty())
        OnPopupCancel();
}

void CScreenSave::OnDestroy()
{
    ClearGameSlots();
    m_cUIManager.Unload();
}

void CScreenSave::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenSave::OnSyncTick()
{
    RenderMenuFrame();
}

// The order of the tests decides who gets a key: Esc and Enter act on the pop-ups first, then the
// interface manager may take the key for a control, and what remains scrolls the list. Moving the
// manager's call up would let a focused control swallow Esc.
void CScreenSave::OnKeyDown(SHORT nKeys)
{
    // The second bound keeps a larger count from reading past the 93 entries of m_aPressedKeys.
    for (SHORT i = 0; i < nKeys && i < CSCREENSAVE_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        if (nKey == VK_ESCAPE) {
            if (GetTopPopup() != nullptr)
                OnPopupCancel();
            else
                OnCancel();
            continue;
        }
        // A Korean input method ends its composition with Enter: the edit takes it there.
        const BOOL bKoreanIme = g_pSarnic != nullptr && g_pSarnic->m_bImeEnabled &&
                                PRIMARYLANGID(GetSystemDefaultLangID()) == CUICONTROLEDIT_LANG_KOREAN;
        if (nKey == VK_RETURN && !bKoreanIme) {
            if (GetTopPopup() != nullptr)
                OnPopupDone();
            // Without a pop-up, Enter is used up here and does nothing.
            continue;
        }
        if (m_cUIManager.OnKeyDown(nKey)) {
            // A key taken by a control may have changed the name, for example deleted its last
            // letter, so the accept button is checked again.
            UpdateDoneButton();
            continue;
        }
        if (nKey == VK_TAB) {
            m_cUIManager.ForceToolTip();
            continue;
        }
        // Keys the pop-up did not want stop here, so the list does not scroll beneath it.
        if (GetTopPopup() != nullptr)
            continue;
        switch (nKey) {
        case VK_PRIOR:
        // The number pad digits stand for the navigation keys printed on them: 9 and 3 page, 7 and
        // 1 jump to the ends, 8 and 2 move one row.
        case VK_NUMPAD0 + 9:
            PageUp(SAVESCREEN_PAGE_KEY_LINES);
            break;
        case VK_NEXT:
        case VK_NUMPAD0 + 3:
            PageDown(SAVESCREEN_PAGE_KEY_LINES);
            break;
        case VK_END:
        case VK_NUMPAD0 + 1:
            SetTopRow(std::max(0, m_nNumGameSlots - GAME_SLOTS));
            break;
        case VK_HOME:
        case VK_NUMPAD0 + 7:
            SetTopRow(0);
            break;
        case VK_UP:
        case VK_NUMPAD0 + 8:
            ScrollUp();
            break;
        case VK_DOWN:
        case VK_NUMPAD0 + 2:
            ScrollDown();
            break;
        case VK_SNAPSHOT:
            if (pVidMode != nullptr)
                pVidMode->RequestScreenShot();
            break;
        default:
            break;
        }
    }
}
