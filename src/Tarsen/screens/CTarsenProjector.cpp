// The movie player. Its decisions:
// - Frames are paced by the movie's clock (its sound while that plays): each tick handles every
//   frame that is due, decoding the late ones without drawing them, so below the movie's frame
//   rate the picture keeps up with the sound instead of lagging behind it.
// - A picture larger than the screen is centred and clipped; it plays and ends as any other.
// - Movie names become paths: only 1-8 letters, digits or "_" are looked for.
// - The tick and StartMovie switch screens after giving the general lock back, so that the two
//   locks are not taken in both orders by the update thread and the window's thread.
#include "Tarsen/screens/CTarsenProjector.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CMovieSubtitles.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Threads.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// Searched in this order, so a movie in the override folder hides one of the same name in the data
// folders.
constexpr LPCSTR PROJECTOR_MOVIE_FOLDERS[] = {"hd0:\\override\\", "hd0:\\data\\", "cd2:\\data\\"};
constexpr LPCSTR PROJECTOR_MOVIE_EXTENSION = ".mve";
constexpr int PROJECTOR_MUSIC_STOP = -1;
constexpr int PROJECTOR_MUSIC_TRANSITION = 5;
constexpr int PROJECTOR_FULL_VOLUME = 32767;

// Letting through just these characters keeps separators, dots and colons out of the path
// FindMovie builds from the name.
BOOL IsMovieName(const CString& sName)
{
    if (sName.IsEmpty() || sName.GetLength() > 8)
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        const char c = sName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return FALSE;
    }
    return TRUE;
}

BOOL IsNamed(const CResRef& movie, LPCSTR pszName)
{
    return movie == CResRef(pszName);
}

// This machine hosts an open session over a real service provider.
BOOL HostsProviderSession(CTarsenSarnic& app)
{
    return app.cNetwork.GetSessionOpen() && app.cNetwork.GetSessionHosting() &&
           app.cNetwork.GetServiceProviderSelected();
}

} // namespace

// While set, a skip request ends the movie whatever its skippable and seen marks or the network
// provider say. EndMovie clears it, so it covers one movie.
BYTE CTarsenProjector::s_bReplay = 0;

CTarsenProjector::CTarsenProjector(const CMovieLibrary& library) : m_library(library)
{
    // Space and Escape are the keys entered here; OnKeyDown does not look at which one was
    // pressed.
    m_aKeys[0] = CKeyInfo(VK_SPACE, 0, 0);
    m_aKeys[1] = CKeyInfo(VK_ESCAPE, 0, 0);
    m_font.SetResRef(CResRef("NORMAL"), FALSE, FALSE);
    m_font.SetColor(0xFFFFFF, 0, FALSE);
    // A missing library is not fatal: the player is still built, and OnActivate leaves it again at
    // once.
    if (!m_library.IsPresent())
        LogWrite("Movie library missing: no movie is shown\n");
    SelectVideoMode(0);
}

CTarsenProjector::~CTarsenProjector()
{
    m_aQueue.clear();
    // The general lock belongs to the application, so it can be taken only while that still
    // exists; without it the movie is closed unlocked.
    if (g_pTarsenSarnic != nullptr) {
        CCriticalSectionGuard guard(g_pTarsenSarnic->m_csGeneral);
        CloseMovie();
        m_font.Unload3d();
    } else {
        CloseMovie();
    }
    delete m_pSubtitles;
    m_pSubtitles = nullptr;
    m_sPath.Empty();
}

// Replaces the queue with this one movie. An empty name returns first and leaves the queue as it
// was.
void CTarsenProjector::PlayMovie(const CResRef& movie)
{
    if (movie.IsEmpty())
        return;
    m_aQueue.clear();
    StartMovie(movie);
}

// Only appends and starts nothing: the entry is taken up when the current movie ends or when one
// fails to open.
void CTarsenProjector::QueueMovie(const CResRef& movie)
{
    if (g_pTarsenSarnic == nullptr) {
        m_aQueue.push_back(movie);
        return;
    }
    CCriticalSectionGuard guard(g_pTarsenSarnic->m_csGeneral);
    m_aQueue.push_back(movie);
}

// Returns TRUE with the resolved path of the first folder that has the movie. On failure sPath is
// empty, so no earlier path survives in it.
BOOL CTarsenProjector::FindMovie(const CResRef& movie, CString& sPath)
{
    sPath.Empty();
    if (movie.IsEmpty() || g_pSarnic == nullptr)
        return FALSE;
    const CString sName = movie.FormatResRef();
    if (!IsMovieName(sName)) {
        LogPrintf("Movie name refused: %s\n", sName.GetString());
        return FALSE;
    }
    for (LPCSTR pszFolder : PROJECTOR_MOVIE_FOLDERS) {
        // MIDDLE is tried first as hd0:\override\MIDDLE.mve, with the resource manager turning the
        // alias into a real path.
        const CString sResolved = g_pSarnic->cDimm.ResolvePath(CString(pszFolder) + sName + PROJECTOR_MOVIE_EXTENSION);
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA(sResolved, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        // The search serves only as a test that the file exists, so its handle is closed straight
        // away.
        FindClose(hFind);
        sPath = sResolved;
        return TRUE;
    }
    return FALSE;
}

// Takes over the whole queue and starts the first movie that can be found. With A, B, C and no
// file for A, A is dropped, B starts and C stays queued. When none is found the queue ends up
// empty and the screen does not change.
void CTarsenProjector::PlayMovies(std::initializer_list<CResRef> aMovies)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (aMovies.size() == 0 || pApp == nullptr)
        return;
    CResRef first;
    {
        CCriticalSectionGuard guard(pApp->m_csGeneral);
        m_aQueue.assign(aMovies.begin(), aMovies.end());
        // The player is entered only for a movie that is there: the missing ones give way.
        while (!m_aQueue.empty() && first.IsEmpty()) {
            const CResRef movie = m_aQueue.front();
            m_aQueue.erase(m_aQueue.begin());
            CString sPath;
            if (FindMovie(movie, sPath))
                first = movie;
        }
    }
    // Called after the guard's block has ended, because StartMovie may switch screens.
    if (!first.IsEmpty())
        StartMovie(first);
}

// Closes the current movie and sets path, name and the skip marks for the next, without opening
// it; OnActivate does that. OnActivate and EndMovie's chain get here with the general lock already
// held, so the lock has to admit the same thread again.
BOOL CTarsenProjector::PrepareMovie(const CResRef& movie)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CCriticalSectionGuard guard(pApp->m_csGeneral);
    CloseMovie();
    m_bSkippable = 1;
    m_bSeen = 0;
    m_currentMovie = CResRef();
    if (!FindMovie(movie, m_sPath)) {
        // A movie that is not there counts as seen: the tick goes on with the queue.
        m_bSeen = 1;
        return FALSE;
    }
    m_currentMovie = movie;
    LogPrintf("Projector: %s\n", movie.FormatResRef().GetString());
    // Showing this one also marks KWOR as seen.
    if (IsNamed(movie, "ASHLOGO")) {
        pApp->MarkMovieSeen(CResRef("ASHLOGO"));
        pApp->MarkMovieSeen(CResRef("KWOR"));
    } else if (IsNamed(movie, "INTRO") || IsNamed(movie, "MIDDLE") || IsNamed(movie, "END")) {
        // These three can be skipped only if they were seen before. The stored mark is read before
        // MarkMovieSeen is called; the other way round, a first showing could already count as
        // seen.
        m_bSkippable = 0;
        CString sName = movie.FormatResRef();
        m_bSeen = GetPrivateProfileIntA(SN_SECTION_MOVIES, sName, 0, pApp->GetIniFileName()) != 0 ? 1 : 0;
        pApp->MarkMovieSeen(movie);
    } else if (IsNamed(movie, "CREDITS") || IsNamed(movie, "ECREDIT")) {
        m_bSeen = 1;
    }
    return TRUE;
}

void CTarsenProjector::StartMovie(const CResRef& movie)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (movie.IsEmpty() || pApp == nullptr)
        return;
    // With no file there is no switch, so the present screen stays.
    if (!PrepareMovie(movie))
        return;
    // When the player is already the active engine it is restarted in place: OnDeactivate frees
    // the old movie's state and OnActivate opens the new one. The path and name set by
    // PrepareMovie survive both calls.
    if (pApp->GetActiveEngine() == this) {
        OnDeactivate();
        OnActivate();
    } else {
        SwitchTo(this);
    }
}

// Does nothing when no movie is open, so the several callers need not check. Path, name and queue
// are left alone.
void CTarsenProjector::CloseMovie()
{
    if (m_pMovie != nullptr)
        m_library.Close(m_pMovie);
    m_pMovie = nullptr;
}

void CTarsenProjector::SwitchBack()
{
    // A previous engine that is no screen, or is the player itself, is not switched to; the player
    // then stays active.
    CScreenBase* pPrevious = dynamic_cast<CScreenBase*>(pPreviousEngine);
    if (pPrevious != nullptr && pPrevious != this)
        SwitchTo(pPrevious);
}

// Opens the prepared movie and sets up sound, priority, subtitles and the back surface. Failures
// under the lock only set bLeave, and the switch back happens after the lock is released.
void CTarsenProjector::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (!m_library.IsPresent() || pApp == nullptr) {
        SwitchBack();
        return;
    }
    BOOL bLeave = FALSE;
    {
        CCriticalSectionGuard guard(pApp->m_csGeneral);
        // A queue that ran dry while the player was left behind is over.
        m_bFinished = 0;
        // This second TogglePauseGame undoes the one OnDeactivate made when the program lost the
        // foreground, so the two conditions must stay alike.
        if (g_bAppDeactivated) {
            // Back from another program: the movie starts again from its beginning.
            if (HostsProviderSession(*pApp) && ScreenOf<CScreenWorld>() != nullptr)
                ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
            CloseMovie();
        }
        if (m_pSubtitles != nullptr)
            m_pSubtitles->Reset();
        // Movies are not played in 3D mode. OnDeactivate returns early on the same test, before it
        // would undo the setup that was skipped here.
        if (pApp->cVideo.Is3dAccelerated()) {
            bLeave = TRUE;
        } else {
            pApp->cSoundMixer.StartSong(PROJECTOR_MUSIC_STOP, PROJECTOR_MUSIC_TRANSITION);
            if (m_pMovie == nullptr) {
                const DWORD_PTR nDevice = (DWORD_PTR)pApp->cSoundMixer.GetDevice();
                // The sound device is handed to the library before Open, which is asked for a
                // movie with sound.
                m_library.SetSoundSystem(m_library.OpenDirectSound(nDevice), nDevice);
                m_pMovie = m_library.Open(m_sPath, CMOVIE_OPEN_SOUND);
                // A movie that does not open gives way to the next queued one that does.
                while (m_pMovie == nullptr && !m_aQueue.empty()) {
                    m_library.GetError();
                    const CResRef next = m_aQueue.front();
                    m_aQueue.erase(m_aQueue.begin());
                    // PrepareMovie replaces m_sPath and the marks, so the Open that follows works
                    // on the new movie; a missing file just moves the loop on.
                    if (PrepareMovie(next))
                        m_pMovie = m_library.Open(m_sPath, CMOVIE_OPEN_SOUND);
                }
                if (m_pMovie == nullptr) {
                    m_library.GetError();
                    bLeave = TRUE;
                } else {
                    m_library.SetSoundOnOff(m_pMovie, 1);
                    const COrvGame* pGame = pApp->GetObjectGame();
                    // Volume is a percentage, 85 when there is no game to ask. Scaled, 85 * 32767
                    // / 100 gives 27851.
                    const int nVolume = pGame != nullptr ? pGame->m_cOptions.m_nVolumeMovie : 85;
                    m_library.SetVolume(m_pMovie, 0, nVolume * PROJECTOR_FULL_VOLUME / 100);
                    // The old priority is kept for OnDeactivate, which restores it only if raising
                    // it succeeded.
                    m_nSavedPriority = GetThreadPriority(GetCurrentThread());
                    m_bPriorityRaised = SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
                    if (pGame != nullptr && pGame->m_cOptions.m_bDisplayMovieSubtitles) {
                        COLORREF rgbColor = 0xFFFFFF;
                        CTarsenSubtitle* pEntries = pApp->LoadMovieSubtitles(m_currentMovie, rgbColor);
                        const LONG nWidth = (LONG)m_pMovie->nWidth * (pApp->m_bDoubleSize1 ? 2 : 1);
                        delete m_pSubtitles;
                        m_pSubtitles = new CMovieSubtitles(pEntries, rgbColor, nWidth, &m_font, pVidMode);
                        // The entries are freed right after the constructor returns, so
                        // CMovieSubtitles must not keep pointing into this array.
                        delete[] pEntries;
                    }
                }
            }
            if (!bLeave) {
                // Activation can happen again while loading is already held. The flag keeps it to
                // one HoldLoading for the one ReleaseLoading in OnDeactivate.
                if (!m_bLoadingHeld)
                    pApp->cDimm.HoldLoading();
                m_bLoadingHeld = TRUE;
                if (pVidMode != nullptr) {
                    pVidMode->m_bPointerEnabled = FALSE;
                    pVidMode->FillSurface(CVIDORV_SURFACE_BACK, 0);
                }
                // RenderFrame counts this down, blacking the back surface before each of the first
                // drawn frames so that nothing of the previous screen shows around the picture.
                m_nClearCount = CTARSENPROJECTOR_CLEARS;
            }
        }
    }
    if (bLeave)
        SwitchBack();
}

void CTarsenProjector::OnDeactivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    if (g_bAppDeactivated && HostsProviderSession(*pApp) && ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->TogglePauseGame(0, 1, 0);
    // Restored before the 3D test below, so that early return cannot leave the thread at raised
    // priority.
    if (m_bPriorityRaised) {
        SetThreadPriority(GetCurrentThread(), m_nSavedPriority);
        m_bPriorityRaised = FALSE;
    }
    if (pApp->cVideo.Is3dAccelerated())
        return;
    CCriticalSectionGuard guard(pApp->m_csGeneral);
    CloseMovie();
    delete m_pSubtitles;
    m_pSubtitles = nullptr;
    if (m_bLoadingHeld)
        pApp->cDimm.ReleaseLoading();
    m_bLoadingHeld = FALSE;
    if (pVidMode != nullptr)
        pVidMode->m_bPointerEnabled = TRUE;
}

void CTarsenProjector::OnKeyDown(SHORT nKeys)
{
    // Only records the wish; the tick decides whether this movie may be skipped. The request stays
    // set until EndMovie clears it.
    if (nKeys > 0)
        m_nSkipRequest = 1;
}

// Decodes the current frame and advances to the next in every case; bDraw decides only whether it
// is copied and flipped. A missing back surface or a failed lock therefore costs the picture but
// not the pace.
void CTarsenProjector::RenderFrame(CMovieHandle* pMovie, BOOL bDraw)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    IDirectDrawSurface* pBack = pVidMode != nullptr ? pVidMode->GetSurface(CVIDORV_SURFACE_BACK) : nullptr;
    const DWORD dwType = m_library.DDSurfaceType(pBack);
    // Negative when the picture is larger than the screen: the copy clips it.
    const LONG x = ((LONG)g_nScreenWidth - (LONG)pMovie->nWidth) / 2;
    const LONG y = ((LONG)g_nScreenHeight - (LONG)pMovie->nHeight) / 2;
    // Called for undrawn frames too, so the subtitles keep step with the movie.
    if (m_pSubtitles != nullptr)
        m_pSubtitles->OnFrame();
    m_library.DoFrame(pMovie);
    if (bDraw && pBack != nullptr) {
        if (m_nClearCount > 0) {
            --m_nClearCount;
            pVidMode->FillSurface(CVIDORV_SURFACE_BACK, 0);
        }
        if (m_pSubtitles != nullptr && m_pSubtitles->IsShown()) {
            const LONG nLine = m_font.GetFontHeight(FALSE);
            const LONG nScale = pApp != nullptr && pApp->m_bDoubleSize1 ? 2 : 1;
            const LONG xStrip = ((LONG)g_nScreenWidth - (LONG)pMovie->nWidth * nScale) / 2;
            const LONG yStrip = (LONG)g_nScreenHeight - CMOVIESUBTITLES_LINES * nLine;
            IDirectDrawSurface* pStrip = pVidMode->GetSurface(CMOVIESUBTITLES_SURFACE);
            // BltFast takes unsigned coordinates and does not clip, so a strip that would start
            // left of or above the screen is left out.
            if (pStrip != nullptr && xStrip >= 0 && yStrip >= 0)
                pBack->BltFast((DWORD)xStrip, (DWORD)yStrip, pStrip, nullptr, DDBLTFAST_WAIT);
        }
        DDSURFACEDESC desc{};
        // DirectDraw requires the structure's size to be filled in before a lock.
        desc.dwSize = DDSURFACEDESC_SIZE;
        if (pVidMode->LockSurface(CVIDORV_SURFACE_BACK, &desc, nullptr)) {
            m_library.CopyToBuffer(pMovie, desc.lpSurface, desc.lPitch, desc.dwHeight, x, y, dwType | CMOVIE_COPY_ALL);
            pVidMode->UnlockSurface(CVIDORV_SURFACE_BACK, desc.lpSurface);
            pVidMode->Flip(FALSE);
        }
    }
    m_library.NextFrame(pMovie);
}

void CTarsenProjector::EndMovie()
{
    s_bReplay = 0;
    CloseMovie();
    delete m_pSubtitles;
    m_pSubtitles = nullptr;
    // Cleared before the queue is tried: PrepareMovie sets the seen mark anew for the next movie,
    // and the key press that ended this one must not skip that one too.
    m_bSeen = 0;
    m_nSkipRequest = 0;
    // A queued movie that cannot be found or opened leaves m_pMovie null, and the next is tried.
    // The tick calls this while holding the lock and with the player active, so StartMovie
    // restarts in place and does not go through SwitchTo.
    while (m_pMovie == nullptr && !m_aQueue.empty()) {
        const CResRef next = m_aQueue.front();
        m_aQueue.erase(m_aQueue.begin());
        StartMovie(next);
    }
    if (m_pMovie == nullptr)
        m_bFinished = 1;
}

void CTarsenProjector::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    BOOL bSwitchBack = FALSE;
    {
        CCriticalSectionGuard guard(pApp->m_csGeneral);
        // The end is handled on a later tick than the one that set the mark, and the mark is
        // cleared first so that this happens once.
        if (m_bFinished) {
            m_bFinished = 0;
            CNetwork& network = pApp->cNetwork;
            // A client in an open session signals the end of its movie; the host does not.
            if (network.GetSessionOpen() && !network.GetSessionHosting())
                pApp->m_cTarsenMessage.SendSyncSignal('S', '1');
            CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
            COrvGame* pGame = pApp->GetObjectGame();
            // Only a setting the world screen kept for this movie is given back, and only once.
            if (network.GetSessionHosting() && network.GetServiceProviderSelected() && pWorld != nullptr &&
                pWorld->m_bJoinSettingKept && pGame != nullptr) {
                pGame->m_cMultiplayerSettings.SetListenToJoin(pWorld->m_nKeptJoinSetting, TRUE);
                pWorld->m_bJoinSettingKept = FALSE;
            }
            bSwitchBack = TRUE;
        } else if (pApp->GetActiveEngine() == this) {
            // Two ways to skip: a replay always allows it, while otherwise the movie must be
            // skippable or already seen and GetServiceProvider must not be positive.
            const BOOL bForced = s_bReplay && m_nSkipRequest;
            const BOOL bPlayerSkip =
                pApp->cNetwork.GetServiceProvider() <= 0 && (m_bSkippable || m_bSeen) && m_nSkipRequest;
            if (m_pMovie != nullptr && !bForced && !bPlayerSkip) {
                // Every due frame: the late ones are decoded only. The movie ends when the
                // time of its last frame is over.
                for (DWORD n = 0; n <= m_pMovie->nFrames && m_pMovie->nFrameNum <= m_pMovie->nFrames; ++n) {
                    // Nonzero means the frame is not due yet. The tick returns, the guard gives
                    // the lock back, and the next tick carries on from the same frame.
                    if (m_library.Wait(m_pMovie) != 0)
                        return;
                    RenderFrame(m_pMovie, !m_pMovie->bLate);
                }
                if (m_library.Wait(m_pMovie) != 0)
                    return;
            }
            // Reached when the last frame's time is over, on a permitted skip, or when there is no
            // open movie at all.
            EndMovie();
        }
    }
    // Done once the guard's block has ended, so no screen switch runs under the general lock.
    if (bSwitchBack)
        SwitchBack();
}
