// The multiplayer screen: its life cycle, tick, keys, pop-up stack, message pop-ups and chat.
// The rows' and pop-ups' refreshes are CScreenMultiPlayer_Panels.cpp.
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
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
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR MULTISCREEN_PANEL_FILE = "GUIMP";
constexpr BYTE MULTISCREEN_NO_REPEAT = 255;
constexpr int MULTISCREEN_MESSAGE_CHANNEL = 0;
// The key map's entry that gives the chat line the keyboard.
constexpr int MULTISCREEN_CHAT_KEYMAP_ENTRY = 24;
// The multi-line text flag of buttons and labels.
constexpr WORD MULTISCREEN_WRAP = 0x0100;
// Hidden at initialisation, in this order.
constexpr DWORD MULTISCREEN_HIDDEN_PANELS[] = {1, 2, 3, 4, 8, 6, 5, 7, 9};

// The keys the chat edit needs, with the repeat delays (0 the system's, 255 none), in the
// table's order.
struct CMultiScreenKeyRange {
    // Both ends are included, so a single key is a row with nFirst and nLast equal.
    BYTE nFirst, nLast, nDelay;
};
// The constructor expands the rows into m_aKeys in this order, one CKeyInfo for each code. VK_END
// to VK_HOME gives two keys (35 and 36), VK_LEFT to VK_DOWN four (37 to 40) and VK_NUMPAD0 to 123
// twenty-eight (96 to 123). A row added or widened here changes the total, and
// CSCREENMULTIPLAYER_NUM_KEYS has to follow.
constexpr CMultiScreenKeyRange MULTISCREEN_KEYS[] = {
    {VK_ESCAPE, VK_ESCAPE, MULTISCREEN_NO_REPEAT}, {'1', '9', 0}, {VK_SPACE, VK_SPACE, MULTISCREEN_NO_REPEAT},
    {'A', 'Z', 0},  {'0', '0', 0}, {VK_BACK, VK_BACK, 0},
    {VK_END, VK_HOME, MULTISCREEN_NO_REPEAT},        {VK_LEFT, VK_DOWN, 0},
    {VK_SNAPSHOT, VK_INSERT, MULTISCREEN_NO_REPEAT}, {VK_DELETE, VK_DELETE, 0},
    {VK_NUMPAD0, 123, MULTISCREEN_NO_REPEAT},        {VK_NUMLOCK, VK_NUMLOCK, MULTISCREEN_NO_REPEAT},
    {VK_RETURN, VK_RETURN, MULTISCREEN_NO_REPEAT},   {192, 192, 0}, {189, 189, 0}, {187, 187, 0}, {219, 219, 0},
    {221, 221, 0}, {220, 220, 0}, {186, 186, 0}, {222, 222, 0}, {188, 188, 0}, {190, 190, 0}, {191, 191, 0},
    {VK_TAB, VK_TAB, MULTISCREEN_NO_REPEAT},
};

// Relies on the ids of the pop-up panels being consecutive. The main panels must stay outside the
// range, or PopupPanel would accept them.
BOOL IsPopupPanel(DWORD nPanelId)
{
    return nPanelId >= CSCREENMULTIPLAYER_PERMISSIONS_PANEL && nPanelId <= CSCREENMULTIPLAYER_SUMMARY_PANEL;
}

// Needs both the double-byte flag and an active input method. OnKeyDown then passes Enter to the
// UI manager instead of launching or confirming, and DismissPopup resets the input method.
BOOL NativeInputActive()
{
    return g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte && g_pSarnic->m_imeUI.IsActive();
}

} // namespace

// OnInitialize takes the first number as the header control, the second as the toggle of slot 0
// and the last as the tool tip of both. The slot is added to the toggle id: the third row has 25
// for slot 0, 26 for slot 1 and so on, and the next row starts at 31.
const CMultiPlayerPermissionColumn g_aMultiPlayerPermissionColumns[CSCREENMULTIPLAYER_PERMISSION_COLUMNS] = {
    {64, 13, 7, 17565}, {65, 19, 0, 17566}, {66, 25, 1, 17567}, {67, 31, 2, 17568},
    {68, 37, 3, 17569}, {69, 49, 4, 17570}, {70, 55, 6, 17571},
};

CScreenMultiPlayer::CScreenMultiPlayer()
{
    int nKey = 0;
    for (const CMultiScreenKeyRange& range : MULTISCREEN_KEYS)
        for (int n = range.nFirst; n <= range.nLast && nKey < CSCREENMULTIPLAYER_NUM_KEYS; ++n)
            m_aKeys[nKey++] = CKeyInfo((BYTE)n, range.nDelay, 0);
    // The table has to fill m_aKeys to its end; with fewer codes the last entries would not be set
    // from it.
    SN_ASSERT(nKey == CSCREENMULTIPLAYER_NUM_KEYS, "FALSE");
    SelectVideoMode(0);
}

CScreenMultiPlayer::~CScreenMultiPlayer() = default;

void CScreenMultiPlayer::PlayInterfaceSound(const CResRef& sound)
{
    PlayGUISound(sound);
}

// The clock can be replaced through m_pfnTickCount. The system's millisecond count wraps after
// about 49.7 days, so times from here are best compared by unsigned difference.
DWORD CScreenMultiPlayer::Now() const
{
    return m_pfnTickCount != nullptr ? m_pfnTickCount() : GetTickCount();
}

// One pass of a waiting loop. It asks for a redraw first, so that the screen can go on painting
// while the caller waits, and then lets time pass: through m_pfnWaitStep if one is set, else by a
// plain sleep.
void CScreenMultiPlayer::WaitStep()
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->RequestDraw();
    if (m_pfnWaitStep != nullptr)
        m_pfnWaitStep(*this);
    else
        SleepEx(CSCREENMULTIPLAYER_WAIT_STEP_MS, FALSE);
}

// Gives -1 when there is no application object; IsLeaderOrHost takes -1 as having no slot and then
// asks for no permission.
int CScreenMultiPlayer::LocalPlayerSlot() const
{
    if (g_pTarsenSarnic == nullptr)
        return -1;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
}

// Hosting is tested before the slot, so the host passes without the leader permission. Another
// player needs a slot with that permission set. Without a game the answer is FALSE, for the host
// too.
BOOL CScreenMultiPlayer::IsLeaderOrHost() const
{
    COrvGame* pGame = Game();
    if (g_pTarsenSarnic == nullptr || pGame == nullptr)
        return FALSE;
    if (g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return TRUE;
    const int nLocal = LocalPlayerSlot();
    return nLocal != -1 && pGame->m_cMultiplayerSettings.GetPermission(nLocal, CSCREENMULTIPLAYER_PERMISSION_LEADER);
}

// Stops at the first panel or control found missing and logs its id. The result is kept in
// m_bPanelsFound: when it is FALSE, OnInitialize ends early and PopupPanel refuses to open
// anything.
BOOL CScreenMultiPlayer::CheckPanels()
{
    struct CNeeded {
        DWORD nPanel, nFirst, nLast;
    };
    // Every control the screen's operations name, by panel.
    const CNeeded aNeeded[] = {
        {0, CSCREENMULTIPLAYER_READY, CSCREENMULTIPLAYER_CHARACTER + 5},
        {0, CSCREENMULTIPLAYER_PLAYER_LABEL, CSCREENMULTIPLAYER_CHARACTER_LABEL + 5},
        {0, CSCREENMULTIPLAYER_CHAT_TEXT, CSCREENMULTIPLAYER_LEAVE},
        {0, CSCREENMULTIPLAYER_ARBITRATION, CSCREENMULTIPLAYER_ARBITRATION},
        {1, CSCREENMULTIPLAYER_KICK, CSCREENMULTIPLAYER_KICK + 5},
        {1, 13, 42},
        {1, 49, 70},
        {1, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_EDIT},
        {1, CSCREENMULTIPLAYER_PERMISSION_NAME, CSCREENMULTIPLAYER_PERMISSION_NAME + 5},
        {2, CSCREENMULTIPLAYER_IMPORT_ALL, CSCREENMULTIPLAYER_IMPORT_ALL + 2},
        {2, CSCREENMULTIPLAYER_OPTIONS_CANCEL, CSCREENMULTIPLAYER_OPTIONS_DONE},
        {2, 11, CSCREENMULTIPLAYER_DESCRIPTION_SCROLLBAR},
        {2, CSCREENMULTIPLAYER_RESTRICT_STORES_LABEL, CSCREENMULTIPLAYER_RESTRICT_STORES},
        {3, CSCREENMULTIPLAYER_CREATE, CSCREENMULTIPLAYER_CREATE},
        {3, CSCREENMULTIPLAYER_DELETE, CSCREENMULTIPLAYER_CHARACTER_CANCEL},
        {4, 0, CSCREENMULTIPLAYER_CONTROLLER_CANCEL},
        {5, 0, 1},
        {6, 0, 0},
        {7, 0, 2},
        {8, CSCREENMULTIPLAYER_SUMMARY_DONE, CSCREENMULTIPLAYER_SUMMARY_SCROLLBAR},
        {9, CSCREENMULTIPLAYER_READY, CSCREENMULTIPLAYER_CHAT_EDIT},
    };
    for (const CNeeded& needed : aNeeded) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(needed.nPanel);
        if (pPanel == nullptr) {
            LogPrintf("%s: panel %u is missing; the multiplayer screen cannot be shown\n", MULTISCREEN_PANEL_FILE,
                      needed.nPanel);
            return FALSE;
        }
        for (DWORD nId = needed.nFirst; nId <= needed.nLast; ++nId)
            if (nId != 24 && pPanel->GetControl(nId) == nullptr) {
                LogPrintf("%s: panel %u has no control %u; the multiplayer screen cannot be shown\n",
                          MULTISCREEN_PANEL_FILE, needed.nPanel, nId);
                return FALSE;
            }
    }
    return TRUE;
}

void CScreenMultiPlayer::OnInitialize()
{
    LoadMenuPanels(CResRef(MULTISCREEN_PANEL_FILE));
    m_pWheelScrollBar = nullptr;
    m_bPanelsFound = CheckPanels();
    // This runs even when CheckPanels has failed, hence the null test on each panel.
    for (DWORD nId : MULTISCREEN_HIDDEN_PANELS)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetEnabled(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    // The code below uses the panels without testing them for null, so it must not run when one is
    // missing.
    if (!m_bPanelsFound)
        return;
    CUIPanel* pPermissions = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_PERMISSIONS_PANEL);
    for (const CMultiPlayerPermissionColumn& column : g_aMultiPlayerPermissionColumns) {
        pPermissions->GetControl(column.nHeader)->SetToolTip(column.nToolTip, CUICONTROL_NO_STRREF,
                                                             CUICONTROL_NO_STRREF);
        for (DWORD nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            pPermissions->GetControl(column.nFirstToggle + nSlot)
                ->SetToolTip(column.nToolTip, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    }
    for (DWORD nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        pPermissions->GetControl(CSCREENMULTIPLAYER_KICK + nSlot)
            ->SetToolTip(CSCREENMULTIPLAYER_STRREF_KICK_TIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
    // The names of players and the cells stay on one line instead of wrapping.
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL);
    CUIPanel* pController = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_CONTROLLER_PANEL);
    for (DWORD nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        // The panel file decides whether an id is a button or a label, so both types are tried and
        // each has its own wrap flag cleared. For a button the mask is 0xFEFF, which drops 0x0100
        // and keeps the other bits.
        for (CUIControlBase* pControl : {pMain->GetControl(CSCREENMULTIPLAYER_PLAYER_LABEL + nSlot),
                                         pMain->GetControl(CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 + nSlot),
                                         pController->GetControl(nSlot)})
            if (auto* pButton = dynamic_cast<CUIControlButton*>(pControl))
                pButton->m_nWrap &= (WORD)~MULTISCREEN_WRAP;
            else if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pControl))
                pLabel->m_wFlags &= (WORD)~CUICONTROLLABEL_WRAP;
    }
    struct CCaption {
        DWORD nPanel, nControl, nText;
    };
    // Panel 9 repeats the four captions of panel 0 because it has controls of its own under the
    // same ids.
    const CCaption aCaptions[] = {
        {0, CSCREENMULTIPLAYER_DONE, CSCREENMULTIPLAYER_STRREF_DONE},
        {0, CSCREENMULTIPLAYER_PERMISSIONS, CSCREENMULTIPLAYER_STRREF_PERMISSIONS},
        {0, CSCREENMULTIPLAYER_LEAVE, CSCREENMULTIPLAYER_STRREF_LEAVE},
        {0, CSCREENMULTIPLAYER_ARBITRATION, CSCREENMULTIPLAYER_STRREF_FORM_PARTY},
        {9, CSCREENMULTIPLAYER_DONE, CSCREENMULTIPLAYER_STRREF_DONE},
        {9, CSCREENMULTIPLAYER_PERMISSIONS, CSCREENMULTIPLAYER_STRREF_PERMISSIONS},
        {9, CSCREENMULTIPLAYER_LEAVE, CSCREENMULTIPLAYER_STRREF_LEAVE},
        {9, CSCREENMULTIPLAYER_ARBITRATION, CSCREENMULTIPLAYER_STRREF_FORM_PARTY},
        {1, CSCREENMULTIPLAYER_OPTIONS, CSCREENMULTIPLAYER_STRREF_OPTIONS},
        {1, CSCREENMULTIPLAYER_PERMISSIONS_DONE, CSCREENMULTIPLAYER_STRREF_DONE},
        {2, CSCREENMULTIPLAYER_OPTIONS_CANCEL, CSCREENMULTIPLAYER_STRREF_CANCEL},
        {2, CSCREENMULTIPLAYER_OPTIONS_DONE, CSCREENMULTIPLAYER_STRREF_DONE},
        {3, CSCREENMULTIPLAYER_CREATE, CSCREENMULTIPLAYER_STRREF_CREATE},
        {3, CSCREENMULTIPLAYER_DELETE, CSCREENMULTIPLAYER_STRREF_DELETE},
        {3, CSCREENMULTIPLAYER_CHARACTER_CANCEL, CSCREENMULTIPLAYER_STRREF_CANCEL},
        {4, CSCREENMULTIPLAYER_CONTROLLER_CANCEL, CSCREENMULTIPLAYER_STRREF_CANCEL},
        {8, CSCREENMULTIPLAYER_SUMMARY_DONE, CSCREENMULTIPLAYER_STRREF_DONE},
    };
    // A control that is not a button makes the cast give null, and its caption is passed over.
    for (const CCaption& caption : aCaptions)
        if (auto* pButton =
                dynamic_cast<CUIControlButton*>(m_cUIManager.GetPanel(caption.nPanel)->GetControl(caption.nControl)))
            pButton->SetText(FetchString(caption.nText));
}

void CScreenMultiPlayer::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The scale is read at each activation, so a changed double-size setting takes effect the next
    // time the screen is entered. The three Load3d calls below are matched by the Unload3d calls
    // in OnDeactivate.
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    m_fontKorvas.Load3d();
    m_fontStoneSmall.Load3d();
    m_fontTool.Load3d();
    LogPrintf("Multiplayer screen (mode %d)\n", (int)m_nScreenMode);
    UpdateCursorShape(0);
    if (m_bPanelsFound)
        UpdateCharacterSlotButtons();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
    // Each display goes on from its own count of lines taken, so chat that came in while the
    // screen was inactive is added now.
    UpdateChatDisplay(CSCREENMULTIPLAYER_MAIN_PANEL, CSCREENMULTIPLAYER_CHAT_TEXT, m_nChatShownMain, TRUE);
    UpdateChatDisplay(CSCREENMULTIPLAYER_PERMISSIONS_PANEL, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT,
                      m_nChatShownPopup, TRUE);
}

void CScreenMultiPlayer::OnDeactivate()
{
    m_fontKorvas.Unload3d();
    m_fontStoneSmall.Unload3d();
    m_fontTool.Unload3d();
    m_cUIManager.ReleaseCapture();
    if (CTarsenSarnic* pApp = g_pTarsenSarnic) {
        // The place in the music is kept in the application object, which outlives this screen's
        // turn, so that it can be taken up from there.
        pApp->m_nLoadMusicSection = pApp->cSoundMixer.GetMusicSection();
        pApp->m_nLoadMusicPosition = pApp->cSoundMixer.GetMusicPosition();
    }
}

void CScreenMultiPlayer::OnDestroy()
{
    // The stack is emptied before the unloading, so that it names no panel that is already gone.
    m_aPopups.clear();
    m_cUIManager.Unload();
}

// Cancel is tried before a plain dismissal because it also saves the permissions when their pop-up
// or the options pop-up is closed. The calls below take the interface lock again while it is held
// here, so it has to be a lock that one thread may enter twice.
void CScreenMultiPlayer::OnLeave()
{
    // Cancel closes every pop-up but the wait notice, which only the join download opens and
    // closes: a pass that closes nothing ends the loop so that a switch with it open returns.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    while (!m_aPopups.empty()) {
        const size_t nOpen = m_aPopups.size();
        OnCancelButtonClick();
        // With the wait notice on top of one other pop-up, the size is 2 before and after Cancel,
        // so DismissPopup brings it to 1. The next pass then cancels the other one and the loop
        // ends at 0.
        if (m_aPopups.size() >= nOpen)
            DismissPopup();
    }
}

// Puts the screen back to its state before a session. The pop-ups are dismissed directly, without
// the Cancel step and its saving of permissions.
void CScreenMultiPlayer::ResetMultiplayer()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    while (!m_aPopups.empty())
        DismissPopup();
    ClearChatDisplays();
    m_nPopupCharacterSlot = -1;
    // Starting from 0, the first arbitration tick that finds input allowed writes the allowed
    // line, unless PrintSettingsStatus has set the flag before it.
    m_bLastAllowInput = 0;
}

// The line goes straight into the main panel's text control and not through the chat buffer.
// m_nChatShownMain therefore does not count it, and the permissions pop-up's chat does not receive
// it.
void CScreenMultiPlayer::AppendStatusLine(DWORD nStrref)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL);
    auto* pText =
        pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENMULTIPLAYER_CHAT_TEXT))
                          : nullptr;
    // The text is passed as an argument to "%s"; used as the format itself, a percent sign in it
    // would be read as a directive.
    if (pText != nullptr)
        DisplayTextFormat(pText, "%s", FetchString(nStrref).GetString());
}

// A joined client gets its two lines in either mode, while the state of the input lock is told in
// the arbitration mode alone.
void CScreenMultiPlayer::PrintSettingsStatus(int nMode)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    if (settings.m_bJoinedClient) {
        AppendStatusLine(CSCREENMULTIPLAYER_STRREF_LAUNCH_PENDING);
        AppendStatusLine(CSCREENMULTIPLAYER_STRREF_JOIN_WAITS_FOR_HOST);
    }
    if (nMode != CSCREENMULTIPLAYER_MODE_ARBITRATION)
        return;
    // Records the state the player has been told, for OnAsyncTick to compare with. Locked on entry
    // stores 0 and prints the locked line; when a later tick reads 1, the allowed line follows
    // once. Allowed on entry stores 1, and neither line is printed.
    m_bLastAllowInput = settings.GetArbitrationLockAllowInput() ? 1 : 0;
    if (!m_bLastAllowInput)
        AppendStatusLine(CSCREENMULTIPLAYER_STRREF_INPUT_LOCKED);
}

void CScreenMultiPlayer::ClearChatDisplays()
{
    const struct {
        DWORD nPanel, nControl;
    } aDisplays[] = {{CSCREENMULTIPLAYER_MAIN_PANEL, CSCREENMULTIPLAYER_CHAT_TEXT},
                     {CSCREENMULTIPLAYER_PERMISSIONS_PANEL, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT}};
    for (const auto& display : aDisplays)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(display.nPanel))
            if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(display.nControl)))
                pText->RemoveAll();
    // The counts describe the text just removed. Left at 40, say, they would mark 40 lines as
    // already shown in displays that are now empty.
    m_nChatShownMain = 0;
    m_nChatShownPopup = 0;
}

// nShown is the running count of one display: the buffer is given the old value and returns the
// new one. The two displays have separate counts, so one can fall behind while its panel is
// covered and catch up later.
void CScreenMultiPlayer::UpdateChatDisplay(DWORD nPanelId, DWORD nControlId, DWORD& nShown, BOOL bScroll)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControlId)) : nullptr;
    if (pText == nullptr || g_pTarsenSarnic == nullptr)
        return;
    CChatBuffer& chat = g_pTarsenSarnic->m_cTarsenMessage.m_chatBuffer;
    const DWORD nBefore = nShown;
    nShown = chat.UpdateTextDisplay(pText, nShown);
    // What the main display takes goes to the log as well, once: a player's record of the chat.
    if (nPanelId == CSCREENMULTIPLAYER_MAIN_PANEL) {
        const int nNew = nShown > nBefore ? (int)std::min<DWORD>(nShown - nBefore, (DWORD)chat.GetCount()) : 0;
        for (int i = chat.GetCount() - nNew; i < chat.GetCount(); ++i)
            LogPrintf("Multiplayer screen: chat \"%s\"\n", chat.GetLine(i).GetString());
    }
    if (bScroll)
        pText->ScrollToBottom();
}

// Must be called without the interface lock, as OnAsyncTick does: SwitchTo takes the engine lock,
// which comes before the interface lock in the order the screens keep.
void CScreenMultiPlayer::LeaveForConnectionScreen()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    LogPrintf("Multiplayer screen: the session ended; back to the connection screen\n");
    if (CScreenStart* pStart = ScreenOf<CScreenStart>())
        pStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
    if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
        SwitchTo(pConnection);
        if (pApp->cNetwork.GetServiceProviderSelected())
            pConnection->ArmPopup();
    }
    // The game is destroyed after the switch has been asked for, and also when there was no
    // connection screen to go to.
    if (COrvGame* pGame = Game())
        pGame->DestroyGame(1, 0);
}

// A tick first looks for a lost session, then updates the settings and the visible panel under the
// interface lock, and last runs the launch step and the pointer without it. A return inside the
// locked part skips the rest of the tick.
void CScreenMultiPlayer::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    // A network session that ended under this screen (the host gone, this player kicked)
    // leaves nothing to gather for: the player goes back to the connection screen and is told.
    if (pApp != nullptr && m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION && !m_bLaunching &&
        pApp->cNetwork.GetServiceProviderSelected() && !pApp->cNetwork.GetSessionOpen()) {
        // A selected provider with no open session is what marks the loss. A game without a
        // provider does not come here, nor does one that is already launching.
        LeaveForConnectionScreen();
        return;
    }
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        SN_ASSERT(m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION || m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW,
                  "FALSE");
        // This return also covers the uses of pApp after the locked block, which do not test it
        // again.
        if (pApp == nullptr || pGame == nullptr)
            return;
        CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
        if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW) {
            // The view mode is opened over a running game, so the world's update is driven from
            // here while its own screen is not the active one.
            if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
                pWorld->AsynchronousUpdate(FALSE);
        } else {
            const BYTE bAllow = settings.GetArbitrationLockAllowInput() ? 1 : 0;
            // Writes on the change from locked to allowed and not on the state: ticks that read 0,
            // 0, 1, 1 give one line, at the third. The change back to locked is recorded without a
            // line.
            if (bAllow && !m_bLastAllowInput)
                AppendStatusLine(CSCREENMULTIPLAYER_STRREF_INPUT_ALLOWED);
            m_bLastAllowInput = bAllow;
            if (pApp->cNetwork.MakePlayersVisible())
                pApp->m_cTarsenMessage.SendSettings(CString());
            // For a joined client under the raised lock, the whole tick ends here as long as
            // DownloadCharacters returns FALSE: no panel is refreshed, and neither the launch step
            // nor the pointer update runs.
            if (settings.m_bJoinedClient == 1 && settings.GetArbitrationLockStatus() == 1 && !DownloadCharacters())
                return;
        }
        // One panel is refreshed per tick, the topmost. A pop-up beneath it catches up in
        // OnPopupUncovered, and the main panel on the first tick after the last pop-up has closed.
        CUIPanel* pTop = GetTopPopup();
        if (pTop == nullptr)
            UpdateMainPanel();
        else
            RefreshPopup(pTop->m_nID);
    }
    // Mode 2 turns to mode 1 when the lock rises; a client whose host cleared it launches.
    RunLaunchStep();
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenMultiPlayer::OnSyncTick()
{
    m_cUIManager.Render();
    if (pVidMode != nullptr)
        pVidMode->Flip(TRUE);
}

void CScreenMultiPlayer::OnKeyDown(SHORT nKeys)
{
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        switch (nKey) {
        case VK_RETURN:
            // An active input method gets Enter first, or finishing a word in the chat line would
            // launch the game or confirm a pop-up.
            if (NativeInputActive())
                m_cUIManager.OnKeyDown(VK_RETURN);
            else if (GetTopPopup() == nullptr)
                LaunchGame();
            else
                OnDoneButtonClick();
            break;
        case VK_ESCAPE:
            // Escape closes one pop-up per press. With none open it goes back to the world in the
            // view mode and does nothing in the arbitration mode.
            if (GetTopPopup() != nullptr) {
                OnCancelButtonClick();
            } else if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW) {
                SwitchTo(ScreenOf<CScreenWorld>());
            }
            break;
        default:
            // The key map's entry is compared and not the key code, so the chat key follows the
            // map.
            if (KeymapEntryOf(nKey) == MULTISCREEN_CHAT_KEYMAP_ENTRY)
                FocusChatEdit();
            break;
        }
        return TRUE;
    });
}

// Gives null for a panel without a chat line, which callers take as nothing to copy or focus. The
// two main panels share one control id, while the permissions pop-up has its own.
CUIControlEdit* CScreenMultiPlayer::GetChatEdit(CUIPanel* pPanel) const
{
    if (pPanel == nullptr)
        return nullptr;
    switch (pPanel->m_nID) {
    case CSCREENMULTIPLAYER_MAIN_PANEL:
    case CSCREENMULTIPLAYER_SECOND_MAIN_PANEL:
        return dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENMULTIPLAYER_CHAT_EDIT));
    case CSCREENMULTIPLAYER_PERMISSIONS_PANEL:
        return dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENMULTIPLAYER_PERMISSIONS_CHAT_EDIT));
    default:
        return nullptr;
    }
}

// The chat line can take the keyboard on the main panel with no pop-up open, or on the permissions
// pop-up. Under another pop-up the request is dropped, since the line would be covered.
void CScreenMultiPlayer::FocusChatEdit()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop != nullptr && pTop->m_nID != CSCREENMULTIPLAYER_PERMISSIONS_PANEL)
        return;
    CUIControlEdit* pEdit =
        GetChatEdit(pTop != nullptr ? pTop : m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL));
    SN_ASSERT(pEdit != nullptr, "pEdit != NULL");
    if (pEdit != nullptr)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

// Carries a half-typed line from one panel to another. From the main panel to the permissions
// pop-up both text and keyboard move; towards the options pop-up nothing is copied, as it has no
// chat line, and the text stays in the old edit.
void CScreenMultiPlayer::CopyChatEditText(CUIPanel* pOld, CUIPanel* pNew)
{
    CUIControlEdit* pOldEdit = GetChatEdit(pOld);
    CUIControlEdit* pNewEdit = GetChatEdit(pNew);
    if (pOldEdit == nullptr || pNewEdit == nullptr)
        return;
    pNewEdit->SetText(pOldEdit->GetText());
    // The keyboard moves only if the old edit held it; otherwise a player who was not typing would
    // find the next keys going into the chat.
    if (m_cUIManager.m_pCapture == pOldEdit)
        m_cUIManager.SetCapture(pNewEdit, CUIManager::KEYBOARD);
}

void CScreenMultiPlayer::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL))
        pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
    // The display may have fallen behind while the panel was off, so the lines since
    // m_nChatShownMain are added and the view goes to the end.
    if (bEnable) {
        UpdateChatDisplay(CSCREENMULTIPLAYER_MAIN_PANEL, CSCREENMULTIPLAYER_CHAT_TEXT, m_nChatShownMain, TRUE);
    }
}

// Runs on each tick for the top pop-up and again when one is shown or uncovered, so the updates it
// calls must bear repeating. The message and summary panels are filled by ResetPopupPanel and need
// nothing here.
void CScreenMultiPlayer::RefreshPopup(DWORD nPanelId)
{
    switch (nPanelId) {
    case CSCREENMULTIPLAYER_PERMISSIONS_PANEL:
        UpdatePermissionsPanel();
        break;
    case CSCREENMULTIPLAYER_OPTIONS_PANEL:
        UpdateOptionsPanel();
        break;
    case CSCREENMULTIPLAYER_CHARACTER_PANEL:
        UpdateCharacterPanel();
        break;
    case CSCREENMULTIPLAYER_CONTROLLER_PANEL:
        UpdateControllerPanel();
        break;
    case CSCREENMULTIPLAYER_ONE_BUTTON_PANEL:
    case CSCREENMULTIPLAYER_WAIT_PANEL:
    case CSCREENMULTIPLAYER_TWO_BUTTON_PANEL:
    case CSCREENMULTIPLAYER_SUMMARY_PANEL:
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// Fills what stays fixed during one showing of a pop-up, such as the help text, the message or the
// character summary. A new pop-up id needs a case both here and in RefreshPopup, or the assertion
// is raised.
void CScreenMultiPlayer::ResetPopupPanel(CUIPanel* pPanel)
{
    UpdateCharacterSlotButtons();
    switch (pPanel->m_nID) {
    case CSCREENMULTIPLAYER_PERMISSIONS_PANEL:
        UpdateChatDisplay(CSCREENMULTIPLAYER_PERMISSIONS_PANEL, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT,
                          m_nChatShownPopup, TRUE);
        break;
    case CSCREENMULTIPLAYER_OPTIONS_PANEL:
        SetDescriptionText(CSCREENMULTIPLAYER_OPTIONS_PANEL, CSCREENMULTIPLAYER_DESCRIPTION,
                           CSCREENMULTIPLAYER_STRREF_OPTIONS_HELP);
        break;
    case CSCREENMULTIPLAYER_CHARACTER_PANEL:
    case CSCREENMULTIPLAYER_CONTROLLER_PANEL:
        break;
    case CSCREENMULTIPLAYER_ONE_BUTTON_PANEL:
    case CSCREENMULTIPLAYER_WAIT_PANEL:
    case CSCREENMULTIPLAYER_TWO_BUTTON_PANEL:
        ResetErrorPanel(pPanel);
        break;
    case CSCREENMULTIPLAYER_SUMMARY_PANEL:
        // Makes the summary's scroll bar the one for the wheel; the result is null if the control
        // is of another type.
        m_pWheelScrollBar =
            dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENMULTIPLAYER_SUMMARY_SCROLLBAR));
        ResetCharacterSummaryPanel(pPanel);
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// Gives null, so that nothing is opened, for an id outside the pop-up range, when the panels were
// not all found, or when there is neither an open pop-up nor a backdrop to put the new one over.
CUIPanel* CScreenMultiPlayer::PopupPanel(DWORD nPanelId)
{
    SN_ASSERT(IsPopupPanel(nPanelId), "FALSE");
    // Without its panels (logged when they were loaded) the screen shows nothing.
    if (!m_bPanelsFound || !IsPopupPanel(nPanelId))
        return nullptr;
    SN_ASSERT(GetTopPopup() != nullptr || PopupBackdrop() != nullptr, "pOldPanel != NULL");
    if (GetTopPopup() == nullptr && PopupBackdrop() == nullptr)
        return nullptr;
    return m_cUIManager.GetPanel(nPanelId);
}

// While covered, the panel got no refresh from the tick, so what it shows may be out of date.
void CScreenMultiPlayer::OnPopupUncovered(CUIPanel* pPanel)
{
    RefreshPopup(pPanel->m_nID);
}

void CScreenMultiPlayer::ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking)
{
    SN_ASSERT(pTaking != nullptr, "pNewPanel != NULL");
    // The copy must come before the release: CopyChatEditText recognises a player who is typing by
    // the capture on the old edit, and after a release the new edit would not get the keyboard.
    CopyChatEditText(pLeft, pTaking);
    ReleaseCaptureOf(pLeft);
}

void CScreenMultiPlayer::OnPopupShown(CUIPanel* pPanel)
{
    RefreshPopup(pPanel->m_nID);
    LogPrintf("Multiplayer screen: pop-up %u\n", pPanel->m_nID);
}

// The base class does the closing, and the input method is reset after it if one is active and the
// main window exists. An empty stack raises the assertion and changes nothing.
void CScreenMultiPlayer::DismissPopup()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SN_ASSERT(GetTopPopup() != nullptr, "pOldPanel != NULL");
    if (GetTopPopup() == nullptr)
        return;
    CScreenBase::DismissPopup();
    if (NativeInputActive() && g_pSarnic->GetMainWnd()->GetSafeHwnd() != nullptr)
        g_pSarnic->m_imeUI.ResetIme(g_pSarnic->GetMainWnd()->GetSafeHwnd());
}

void CScreenMultiPlayer::OnDoneButtonClick()
{
    CloseTopPopup(TRUE);
}

void CScreenMultiPlayer::OnCancelButtonClick()
{
    CloseTopPopup(FALSE);
}

// Done and Cancel differ only on the one- and two-button messages: Done answers as button 0, while
// Cancel closes the message without carrying out its action. Escape on the kick question therefore
// kicks nobody.
void CScreenMultiPlayer::CloseTopPopup(BOOL bDone)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pTop = GetTopPopup();
    SN_ASSERT(pTop != nullptr, "pPanel != NULL");
    if (pTop == nullptr)
        return;
    switch (pTop->m_nID) {
    case CSCREENMULTIPLAYER_PERMISSIONS_PANEL:
    case CSCREENMULTIPLAYER_OPTIONS_PANEL:
        // The changes were sent as they were made: Cancel keeps them too.
        if (COrvGame* pGame = Game())
            pGame->SaveMultiplayerPermissions();
        DismissPopup();
        break;
    case CSCREENMULTIPLAYER_CHARACTER_PANEL:
    case CSCREENMULTIPLAYER_CONTROLLER_PANEL:
    case CSCREENMULTIPLAYER_SUMMARY_PANEL:
        DismissPopup();
        break;
    case CSCREENMULTIPLAYER_ONE_BUTTON_PANEL:
    case CSCREENMULTIPLAYER_TWO_BUTTON_PANEL:
        if (bDone)
            OnErrorButtonClick(0);
        else
            DismissPopup();
        break;
    case CSCREENMULTIPLAYER_WAIT_PANEL:
        // Neither key nor button closes the wait notice, which leaves the pop-up count unchanged;
        // OnLeave tests for exactly that.
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// The message fields are stored before the panel is summoned because ResetErrorPanel reads them to
// fill it. They hold one message at a time, and m_nMessageKind later tells OnErrorButtonClick what
// the answer means.
void CScreenMultiPlayer::ShowMessage(int nKind, DWORD nText, DWORD nButton1, DWORD nButton2, DWORD nPanelId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nMessageKind = nKind;
    m_nMessageText = nText;
    m_aMessageButtonLabels[0] = nButton1;
    m_aMessageButtonLabels[1] = nButton2;
    SummonPopup(nPanelId);
}

// The number of buttons follows from the panel and not from the caller: one, none for the wait
// notice, or two. ShowMessage's labels beyond that number are left unused.
void CScreenMultiPlayer::ResetErrorPanel(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    switch (pPanel->m_nID) {
    case CSCREENMULTIPLAYER_ONE_BUTTON_PANEL:
        m_nMessageButtons = 1;
        break;
    case CSCREENMULTIPLAYER_WAIT_PANEL:
        m_nMessageButtons = 0;
        break;
    case CSCREENMULTIPLAYER_TWO_BUTTON_PANEL:
        m_nMessageButtons = 2;
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CTlkString message;
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(m_nMessageText, message)) {
        message.m_sText.Empty(); // a text the tables lack shows empty
    } else {
        message.m_cSound.SetChannel(MULTISCREEN_MESSAGE_CHANNEL, 0);
        // The message object is local and gone when this method returns, so its sound is started
        // as one that nobody has to look after.
        message.m_cSound.SetFireForget(TRUE);
        message.m_cSound.Play(FALSE);
    }
    FillMessagePanel(pPanel, CSCREENMULTIPLAYER_MESSAGE_TEXT, message.m_sText, m_aMessageButtonLabels, m_nMessageButtons,
                     1);
}

// Button 0 carries out the action of the message kind, and another button just closes the
// question. The download message stays open for both.
void CScreenMultiPlayer::OnErrorButtonClick(int nButton)
{
    SN_ASSERT(0 <= nButton && nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS,
              "0 <= nButton && nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    // Leaving is noted here and done after the block, once the interface lock has been given up.
    BOOL bLeave = FALSE;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (GetTopPopup() == nullptr || pApp == nullptr || pGame == nullptr)
            return;
        if (nButton != 0) {
            if (m_nMessageKind != CSCREENMULTIPLAYER_MESSAGE_DOWNLOAD)
                DismissPopup();
            return;
        }
        switch (m_nMessageKind) {
        case CSCREENMULTIPLAYER_MESSAGE_REFUSED:
            DismissPopup();
            break;
        case CSCREENMULTIPLAYER_MESSAGE_DOWNLOAD:
            break;
        case CSCREENMULTIPLAYER_MESSAGE_ARBITRATION:
            // Runs while the question is still open and the interface lock is held; the pop-up is
            // dismissed after it.
            OnArbitrationConfirmed();
            DismissPopup();
            break;
        case CSCREENMULTIPLAYER_MESSAGE_KICK: {
            CString sName;
            // The name is fetched now because the kick message is sent by name, while
            // m_nKickTarget holds only the slot.
            pApp->cNetwork.GetPlayerName(m_nKickTarget, sName);
            // The row may have changed since the question: the host's and our own never go.
            if (IsKickClickable(m_nKickTarget))
                pApp->m_cTarsenMessage.KickPlayer(sName);
            DismissPopup();
            break;
        }
        case CSCREENMULTIPLAYER_MESSAGE_LEAVE:
            DismissPopup();
            bLeave = TRUE;
            break;
        default:
            SN_ASSERT(FALSE, "FALSE");
        }
    }
    if (!bLeave)
        return;
    // The switch takes the engine lock, under which screens take their interface lock: this
    // screen's is given up first, so the two are always taken in that order.
    if (CScreenStart* pStart = ScreenOf<CScreenStart>()) {
        pStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
        SwitchTo(pStart);
    }
    // The session is closed after the switch. If it were closed first, a tick of this screen could
    // take it for a lost session and go to the connection screen instead of the start screen.
    pApp->cNetwork.CloseSession(TRUE);
    if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>())
        pConnection->RequestSessionCheck(1);
}

// Reads the half-typed chat line of the panel on top and whether it has the keyboard, for
// SetChatHandOver to restore. The results are cleared first, so a pop-up without a chat line gives
// an empty text and FALSE.
void CScreenMultiPlayer::GetChatHandOver(CString& sText, BOOL& bFocus)
{
    sText.Empty();
    bFocus = FALSE;
    CUIPanel* pTop = GetTopPopup();
    CUIControlEdit* pEdit = GetChatEdit(pTop != nullptr ? pTop : m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL));
    if (pEdit == nullptr)
        return;
    sText = pEdit->GetText();
    bFocus = m_cUIManager.m_pCapture == pEdit;
}

// The panel on top at this moment receives the text, which need not be the one it was read from.
// If that panel has no chat line, the text is dropped. With bFocus FALSE the keyboard stays where
// it is.
void CScreenMultiPlayer::SetChatHandOver(const CString& sText, BOOL bFocus)
{
    CUIPanel* pTop = GetTopPopup();
    CUIControlEdit* pEdit = GetChatEdit(pTop != nullptr ? pTop : m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL));
    if (pEdit == nullptr)
        return;
    pEdit->SetText(sText);
    if (bFocus)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}
