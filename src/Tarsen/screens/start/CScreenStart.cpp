// The title screen's menu modes, its message pop-ups and its keys. The menu table itself is
// CUIControlButtonStartMenu's click.
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/TarsenSounds.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR STARTSCREEN_PANEL_FILE = "START";
constexpr BYTE STARTSCREEN_NO_REPEAT = 255;
constexpr int STARTSCREEN_MESSAGE_CHANNEL = 0;

struct CStartScreenKey {
    BYTE nKey;
    BYTE nDelay;
};
// The constructor copies this table entry by entry into m_aKeys. OnKeyDown itself acts only on
// VK_RETURN and VK_ESCAPE; the other keys have an effect only if the UI manager or TakesCommonKey
// takes them.
constexpr CStartScreenKey STARTSCREEN_KEYS[CSCREENSTART_NUM_KEYS] = {
    {VK_ESCAPE, 0}, {VK_TAB, STARTSCREEN_NO_REPEAT}, {VK_SNAPSHOT, STARTSCREEN_NO_REPEAT}, {'8', 0}, {VK_RETURN, 0},
};

// The labels of the four menu buttons in each menu mode; 0: the button is hidden.
constexpr DWORD STARTSCREEN_MENU_LABELS[3][CSCREENSTART_MENU_BUTTONS] = {
    {15413, 15414, 15415, 15417},
    {13728, 13729, 24110, 15416},
    {11825, 20642, 15416, 0},
};

// The buttons a message pop-up labels: panel 1 none, 2 one, 3 two.
int StartScreenPopupButtons(DWORD nPanelId)
{
    // The result is also the number of labels ResetPopup writes, to controls 1 up to that number.
    // An unknown panel asserts and then counts as having no buttons.
    switch (nPanelId) {
    case CSCREENSTART_MESSAGE_PANEL:
        return 0;
    case CSCREENSTART_ONE_BUTTON_PANEL:
        return 1;
    case CSCREENSTART_TWO_BUTTON_PANEL:
        return 2;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
}

} // namespace

CScreenStart::CScreenStart()
{
    for (int i = 0; i < CSCREENSTART_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(STARTSCREEN_KEYS[i].nKey, STARTSCREEN_KEYS[i].nDelay, 0);
    SelectVideoMode(0);
}

CScreenStart::~CScreenStart() = default;

uint64_t CScreenStart::GetCacheLimit() const
{
    // A running cache is asked for its real limit; before that the configured size is used, or the
    // default if there is no engine object to name the settings file.
    if (g_pSarnic != nullptr && g_pSarnic->cDimm.m_pResCache != nullptr && g_pSarnic->cDimm.m_pResCache->CacheInitialized())
        return g_pSarnic->cDimm.m_pResCache->GetLimit();
    const UINT nMegabytes = g_pSarnic != nullptr ? GetPrivateProfileIntA(SN_SECTION_CONFIG, SN_KEY_CACHE_SIZE,
                                                                         CRESCACHE_DEFAULT_MEGABYTES,
                                                                         g_pSarnic->GetIniFileName())
                                                 : CRESCACHE_DEFAULT_MEGABYTES;
    // A megabyte is 1,000,000 bytes here, so 300 gives 300,000,000. The cast comes before the
    // multiplication because 4295 megabytes would already overflow 32 bits.
    return (uint64_t)nMegabytes * 1000000;
}

void CScreenStart::PlayInterfaceSound(const CResRef& sound)
{
    PlayGUISound(sound);
}

// Checks that the panels hold the controls this screen casts to without a test of its own. It
// stops at the first gap, so the log names one missing item per run of the check. UpdateMainPanel
// does nothing unless the result was TRUE.
BOOL CScreenStart::CheckPanels()
{
    struct CNeeded {
        DWORD nPanel;
        DWORD nFirst, nLast;
        BOOL bText; // a text display, else a button
    };
    // Control 0 of each pop-up is its text area and the buttons start at 1; on the main panel the
    // buttons start at 0.
    const CNeeded aNeeded[] = {
        {CSCREENSTART_MAIN_PANEL, 0, CSCREENSTART_MENU_BUTTONS - 1, FALSE},
        {CSCREENSTART_MESSAGE_PANEL, 0, 0, TRUE},
        {CSCREENSTART_ONE_BUTTON_PANEL, 0, 0, TRUE},
        {CSCREENSTART_ONE_BUTTON_PANEL, 1, 1, FALSE},
        {CSCREENSTART_TWO_BUTTON_PANEL, 0, 0, TRUE},
        {CSCREENSTART_TWO_BUTTON_PANEL, 1, 2, FALSE},
    };
    for (const CNeeded& needed : aNeeded) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(needed.nPanel);
        if (pPanel == nullptr) {
            LogPrintf("%s: panel %u is missing; the title screen cannot be shown\n", STARTSCREEN_PANEL_FILE,
                      needed.nPanel);
            return FALSE;
        }
        for (DWORD nId = needed.nFirst; nId <= needed.nLast; ++nId) {
            CUIControlBase* pControl = pPanel->GetControl(nId);
            // dynamic_cast gives null for a null pointer as well as for a wrong type, so a missing
            // control and one of another kind are both caught here.
            const BOOL bFound = needed.bText ? dynamic_cast<CUIControlTextDisplay*>(pControl) != nullptr
                                             : dynamic_cast<CUIControlButton*>(pControl) != nullptr;
            if (!bFound) {
                LogPrintf("%s: panel %u has no %s as control %u; the title screen cannot be shown\n",
                          STARTSCREEN_PANEL_FILE, needed.nPanel, needed.bText ? "text area" : "button", nId);
                return FALSE;
            }
        }
    }
    return TRUE;
}

void CScreenStart::OnInitialize()
{
    LoadMenuPanels(CResRef(STARTSCREEN_PANEL_FILE));
    m_cUIManager.ReleaseCapture();
    // Must follow the loading of the panels and come before OnActivate, whose call to
    // UpdateMainPanel depends on the flag.
    m_bPanelsFound = CheckPanels();
    // The three message panels have consecutive ids, which this loop and the range test in
    // OnPopupSummoned rely on. They start disabled and undrawn until a pop-up is summoned.
    for (DWORD nId = CSCREENSTART_MESSAGE_PANEL; nId <= CSCREENSTART_TWO_BUTTON_PANEL; ++nId)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetEnabled(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    // The version report the file may hold is never opened from here.
    if (CUIPanel* pVersion = m_cUIManager.GetPanel(4)) {
        pVersion->SetEnabled(FALSE);
        pVersion->SetInactiveRender(FALSE);
    }
}

void CScreenStart::OnActivate()
{
    // The menu is labelled for the mode another screen left here.
    UpdateMainPanel();
    // Each visit says so in the log once it is drawn: a run tells a return from the first.
    m_bLogged = FALSE;
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenStart::OnDestroy()
{
    m_aPopups.clear();
    m_cUIManager.Unload();
}

void CScreenStart::UpdateMainPanel()
{
    // The mode is the row index into STARTSCREEN_MENU_LABELS, so a new mode needs a new row there
    // as well as a wider range here.
    SN_ASSERT(m_nMenuMode >= CSCREENSTART_MENU_MAIN && m_nMenuMode <= CSCREENSTART_MENU_MULTIPLAYER, "FALSE");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSTART_MAIN_PANEL);
    // The static_cast below is valid only because CheckPanels found a button for each of these
    // ids.
    if (!m_bPanelsFound || pPanel == nullptr)
        return;
    for (DWORD nId = 0; nId < CSCREENSTART_MENU_BUTTONS; ++nId) {
        auto* pButton = static_cast<CUIControlButton*>(pPanel->GetControl(nId));
        const DWORD nLabel = STARTSCREEN_MENU_LABELS[m_nMenuMode][nId];
        // In the last row the fourth label is 0, so button 3 disappears in that mode. The other
        // branch sets the active and inactive-render flags again, which brings the button back
        // when the mode changes to a row that labels it.
        if (nLabel == 0) {
            pButton->SetActive(FALSE);
            pButton->SetInactiveRender(FALSE);
            pButton->Invalidate();
            continue;
        }
        pButton->SetText(FetchString(nLabel));
        pButton->SetEnabled(TRUE);
        pButton->SetActive(TRUE);
        pButton->SetInactiveRender(TRUE);
    }
    LogPrintf("Title screen: menu %ld\n", (long)m_nMenuMode);
}

void CScreenStart::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSTART_MAIN_PANEL))
        pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
}

void CScreenStart::OnPopupSummoned(CUIPanel* pPanel)
{
    // Other panels may be summoned as pop-ups too; only the message panels have the text and
    // button layout that ResetPopup fills.
    if (pPanel->m_nID >= CSCREENSTART_MESSAGE_PANEL && pPanel->m_nID <= CSCREENSTART_TWO_BUTTON_PANEL)
        ResetPopup(pPanel);
}

// Fills a message pop-up from m_nMessageText and m_aMessageButtonLabels, so whoever summons it
// must set both first. The panel's id alone decides how many labels are used; with one button the
// second label is ignored, even if an earlier prompt left a value there.
void CScreenStart::ResetPopup(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    m_nMessageButtons = StartScreenPopupButtons(pPanel->m_nID);
    CTlkString message;
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(m_nMessageText, message))
        message.m_sText.Empty(); // a text the tables lack shows empty
    else {
        // The message object is local and gone when this method returns, so its sound is set to
        // fire-and-forget before it is started.
        message.m_cSound.SetChannel(STARTSCREEN_MESSAGE_CHANNEL, 0);
        message.m_cSound.SetFireForget(TRUE);
        message.m_cSound.Play(FALSE);
    }
    auto* pText = static_cast<CUIControlTextDisplay*>(pPanel->GetControl(0));
    pText->RemoveAll();
    // The text is passed as an argument and not as the format, so a percent sign in a message is
    // shown as it stands.
    DisplayTextFormat(pText, "%s", message.m_sText.GetString());
    for (int nButton = 0; nButton < m_nMessageButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENSTART_ERROR_BUTTONS, "0 <= nButton && nButton < CSCREENSTART_ERROR_BUTTONS");
        // Button index and control id differ by one because control 0 is the text: button 0 is
        // control 1, button 1 is control 2.
        auto* pButton = static_cast<CUIControlButton*>(pPanel->GetControl((DWORD)nButton + 1));
        pButton->SetText(FetchString(m_aMessageButtonLabels[nButton]));
    }
}

// Answers the open pop-up. The index counts from 0, and what it means depends on m_nPromptKind:
// button 0 closes a message or refusal, but on the quit prompt it leaves the program and button 1
// cancels. Other indexes are ignored. OnKeyDown calls this as well, so keys and buttons share the
// same outcome.
void CScreenStart::OnPopupButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SN_ASSERT(Game() != nullptr, "pGame != NULL");
    // m_nPromptKind keeps its value after a pop-up closes, so without this test a late call could
    // still act on the old prompt, even quit.
    if (GetTopPopup() == nullptr)
        return;
    switch (m_nPromptKind) {
    case CSCREENSTART_PROMPT_MESSAGE:
    case CSCREENSTART_PROMPT_REFUSED:
        if (nButton == 0)
            DismissPopup();
        break;
    case CSCREENSTART_PROMPT_QUIT:
        if (nButton == 0) {
            DismissPopup();
            m_cUIManager.ReleaseCapture();
            // Only a request: the next OnSyncTick carries out the shutdown, and until then keys
            // and mouse releases are no longer passed to the menu.
            m_bExitProgram = 1;
        } else if (nButton == 1) {
            DismissPopup();
        }
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CScreenStart::ShowQuitPrompt()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The fields are set before SummonPopup because ResetPopup reads them as the panel opens. The
    // label order must match OnPopupButtonClick, where button 0 quits and button 1 cancels.
    m_nPromptKind = CSCREENSTART_PROMPT_QUIT;
    m_nMessageText = CSCREENSTART_STRREF_QUIT_QUESTION;
    m_aMessageButtonLabels[0] = CSCREENSTART_STRREF_QUIT;
    m_aMessageButtonLabels[1] = CSCREENSTART_STRREF_CANCEL;
    SummonPopup(CSCREENSTART_TWO_BUTTON_PANEL);
}

void CScreenStart::StartMultiplayer()
{
    m_cUIManager.ReleaseCapture();
    // The limit is compared in bytes, and one exactly at the minimum is accepted. The connection
    // screen is prepared before the switch to it; the lock below is taken only when a refusal is
    // shown.
    if (GetCacheLimit() >= CSCREENSTART_MIN_CACHE_BYTES) {
        CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
        SN_ASSERT(pConnection != nullptr, "pConnection != NULL");
        pConnection->PrepareEntry();
        SwitchTo(pConnection);
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nPromptKind = CSCREENSTART_PROMPT_REFUSED;
    m_nMessageText = CSCREENSTART_STRREF_CACHE_TOO_SMALL;
    m_aMessageButtonLabels[0] = CSCREENSTART_STRREF_DONE;
    SummonPopup(CSCREENSTART_ONE_BUTTON_PANEL);
}

// Handles only the pointer and the hover state; drawing the panels and flipping the page are left
// to OnSyncTick.
void CScreenStart::OnAsyncTick()
{
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenStart::OnSyncTick()
{
    // Once quitting is requested nothing more is drawn. If the application object does not exist,
    // m_bShutDown stays unset and the shutdown is tried again on the next tick.
    if (m_bExitProgram) {
        // Once: the shutdown saves the program options and closes the window.
        if (!m_bShutDown && g_pTarsenSarnic != nullptr) {
            m_bShutDown = TRUE;
            LogPrintf("Title screen: quit\n");
            g_pTarsenSarnic->LogAssertion(-1, nullptr, nullptr);
        }
        return;
    }
    if (!m_bLogged) {
        m_bLogged = TRUE;
        LogPrintf("Title screen\n");
    }
    m_cUIManager.Render();
    if (pVidMode != nullptr)
        pVidMode->Flip(TRUE);
}

void CScreenStart::OnLButtonUp(LONG x, LONG y)
{
    // The pointer is released even while the program is quitting, so it does not stay drawn as
    // pressed; only the panels stop hearing of the button.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = FALSE;
    if (!m_bExitProgram)
        m_cUIManager.OnLButtonUp(POINT{x, y});
}

void CScreenStart::OnKeyDown(SHORT nKeys)
{
    // The exit flag is tested before each key, so when Enter confirms the quit prompt, the keys
    // after it in the same batch are dropped.
    for (SHORT i = 0; i < nKeys && i < CSCREENSTART_NUM_KEYS && !m_bExitProgram; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // The UI manager has first claim on a key, then the common keys; the menu sees only what
        // both leave.
        if (m_cUIManager.OnKeyDown(nKey) || TakesCommonKey(nKey))
            continue;
        CUIPanel* pTop = GetTopPopup();
        // With no pop-up open the main panel counts as the top, so Enter does nothing on the bare
        // menu.
        const DWORD nTop = pTop != nullptr ? pTop->m_nID : CSCREENSTART_MAIN_PANEL;
        switch (nKey) {
        case VK_RETURN:
            if (nTop == CSCREENSTART_ONE_BUTTON_PANEL || nTop == CSCREENSTART_TWO_BUTTON_PANEL)
                OnPopupButtonClick(0);
            break;
        case VK_ESCAPE:
            // Escape picks the harmless answer: button 0 where it is the only one, button 1 on a
            // two-button panel, so it cancels the quit prompt where Enter would confirm it. The
            // panel without buttons ignores both keys.
            if (nTop == CSCREENSTART_ONE_BUTTON_PANEL)
                OnPopupButtonClick(0);
            else if (nTop == CSCREENSTART_TWO_BUTTON_PANEL)
                OnPopupButtonClick(1);
            else if (pTop == nullptr && m_nMenuMode != CSCREENSTART_MENU_MAIN) {
                // From any submenu Escape goes straight to the main menu. The mode is set first
                // because UpdateMainPanel takes the labels from it.
                m_nMenuMode = CSCREENSTART_MENU_MAIN;
                UpdateMainPanel();
            }
            break;
        default:
            break;
        }
    }
}
