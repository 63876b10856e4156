// The bodies of the four worker threads and the game's update step. Every body registers
// first and checks its stop flag at least once a pass; sleeps wait on the application's stop
// event, so a stop never waits out a sleep.
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenFade.h"

#include "Tarsen/ui/COrvCursor.h"
#include "sarnic/app/CEngine.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "platform/Timing.h"

namespace {

constexpr DWORD TARSEN_FRAME_WAIT_MS = 100;
constexpr DWORD TARSEN_SESSION_POLL_MS = 1000;
constexpr DWORD TARSEN_SOUND_PERIOD_MS = 25;
// While a movie plays the update thread waits for the frame event once in this many passes.
constexpr int TARSEN_MOVIE_PASSES = 10;

} // namespace

int CTarsenSarnic::ReadThreadPriority(LPCSTR pszKey)
{
    int nPriority = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, pszKey, 15, GetIniFileName());
    if (nPriority < 0 || (nPriority > 2 && nPriority != 15)) {
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, pszKey, "15", GetIniFileName());
        nPriority = 15;
    }
    return nPriority;
}

void CTarsenSarnic::ResourceThread()
{
    RegisterThread();
    while (!m_bStopLoaderThread) {
        cDimm.AsyncLoader();
        // The wake event stands for suspending: a wake-up that comes before the wait is kept.
        if (!m_bStopLoaderThread)
            WaitForSingleObject(cDimm.m_hLoaderWake, INFINITE);
    }
}

void CTarsenSarnic::NetworkThread()
{
    RegisterThread();
    while (!m_bStopNetworkThread) {
        while (!m_bStopNetworkThread && !(cNetwork.GetSessionOpen() && cNetwork.m_nLocalPlayerId != 0))
            WaitForSingleObject(m_hStopEvent, TARSEN_SESSION_POLL_MS);
        LONG nDelay = 0;
        while (!m_bStopNetworkThread && nDelay >= 0) {
            nDelay = cNetwork.UpdateWindows();
            // The session of a game without a network (the null provider) has no window to
            // step: its steps would do nothing a hundred times a second, so it waits as for a
            // session, or until a provider is chosen.
            if (nDelay > 0)
                WaitForSingleObject(cNetwork.GetWakeEvent(),
                                    cNetwork.GetServiceProviderSelected() ? (DWORD)nDelay : TARSEN_SESSION_POLL_MS);
        }
    }
}

void CTarsenSarnic::SoundThread()
{
    RegisterThread();
    while (!m_bStopSoundThread) {
        cSoundMixer.Service();
        WaitForSingleObject(m_hStopEvent, TARSEN_SOUND_PERIOD_MS);
    }
}

void CTarsenSarnic::AIThread()
{
    RegisterThread();
    SetThreadPriority(GetCurrentThread(), ReadThreadPriority(SN_KEY_AI_THREAD_PRIORITY));
    if (!m_nSmoothSoundDone) {
        m_nSmoothSoundDone = 1;
        if (m_nPlatformId == VER_PLATFORM_WIN32_NT &&
            GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_NT_SMOOTH_SOUND, 1, GetIniFileName()) != 0)
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    }
    int nMusicPriority = ReadThreadPriority(SN_KEY_MUSIC_THREAD_PRIORITY);
    if (m_hSoundThread != nullptr)
        SetThreadPriority(m_hSoundThread, nMusicPriority);
    if (m_bStopAIThread)
        return;

    int nMoviePasses = 0;
    for (;;) {
        BOOL bUpdate = TRUE;
        if (m_pProjector != nullptr && GetActiveEngine() == (CEngine*)m_pProjector) {
            // Movies decode as fast as they can: only one pass in eleven waits for the timer.
            if (nMoviePasses == TARSEN_MOVIE_PASSES) {
                nMoviePasses = 0;
                if (WaitForSingleObject(m_eventTimer, TARSEN_FRAME_WAIT_MS) == WAIT_ABANDONED)
                    return;
                ResetEvent(m_eventTimer);
            } else {
                ++nMoviePasses;
            }
        } else {
            if (WaitForSingleObject(m_eventTimer, TARSEN_FRAME_WAIT_MS) == WAIT_ABANDONED)
                return;
            int nSleep = NextExtraSleep();
            if (nSleep > 0)
                Sleep((DWORD)nSleep);
            ResetEvent(m_eventTimer);
            bUpdate = IsUpdateDue(GetTickCount());
        }
        if (bUpdate) {
            m_bInUpdate = 1;
            UpdateFrame(0, 0, 0, 0, 0);
            m_bInUpdate = 0;
            RequestDraw();
            if (m_bStopAIThread) {
                SuspendThread(GetCurrentThread());
                if (m_bStopAIThread)
                    return;
            }
        } else if (m_bStopAIThread) {
            return;
        }
    }
}

void CTarsenSarnic::UpdateFrame(int n1, int n2, int n3, int n4, int n5)
{
    if (!m_bSuspended)
        m_cMessageDispatcher.ProcessIncomingMessages();
    CScreenFade::Update(GetTickCount());
    CSarnic::UpdateFrame(n1, n2, n3, n4, n5);
    // A message box or mode change may have begun during the step.
    if (!m_bSuspended)
        m_cMessageDispatcher.UpdateSessionState();
}

void CTarsenSarnic::RenderFrame()
{
    // The pointer's picture is chosen before the frame is drawn, so the frame's flip shows it.
    if (m_pCursor != nullptr && !m_bSuspended)
        m_pCursor->UpdatePointer(GetCurrentVideoMode());
    CSarnic::RenderFrame();
}
