// The connection screen's life: construction and panels, activation (the first visit's
// free-space check, the wait pop-up, the title music), the tick (movies, the start-up's end,
// deferred steps), the frame (the calls of the window's thread, drawing, the torch), the main
// panel and input. Pop-ups are CScreenConnection_Popups.cpp, hosting CScreenConnection_Hosting.cpp.
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/TarsenSounds.h"

#include <cstdlib>
#include <ctime>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Profile.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR CONNECTION_PANEL_FILE = "GUICONN";
constexpr LPCSTR CONNECTION_DAY_MOSAIC = "START";
constexpr LPCSTR CONNECTION_NIGHT_MOSAIC = "STARTN";
constexpr LPCSTR CONNECTION_TORCH_CELL = "MMTRCHB";
constexpr BYTE CONNECTION_NO_REPEAT = 255;
// Both hours count as day: 07:00 to 17:59 shows the day picture, 18:00 to 06:59 the night one with
// the torch.
constexpr int CONNECTION_FIRST_DAY_HOUR = 7;
constexpr int CONNECTION_LAST_DAY_HOUR = 17;
// Measured from the main panel's corner at single size; RenderTorch doubles it for double-size
// graphics.
constexpr POINT CONNECTION_TORCH_OFFSET{106, 383};
constexpr int CONNECTION_TORCH_EFFECT = 128;
constexpr DWORD CONNECTION_ENUMERATION_MS = 5000;
constexpr int CONNECTION_TITLE_SONG = 1;
constexpr int CONNECTION_TITLE_TRANSITION = 2;
constexpr UINT CONNECTION_STOP_BOX = 16; // the stop icon and OK

// Panels that start closed: every pop-up of the file.
constexpr DWORD CONNECTION_CLOSED_PANELS[] = {1, 3, 4, 6, 7, 8, 11, 5, 12, 21, 19, 20, 22, 23, 24, 25};

// The game's fixed application id: every copy hosts and finds sessions under it.
constexpr BYTE CONNECTION_APPLICATION_GUID[16] = {0x6B, 0x56, 0x52, 0x32, 0x9A, 0x3C, 0x4E, 0x11,
                                                   0xB2, 0x7D, 0x00, 0x5C, 0x43, 0x4F, 0x4E, 0x4E};

// Title music: 0 none yet (the start-up movies come first), 1 start it at the next
// activation, 2 playing.
int s_nConnectionTitleMusic = 0;
// The first start-up wait is still to come; the interface sounds stay silent until the screen
// is entered again with its wait.
BOOL s_bConnectionFirstWait = TRUE;
// Kept outside the screen object, so it lasts from one visit to the next. OnActivate changes it
// when it shows the start-up wait.
BOOL s_bConnectionSounds = TRUE;
// The last protocol is restored once, when the network object first knows its providers.
BOOL s_bConnectionRestoreProtocol = TRUE;

// The captured keys in their order, and which of them do not repeat.
void BuildConnectionKeys(CKeyInfo* pKeys)
{
    // The steps below fill 90 entries. CSCREENCONNECTION_NUM_KEYS must be at least that, or the
    // writes run past the array; a key added here needs the constant to allow for it.
    BYTE aKeys[CSCREENCONNECTION_NUM_KEYS] = {};
    int n = 0;
    aKeys[n++] = VK_ESCAPE;
    for (BYTE c = '1'; c <= '9'; ++c)
        aKeys[n++] = c;
    aKeys[n++] = VK_SPACE;
    for (BYTE c = 'A'; c <= 'Z'; ++c)
        aKeys[n++] = c;
    aKeys[n++] = '0';
    aKeys[n++] = VK_BACK;
    aKeys[n++] = VK_END;
    aKeys[n++] = VK_HOME;
    // The four arrow keys have consecutive codes: left, up, right, down.
    for (BYTE c = VK_LEFT; c <= VK_DOWN; ++c)
        aKeys[n++] = c;
    aKeys[n++] = VK_SNAPSHOT;
    aKeys[n++] = VK_INSERT;
    aKeys[n++] = VK_DELETE;
    // One unbroken run of 28 codes: the ten numpad digits, the six numpad operator codes and F1 to
    // F12.
    for (BYTE c = VK_NUMPAD0; c <= VK_F1 + 11; ++c)
        aKeys[n++] = c;
    aKeys[n++] = VK_NUMLOCK;
    aKeys[n++] = VK_RETURN;
    for (BYTE c : {VK_OEM_3, VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_4, VK_OEM_6, VK_OEM_5, VK_OEM_1, VK_OEM_7, VK_OEM_COMMA,
                   VK_OEM_PERIOD, VK_OEM_2})
        aKeys[n++] = c;
    aKeys[n++] = VK_TAB;
    for (int i = 0; i < CSCREENCONNECTION_NUM_KEYS; ++i) {
        const BYTE nKey = aKeys[i];
        // Letters, digits, punctuation, backspace, delete and the arrows are left out, so they get
        // 0 and not the no-repeat mark.
        const bool bNoRepeat = nKey == VK_ESCAPE || nKey == VK_SPACE || nKey == VK_END || nKey == VK_HOME ||
                               nKey == VK_SNAPSHOT || nKey == VK_INSERT || (nKey >= VK_NUMPAD0 && nKey <= VK_F1 + 11) ||
                               nKey == VK_NUMLOCK || nKey == VK_RETURN || nKey == VK_TAB;
        pKeys[i] = CKeyInfo(nKey, bNoRepeat ? CONNECTION_NO_REPEAT : 0, 0);
    }
}

int ConnectionLocalHour()
{
    SYSTEMTIME now{};
    // If the time cannot be converted, the hour falls back to 7, which selects the day picture.
    if (!SecondsToLocalTime((int64_t)time(nullptr), &now))
        return CONNECTION_FIRST_DAY_HOUR;
    return now.wHour;
}

BOOL ConnectionFreeSpace(uint64_t& nFreeBlocks, uint64_t& nBlockSize)
{
    return GetDiskFreeBlocks(".", &nFreeBlocks, &nBlockSize);
}

// Looks the resolved path up in the file system and closes the search at once, since only the
// existence matters. Before the application object exists the answer is FALSE.
BOOL ConnectionMovieExists(LPCSTR pszPath)
{
    if (g_pSarnic == nullptr)
        return FALSE;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(g_pSarnic->cDimm.ResolvePath(pszPath), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(hFind);
    return TRUE;
}

void ShowConnectionPointer(BOOL bShow)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.GetCurrentVidMode() != nullptr)
        g_pSarnic->cVideo.GetCurrentVidMode()->m_bPointerEnabled = bShow ? TRUE : FALSE;
}

} // namespace

// The hour and the free space are read through these pointers, so another source can be put in;
// ResetStatics restores the two defaults.
CScreenConnection::LocalHourSource CScreenConnection::s_pfnLocalHour = ConnectionLocalHour;
CScreenConnection::FreeSpaceSource CScreenConnection::s_pfnFreeSpace = ConnectionFreeSpace;

CScreenConnection::CScreenConnection()
{
    BuildConnectionKeys(m_aKeys);
    SelectVideoMode(0);
}

CScreenConnection::~CScreenConnection() = default;

BOOL CScreenConnection::GetInterfaceSoundsOn()
{
    return s_bConnectionSounds;
}

// These values outlive the screen object. Resetting them makes the next screen behave as on the
// first visit, with silent interface sounds from its first wait and the title music not yet
// started.
void CScreenConnection::ResetStatics()
{
    s_nConnectionTitleMusic = 0;
    s_bConnectionFirstWait = TRUE;
    s_bConnectionSounds = TRUE;
    s_bConnectionRestoreProtocol = TRUE;
    s_pfnLocalHour = ConnectionLocalHour;
    s_pfnFreeSpace = ConnectionFreeSpace;
}

CString CScreenConnection::CleanSetting(const CString& sText)
{
    // Cleaned in place, in one block: a setting may be the password, and a text grown a
    // character at a time would leave shorter copies of it in the blocks it outgrew.
    CString sClean = sText;
    // Runs from the end, because a deletion shifts only the characters after it, which are already
    // checked. The BYTE cast matters: with a signed char, letters from 0x80 up would be negative
    // and be removed as control characters.
    for (int i = sClean.GetLength() - 1; i >= 0; --i)
        if ((BYTE)sClean[i] < 0x20 || (BYTE)sClean[i] == 0x7F)
            sClean.Delete(i);
    sClean.Trim();
    if (sClean.GetLength() > CSCREENCONNECTION_MAX_SETTING_LENGTH) {
        sClean.Delete(CSCREENCONNECTION_MAX_SETTING_LENGTH, sClean.GetLength() - CSCREENCONNECTION_MAX_SETTING_LENGTH);
        // The cut can fall just behind a space inside the text, so the new end is trimmed again.
        sClean.TrimRight();
    }
    return sClean;
}

// Sets the state for a new visit. The countdown drives the start-up: OnSyncTick lowers it from 2
// to 0, then OnAsyncTick calls CompleteStartup, which sets it to -1.
void CScreenConnection::PrepareEntry()
{
    m_bInputEnabled = 1;
    m_nProtocol = 0;
    m_nStartCountdown = 2;
    m_bStartWaitShown = 0;
    m_bReleaseRequest = 1;
    m_nLastEnumeration = GetTickCount();
    // On the first connection input stays off until the start-up wait is over, so early clicks
    // cannot reach the panels.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bFirstConnection)
        m_bInputEnabled = 0;
}

CUIPanel* CScreenConnection::GetPanel(DWORD nId) const
{
    return m_cUIManager.GetPanel(nId);
}

void CScreenConnection::PlayInterfaceSound(const CResRef& sound)
{
    if (s_bConnectionSounds)
        PlayGUISound(sound);
}

void CScreenConnection::OnInitialize()
{
    // The panels must be loaded first: GetPanel finds nothing to disable before that.
    LoadMenuPanels(CResRef(CONNECTION_PANEL_FILE));
    m_pWheelScrollBar = nullptr;
    for (DWORD nId : CONNECTION_CLOSED_PANELS)
        if (CUIPanel* pPanel = GetPanel(nId))
            pPanel->SetEnabled(FALSE);
    if (g_pSarnic != nullptr)
        g_pSarnic->cNetwork.SetApplicationGUID(CONNECTION_APPLICATION_GUID);
    TakeStoredPassword();
}

// Succeeds only if the drive has both the minimum number of blocks and the minimum number of
// bytes, and the resource cache has room. A failed query or a block size of 0 counts as too little
// space, which also prevents a division by zero below.
BOOL CScreenConnection::CheckFreeSpace()
{
    uint64_t nFreeBlocks = 0;
    uint64_t nBlockSize = 0;
    if (s_pfnFreeSpace == nullptr || !s_pfnFreeSpace(nFreeBlocks, nBlockSize) || nBlockSize == 0)
        return FALSE;
    // Both rules in 64 bits: a drive with more than 4 GB free must not wrap to a small number.
    if (nFreeBlocks < CSCREENCONNECTION_MIN_FREE_BLOCKS ||
        nFreeBlocks < (CSCREENCONNECTION_MIN_FREE_BYTES + nBlockSize - 1) / nBlockSize)
        return FALSE;
    // The byte minimum above is rounded up to whole blocks: 10000 bytes in blocks of 4096 would
    // need 3. The cache can fail the check only once it is initialized; without one the disk test
    // alone decides.
    CResCache* pCache = g_pSarnic != nullptr ? g_pSarnic->cDimm.m_pResCache : nullptr;
    return pCache == nullptr || !pCache->CacheInitialized() || pCache->HasDiskRoom();
}

void CScreenConnection::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (COrvGame* pGame = Game())
        pGame->m_bSaveScreenshotWanted = 0;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESM2"), bDouble, TRUE);
    // The torch is made once and kept for later activations.
    if (m_pTorch == nullptr)
        m_pTorch = std::make_unique<CVidCell>(CResRef(CONNECTION_TORCH_CELL), bDouble);
    if (m_bFirstActivation && !CheckFreeSpace()) {
        if (pApp != nullptr) {
            pApp->m_nQuestionStrRef = (int)CSCREENCONNECTION_STRREF_NO_DISK_SPACE;
            pApp->m_nQuestionBoxType = (int)CONNECTION_STOP_BOX;
            LogPrintf("Connection screen: too little free disk space\n");
            // Posted, not sent, so this activation returns before the window handles the close
            // message.
            if (HWND hWnd = pApp->GetMainWnd()->GetSafeHwnd())
                PostMessageA(hWnd, WM_CLOSE, 0, 0);
        }
        // Cleared here so that OnAsyncTick does not take its first-activation branch and play the
        // start-up movies.
        m_bFirstActivation = 0;
        return;
    }
    UpdateMainPanel();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
    // Only an entry prepared by PrepareEntry shows the wait, and only once: a later activation
    // finds the flag set or the countdown already lowered.
    if (!m_bStartWaitShown && m_nStartCountdown == 2) {
        m_bStartWaitShown = 1;
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // The first wait silences the interface sounds; the next one, on a later entry, turns them
        // on again.
        if (s_bConnectionFirstWait) {
            s_bConnectionFirstWait = FALSE;
            s_bConnectionSounds = FALSE;
        } else {
            s_bConnectionSounds = TRUE;
        }
        SetMessage(CSCREENCONNECTION_MESSAGE_STARTUP_WAIT, CSCREENCONNECTION_STRREF_STARTUP_WAIT);
        SummonPopup(CSCREENCONNECTION_WAIT_POPUP);
        // Hidden during the wait; CompleteStartup shows it again.
        ShowConnectionPointer(FALSE);
    }
    // Must come before OpenOverride, whose files lie in this directory. The result is ignored, as
    // the directory may already exist.
    CreateDirectoryA(".\\temp", nullptr);
    if (pApp != nullptr) {
        pApp->m_tlkTable.CloseOverride();
        pApp->m_tlkTable.OpenOverride("temp/default.toh", "temp/default.tot");
        CSoundMixer& mixer = pApp->cSoundMixer;
        // On a first run, activation one only moves 0 to 1, and activation two starts the song and
        // moves to 2. OnDeactivate sets 2 back to 1, so the next activation asks for the song
        // again.
        switch (s_nConnectionTitleMusic) {
        case 0:
            s_nConnectionTitleMusic = 1;
            break;
        case 1:
            // Other music is stopped first; a title song already playing is left to run on.
            if (mixer.GetMusicSectionUnlocked() != CONNECTION_TITLE_SONG)
                mixer.StopMusic(TRUE);
            mixer.StartSong(CONNECTION_TITLE_SONG, CONNECTION_TITLE_TRANSITION);
            s_nConnectionTitleMusic = 2;
            break;
        default:
            // State 2 with neither the section nor the current song being the title song means the
            // music was changed elsewhere; going back to 1 makes the next activation start it.
            if (mixer.GetMusicSectionUnlocked() != CONNECTION_TITLE_SONG &&
                mixer.m_nCurrentSong.load() != CONNECTION_TITLE_SONG)
                s_nConnectionTitleMusic = 1;
            break;
        }
    }
}

void CScreenConnection::OnDeactivate()
{
    m_cUIManager.ReleaseCapture();
    if (s_nConnectionTitleMusic == 2)
        s_nConnectionTitleMusic = 1;
}

void CScreenConnection::OnDestroy()
{
    // The pop-up list is emptied before the panels go, so no entry is left for an unloaded panel.
    m_aPopups.clear();
    m_cUIManager.Unload();
}

void CScreenConnection::PlayStartupMovies()
{
    CTarsenProjector* pProjector = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pProjector : nullptr;
    if (pProjector == nullptr)
        return;
    // The first logo's file stands for all three: if it is missing, none of the logos is played.
    const BOOL bLogos = ConnectionMovieExists("hd0:\\data\\ashlogo.mve");
    CString sIntro;
    // The introduction is looked for in two fixed places, then through the projector's own search,
    // which runs only if both miss.
    const BOOL bIntro = ConnectionMovieExists("hd0:\\data\\intro.mve") ||
                        ConnectionMovieExists("cd2:\\data\\Intro.mve") ||
                        CTarsenProjector::FindMovie(CResRef("INTRO"), sIntro);
    // Played as one sequence, so that a logo that does not open still leaves the introduction.
    if (bLogos && bIntro)
        pProjector->PlayMovies({CResRef("ASHLOGO"), CResRef("KWOR"), CResRef("VENDLOGO"), CResRef("INTRO")});
    else if (bLogos)
        pProjector->PlayMovies({CResRef("ASHLOGO"), CResRef("KWOR"), CResRef("VENDLOGO")});
    else if (bIntro)
        pProjector->PlayMovie(CResRef("INTRO"));
}

// Ends the start-up once the countdown reaches 0: takes the wait pop-up away, then follows one of
// three ways. A launch to host selects TCP/IP, a launch to join goes to ConnectFromCommandLine,
// and an ordinary start restores the last protocol.
void CScreenConnection::CompleteStartup()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // Another pop-up may be on top by now; only the wait is dismissed.
        if (GetTopPopupId() == CSCREENCONNECTION_WAIT_POPUP)
            DismissPopup();
    }
    UpdateMainPanel();
    // A value of -1 matches neither OnAsyncTick's test for 0 nor OnSyncTick's test for more than
    // 0, so the start-up ends only once.
    m_nStartCountdown = -1;
    ShowConnectionPointer(TRUE);
    if (pApp != nullptr && pApp->m_bFirstConnection && pApp->m_bLaunchHost) {
        if (pApp->m_bLaunchLocation) {
            // Cleaning removes line breaks and other control characters before the command-line
            // text becomes a value in the ini file.
            const CString sLocation = CleanSetting(pApp->GetCommandLineLocation());
            WritePrivateProfileStringA(SN_SECTION_GAMESPY, SN_KEY_LOCATION, sLocation, pApp->GetIniFileName());
        }
        if (SelectTCPIPForHost())
            UpdateMainPanel();
        pApp->m_bFirstConnection = 0;
        m_bInputEnabled = 1;
        LogPrintf("Connection screen: takes input\n");
        return;
    }
    if (pApp != nullptr && pApp->m_bFirstConnection && pApp->m_bLaunchJoin) {
        // Input is not turned on here; the join goes on in ConnectFromCommandLine.
        ConnectFromCommandLine();
        return;
    }
    if (pApp != nullptr)
        pApp->m_bFirstConnection = 0;
    // Clicks before this line are not taken: the start-up wait and movies come first.
    m_bInputEnabled = 1;
    LogPrintf("Connection screen: takes input\n");
    RestoreLastProtocol();
    UpdateMainPanel();
}

// Refreshes the session list while the sessions or address pop-up is on top, with more than five
// seconds between rounds. The sessions pop-up is always served, the address pop-up only when the
// ini setting is \"1\".
void CScreenConnection::ServeBackgroundEnumeration()
{
    const DWORD nTop = GetTopPopupId();
    if (nTop != CSCREENCONNECTION_SESSIONS_POPUP && nTop != CSCREENCONNECTION_ADDRESS_POPUP)
        return;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512 ms.
    if (GetTickCount() - m_nLastEnumeration <= CONNECTION_ENUMERATION_MS || g_pTarsenSarnic == nullptr)
        return;
    char szValue[8] = {};
    GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_ASYNC_ENUMERATION, "0", szValue, sizeof(szValue),
                             g_pTarsenSarnic->GetIniFileName());
    if (CString(szValue) != "1" && nTop != CSCREENCONNECTION_SESSIONS_POPUP)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // A missing connection is opened with an empty address. If that fails, the time of the last
    // round stays as it was, so the next tick tries again.
    if (!network.GetConnectionInitialized()) {
        network.SetTCPIPAddress(CString());
        if (!network.InitializeConnection(FALSE))
            return;
    }
    m_bBackgroundEnumeration = 1;
    if (network.GetConnectionInitialized())
        network.EnumerateSessions(TRUE, FALSE);
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        UpdatePopup(nTop);
    }
    // Taken after the work, so a slow enumeration does not use up the pause before the next one.
    m_nLastEnumeration = GetTickCount();
}

// Works in a fixed order: ending movies, first-tick setup with the start-up movies, the end of the
// start-up, a finished join, then a deferred step. Enumeration and cursor work come last and are
// skipped while a deferred step is pending.
void CScreenConnection::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CTarsenProjector* pProjector = pApp != nullptr ? pApp->m_pProjector : nullptr;
    if (m_bEndingMovies) {
        if (pProjector != nullptr) {
            pProjector->PlayMovies({CResRef("END"), CResRef("CREDITS")});
        }
        m_bEndingMovies = 0;
    }
    if (m_bFirstActivation) {
        // Logged here, before the start movies take the screen over from the first tick.
        LogPrintf("Connection screen\n");
        srand((unsigned)time(nullptr));
        (void)rand();
        m_bFirstActivation = 0;
        m_bFirstTick = 1;
        UpdateMainPanel();
        m_cUIManager.InvalidateRect(nullptr);
        if (pApp != nullptr && pApp->m_pCursor != nullptr) {
            pApp->m_pCursor->m_bOn = 1;
            pApp->m_pCursor->SetCursor(0, FALSE);
            // The cursor goes off before the movies; the m_bFirstTick branch below turns it on
            // again.
            pApp->m_pCursor->m_bOn = 0;
            pApp->m_pCursor->SetCursor(100, FALSE);
            pApp->m_pCursor->UpdatePointer(pVidMode);
        }
        PlayStartupMovies();
    }
    if (m_nStartCountdown == 0)
        CompleteStartup();
    // OnSyncTick serves the join and this tick finishes it. Both flags are cleared before
    // FinishJoin, so a join started from there is not wiped out.
    if (m_bJoinPending && m_bJoinDone) {
        m_bJoinPending = 0;
        m_bJoinDone = 0;
        FinishJoin(m_nJoinCode);
    }
    // The step waits until OnSyncTick reports the video part done. The pending flag is cleared
    // before the step runs, so the step can queue a following one.
    if (m_bDeferredPending) {
        if (m_bVideoStepDone) {
            m_bDeferredPending = 0;
            RunDeferredStep(m_nDeferredKind, m_nDeferredStage);
        }
        return;
    }
    ServeBackgroundEnumeration();
    if (m_bFirstTick) {
        m_bFirstTick = 0;
        if (pApp != nullptr && pApp->m_pCursor != nullptr) {
            pApp->m_pCursor->SetCursor(0, TRUE);
            pApp->m_pCursor->m_bOn = 1;
        }
    }
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

// Serves the requests that other methods leave as flags, then draws and flips one frame. A quit
// request, or a deferred step whose video part is only now marked done, ends the tick before
// drawing.
void CScreenConnection::OnSyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (m_bQuitRequest) {
        if (pApp != nullptr)
            pApp->LogAssertion(-1, nullptr, nullptr);
        return;
    }
    if (m_bSessionCheck) {
        if (pApp != nullptr)
            pApp->cNetwork.CheckSessionStatus(FALSE);
        m_bSessionCheck = 0;
    }
    // Checked before the release request, so that a return from a game releases the network in
    // this same tick.
    if (m_bReturningFromGame) {
        m_bReturningFromGame = 0;
        m_bReleaseRequest = 1;
    }
    // PrepareEntry also sets this request, so the old network state is released before the
    // countdown below enumerates the providers.
    if (m_bReleaseRequest) {
        if (pApp != nullptr)
            pApp->cNetwork.ReleaseDirectPlay();
        m_bReleaseRequest = 0;
    }
    if (m_bDeferredPending && !m_bVideoStepDone) {
        // Our display has no exclusive mode to leave: the step is done at once.
        m_bVideoStepDone = 1;
        return;
    }
    if (m_bJoinPending && !m_bJoinDone)
        ServeDeferredJoin();
    if (m_nStartCountdown > 0) {
        // Enumeration waits for the second counted tick: the first lowers 2 to 1 and goes on to
        // draw, which puts the wait pop-up on screen beforehand.
        if (m_nStartCountdown == 1 && pApp != nullptr)
            pApp->cNetwork.EnumerateServiceProviders();
        --m_nStartCountdown;
    }
    if (pVidMode == nullptr)
        return;
    // Black while the ending movies are due, and when the panel file gave no main panel.
    if (m_bEndingMovies || GetMainPanel() == nullptr)
        pVidMode->FillSurface(CVIDORV_SURFACE_BACK, 0);
    else
        m_cUIManager.Render();
    // Drawn after the panels, since it lies over the main panel's picture.
    RenderTorch();
    pVidMode->Flip(TRUE);
    // The frame moves on only after it was shown, and only while no pop-up is open. At the end of
    // the sequence it starts again from frame 0.
    if (m_bNight && m_pTorch != nullptr && !IsPopupOpen()) {
        m_pTorch->FrameAdvance();
        if (m_pTorch->IsEndOfSequence(FALSE))
            m_pTorch->FrameSet(0);
    }
}

BOOL CScreenConnection::IsPopupOpen()
{
    // The lock is the one held where pop-ups are summoned or dismissed, so the list is not read
    // halfway through a change.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    return !m_aPopups.empty();
}

void CScreenConnection::RenderTorch()
{
    if (!m_bNight || m_bEndingMovies || m_pTorch == nullptr || pVidMode == nullptr || IsPopupOpen())
        return;
    CUIPanel* pMain = GetMainPanel();
    if (pMain == nullptr)
        return;
    // With the panel at 0,0 the torch point is 106,383, or 212,766 at double size.
    const LONG k = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1 ? 2 : 1;
    const int x = (int)(pMain->m_nX + CONNECTION_TORCH_OFFSET.x * k);
    const int y = (int)(pMain->m_nY + CONNECTION_TORCH_OFFSET.y * k);
    const RECT rScreen{0, 0, g_nScreenWidth, g_nScreenHeight};
    // The blit does not clip: a frame that would leave the screen is not drawn.
    SIZE size{0, 0};
    POINT ptCenter{0, 0};
    // The frame's top left corner is the torch point less the frame's center point, and its size
    // is added for the far edges. Without both values nothing is drawn and the failure is reported
    // below.
    BOOL bResult = m_pTorch->GetCurrentFrameSize(size, FALSE) && m_pTorch->GetCurrentCenterPoint(ptCenter, FALSE);
    if (bResult && (x - ptCenter.x < 0 || y - ptCenter.y < 0 || x - ptCenter.x + size.cx > rScreen.right ||
                    y - ptCenter.y + size.cy > rScreen.bottom))
        return;
    if (bResult)
        bResult = pVidMode->LockBackSurface(rScreen);
    if (bResult) {
        bResult = pVidMode->RenderCellEffect(m_pTorch.get(), x, y, 0, CONNECTION_TORCH_EFFECT);
        // Unlocks whether or not the cell was drawn, but only after a lock that succeeded.
        pVidMode->UnlockBackSurface();
    }
    // The torch is data: one that cannot be drawn is reported, not fatal.
    if (!bResult && !m_bTorchReported) {
        m_bTorchReported = TRUE;
        LogPrintf("Connection screen: the torch \"%s\" cannot be drawn\n", CONNECTION_TORCH_CELL);
    }
}

// A missing panel, a missing control or one that is not a button is passed over silently, so
// callers need not check.
void CScreenConnection::EnableMainButton(DWORD nId, BOOL bEnable)
{
    CUIPanel* pMain = GetMainPanel();
    if (auto* pButton = pMain != nullptr ? dynamic_cast<CUIControlButton*>(pMain->GetControl(nId)) : nullptr)
        pButton->SetEnabled(bEnable);
}

// Gives 0 when there is no application object, and also when the network lookup leaves nType
// unset.
int CScreenConnection::GetSelectedProviderType() const
{
    if (g_pSarnic == nullptr)
        return 0;
    int nType = 0;
    g_pSarnic->cNetwork.GetServiceProviderType(g_pSarnic->cNetwork.GetServiceProvider(), nType);
    return nType;
}

CString CScreenConnection::FindQuickSave() const
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr)
        return CString();
    // The quick save is preferred; its backup is tried only if the first is not a valid save. An
    // empty result keeps the quick-load button disabled.
    for (LPCSTR pszFolder : {CSCREENCONNECTION_QUICK_SAVE, CSCREENCONNECTION_QUICK_SAVE_BACKUP})
        if (pGame->IsValidSaveGame(pszFolder))
            return CString(pszFolder);
    return CString();
}

// Brings the picture, the protocol label and the buttons in line with the hour, the network and
// the launch options. The order of the button steps counts, because later calls override earlier
// ones.
void CScreenConnection::UpdateMainPanel()
{
    CUIPanel* pMain = GetMainPanel();
    if (pMain == nullptr)
        return;
    const int nHour = s_pfnLocalHour != nullptr ? s_pfnLocalHour() : CONNECTION_FIRST_DAY_HOUR;
    const BOOL bNight = nHour < CONNECTION_FIRST_DAY_HOUR || nHour > CONNECTION_LAST_DAY_HOUR;
    // The picture shown is remembered here: a missing one is not asked for again each time.
    if (m_nBackground != (bNight ? 1 : 0)) {
        m_nBackground = bNight ? 1 : 0;
        pMain->SetBackgroundMosaic(CResRef(bNight ? CONNECTION_NIGHT_MOSAIC : CONNECTION_DAY_MOSAIC));
        m_bNight = bNight;
        // The torch starts from its first frame when the picture changes.
        if (m_pTorch != nullptr)
            m_pTorch->FrameSet(0);
    }
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    if (s_bConnectionRestoreProtocol && network.GetServiceProvidersEnumerated()) {
        // Cleared before the restore, so a call that leads back here does not restore again.
        s_bConnectionRestoreProtocol = FALSE;
        RestoreLastProtocol();
    }
    CString sLabel;
    // A negative index means no provider is chosen yet: the label becomes the one for type 0 and
    // provider 0 is selected.
    if (network.GetServiceProvider() < 0) {
        sLabel = FetchString(15413);
        network.SelectServiceProvider(0);
    } else {
        switch (GetSelectedProviderType()) {
        case 0:
            sLabel = FetchString(15413);
            break;
        case 1:
            sLabel = FetchString(13967);
            break;
        case 2:
            sLabel = FetchString(13970);
            break;
        case 4:
            sLabel = FetchString(13969);
            break;
        case 8:
            sLabel = FetchString(13968);
            break;
        default:
            sLabel = "ERROR!";
            break;
        }
    }
    if (auto* pButton = dynamic_cast<CUIControlButton*>(pMain->GetControl(CSCREENCONNECTION_PROTOCOL_BUTTON)))
        pButton->SetText(sLabel);
    // Read only now, because the branch above may just have selected a provider.
    const int nType = GetSelectedProviderType();
    EnableMainButton(CSCREENCONNECTION_QUICK_LOAD_BUTTON, nType == 0 && !FindQuickSave().IsEmpty());
    if (nType == 0)
        EnableMainButton(CSCREENCONNECTION_JOIN_GAME_BUTTON, FALSE);
    const BOOL bHost = g_pSarnic->m_bLaunchHost;
    const BOOL bConnect = g_pSarnic->m_bLaunchJoin;
    if (bHost) {
        for (DWORD nId : {CSCREENCONNECTION_PROTOCOL_BUTTON, CSCREENCONNECTION_JOIN_GAME_BUTTON,
                          CSCREENCONNECTION_QUICK_LOAD_BUTTON})
            EnableMainButton(nId, FALSE);
    } else if (bConnect) {
        for (DWORD nId : {CSCREENCONNECTION_PROTOCOL_BUTTON, CSCREENCONNECTION_NEW_GAME_BUTTON,
                          CSCREENCONNECTION_LOAD_GAME_BUTTON, CSCREENCONNECTION_QUICK_LOAD_BUTTON})
            EnableMainButton(nId, FALSE);
    }
    // Decided after the launch options: the load button needs enumerated providers and stays off
    // when launched to join.
    EnableMainButton(CSCREENCONNECTION_LOAD_GAME_BUTTON, network.GetServiceProvidersEnumerated() && !bConnect);
    // For a type other than 0 the join button follows the enumeration. When launched to host it is
    // left as disabled above.
    if (nType != 0 && !bHost)
        EnableMainButton(CSCREENCONNECTION_JOIN_GAME_BUTTON, network.GetServiceProvidersEnumerated());
    m_cUIManager.InvalidateRect(nullptr);
}

void CScreenConnection::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pMain = GetMainPanel())
        pMain->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
}

// Handles the nKeys entries of m_aPressedKeys in order. Nothing is taken while input is off or a
// deferred step is pending.
void CScreenConnection::OnKeyDown(SHORT nKeys)
{
    if (!m_bInputEnabled || m_bDeferredPending || nKeys < 1)
        return;
    // The second limit keeps the index inside the key array if the count is larger.
    for (SHORT i = 0; i < nKeys && i < CSCREENCONNECTION_NUM_KEYS; ++i) {
        const BYTE nKey = m_aPressedKeys[i];
        if (nKey == VK_ESCAPE) {
            // Escape cancels the top pop-up; with none open it is used up without effect.
            if (GetTopPopup() != nullptr)
                OnCancelButtonClick();
            continue;
        }
        if (nKey == VK_RETURN) {
            if (GetTopPopup() == nullptr)
                continue;
            // While an input-method composition is open, Return goes to the focused controls to
            // serve the composition and does not press the done button.
            if (g_pSarnic != nullptr && g_pSarnic->m_bImeEnabled && !g_pSarnic->m_imeUI.GetComposition().IsEmpty())
                m_cUIManager.OnKeyDown(nKey);
            else
                OnDoneButtonClick();
            continue;
        }
        // The panels come first: Tab and Print Screen get their screen-wide meaning only if no
        // control used the key.
        if (m_cUIManager.OnKeyDown(nKey))
            continue;
        if (nKey == VK_TAB)
            m_cUIManager.ForceToolTip();
        else if (nKey == VK_SNAPSHOT && pVidMode != nullptr)
            pVidMode->RequestScreenShot();
    }
}
