// The party screen's pre-made parties and the start of a new game. ".\Party.ini" is outside
// data read through the profile functions with a bounded buffer: its sections are counted
// from 0 to the first gap or the cap, and a "Char" value only ever names a file of the
// characters folder's list, never a path. The start runs the host's launch, which the
// multiplayer screen shares.
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CGameLaunch.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int PARTIES_LOADING_PICTURES = 5;
constexpr int PARTIES_ROWS = (int)CSCREENSINGLEPLAYER_PARTY_ROWS;

// Reads one value of section "Party n". A nNumber of 0 or more is put after the key, so
// PartyValue(2, "Char", 1) reads "Char1" of "Party 2", while the default of -1 leaves the key as
// it is. A missing file, section or key gives an empty string, which callers can't tell from a
// value left blank, and a value too long for the buffer is cut to fit.
CString PartyValue(int nParty, LPCSTR pszKey, int nNumber = -1)
{
    CString sSection, sKey = pszKey;
    sSection.Format("%s %i", "Party", nParty);
    if (nNumber >= 0)
        sKey.Format("%s%i", pszKey, nNumber);
    char szValue[CSCREENSINGLEPLAYER_PARTY_VALUE_BYTES] = {};
    GetPrivateProfileStringA(sSection, sKey, "", szValue, sizeof(szValue), CSCREENSINGLEPLAYER_PARTY_FILE);
    return CString(szValue);
}

// A party counts as present only by its "Name". A section with characters but no name is taken as
// absent, and so ends the count.
BOOL PartyExists(int nParty)
{
    return !PartyValue(nParty, "Name").IsEmpty();
}

} // namespace

// Each step reads the file again. With named sections 0, 1 and 3 the count is 2, since the search
// stops at the missing 2.
int CScreenSinglePlayer::CountParties() const
{
    int nCount = 0;
    while (nCount < CSCREENSINGLEPLAYER_MAX_PARTIES && PartyExists(nCount))
        ++nCount;
    return nCount;
}

// Redraws rows, scroll bar and description from m_nPartyTop, m_nPartyRow and m_nPartyCount. Those
// must be set before the call, as nothing here corrects them.
void CScreenSinglePlayer::UpdatePartyPopup()
{
    // ScrollPartyList and the row's click already hold this lock when they call here, so its owner
    // must be able to take it again.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_PARTY_PANEL);
    if (!m_bPanelsFound || pPanel == nullptr)
        return;
    // The mouse wheel is tied to the description's scroll bar, not to that of the list.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSINGLEPLAYER_PARTY_TEXT_SCROLLBAR));
    // Stays -1 when the chosen row shows no party; the description is then emptied.
    int nSelected = -1;
    for (int nRow = 0; nRow < PARTIES_ROWS; ++nRow) {
        auto* pRow = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl((DWORD)nRow));
        if (pRow == nullptr)
            continue;
        // A party past the counted ones is not shown, though its section may have a name:
        // parties after a gap are never listed.
        const int nParty = m_nPartyTop + nRow;
        // With top 4, row 2 stands for party 6. If only 6 parties were counted (0 to 5), the name
        // is left empty and the row is switched off.
        const CString sName = nParty < m_nPartyCount ? PartyValue(nParty, "Name") : CString();
        if (!sName.IsEmpty()) {
            pRow->SetEnabled(TRUE);
            pRow->SetActive(TRUE);
            pRow->SetInactiveRender(TRUE);
            pRow->SetSelected(nRow == m_nPartyRow);
            pRow->SetText(sName);
            if (nRow == m_nPartyRow)
                nSelected = nParty;
        } else {
            pRow->SetSelected(FALSE);
            pRow->SetEnabled(FALSE);
            pRow->SetActive(FALSE);
            pRow->SetInactiveRender(FALSE);
        }
    }
    auto* pScroll = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSINGLEPLAYER_PARTY_SCROLLBAR));
    SN_ASSERT(pScroll != nullptr, "pScroll != NULL");
    pScroll->UpdateScrollBar(m_nPartyTop, m_nPartyCount, PARTIES_ROWS);
    // The description is rebuilt only when another party is chosen, so a plain redraw keeps the
    // reader's place in the text. The chosen row stays put while the list scrolls, so one step of
    // the list also changes the chosen party and its text.
    if (nSelected != m_nPartyShown) {
        auto* pTextHelp = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSINGLEPLAYER_PARTY_TEXT));
        SN_ASSERT(pTextHelp != nullptr, "pTextHelp != NULL");
        pTextHelp->RemoveAll();
        POSITION posFirst = nullptr;
        // Lines are numbered from 1. A blank one is skipped and does not end the text, unlike a
        // gap between parties. Each line shown is followed by a spacer line, and with nothing
        // chosen the loop does not run.
        for (int nLine = 1; nSelected >= 0 && nLine <= CSCREENSINGLEPLAYER_PARTY_DESCRIPTION_LINES; ++nLine) {
            const CString sLine = PartyValue(nSelected, "Descr", nLine);
            if (sLine.IsEmpty())
                continue;
            POSITION pos = pTextHelp->DisplayString(CString(), sLine, pTextHelp->m_rgbTextColor,
                                                    pTextHelp->m_rgbTextColor, -1, FALSE, FALSE);
            pTextHelp->DisplayString(CString(), " ", pTextHelp->m_rgbTextColor, pTextHelp->m_rgbTextColor, -1, FALSE,
                                     FALSE);
            if (posFirst == nullptr)
                posFirst = pos;
        }
        // Puts the first line at the top, wherever adding the later lines left the view.
        if (posFirst != nullptr)
            pTextHelp->SetTopString(posFirst);
        m_nPartyShown = nSelected;
    }
    pPanel->InvalidateRect(nullptr);
}

// Holds the top so that the last page stays full: 10 parties in six rows allow tops 0 to 4, so 7
// becomes 4. With fewer parties than rows nLast is negative and the top is 0. Callers may
// therefore pass -1 or a value past the end.
void CScreenSinglePlayer::ScrollPartyList(LONG nTop)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const LONG nLast = m_nPartyCount - PARTIES_ROWS;
    if (nLast < 0 || nTop < 0)
        nTop = 0;
    else if (nTop > nLast)
        nTop = nLast;
    m_nPartyTop = (int)nTop;
    // The slot pop-up is redrawn from here too. With any other pop-up on top, or none, the new top
    // is only stored.
    CUIPanel* pTop = GetTopPopup();
    if (pTop != nullptr && pTop->m_nID == CSCREENSINGLEPLAYER_SLOT_PANEL)
        UpdateSlotPopup();
    else if (pTop != nullptr && pTop->m_nID == CSCREENSINGLEPLAYER_PARTY_PANEL)
        UpdatePartyPopup();
}

// The button is stored before the pop-up is finished, because LoadParty reads it to tell done from
// modify.
void CScreenSinglePlayer::OnPartyButtonClick(DWORD nButton)
{
    m_nPartyButton = (int)nButton;
    if (GetTopPopup() != nullptr)
        OnPopupDone();
}

// Acts as if the quit question had been asked and its first button pressed, so the kind must be
// set before the click is passed on.
void CScreenSinglePlayer::OnPartyCancelClick()
{
    m_nPromptKind = CSCREENSINGLEPLAYER_PROMPT_QUIT;
    OnPopupButtonClick(0);
}

// Imports the chosen party's characters slot by slot. The party is worked out again from top and
// row, so neither may change between the player's choice and this call.
void CScreenSinglePlayer::LoadParty()
{
    SN_ASSERT(m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_PARTY_PANEL) != nullptr, "pPanel != NULL");
    COrvGame* pGame = Game();
    // A null game gives null settings, so the assert below covers both before pGame is used.
    CMultiplayerSettings* pSettings = pGame != nullptr ? &pGame->m_cMultiplayerSettings : nullptr;
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    const std::vector<CString> asFiles = pGame->GetCharacterFiles();
    const int nParty = m_nPartyTop + m_nPartyRow;
    int nImported = 0;
    // A character keeps its own place: "Char3" goes to slot 2 even when "Char2" is blank or fails.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        CString sValue = PartyValue(nParty, "Char", nSlot + 1);
        if (sValue.IsEmpty())
            continue;
        // The search below compares exactly, so a value can only match a listed name that is in
        // upper case.
        sValue.MakeUpper();
        // Only a listed name is opened: a path, a dotted or a long value is never found.
        if (std::find(asFiles.begin(), asFiles.end(), sValue) == asFiles.end()) {
            LogPrintf("Party %d: no character file \"%.32s\" for slot %d\n", nParty, sValue.GetString(), nSlot);
            continue;
        }
        const LONG nId = pGame->ImportCharacter(sValue, nSlot);
        // A failed import passes over this slot alone; the others are still tried.
        if (nId == -1)
            continue;
        pSettings->SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_ACCEPTED, TRUE);
        pGame->SetCharacterSlot(nSlot, nId);
        ++nImported;
    }
    LogPrintf("Party %d: %d characters imported\n", nParty, nImported);
    // Modify stops after the import and leaves the party open to changes. Done goes on only if
    // something was imported, and StartNewGame still asks IsDoneEnabled, so in formation mode a
    // party with nobody in slot 0 does not start.
    if (m_nPartyButton == (int)CSCREENSINGLEPLAYER_PARTY_DONE && nImported > 0)
        StartNewGame();
}

BOOL CScreenSinglePlayer::IsDoneEnabled()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // In view mode StartNewGame only returns to the world and builds nothing, so none of the
    // checks below apply.
    if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW)
        return TRUE;
    if (m_nScreenMode != CSCREENSINGLEPLAYER_MODE_FORMATION) {
        LogPrintf("Party screen: a start asked for in mode %d\n", (int)m_nScreenMode);
        return FALSE;
    }
    // A player id of 0 marks an unused place. Each connected player must be ready; without the
    // application object this check is passed over.
    if (g_pTarsenSarnic != nullptr)
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
            if (g_pTarsenSarnic->cNetwork.GetPlayerID(nSlot) != 0 && !settings.GetPlayerReady(nSlot))
                return FALSE;
        }
    // A character still being created in any slot holds back the start.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        if (settings.GetCharacterStatus(nSlot) == CMultiplayerSettings::STATUS_CREATING)
            return FALSE;
    // Slot 0 must be filled, while the other slots may stay empty.
    return pGame->GetCharacterId(0) != -1;
}

void CScreenSinglePlayer::StartNewGame()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    SN_ASSERT(pApp != nullptr, "pMessage != NULL");
    // Read before the save name is set to "default" below, then kept in the application's
    // m_sCurrentSaveName.
    const CString sPreviousSave = pGame->GetSaveName();
    if (!IsDoneEnabled())
        return;
    if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW) {
        SwitchTo(ScreenOf<CScreenWorld>());
        return;
    }
    pGame->m_sSaveGame = "default";
    pApp->m_sCurrentSaveName = sPreviousSave;
    // The remainder gives a picture number from 0 to 4.
    pGame->m_nLoadingPicture = (BYTE)(CrtRand() % PARTIES_LOADING_PICTURES);
    pGame->YieldAreaLock(1);
    // Raised only around the launch and lowered before its result is looked at, so the failure
    // path runs with it off as well.
    m_bStartingGame = 1;
    pApp->LoadingProgress(TRUE, CSCREENSINGLEPLAYER_STRREF_STARTING, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    pApp->m_cProgressBar.m_nActionDone = 0;
    pApp->m_cProgressBar.m_nActionTarget = CSCREENSINGLEPLAYER_PROGRESS_TOTAL;
    const BOOL bLaunched = CGameLaunch::RunHost(*this, m_nLaunchSleptMs);
    m_bStartingGame = 0;
    // A game that could not be built is given up whole: no half-built world is entered.
    if (!bLaunched)
        pApp->cNetwork.CloseSession(TRUE);
    // The session is tested, not bLaunched, so a session that closed during the launch takes the
    // same way back as a failed build.
    if (pApp->cNetwork.GetSessionOpen()) {
        SwitchTo(ScreenOf<CScreenWorld>());
        pGame->SelectAll(FALSE);
        pGame->UpdateActionBar();
        LogPrintf("New game: %d party members in %s\n", (int)pGame->m_nCharacters,
                  pGame->m_currentArea.FormatResRef().GetString());
        return;
    }
    // The way back: the title menu is reset to its main page and the connection screen is switched
    // to. The game is destroyed only if it is running, as a launch can fail before that point.
    if (CScreenStart* pStart = ScreenOf<CScreenStart>())
        pStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
    SwitchTo(ScreenOf<CScreenConnection>());
    if (pGame->m_bGameRunning)
        pGame->DestroyGame(1, 0);
    if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>())
        pConnection->ArmPopup();
}
