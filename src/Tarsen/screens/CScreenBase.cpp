// Screen changes go through SwitchTo on whatever screen is at hand; it always acts on the
// application's active screen, so a chat line typed there follows the player.
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/TarsenSounds.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"

#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "Include/TarsenGlobals.h"

#include <cstring>
#include <vector>

namespace {

constexpr int CSCREENBASE_PARTY_SLOTS = 6;

LONG PartySize()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? (LONG)pGame->m_nCharacters : 0;
}

BOOL IsPanelActive(CUIControlBase* pControl)
{
    return pControl->m_pPanel == nullptr || pControl->m_pPanel->m_bActive;
}

} // namespace

void CScreenBase::InvalidateRect(const RECT* pRect)
{
    if (pRect == nullptr)
        return;
    RECT rCopy = *pRect;
    m_cUIManager.SetUpdateRect(rCopy);
}

void CScreenBase::SelectEngine(CEngine* pEngine)
{
    // A screen must take the SwitchTo route so that its predecessor is left and the typed chat
    // line moves over; any other engine, and null, goes to the base class directly.
    CScreenBase* pScreen = dynamic_cast<CScreenBase*>(pEngine);
    if (pScreen != nullptr)
        SwitchTo(pScreen);
    else
        CEngine::SelectEngine(pEngine);
}

void CScreenBase::OnMouseWheel(BOOL bForward, LONG nNotches, LONG nScrollLines, WORD nKeyFlags)
{
    if (nScrollLines == 0)
        return;
    if (m_pWheelScrollBar != nullptr) {
        // Once a scroll bar is set it alone owns the wheel: while it or its panel is inactive the
        // notches are dropped, not passed to the buttons.
        if (!IsPanelActive(m_pWheelScrollBar) || !m_pWheelScrollBar->m_bActive)
            return;
        for (LONG i = 0; i < nNotches; ++i) {
            if (bForward)
                m_pWheelScrollBar->OnPageUp((DWORD)nScrollLines);
            else
                m_pWheelScrollBar->OnPageDown((DWORD)nScrollLines);
        }
        return;
    }
    // Buttons page only as a pair: a screen with one of them set has no wheel paging.
    if (m_pWheelUpButton == nullptr || m_pWheelDownButton == nullptr)
        return;
    CUIControlButtonAutoRepeat* pButton = bForward ? m_pWheelUpButton : m_pWheelDownButton;
    if (!IsPanelActive(pButton) || !pButton->m_bActive)
        return;
    // A button moves two steps a notch whatever nScrollLines says: 3 notches make 6 calls.
    for (LONG i = 0; i < nNotches; ++i) {
        pButton->OnAutoRepeat();
        pButton->OnAutoRepeat();
    }
}

void CScreenBase::RefreshAll()
{
    m_cUIManager.InvalidateRect(nullptr);
}

BOOL CScreenBase::ForwardsMouse(DWORD nEvent, DWORD nPressFlag, BOOL bPressed)
{
    const DWORD nForwarded = MouseForwarded();
    if ((nForwarded & nEvent) == 0 || !TakesMouse())
        return FALSE;
    // The press flag needs its own bit in the mask; moves and double clicks pass 0 and so leave
    // the pointer's pressed state alone.
    if ((nForwarded & nPressFlag) != 0 && g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = bPressed;
    return TRUE;
}

void CScreenBase::OnMouseMove(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_MOVE, 0, FALSE))
        m_cUIManager.OnMouseMove(POINT{x, y});
}

void CScreenBase::OnLButtonDown(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_LDOWN, CSCREENBASE_MOUSE_PRESS_LEFT, TRUE))
        m_cUIManager.OnLButtonDown(POINT{x, y});
}

void CScreenBase::OnLButtonUp(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_LUP, CSCREENBASE_MOUSE_PRESS_LEFT, FALSE))
        m_cUIManager.OnLButtonUp(POINT{x, y});
}

void CScreenBase::OnLButtonDblClk(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_LDBLCLK, 0, FALSE))
        m_cUIManager.OnLButtonDblClk(POINT{x, y});
}

void CScreenBase::OnRButtonDown(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_RDOWN, CSCREENBASE_MOUSE_PRESS_RIGHT, TRUE))
        m_cUIManager.OnRButtonDown(POINT{x, y});
}

void CScreenBase::OnRButtonUp(LONG x, LONG y)
{
    if (ForwardsMouse(CSCREENBASE_MOUSE_RUP, CSCREENBASE_MOUSE_PRESS_RIGHT, FALSE))
        m_cUIManager.OnRButtonUp(POINT{x, y});
}

LONG CScreenBase::GetSelectedCharacter()
{
    // A slot that the party does not have is corrected on reading and stored back: slot 4 in a
    // party of 4 becomes 0. With no party it is 0 as well, while -1 passes through unchanged.
    if (m_nSelectedCharacter >= PartySize())
        m_nSelectedCharacter = 0;
    return m_nSelectedCharacter;
}

LONG CScreenBase::GetSecondIndex()
{
    // Here a slot past the party falls back to -1, which names no slot, rather than to the first
    // character.
    if (m_nSecondCharacter >= PartySize())
        m_nSecondCharacter = -1;
    return m_nSecondCharacter;
}

void CScreenBase::SelectCharacter(LONG nSlot)
{
    LONG nPrevious = m_nSelectedCharacter;
    m_nSelectedCharacter = nSlot;
    // -1 means no earlier choice, so no portrait needs repainting. Portrait controls carry their
    // slot number as id, which lets nPrevious find the right one.
    if (nPrevious == -1)
        return;
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL))
        if (CUIControlBase* pPortrait = pPanel->GetControl((DWORD)nPrevious))
            pPortrait->Invalidate();
}

void CScreenBase::TellInventoryChanged(LONG nObjectId)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    if (CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->OnInventoryChanged(nObjectId);
}

void CScreenBase::UpdateCursorShape(LONG nCursor)
{
    COrvGame* pGame = Game();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    // Only in state 4 does the caller's shape count; otherwise the state number itself is the
    // cursor number, so state 2 shows cursor 2 whatever nCursor holds.
    if (pGame->m_nCursorState == 4)
        pCursor->SetCursor((BYTE)nCursor, FALSE);
    else
        pCursor->SetCursor(pGame->m_nCursorState, FALSE);
}

void CScreenBase::EnablePortraits(DWORD nPanelId)
{
    LONG nParty = PartySize();
    // All six portraits are set each time, so slots that have become empty are switched off too: a
    // party of 4 leaves 0 to 3 on and 4 and 5 off.
    for (LONG i = 0; i < CSCREENBASE_PARTY_SLOTS; ++i)
        EnableControl(nPanelId, (DWORD)i, i < nParty);
}

void CScreenBase::EnableControl(DWORD nPanelId, DWORD nControlId, BOOL bEnable)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    if (pPanel == nullptr)
        return;
    CUIControlBase* pControl = pPanel->GetControl(nControlId);
    SN_ASSERT(pControl != NULL, nullptr);
    pControl->SetActive((BYTE)bEnable);
    pControl->SetInactiveRender(bEnable);
}

void CScreenBase::UpdatePortrait(LONG nObjectId)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != NULL, nullptr);
    SHORT nSlot = pGame->GetPartySlot(nObjectId);
    if (nSlot >= 0)
        pGame->RefreshPortrait(nSlot, TRUE);
}

void CScreenBase::SwitchTo(CScreenBase* pScreen)
{
    if (pScreen == nullptr || g_pTarsenSarnic == nullptr)
        return;
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pActive != nullptr)
        pActive->m_cUIManager.KillToolTip();
    if (g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->SetCursor(0, FALSE);
    CString sChat;
    BOOL bFocus = FALSE;
    if (pActive != nullptr) {
        // The chat line is taken before OnLeave, so that nothing done on leaving can affect it,
        // and given to the new screen only after that is selected. Without an active screen the
        // new one gets an empty line and no focus.
        pActive->GetChatHandOver(sChat, bFocus);
        pActive->OnLeave();
    }
    // The qualified call runs the base class's version; the plain name would enter this class's
    // SelectEngine and come back to SwitchTo without end.
    CEngine::SelectEngine(pScreen);
    pScreen->SetChatHandOver(sChat, bFocus);
}

BOOL CScreenBase::NamesHold(const std::vector<CString>* pNames, const CString& sName)
{
    if (pNames == nullptr)
        return FALSE;
    for (const CString& s : *pNames)
        if (s.CompareNoCase(sName) == 0)
            return TRUE;
    return FALSE;
}

BOOL CScreenBase::TakesCommonKey(BYTE nKey)
{
    // TRUE tells the caller that the key is used up; the screenshot key is so even when there is
    // no video mode to ask.
    if (nKey == VK_TAB) {
        m_cUIManager.ForceToolTip();
        return TRUE;
    }
    if (nKey == VK_SNAPSHOT) {
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
        return TRUE;
    }
    return FALSE;
}

void CScreenBase::LoadMenuPanels(const CResRef& panelFile)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_cUIManager.Load(this, panelFile, bDouble);
    // Both branches centre the menu box, 800 x 600 or twice that. A 1024 x 768 screen gives (112,
    // 84); a doubled 2048 x 1536 one gives (224, 168).
    const POINT ptOffset = bDouble ? POINT{g_nScreenWidth / 2 - 800, g_nScreenHeight / 2 - 600}
                                   : POINT{(g_nScreenWidth - 800) / 2, (g_nScreenHeight - 600) / 2};
    m_cUIManager.SetOffset(&ptOffset);
    if (pApp == nullptr)
        return;
    for (const CTarsenBorder& border : pApp->m_aBorders) {
        if (border.nWidth <= 0 || border.nHeight <= 0)
            continue;
        UI_PANEL_INFO info{};
        info.nId = (DWORD)border.nPanelId;
        info.x = (WORD)border.x;
        info.y = (WORD)border.y;
        info.nWidth = (WORD)border.nWidth;
        info.nHeight = (WORD)border.nHeight;
        // An empty image name selects no mosaic background; the name field is still copied whole,
        // so szImage must be at least as large as refMosaic.
        info.nBackground = border.szImage[0] != 0 ? CRESUI_BACKGROUND_MOSAIC : 0;
        memcpy(info.refMosaic, border.szImage, sizeof(info.refMosaic));
        info.wFlags = (WORD)border.nFlag;
        m_cUIManager.AddPanel(&info);
    }
}

BOOL CScreenBase::HasMenuBorders()
{
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    // A doubled screen is measured in undoubled units: 1600 gives 800 and no borders, 2048 gives
    // 1024 and borders. Only the width decides.
    return (bDouble ? g_nScreenWidth / 2 : g_nScreenWidth) != 800;
}

void CScreenBase::EnableMenuBorders(BOOL bEnable, BOOL bActivate)
{
    if (!HasMenuBorders())
        return;
    for (int nId = CSCREENBASE_BORDER_FIRST; nId <= CSCREENBASE_BORDER_LAST; ++nId)
        if (CUIPanel* pBorder = m_cUIManager.GetPanel((DWORD)nId)) {
            if (bActivate)
                pBorder->SetActive(bEnable);
            else
                pBorder->SetEnabled(bEnable);
        }
}

void CScreenBase::RenderMenuFrame()
{
    if (COrvGame* pGame = Game())
        pGame->SaveScreenshotAndPortraits();
    m_cUIManager.Render();
    if (pVidMode != nullptr)
        pVidMode->Flip(TRUE);
}

namespace {

// The keys in the screen's order; the flag says whether the key repeats.
struct CTypingKey {
    BYTE nKey;
    // TRUE gives the key the no-repeat delay passed to FillTypingKeys, FALSE a delay of 0.
    BOOL bSingle;
};

// Builds 92 entries, and the position in the list is the index in the caller's key array; a key
// added here must be matched by the array's size.
std::vector<CTypingKey> TypingKeys()
{
    std::vector<CTypingKey> aKeys;
    aKeys.push_back({VK_ESCAPE, TRUE});
    for (char c = '1'; c <= '9'; ++c)
        aKeys.push_back({(BYTE)c, FALSE});
    aKeys.push_back({VK_SPACE, TRUE});
    for (char c = 'A'; c <= 'Z'; ++c)
        aKeys.push_back({(BYTE)c, FALSE});
    aKeys.push_back({(BYTE)'0', FALSE});
    aKeys.push_back({VK_BACK, FALSE});
    aKeys.push_back({VK_END, TRUE});
    aKeys.push_back({VK_HOME, TRUE});
    for (BYTE nKey : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        aKeys.push_back({nKey, FALSE});
    aKeys.push_back({VK_SNAPSHOT, TRUE});
    aKeys.push_back({VK_INSERT, TRUE});
    aKeys.push_back({VK_DELETE, FALSE});
    for (int n = 0; n <= 9; ++n)
        aKeys.push_back({(BYTE)(VK_NUMPAD0 + n), TRUE});
    for (BYTE nKey = VK_MULTIPLY; nKey <= VK_DIVIDE; ++nKey)
        aKeys.push_back({nKey, TRUE});
    for (int n = 0; n < 12; ++n)
        aKeys.push_back({(BYTE)(VK_F1 + n), TRUE});
    aKeys.push_back({VK_NUMLOCK, TRUE});
    aKeys.push_back({VK_RETURN, TRUE});
    for (BYTE nKey : {192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191})
        aKeys.push_back({nKey, FALSE});
    aKeys.push_back({VK_TAB, TRUE});
    aKeys.push_back({VK_PRIOR, TRUE});
    aKeys.push_back({VK_NEXT, TRUE});
    return aKeys;
}

} // namespace

void CScreenBase::FillTypingKeys(CKeyInfo* pKeys, int nCount, BYTE nNoRepeatDelay)
{
    const std::vector<CTypingKey> aKeys = TypingKeys();
    // The loop below runs over the list, not nCount, so pKeys needs room for the whole list.
    SN_ASSERT(aKeys.size() == (size_t)nCount, "aKeys.size() == nCount");
    for (size_t i = 0; i < aKeys.size(); ++i)
        pKeys[i] = CKeyInfo(aKeys[i].nKey, aKeys[i].bSingle ? nNoRepeatDelay : 0, 0);
}

void CScreenBase::PlayInterfaceSound(const CResRef& sound)
{
    PlayGUISound(sound);
}

void CScreenBase::ShowPopup(CUIPanel* pPanel)
{
    // Covering a pop-up clears either its active or its enabled switch, so both are set here;
    // DismissPopup uses this same path to bring back an uncovered pop-up, sound included.
    pPanel->SetActive(TRUE);
    pPanel->SetEnabled(TRUE);
    // A pop-up that a later one covers by stopping its controls must go on being drawn.
    if (!DimsCoveredPopup())
        pPanel->SetInactiveRender(TRUE);
    pPanel->InvalidateRect(nullptr);
    PlayInterfaceSound(g_resPopupOpen);
}

void CScreenBase::SummonPopup(DWORD nPanelId)
{
    // The manager's lock is held throughout, so the stack in m_aPopups and the panels' switches
    // change as one step for whoever else takes it.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = PopupPanel(nPanelId);
    if (pPanel == nullptr) {
        // The panel file is data: a pop-up it lacks is not shown, and the screen goes on.
        LogPrintf("Pop-up panel %u of \"%s\" is not shown: the panel file lacks it, or the screen has no such pop-up\n",
                  (unsigned)nPanelId, m_cUIManager.m_resRef.FormatResRef().GetString());
        return;
    }
    CUIPanel* pTop = GetTopPopup();
    // Runs before any panel is switched off, while the one about to be covered is still in its
    // normal state; the backdrop stands in when no pop-up is open.
    ReleasePopupInput(TRUE, pTop != nullptr ? pTop : PopupBackdrop(), pPanel);
    if (pTop != nullptr) {
        if (DimsCoveredPopup())
            pTop->SetActive(FALSE);
        else
            pTop->SetEnabled(FALSE);
        OnPopupCovered(pTop);
    } else {
        EnableMainPanel(FALSE);
    }
    // The panel joins the stack before the hooks run, so OnPopupSummoned and OnPopupShown already
    // find it there.
    m_aPopups.push_back(pPanel);
    OnPopupSummoned(pPanel);
    ShowPopup(pPanel);
    OnPopupShown(pPanel);
}

void CScreenBase::DismissPopup()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_aPopups.empty())
        return;
    CUIPanel* pPanel = m_aPopups.back();
    // The panel to return to is worked out before the pop: with two pop-ups open it is index 0,
    // with one it is the backdrop.
    ReleasePopupInput(FALSE, pPanel, m_aPopups.size() > 1 ? m_aPopups[m_aPopups.size() - 2] : PopupBackdrop());
    m_aPopups.pop_back();
    OnPopupDismissed(pPanel);
    if (DeactivatesClosedPopup())
        pPanel->SetActive(FALSE);
    else
        pPanel->SetEnabled(FALSE);
    // Undoes the inactive drawing that ShowPopup may have switched on; otherwise the closed panel
    // could go on being drawn.
    pPanel->SetInactiveRender(FALSE);
    if (CUIPanel* pBackdrop = PopupBackdrop())
        pBackdrop->InvalidateRect(nullptr);
    // While another pop-up remains the main panel stays off, and the closing sound and
    // OnPopupsClosed wait for the last one.
    if (CUIPanel* pTop = GetTopPopup()) {
        if (BringsBackUncovered()) {
            ShowPopup(pTop);
            OnPopupUncovered(pTop);
        }
        return;
    }
    ReturnToMainPanel();
    OnPopupsClosed();
}

void CScreenBase::ReturnToMainPanel()
{
    EnableMainPanel(TRUE);
    PlayInterfaceSound(g_resPopupClose);
}

void CScreenBase::ReleaseCaptureOf(CUIPanel* pPanel)
{
    if (m_cUIManager.m_pCapture != nullptr && m_cUIManager.m_pCapture->m_pPanel == pPanel)
        m_cUIManager.ReleaseCapture();
}

int CScreenBase::KeymapEntryOf(BYTE nKey) const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return -1;
    // Both the key and the Ctrl state must match, so a key bound without Ctrl is not found while
    // Ctrl is down. With duplicate bindings the lowest entry wins.
    for (int nEntry = 0; nEntry < CORVGAME_KEYMAP_SIZE; ++nEntry)
        if (pGame->m_aKeymap[nEntry] == nKey && (pGame->m_aKeymapCtrl[nEntry] != 0) == (m_bCtrlKeyDown != 0))
            return nEntry;
    return -1;
}

void CScreenBase::RunSideBarKeymapAction(BYTE nKey, int nOwnEntry)
{
    // The screen codes of key-map entries 0 to 7.
    static constexpr int s_aScreenCodes[] = {5, 8, 0, 6, 7, 4, 9, 13};
    constexpr int nRestEntry = 29;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const int nEntry = pApp != nullptr ? KeymapEntryOf(nKey) : -1;
    if (nEntry < 0)
        return;
    // Entry 0 leads to screen code 5 and entry 3 to code 6. A screen's own entry fails this test
    // and the next one, so its key does nothing instead of switching to the screen already shown.
    if (nEntry < (int)(sizeof(s_aScreenCodes) / sizeof(s_aScreenCodes[0])) && nEntry != nOwnEntry)
        pApp->SwitchScreen(s_aScreenCodes[nEntry]);
    else if (nEntry == nRestEntry)
        OnRestButton();
}

void CScreenBase::TakeSideBarKey(BYTE nKey)
{
    if (GetTopPopup() != nullptr)
        return;
    // The digits 1 to 6 are taken before the key map, so a binding on them has no effect here; '3'
    // selects slot 2.
    if (nKey >= '1' && nKey <= '6')
        SelectCharacter(nKey - '1');
    else
        RunSideBarKeymapAction(nKey);
}

CString CScreenBase::TrimmedEditText(CUIPanel* pPanel, DWORD nId)
{
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nId)) : nullptr;
    // No panel, no such control or another control type gives the same empty text as a blank
    // field.
    if (pEdit == nullptr)
        return CString();
    CString sText = pEdit->GetText();
    sText.Trim();
    return sText;
}

void CScreenBase::SetHelpText(DWORD nPanelId, DWORD nControlId, DWORD nStrref)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControlId));
    SN_ASSERT(pText != nullptr, "pText != NULL");
    pText->RemoveAll();
    // The "%s" keeps a percent sign in the fetched string from being read as a format.
    DisplayTextFormat(pText, "%s", FetchString(nStrref).GetString());
}

void CScreenBase::AdvanceGameBeneath()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The world advances first, so the cursor shape, the hover and the pointer follow the state it
    // has just reached.
    if (pApp != nullptr)
        pApp->AdvanceWorldBeneath();
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenBase::QuitToConnectionScreen()
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->QuitToConnectionScreen(this);
}

BOOL CScreenBase::HostHandsOverPause()
{
    // Only answers the question and toggles nothing. A world screen must exist as well as the
    // hosted session, since TogglePauseGame belongs to it.
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return pApp != nullptr && pApp->cNetwork.GetSessionOpen() && pApp->cNetwork.GetSessionHosting() &&
           pApp->cNetwork.GetServiceProviderSelected() && ScreenOf<CScreenWorld>() != nullptr;
}

void CScreenBase::FillMessagePanel(CUIPanel* pPanel, DWORD nTextControl, const CString& sText, const DWORD* pLabels,
                                   int nButtons, DWORD nFirstButton)
{
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nTextControl))) {
        pText->RemoveAll();
        DisplayTextFormat(pText, "%s", sText.GetString());
    }
    // Control ids run on from nFirstButton in label order: a first id of 2 and three labels give
    // 2, 3 and 4. pLabels needs nButtons entries; an id that is no button is skipped and its text
    // not fetched.
    for (int i = 0; i < nButtons; ++i)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(nFirstButton + (DWORD)i)))
            pButton->SetText(FetchString(pLabels[i]));
}
