// Worker threads, the frame timer and shutdown.
// Start: engines initialised, start engine selected, loader, network and sound threads,
// frame timer, update thread. Stop (one path, LogAssertion, run once): timer killed,
// engines destroyed, the workers told to stop, woken and joined with a time-out, then sound
// and video cleaned up. Workers sleep on the stop event, so a join never waits out a sleep.
// The registry only records threads: POSIX cannot freeze another thread, and the assertion
// routine takes care never to wait on a lock a running thread may hold.
#include "sarnic/app/CSarnic.h"

#include "sarnic/app/CEngine.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "platform/Timing.h"
#include "platform/Window.h"

DWORD g_nMaxFrameRate = 30;
DWORD g_nLastUpdateTick = 0;
DWORD g_nLastUpdateInterval = 0;
BOOL g_bScreenSaverSaved = FALSE;
BOOL g_bScreenSaverActive = FALSE;

namespace {

// A long step of the update thread (an area's load under the loading bar) takes seconds; its
// screens are not destroyed under it.
constexpr DWORD CSARNIC_UPDATE_LEAVE_MS = 30000;

void FrameTimerCallback(UINT /*uTimerId*/, UINT /*uMsg*/, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    SetEvent(reinterpret_cast<CSarnic*>(dwUser)->m_eventTimer);
}

DWORD NetworkThreadEntry(LPVOID pApp)
{
    static_cast<CSarnic*>(pApp)->NetworkThread();
    return 0;
}

DWORD ResourceThreadEntry(LPVOID pApp)
{
    static_cast<CSarnic*>(pApp)->ResourceThread();
    return 0;
}

DWORD AIThreadEntry(LPVOID pApp)
{
    static_cast<CSarnic*>(pApp)->AIThread();
    return 0;
}

DWORD SoundThreadEntry(LPVOID pApp)
{
    static_cast<CSarnic*>(pApp)->SoundThread();
    return 0;
}

} // namespace

void CSarnic::RegisterThread()
{
    // Four workers register at once, so the registry has a lock of its own.
    m_csThreads.Lock();
    if (m_nThreads >= SARNIC_MAX_THREADS) {
        m_csThreads.Unlock();
        SnAssert(__LINE__, "Sarnic", "m_nThreads < SARNIC_MAX_THREADS", nullptr);
    }
    HANDLE hThread = nullptr;
    m_aThreadIds[m_nThreads] = GetCurrentThreadId();
    if (DuplicateHandle(GetCurrentThread(), &hThread)) {
        m_aThreadHandles[m_nThreads] = hThread;
        ++m_nThreads;
    }
    m_csThreads.Unlock();
}

void CSarnic::UnregisterThread()
{
    m_csThreads.Lock();
    const DWORD nId = GetCurrentThreadId();
    for (int i = 0; i < m_nThreads; ++i) {
        if (m_aThreadIds[i] != nId)
            continue;
        CloseHandle(m_aThreadHandles[i]);
        --m_nThreads;
        m_aThreadIds[i] = m_aThreadIds[m_nThreads];
        m_aThreadHandles[i] = m_aThreadHandles[m_nThreads];
        m_aThreadIds[m_nThreads] = 0;
        m_aThreadHandles[m_nThreads] = nullptr;
        break;
    }
    m_csThreads.Unlock();
}

void CSarnic::SuspendOtherThreads()
{
    // Only a thread can suspend itself on this platform; the others run on while an
    // assertion is shown, which is why that routine waits on nothing they may hold.
}

BOOL CSarnic::StartThreads()
{
    POSITION pos = m_lEngines.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CEngine*>(m_lEngines.GetNext(pos))->OnInitialize();
    if (m_pStartEngine == nullptr) {
        LogAssertion(-1, nullptr, nullptr);
        return TRUE;
    }
    // A start screen without its panels would wait, black, for input it cannot take.
    CString sReason;
    if (!CanShowStartEngine(sReason)) {
        ReportStartupFailure(sReason);
        return FALSE;
    }
    SelectEngine(m_pStartEngine);

    ResetEvent(m_hStopEvent);
    m_bStopLoaderThread = m_bStopNetworkThread = m_bStopAIThread = m_bStopSoundThread = 0;
    m_bThreadsStopped = 0;
    if (cDimm.m_hLoaderWake == nullptr)
        cDimm.m_hLoaderWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hLoaderThread = CreateThread(nullptr, 0, ResourceThreadEntry, this, 0, &m_aWorkerThreadIds[0]);
    m_bLoaderStarted = 1;
    m_hNetworkThread = CreateThread(nullptr, 0, NetworkThreadEntry, this, 0, &m_aWorkerThreadIds[1]);
    m_hSoundThread = CreateThread(nullptr, 0, SoundThreadEntry, this, 0, &m_aWorkerThreadIds[3]);

    // Compared unsigned, so negative settings fall outside the range too.
    DWORD nRate = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_MAXIMUM_FRAME_RATE, 30, GetIniFileName());
    g_nMaxFrameRate = (nRate < 10 || nRate > 60) ? 30 : nRate;
    if (g_nMaxFrameRate != nRate)
        LogReplacedSetting(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_MAXIMUM_FRAME_RATE, 30);

    TIMECAPS caps{1, 1000000};
    timeGetDevCaps(&caps, sizeof(caps));
    UINT nPeriod = caps.wPeriodMin > 5 ? caps.wPeriodMin : 5;
    if (nPeriod >= caps.wPeriodMax)
        nPeriod = caps.wPeriodMax;
    // A timer period of 0 would ask the timer for nothing at all.
    m_nTimerPeriod = nPeriod != 0 ? nPeriod : 1;
    timeBeginPeriod(m_nTimerPeriod);

    if (m_eventTimer == nullptr)
        m_eventTimer = CreateEventA(nullptr, TRUE, TRUE, "TarsenTimerEvent");
    if (m_eventTimer == nullptr)
        SnAssert(__LINE__, "Sarnic", "m_eventTimer != NULL", nullptr);
    m_nFrameTimerId = timeSetEvent(1000 / g_nMaxFrameRate, 5, FrameTimerCallback, (DWORD_PTR)this, TIME_PERIODIC);
    m_hAIThread = CreateThread(nullptr, 0, AIThreadEntry, this, 0, &m_aWorkerThreadIds[2]);

    BOOL bActive = FALSE;
    if (SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &bActive, 0)) {
        g_bScreenSaverSaved = TRUE;
        g_bScreenSaverActive = bActive;
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    }
    return TRUE;
}

void CSarnic::StopThreads()
{
    HANDLE* aHandles[4] = {&m_hLoaderThread, &m_hNetworkThread, &m_hAIThread, &m_hSoundThread};
    std::atomic<int>* aStops[4] = {&m_bStopLoaderThread, &m_bStopNetworkThread, &m_bStopAIThread,
                                   &m_bStopSoundThread};
    BOOL bFirst = !m_bThreadsStopped.exchange(1);
    if (bFirst) {
        for (int i = 0; i < 4; ++i) {
            *aStops[i] = 1;
            if (i == 0 && cDimm.m_hLoaderWake != nullptr)
                SetEvent(cDimm.m_hLoaderWake);
            if (i == 1)
                SetEvent(cNetwork.GetWakeEvent());
            if (*aHandles[i] != nullptr)
                for (DWORD nPrevious = ResumeThread(*aHandles[i]); nPrevious != (DWORD)-1 && nPrevious > 1;)
                    nPrevious = ResumeThread(*aHandles[i]);
        }
        SetEvent(m_hStopEvent);
    }

    // Each worker is waited for before anything it uses goes away. A thread that suspended
    // itself after the resume above is resumed again on every step of the wait.
    for (int i = 0; i < 4; ++i) {
        HANDLE hThread = *aHandles[i];
        // A worker that shuts the program down cannot wait for itself.
        if (hThread == nullptr || m_aWorkerThreadIds[i] == GetCurrentThreadId())
            continue;
        BOOL bEnded = FALSE;
        for (DWORD nWaited = 0; nWaited < SARNIC_THREAD_JOIN_MS && !bEnded; nWaited += 10) {
            bEnded = WaitForSingleObject(hThread, 10) == WAIT_OBJECT_0;
            if (!bEnded)
                ResumeThread(hThread);
        }
        if (!bEnded)
            LogPrintf("A worker thread did not end within %u ms\n", SARNIC_THREAD_JOIN_MS);
        CloseHandle(hThread);
        *aHandles[i] = nullptr;
    }

    if (bFirst) {
        cSoundMixer.m_bInitialized = FALSE;
        cSoundMixer.CleanUp();
        cVideo.CleanUp();
        m_csThreads.Lock();
        for (int i = 0; i < m_nThreads; ++i) {
            if (m_aThreadHandles[i] != nullptr)
                CloseHandle(m_aThreadHandles[i]);
            m_aThreadHandles[i] = nullptr;
        }
        m_csThreads.Unlock();
    }
}

BOOL CSarnic::IsWorkerThread() const
{
    const DWORD nId = GetCurrentThreadId();
    for (DWORD nWorker : m_aWorkerThreadIds)
        if (nWorker != 0 && nWorker == nId)
            return TRUE;
    return FALSE;
}

void CSarnic::LogAssertion(int nLine, LPCSTR pszFile, LPCSTR pszMessage)
{
    if (m_bQuitting.exchange(1))
        return;
    m_bSuspended = 1;
    if (m_nFrameTimerId != 0) {
        timeKillEvent(m_nFrameTimerId);
        m_nFrameTimerId = 0;
        timeEndPeriod(m_nTimerPeriod);
    }

    // An update already under way finishes before its engine is destroyed.
    if (m_aWorkerThreadIds[2] != GetCurrentThreadId())
        for (DWORD nWaited = 0; m_bInUpdate && nWaited < CSARNIC_UPDATE_LEAVE_MS; nWaited += 5)
            Sleep(5);
    while (!m_lEngines.IsEmpty())
        static_cast<CEngine*>(m_lEngines.RemoveHead())->OnDestroy();

    StopThreads();

    if (nLine != -1) {
        CString sText = SnFormatAssertion(pszFile, nLine, pszMessage);
        LPCSTR pszCaption = g_sProductName.IsEmpty() ? "Assertion" : g_sProductName.GetString();
        MessageBoxA(nullptr, sText, pszCaption, MB_SYSTEMMODAL | MB_ICONERROR | MB_OK);
    }

    RECT rWindow;
    if (m_mainWnd.GetWindowRect(&rWindow)) {
        m_nWindowX = rWindow.left;
        m_nWindowY = rWindow.top;
    }
    HWND hWnd = m_mainWnd.Detach();
    if (hWnd != nullptr)
        DestroyWindow(hWnd);
    PostQuitMessage(0);
}

void CSarnic::RequestDraw()
{
    m_bDrawRequested = 1;
    SetEvent(m_hDrawWake);
}

int CSarnic::NextExtraSleep()
{
    if (m_nFramesPerSecond < 15 && m_nUpdatesPerSecond > 24) {
        if (m_nExtraSleep < 30)
            m_nExtraSleep += 5;
        return m_nExtraSleep;
    }
    if (m_nExtraSleep != 0)
        --m_nExtraSleep;
    return m_nExtraSleep;
}

BOOL CSarnic::IsUpdateDue(DWORD dwNow)
{
    g_nLastUpdateInterval = dwNow - g_nLastUpdateTick;
    if (g_nLastUpdateInterval < 1000 / g_nMaxFrameRate - 10)
        return FALSE;
    g_nLastUpdateTick = dwNow;
    return TRUE;
}

void CSarnic::InitEnginesForGame()
{
    POSITION pos = m_lEngines.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CEngine*>(m_lEngines.GetNext(pos))->OnGameInit();
}

void CSarnic::UninitEnginesForGame()
{
    POSITION pos = m_lEngines.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CEngine*>(m_lEngines.GetNext(pos))->OnGameUninit();
}
