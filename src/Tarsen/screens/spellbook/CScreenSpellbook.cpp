// The spellbook screen's life cycle, keys, mouse, ticks, rest and pop-up stack. What the main
// panel shows and how spells are memorised is CScreenSpellbook_Memorize.cpp.
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/TarsenSounds.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR SPELLBOOKSCREEN_PANEL_FILE = "GUISPL";
constexpr LPCSTR SPELLBOOKSCREEN_PANEL_FILE_800 = "GUISPL08";
constexpr LPCSTR SPELLBOOKSCREEN_FLASH = "FLASH";
constexpr BYTE SPELLBOOKSCREEN_NO_REPEAT = 255;
// Key-map entry 5 opens this screen: here it does nothing.
constexpr int SPELLBOOKSCREEN_SPELLBOOK_ACTION = 5;
constexpr DWORD SPELLBOOKSCREEN_STRREF_REST = 15358;
// The order matters: OnErrorButtonClick takes index 1 as resting until healed and index 2 as no
// rest.
constexpr DWORD SPELLBOOKSCREEN_STRREF_REST_BUTTONS[CSCREENSPELLBOOK_ERROR_BUTTONS] = {17199, 11596, 13727};
constexpr DWORD SPELLBOOKSCREEN_STRREF_OK = 11973;

// Tells the message pop-ups, whose buttons carry an answer, from the spell description, which is
// merely closed.
BOOL IsSpellbookMessagePanel(DWORD nId)
{
    return nId == CSCREENSPELLBOOK_MESSAGE1_PANEL || nId == CSCREENSPELLBOOK_MESSAGE2_PANEL ||
           nId == CSCREENSPELLBOOK_MESSAGE3_PANEL;
}

} // namespace

CScreenSpellbook::CScreenSpellbook()
{
    FillTypingKeys(m_aKeys, CSCREENSPELLBOOK_NUM_KEYS, SPELLBOOKSCREEN_NO_REPEAT);
    SelectVideoMode(0);
}

CScreenSpellbook::~CScreenSpellbook()
{
}

// Gives null both for a panel that is no pop-up of this screen and for one the loaded layout
// lacks.
CUIPanel* CScreenSpellbook::PopupPanel(DWORD nPanelId)
{
    const BOOL bPopup = nPanelId == CSCREENSPELLBOOK_DESCRIPTION_PANEL || IsSpellbookMessagePanel(nPanelId);
    return bPopup ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

// Fills a pop-up as it opens. A message takes its text and buttons from the m_strError fields, so
// these must be set before SummonPopup; a description likewise needs m_cResSpellDescription.
void CScreenSpellbook::OnPopupSummoned(CUIPanel* pPanel)
{
    if (pPanel->m_nID == CSCREENSPELLBOOK_DESCRIPTION_PANEL) {
        ResetSpellDescription(pPanel);
        m_pWheelScrollBar =
            dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSPELLBOOK_DESCRIPTION_SCROLLBAR));
    } else {
        ResetErrorPanel(pPanel);
    }
}

// Switches the panels beneath a pop-up and moves the mouse wheel with them: on gives it to the
// main panel's scroll bar, off to none. A description pop-up must therefore set its own wheel bar
// after this call, or it would be lost.
void CScreenSpellbook::EnableMainPanel(BOOL bEnable)
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    if (bEnable) {
        m_pWheelScrollBar =
            pMain != nullptr ? dynamic_cast<CUIControlScrollBar*>(pMain->GetControl(CSCREENSPELLBOOK_SCROLLBAR)) : nullptr;
    } else {
        m_pWheelScrollBar = nullptr;
    }
    // A panel the layout lacks is skipped.
    for (DWORD nId : {CSCREENSPELLBOOK_MAIN_PANEL, CSCREENSPELLBOOK_LEFT_PANEL, CSCREENSPELLBOOK_RIGHT_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(bEnable);
    EnableMenuBorders(bEnable, FALSE);
    if (m_cUIManager.GetPanel(CSCREENSPELLBOOK_RIGHT_PANEL) != nullptr)
        EnablePortraits(CSCREENSPELLBOOK_RIGHT_PANEL);
}

void CScreenSpellbook::ResetErrorPanel(CUIPanel* pPanel)
{
    // The button count follows from which message panel is used, and OnErrorButtonClick later
    // checks the clicked index against it.
    m_nNumErrorButtons = pPanel->m_nID == CSCREENSPELLBOOK_MESSAGE1_PANEL   ? 1
                         : pPanel->m_nID == CSCREENSPELLBOOK_MESSAGE2_PANEL ? 2
                                                                            : 3;
    FillMessagePanel(pPanel, CSCREENSPELLBOOK_MESSAGE_TEXT, FetchString(m_strErrorText), m_strErrorButtonText,
                     m_nNumErrorButtons);
}

// Fills in whichever of the name, text, icon and done controls the panel has; a missing one is
// passed over.
void CScreenSpellbook::ResetSpellDescription(CUIPanel* pPanel)
{
    CSpell spell(m_cResSpellDescription);
    // Game text goes in as an argument of "%s", never as the format, so a percent sign in it stays
    // plain text.
    if (pPanel->GetControl(CSCREENSPELLBOOK_DESCRIPTION_NAME) != nullptr)
        SetLabelTextFormat(pPanel, CSCREENSPELLBOOK_DESCRIPTION_NAME, "%s", FetchString(spell.GetNameRef()).GetString());
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSPELLBOOK_DESCRIPTION_TEXT))) {
        pText->RemoveAll();
        DisplayTextFormatNoScroll(pText, "%s", FetchString(spell.GetDescriptionRef()).GetString());
        // A long description opens at its first line.
        pText->SetTopString(pText->GetItemPosAt(0));
    }
    if (auto* pIcon = dynamic_cast<CUIControlButtonSpellbookIcon*>(pPanel->GetControl(CSCREENSPELLBOOK_DESCRIPTION_ICON)))
        pIcon->SetSpell(m_cResSpellDescription);
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSPELLBOOK_DESCRIPTION_DONE)))
        pDone->SetEnabled(TRUE);
}

void CScreenSpellbook::OnPopupDone()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    // Finishing a message, as the Enter key does, counts as pressing its first button. For the
    // rest question that means resting, while OnPopupCancel closes it with nothing done.
    if (IsSpellbookMessagePanel(pTop->m_nID)) {
        OnErrorButtonClick(0);
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DismissPopup();
}

void CScreenSpellbook::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DismissPopup();
}

// Carries out the answer to a message. Which question it was comes from m_nErrorState, set when
// the message was opened; a click with no message on top does nothing.
void CScreenSpellbook::OnErrorButtonClick(int nButton)
{
    COrvGame* pGame = Game();
    CUIPanel* pTop = GetTopPopup();
    if (pGame == nullptr || pTop == nullptr || !IsSpellbookMessagePanel(pTop->m_nID))
        return;
    if (nButton < 0 || nButton >= m_nNumErrorButtons) {
        LogPrintf("Spellbook screen: the message has no button %d\n", nButton);
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The pop-up goes first, so the action runs with the message already closed. The state is read
    // only afterwards, so dismissing must leave m_nErrorState as it was.
    DismissPopup();
    switch (m_nErrorState) {
    case CSCREENSPELLBOOK_STATE_REST:
        if (nButton == 2)
            return;
        // The global is set just for this call of Rest: button 0 gives FALSE, button 1 gives TRUE.
        // It is cleared straight after, so a later rest does not inherit the choice.
        g_bRestUntilHealed = nButton == 1;
        pGame->Rest(1, 0);
        g_bRestUntilHealed = FALSE;
        UpdateMainPanel();
        return;
    case CSCREENSPELLBOOK_STATE_UNMEMORIZE:
        // Only the first button confirms; any other leaves the spell memorised.
        if (nButton != 0)
            return;
        // The slot was kept in m_nConfirmSlot, but the member is whoever is selected now, so the
        // selection must not change while the question is open.
        WithSelectedMember(TRUE, [this](CGameSprite& sprite) { UnmemorizeSpell(sprite, m_nConfirmSlot); });
        UpdateMainPanel();
        return;
    default:
        return;
    }
}

// Asks how to rest, or says why resting is refused. CanRest reports the refusal through nRefusal,
// which is then used as the message's text.
void CScreenSpellbook::OnRestButton()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DWORD nRefusal = (DWORD)-1;
    if (pGame->CanRest(nRefusal, FALSE)) {
        m_nErrorState = CSCREENSPELLBOOK_STATE_REST;
        m_strErrorText = SPELLBOOKSCREEN_STRREF_REST;
        for (int i = 0; i < CSCREENSPELLBOOK_ERROR_BUTTONS; ++i)
            m_strErrorButtonText[i] = SPELLBOOKSCREEN_STRREF_REST_BUTTONS[i];
        SummonPopup(CSCREENSPELLBOOK_MESSAGE3_PANEL);
    } else {
        // This state has no case in OnErrorButtonClick, so its button merely closes the message.
        m_nErrorState = CSCREENSPELLBOOK_STATE_MESSAGE;
        m_strErrorText = nRefusal;
        m_strErrorButtonText[0] = SPELLBOOKSCREEN_STRREF_OK;
        SummonPopup(CSCREENSPELLBOOK_MESSAGE1_PANEL);
    }
}

// Cancels pop-ups from the top down until none is left. The loop ends only because each cancel
// takes one off the stack.
void CScreenSpellbook::OnLeave()
{
    while (GetTopPopup() != nullptr)
        OnPopupCancel();
}

// Does nothing while a spell flash runs or for a slot the party does not fill: in a party of four,
// key '6' asks for slot 5 and is refused.
void CScreenSpellbook::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (IsFlashing() || pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    CScreenBase::SelectCharacter(nSlot);
    UpdateCharacter();
    UpdateCanMemorize();
    UpdateCursorShape(0);
    UpdateMainPanel();
    if (CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL))
        pMain->InvalidateRect(nullptr);
    if (CUIPanel* pRight = m_cUIManager.GetPanel(CSCREENSPELLBOOK_RIGHT_PANEL))
        pRight->InvalidateRect(nullptr);
}

void CScreenSpellbook::OnKeyDown(SHORT nKeys)
{
    if (IsFlashing())
        return;
    // The handler answers TRUE for every key, including those that do nothing here.
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        switch (nKey) {
        case VK_RETURN:
            if (GetTopPopup() != nullptr)
                OnPopupDone();
            return TRUE;
        // Each Escape closes one pop-up; only with none open does it leave for the world screen.
        case VK_ESCAPE:
            if (GetTopPopup() != nullptr)
                OnPopupCancel();
            else
                SwitchTo(ScreenOf<CScreenWorld>());
            return TRUE;
        case VK_PRIOR:
        case VK_NEXT:
            if (GetTopPopup() == nullptr) {
                m_cUIManager.KillToolTip();
                if (nKey == VK_PRIOR)
                    PageKnownUp(0xFFFFFFFF);
                else
                    PageKnownDown(0xFFFFFFFF);
            }
            return TRUE;
        default:
            break;
        }
        // An open pop-up swallows all remaining keys. Otherwise '2' could change the member while
        // a question about the first one's spell is still waiting.
        if (GetTopPopup() != nullptr)
            return TRUE;
        // The two rows of digits differ: '3' selects party slot 2, while 3 on the number pad
        // clicks the third spell level. The other keys go to the key map.
        if (nKey >= '1' && nKey <= '6')
            SelectCharacter(nKey - '1');
        else if (nKey >= VK_NUMPAD0 + 1 && nKey <= VK_NUMPAD0 + 9)
            ClickLevelButton(CSCREENSPELLBOOK_FIRST_LEVEL + (DWORD)(nKey - VK_NUMPAD0 - 1));
        else
            RunSideBarKeymapAction(nKey, SPELLBOOKSCREEN_SPELLBOOK_ACTION);
        return TRUE;
    });
}

// Clicks the real button where the layout has one, so a key acts as the mouse does; without it the
// level handler is called directly.
void CScreenSpellbook::ClickLevelButton(DWORD nControlId)
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    auto* pButton = pMain != nullptr ? dynamic_cast<CUIControlButton*>(pMain->GetControl(nControlId)) : nullptr;
    if (pButton != nullptr)
        pButton->OnLButtonClick(0, 0);
    else
        OnLevelButtonClick(nControlId);
}

void CScreenSpellbook::OnInitialize()
{
    LoadMenuPanels(CResRef(SPELLBOOKSCREEN_PANEL_FILE));
    // A game that ships only the 800 x 600 layout names it by its own file.
    if (!m_cUIManager.m_bLoaded)
        LoadMenuPanels(CResRef(SPELLBOOKSCREEN_PANEL_FILE_800));
    // Must follow the loading, since it hides pop-up panels that exist only once a layout is
    // loaded.
    OnGameInit();
}

// Returns the screen to its state before any use. The selection becomes -1, which OnActivate later
// turns into slot 0.
void CScreenSpellbook::OnGameInit()
{
    m_nSelectedCharacter = -1;
    m_pWheelScrollBar = nullptr;
    m_aPopups.clear();
    m_nCurrentLevel = 0;
    // The flash's flags and panel pointers are cleared together, so no flag is left on without its
    // target.
    m_bFlashRunning = m_bFlashMemorizing = m_bFlashUnmemorizing = FALSE;
    m_pFlashTarget = m_pFlashSource = m_pFlashDestination = nullptr;
    m_cResSpellDescription = CResRef();
    for (int n = 0; n < CSCREENSPELLBOOK_SLOTS; ++n) {
        m_aMemorizedSpells[n] = CResRef();
        m_aUsesLeft[n] = m_aTimesMemorized[n] = 0;
    }
    m_nMemorizedSlots = 0;
    // Pop-ups start inactive and unseen until they are summoned.
    for (DWORD nId : {CSCREENSPELLBOOK_DESCRIPTION_PANEL, CSCREENSPELLBOOK_MESSAGE1_PANEL,
                      CSCREENSPELLBOOK_MESSAGE2_PANEL, CSCREENSPELLBOOK_MESSAGE3_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    m_cFlash.SetResRefDoubleSize(CResRef(SPELLBOOKSCREEN_FLASH), bDouble);
}

void CScreenSpellbook::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // When the host hands over the pause, the world's pause is toggled on the way in. OnDeactivate
    // toggles it again only if the world is not paused by then.
    if (HostHandsOverPause())
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    // Without a layout there is nothing to show, so fonts, selection and cursor are left alone.
    // The pause above is handled either way.
    if (!m_cUIManager.m_bLoaded)
        return;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    LogPrintf("Spellbook screen: party slot %ld\n", (long)m_nSelectedCharacter);
    COrvGame* pGame = Game();
    // The party may have shrunk since the last visit: slot 5 kept from a party of six is no longer
    // valid in one of four and falls back to 0.
    if (pGame != nullptr && (m_nSelectedCharacter < 0 || m_nSelectedCharacter >= (LONG)pGame->m_nCharacters))
        m_nSelectedCharacter = 0;
    UpdateCharacter();
    UpdateCanMemorize();
    UpdateMainPanel();
    UpdateCursorShape(0);
    if (m_cUIManager.GetPanel(CSCREENSPELLBOOK_RIGHT_PANEL) != nullptr)
        EnablePortraits(CSCREENSPELLBOOK_RIGHT_PANEL);
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenSpellbook::OnDeactivate()
{
    if (HostHandsOverPause() && !ScreenOf<CScreenWorld>()->m_bPaused)
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    // The fonts are held only while the screen is shown; OnActivate names them again.
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    m_fontTool.SetResRef(CResRef(), FALSE, FALSE);
    m_cUIManager.ReleaseCapture();
}

// Pointers to panels and controls are dropped before the layout is unloaded, so none outlives what
// it points to.
void CScreenSpellbook::OnDestroy()
{
    m_aPopups.clear();
    m_pWheelScrollBar = nullptr;
    m_pFlashTarget = m_pFlashSource = m_pFlashDestination = nullptr;
    m_bFlashRunning = m_bFlashMemorizing = m_bFlashUnmemorizing = FALSE;
    m_cUIManager.Unload();
}

void CScreenSpellbook::OnAsyncTick()
{
    RunPendingRefresh();
    AdvanceGameBeneath();
}

// The flash comes after the frame, so whatever it draws lies over the panels.
void CScreenSpellbook::OnSyncTick()
{
    RenderMenuFrame();
    FlashTick();
}
