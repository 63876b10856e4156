// The load screen's rows, keys, pop-up and the three ways out: a load, a delete, a cancel.
// The slot list itself is CScreenLoad_Slots.cpp.
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR LOADSCREEN_PANEL_FILE = "GUILOAD";
constexpr WORD LOADSCREEN_NAME_LABEL_FLAG = 0x0100;
constexpr BYTE LOADSCREEN_NO_REPEAT = 255;
constexpr DWORD LOADSCREEN_PAGE_KEY_LINES = 3;
// The cap on one page step: at least one row of the old page stays in view after the jump.
constexpr DWORD LOADSCREEN_MAX_PAGE = GAME_SLOTS - 1;

struct CLoadScreenKey {
    BYTE nKey;
    BYTE nDelay;
};
// The keys the screen takes, with their repeat delays (0 the system's, 255 none).
constexpr CLoadScreenKey LOADSCREEN_KEYS[CSCREENLOAD_NUM_KEYS] = {
    {VK_SNAPSHOT, LOADSCREEN_NO_REPEAT}, {'8', 0}, {VK_RETURN, LOADSCREEN_NO_REPEAT},
    {VK_ESCAPE, LOADSCREEN_NO_REPEAT}, {VK_TAB, LOADSCREEN_NO_REPEAT}, {VK_PRIOR, 0}, {VK_NEXT, 0},
    {VK_END, LOADSCREEN_NO_REPEAT}, {VK_HOME, LOADSCREEN_NO_REPEAT}, {VK_UP, 0}, {VK_DOWN, 0},
    {VK_NUMPAD0 + 0, LOADSCREEN_NO_REPEAT}, {VK_NUMPAD0 + 1, LOADSCREEN_NO_REPEAT}, {VK_NUMPAD0 + 2, 0},
    {VK_NUMPAD0 + 3, 0}, {VK_NUMPAD0 + 4, 0}, {VK_NUMPAD0 + 5, LOADSCREEN_NO_REPEAT}, {VK_NUMPAD0 + 6, 0},
    {VK_NUMPAD0 + 7, LOADSCREEN_NO_REPEAT}, {VK_NUMPAD0 + 8, 0}, {VK_NUMPAD0 + 9, 0},
};

// The highest top row that still fills the page. With GAME_SLOTS + 2 saves it is 2; with
// GAME_SLOTS or fewer it is 0, so the list cannot scroll.
LONG LastTopRow(int nSlots)
{
    return std::max(0, nSlots - GAME_SLOTS);
}

} // namespace

CScreenLoad::CScreenLoad()
{
    for (int i = 0; i < CSCREENLOAD_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(LOADSCREEN_KEYS[i].nKey, LOADSCREEN_KEYS[i].nDelay, 0);
    SelectVideoMode(0);
}

CScreenLoad::~CScreenLoad()
{
    ClearSlots();
}

// Has to run before the screen is activated: OnActivate draws the list but does not read it. The
// mode kept here later decides whether a session is opened, where a load or a cancel leads and
// whether a song is started.
void CScreenLoad::StartLoad(LONG nMode)
{
    SN_ASSERT(nMode >= CSCREENLOAD_FROM_START && nMode <= CSCREENLOAD_FROM_SESSION, "FALSE");
    m_nScreenMode = nMode;
    RefreshGameSlots();
    // The list must be read first, as its count gives the top row. The screen opens at the end of
    // the list, with the last saves in view.
    m_nTopRow = LastTopRow(m_nNumGameSlots);
    LogPrintf("Load screen: mode %d, %d saves\n", (int)nMode, (int)m_nNumGameSlots);
}

CUIPanel* CScreenLoad::GetMainPanel() const
{
    return m_cUIManager.GetPanel(CSCREENLOAD_MAIN_PANEL);
}

// Null while the panel is not there or when the control is of another class, so callers test the
// result.
CUIControlScrollBar* CScreenLoad::GetScrollBar() const
{
    CUIPanel* pPanel = GetMainPanel();
    return pPanel != nullptr ? dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENLOAD_SCROLLBAR))
                             : nullptr;
}

void CScreenLoad::UpdateScrollBar()
{
    if (CUIControlScrollBar* pScrollBar = GetScrollBar())
        pScrollBar->UpdateScrollBar(m_nTopRow, m_nNumGameSlots, GAME_SLOTS);
}

// Fills every visible row from the slot list, where row r shows slot m_nTopRow + r. It has to be
// called after any change to the list or the top row, since the labels hold copies of the texts.
void CScreenLoad::UpdateMainPanel()
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr)
        return;
    UpdateScrollBar();
    COrvGame* pGame = Game();
    for (int nRow = 0; nRow < GAME_SLOTS; ++nRow) {
        const int nSlot = (int)m_nTopRow + nRow;
        const BOOL bSlot = nSlot < m_nNumGameSlots;
        pPanel->EnableButton(CSCREENLOAD_LOAD + (DWORD)nRow, bSlot);
        pPanel->EnableButton(CSCREENLOAD_DELETE + (DWORD)nRow, bSlot);
        // The pictures are invalidated before the test for an empty row, so a row that has just
        // lost its save is redrawn too.
        pPanel->InvalidateControl(CSCREENLOAD_SCREENSHOT + (DWORD)nRow);
        for (int nPortrait = 0; nPortrait < CGAMESLOT_PORTRAITS; ++nPortrait)
            pPanel->InvalidateControl(CSCREENLOAD_PORTRAIT + (DWORD)(nRow * CGAMESLOT_PORTRAITS + nPortrait));
        // A row past the end of the list has its texts emptied; otherwise it would go on showing
        // the save that stood there before a scroll or a delete.
        if (!bSlot) {
            pPanel->SetLabelText(CSCREENLOAD_NAME_LABEL + (DWORD)nRow, CString());
            pPanel->SetLabelText(CSCREENLOAD_CHAPTER_LABEL + (DWORD)nRow, CString());
            pPanel->SetLabelText(CSCREENLOAD_DATE_LABEL + (DWORD)nRow, CString());
            continue;
        }
        const CGameSlot& slot = *m_aGameSlots[(size_t)nSlot];
        CString sTime;
        // Without a game the time stays empty and the label ends after the comma.
        if (pGame != nullptr)
            pGame->m_worldTime.SetTimeTokens((DWORD)slot.m_nGameTime, CSCREENLOAD_STRREF_GAME_TIME, sTime);
        pPanel->SetLabelText(CSCREENLOAD_NAME_LABEL + (DWORD)nRow, slot.m_sName);
        pPanel->SetLabelText(CSCREENLOAD_CHAPTER_LABEL + (DWORD)nRow, slot.m_sChapter + ", " + sTime);
        pPanel->SetLabelText(CSCREENLOAD_DATE_LABEL + (DWORD)nRow, slot.m_sDate);
    }
}

// Does not check the range: each caller limits nTop to 0 through LastTopRow first. An unchanged
// row returns early, so scrolling against either end redraws nothing.
void CScreenLoad::SetTopRow(LONG nTop)
{
    if (nTop == m_nTopRow)
        return;
    m_nTopRow = nTop;
    UpdateMainPanel();
    UpdateScrollBar();
}

void CScreenLoad::ScrollUp()
{
    SetTopRow(std::max<LONG>(0, m_nTopRow - 1));
}

void CScreenLoad::ScrollDown()
{
    SetTopRow(std::min<LONG>(m_nTopRow + 1, LastTopRow(m_nNumGameSlots)));
}

void CScreenLoad::PageUp(DWORD nLines)
{
    // The line count is cut while still unsigned, so a huge value cannot turn negative in the
    // cast. From top row 2, a page of 3 lines gives -1, which is raised to 0.
    SetTopRow(std::max<LONG>(0, m_nTopRow - (LONG)std::min(nLines, LOADSCREEN_MAX_PAGE)));
}

void CScreenLoad::PageDown(DWORD nLines)
{
    SetTopRow(std::min<LONG>(m_nTopRow + (LONG)std::min(nLines, LOADSCREEN_MAX_PAGE), LastTopRow(m_nNumGameSlots)));
}

void CScreenLoad::ThumbDrag(LONG nThumbPosition, LONG nTrackLength)
{
    // A track without length has no position to read.
    if (nTrackLength <= 0)
        return;
    // Scales the thumb's place on the track to a top row, rounding down: position 50 on a track of
    // 100 with a last top row of 7 gives 350 / 100 = 3. The clamp catches a thumb dragged past
    // either end.
    SetTopRow(std::clamp<LONG>(nThumbPosition * LastTopRow(m_nNumGameSlots) / nTrackLength, 0,
                               LastTopRow(m_nNumGameSlots)));
}

// Needs a game; it is not tested here. Each character slot is reported as filled or empty by
// whether it has a character id, -1 meaning none, so this must follow the load that sets the ids.
void CScreenLoad::SignalCharacterStatuses()
{
    COrvGame* pGame = Game();
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(
            nSlot, pGame->GetCharacterId(nSlot) != -1 ? CSCREENLOAD_STATUS_CHARACTER : CSCREENLOAD_STATUS_EMPTY, TRUE);
}

void CScreenLoad::ClearSlots()
{
    FreeGameSlots();
    m_aGameSlots.clear();
}

// bOpened tells the caller whether this call opened a session, and so whether the caller must
// close it if the load fails. On failure it is FALSE again, as there is nothing to close.
BOOL CScreenLoad::HostSessionForTitleLoad(const CString& sFolder, BOOL& bOpened)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // A single-player game is a session this machine hosts, loaded as begun: the title's load
    // opens it as the title's new game does (the chapter screen's Done waits on it); every
    // other load runs in the session already open.
    bOpened = m_nScreenMode == CSCREENLOAD_FROM_START && !pApp->cNetwork.GetSessionOpen();
    if (!bOpened)
        return TRUE;
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    if (pConnection != nullptr && pConnection->HostSinglePlayerSession())
        return TRUE;
    LogPrintf("Load screen: no single-player session for \"%s\"\n", sFolder.GetString());
    bOpened = FALSE;
    return FALSE;
}

// Loads the save shown in a row and leaves the screen, by one of two paths. With no service
// provider selected and Shift up, it goes straight to the world whatever the mode. With Shift held
// or a provider selected, the screen mode picks the next screen. A failed load ends back in the
// list.
void CScreenLoad::LoadGameSlot(int nRow)
{
    SN_ASSERT(0 <= nRow && nRow < GAME_SLOTS, "0 <= nSlot && nSlot < GAME_SLOTS");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    const int nSlot = (int)m_nTopRow + nRow;
    if (pApp == nullptr || nSlot >= m_nNumGameSlots)
        return;
    // A copy, because ClearSlots empties the list while the name is still needed for the log and
    // for refuse.
    const CString sFolder = m_aGameSlots[(size_t)nSlot]->m_sFileName;
    CNetwork& network = pApp->cNetwork;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    BOOL bOpened = FALSE;
    // Nothing was loaded: the session opened for it does not outlive it.
    auto refuse = [&]() {
        // Only a session opened by this very load is closed; one that was open before is left
        // alone.
        if (bOpened)
            network.CloseSession(TRUE);
        ReturnToList(sFolder);
    };
    if (!m_bShiftKeyDown && !network.GetServiceProviderSelected()) {
        // The save is checked before a session is opened, so a bad save opens none. Returning here
        // needs no refuse: the slot list has not been cleared yet and is still on show.
        if (!pGame->IsValidSaveGame(sFolder) || !HostSessionForTitleLoad(sFolder, bOpened))
            return;
        // LoadGame is passed no folder, so both names are set before the call.
        pGame->m_sSaveGame = sFolder;
        pApp->m_sCurrentSaveName = sFolder;
        const BOOL bLoaded = pGame->LoadGame(1, 0);
        // The slots go whether or not the load worked; on failure refuse reads the list again.
        ClearSlots();
        m_cUIManager.ReleaseCapture();
        // EnterLoadedGame runs only after a successful load, and a failure of either one ends in
        // refuse.
        if (!bLoaded || !pGame->EnterLoadedGame()) {
            refuse();
            return;
        }
        SignalCharacterStatuses();
        settings.SetArbitrationLockAllowInput(TRUE);
        // OnAsyncTick puts this lock on while a session is open, so it has to come off before the
        // world takes over.
        settings.SetArbitrationLockStatus(0, 0);
        LogPrintf("Load screen: \"%s\" loaded, on to the world\n", sFolder.GetString());
        SwitchTo(ScreenBaseOf<CScreenWorld>());
        return;
    }
    // The music goes on across the load.
    pApp->m_nLoadMusicSection = pApp->cSoundMixer.GetMusicSection();
    pApp->m_nLoadMusicPosition = pApp->cSoundMixer.GetMusicPosition();
    if (!pGame->IsValidSaveGame(sFolder) || !HostSessionForTitleLoad(sFolder, bOpened))
        return;
    pGame->m_sSaveGame = sFolder;
    pApp->m_sCurrentSaveName = sFolder;
    // Set only around the load itself and cleared before the result is tested, so that no way out
    // leaves it on.
    m_bLoading = 1;
    // Loading from within a session keeps the controllers the settings hold now instead of those
    // the load brings. This applies to the host or to a game without a service provider; a machine
    // that has joined another's session is left out.
    const BOOL bTakeControllers = m_nScreenMode == CSCREENLOAD_FROM_SESSION &&
                                  (network.GetSessionHosting() || !network.GetServiceProviderSelected());
    if (bTakeControllers)
        settings.SaveControllers(network.m_nLocalPlayerId.load());
    const BOOL bLoaded = pGame->LoadGame(1, 0);
    // Runs after a failed load too, so each SaveControllers has its restore.
    if (bTakeControllers)
        settings.RestoreControllers();
    m_bLoading = 0;
    ClearSlots();
    m_cUIManager.ReleaseCapture();
    if (!bLoaded) {
        refuse();
        return;
    }
    // Loads from the title or from a running game go on to the world, the other two modes to a
    // party screen.
    switch (m_nScreenMode) {
    case CSCREENLOAD_FROM_START:
    case CSCREENLOAD_FROM_GAME:
        SwitchTo(ScreenBaseOf<CScreenWorld>());
        return;
    case CSCREENLOAD_FROM_SESSION:
        // Only the host sends the loaded characters out, and does so before leaving for the party
        // screen.
        if (network.GetSessionHosting())
            pApp->m_cTarsenMessage.SendCharacterDataToAll(TRUE, 0, FALSE);
        LeaveForPartyScreen();
        return;
    case CSCREENLOAD_FROM_CONNECTION:
        LeaveForPartyScreen();
        return;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// The way back after a failed load. The slots were cleared by then, so they are read again before
// anything is drawn. The top row is kept, which leaves the list where it was.
void CScreenLoad::ReturnToList(const CString& sFolder)
{
    RefreshGameSlots();
    UpdateMainPanel();
    UpdateScrollBar();
    LogPrintf("Load screen: \"%s\" was not loaded, back to the list of %d saves\n", sFolder.GetString(),
              (int)m_nNumGameSlots);
}

// Publishes the loaded game's settings and characters, then opens the party screen: the
// single-player one in formation mode when no service provider is selected, otherwise the
// multiplayer one in arbitration mode.
void CScreenLoad::LeaveForPartyScreen()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    pGame->m_cMultiplayerSettings.SetArbitrationLockAllowInput(TRUE);
    pGame->GetRemoteObjectArray().ClearControlChanges();
    pGame->UpdateSettingsArea();
    SignalCharacterStatuses();
    pGame->m_bLoadedFromSave = 1;
    pApp->m_cTarsenMessage.SendSettings(CString());
    pGame->LoadMultiplayerPermissions();
    if (!pApp->cNetwork.GetServiceProviderSelected()) {
        if (CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>()) {
            // The mode is set before the switch, so the screen does not open with the one it last
            // had.
            pScreen->m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
            pScreen->UpdateStatusText(CSCREENSINGLEPLAYER_MODE_FORMATION);
            SwitchTo(pScreen);
        }
    } else if (CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>()) {
        pScreen->m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
        pScreen->PrintSettingsStatus(1);
        SwitchTo(pScreen);
    }
}

void CScreenLoad::OnDeleteButtonClick(int nRow)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const int nSlot = (int)m_nTopRow + nRow;
    // Refusing while a pop-up is open also keeps m_nPopupGameSlot from changing under a question
    // already asked.
    if (nRow < 0 || nRow >= GAME_SLOTS || nSlot >= m_nNumGameSlots || !m_aPopups.empty())
        return;
    // Stores the slot's place in the whole list, not the row: row 1 under top row 3 is slot 4.
    m_nPopupGameSlot = nSlot;
    // Texts and button count go in before the pop-up is summoned, because ResetQuestionPanel fills
    // the panel from them.
    m_nPopupText = CSCREENLOAD_STRREF_DELETE_QUESTION;
    m_aPopupButtons[0] = CSCREENLOAD_STRREF_DELETE;
    m_aPopupButtons[1] = CSCREENLOAD_STRREF_CANCEL;
    m_nNumPopupButtons = 2;
    SummonPopup(CSCREENLOAD_QUESTION_PANEL);
}

void CScreenLoad::OnPopupButtonClick(int nButton)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Only the delete question is ever asked; an answer without it open does nothing.
    if (GetTopPopup() == nullptr || m_nPopupText != CSCREENLOAD_STRREF_DELETE_QUESTION)
        return;
    switch (nButton) {
    case 0: {
        DismissPopup();
        SN_ASSERT(0 <= m_nPopupGameSlot && m_nPopupGameSlot < m_nNumGameSlots,
                  "0 <= nGameSlot && nGameSlot < m_nNumGameSlots");
        // The name is copied out because the list is read anew below.
        const CString sFolder = m_aGameSlots[(size_t)m_nPopupGameSlot]->m_sFileName;
        SN_ASSERT(!sFolder.IsEmpty(), "m_aGameSlots[nGameSlot]->m_sFileName != \"\"");
        if (COrvGame* pGame = Game())
            pGame->DeleteSaveGame(sFolder);
        // A delete changes which save a slot number stands for, so the list is reread before the
        // rows are drawn.
        RefreshGameSlots();
        UpdateMainPanel();
        break;
    }
    case 1:
        DismissPopup();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// Leaves without loading. From the connection screen or a session, the session is closed and the
// connection screen comes back; from the title or a running game, the start screen opens on its
// single-player menu.
void CScreenLoad::CancelLoad()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    CNetwork& network = pApp->cNetwork;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    if (m_nScreenMode == CSCREENLOAD_FROM_CONNECTION || m_nScreenMode == CSCREENLOAD_FROM_SESSION) {
        if (network.GetSessionOpen() && settings.GetArbitrationLockStatus()) {
            settings.SetArbitrationLockAllowInput(TRUE);
            settings.SetArbitrationLockStatus(0, 0);
        }
        ClearSlots();
        m_cUIManager.ReleaseCapture();
        if (network.GetSessionOpen()) {
            settings.SetArbitrationLockAllowInput(TRUE);
            settings.SetArbitrationLockStatus(0, 0);
        }
        // Closed only after the arbitration lock has been taken off, while the session is still
        // open.
        network.CloseSession(TRUE);
        if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
            SwitchTo(pConnection);
            // The connection screen's pop-up is armed only when a service provider is selected.
            if (network.GetServiceProviderSelected())
                pConnection->ArmPopup();
        }
        return;
    }
    ClearSlots();
    m_cUIManager.ReleaseCapture();
    if (CScreenStart* pStart = ScreenOf<CScreenStart>()) {
        pStart->m_nMenuMode = CSCREENSTART_MENU_SINGLE_PLAYER;
        SwitchTo(pStart);
    }
}

void CScreenLoad::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pPanel = GetMainPanel())
        pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
}

void CScreenLoad::DismissAllPopups()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Ends only because each DismissPopup takes one pop-up off the list.
    while (!m_aPopups.empty())
        DismissPopup();
}

// Works on the top pop-up, which must be the question panel, and reads the string ids set by
// OnDeleteButtonClick.
void CScreenLoad::ResetQuestionPanel()
{
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr && pPanel->m_nID == CSCREENLOAD_QUESTION_PANEL, "FALSE");
    m_nNumPopupButtons = 2;
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENLOAD_QUESTION_TEXT));
    SN_ASSERT(pText != nullptr, "pText != NULL");
    // Without this the new question would be added below the last one.
    pText->RemoveAll();
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    DisplayTextFormat(pText, "%s", FetchString(m_nPopupText).GetString());
    for (int nButton = 0; nButton < m_nNumPopupButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENLOAD_ERROR_BUTTONS, "0 <= nButton && nButton < CSCREENLOAD_ERROR_BUTTONS");
        // Button ids start at 1, so answer 0 is written on control 1 and answer 1 on control 2.
        auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)nButton + 1));
        SN_ASSERT(pButton != nullptr, "pButton != NULL");
        pButton->SetText(FetchString(m_aPopupButtons[nButton]));
    }
}

void CScreenLoad::OnInitialize()
{
    LoadMenuPanels(CResRef(LOADSCREEN_PANEL_FILE));
    m_cUIManager.ReleaseCapture();
    // The message panel is never opened: left enabled it would draw over the rows.
    for (DWORD nPopup : {CSCREENLOAD_QUESTION_PANEL, CSCREENLOAD_MESSAGE_PANEL})
        if (CUIPanel* pPopup = m_cUIManager.GetPanel(nPopup)) {
            // The question panel stays disabled until it is summoned.
            pPopup->SetEnabled(FALSE);
            pPopup->SetInactiveRender(FALSE);
        }
    // Clears one flag bit on each name label and keeps the rest: 0x0103 becomes 0x0003.
    if (CUIPanel* pPanel = GetMainPanel())
        for (int nRow = 0; nRow < GAME_SLOTS; ++nRow)
            if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENLOAD_NAME_LABEL + (DWORD)nRow)))
                pLabel->m_wFlags &= (WORD)~LOADSCREEN_NAME_LABEL_FLAG;
}

void CScreenLoad::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    // The fonts are set on every activation because the double-size setting may have changed since
    // the last one.
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    UpdateMainPanel();
    UpdateCursorShape(0);
    m_cUIManager.InvalidateRect(nullptr);
    // The other two modes leave the music as it is.
    if (pApp != nullptr && (m_nScreenMode == CSCREENLOAD_FROM_GAME || m_nScreenMode == CSCREENLOAD_FROM_SESSION))
        pApp->cSoundMixer.StartSong(1, 0);
}

void CScreenLoad::OnDeactivate()
{
    m_cUIManager.ReleaseCapture();
}

void CScreenLoad::OnDestroy()
{
    ClearSlots();
    m_cUIManager.Unload();
}

void CScreenLoad::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp == nullptr)
        return;
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
    COrvGame* pGame = Game();
    // Keeps the arbitration lock on for as long as the list is open in a session: if it is found
    // off, the next tick sets it again. The test saves setting it on every tick.
    if (pGame != nullptr && pApp->cNetwork.GetSessionOpen() &&
        !pGame->m_cMultiplayerSettings.GetArbitrationLockStatus())
        pGame->m_cMultiplayerSettings.SetArbitrationLockStatus(1, 0);
}

void CScreenLoad::OnSyncTick()
{
    RenderMenuFrame();
}

// Handles the pressed keys in a fixed order: Escape and Enter, then the UI manager, then Tab and
// the screenshot key, and the scrolling keys last.
void CScreenLoad::OnKeyDown(SHORT nKeys)
{
    for (SHORT i = 0; i < nKeys && i < CSCREENLOAD_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        // Taken before the UI manager sees it, so no control can swallow it. With a question open,
        // the first Escape closes the question and a second one leaves the screen.
        if (nKey == VK_ESCAPE) {
            if (GetTopPopup() != nullptr)
                DismissPopup();
            else
                CancelLoad();
            continue;
        }
        if (nKey == VK_RETURN) {
            // Enter confirms the delete, as answer 0 does; with no question open it does nothing.
            if (GetTopPopup() != nullptr && GetTopPopup()->m_nID == CSCREENLOAD_QUESTION_PANEL)
                OnPopupButtonClick(0);
            continue;
        }
        if (m_cUIManager.OnKeyDown(nKey))
            continue;
        if (nKey == VK_TAB) {
            m_cUIManager.ForceToolTip();
            continue;
        }
        if (nKey == VK_SNAPSHOT) {
            if (pVidMode != nullptr)
                pVidMode->RequestScreenShot();
            continue;
        }
        // Tab and the screenshot key still work over a pop-up, but the list must not scroll
        // beneath it.
        if (GetTopPopup() != nullptr)
            continue;
        // The number pad doubles the arrow and page keys. Keys from the table without a case here,
        // such as '8', end in the default when the UI manager has not used them.
        switch (nKey) {
        case VK_PRIOR:
        case VK_NUMPAD0 + 9:
            PageUp(LOADSCREEN_PAGE_KEY_LINES);
            break;
        case VK_NEXT:
        case VK_NUMPAD0 + 3:
            PageDown(LOADSCREEN_PAGE_KEY_LINES);
            break;
        case VK_END:
        case VK_NUMPAD0 + 1:
            SetTopRow(LastTopRow(m_nNumGameSlots));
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
        default:
            break;
        }
    }
}
