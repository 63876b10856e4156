// CSarnic.h — the engine's application object.
// One object per process (a local of WinMain, reached through g_pSarnic) that owns the
// engine's services, the list of screens (engines), the main window, the worker threads and
// the frame timer, and runs the main thread's loop. The game derives CTarsenSarnic from it
// and gives the virtual hooks their meaning; each hook's engine default is written at its
// declaration.
#pragma once
#include <atomic>

#include "sarnic/app/CImeUI.h"
#include "sarnic/res/CAliasList.h"
#include "platform/CCriticalSection.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/network/CServerListReporter.h"
#include "sarnic/res/CProgressBar.h"
#include "platform/CPtrList.h"
#include "sarnic/sound/CSoundMixer.h"
#include "platform/CString.h"
#include "sarnic/video/CVideo.h"
#include "platform/CWnd.h"
#include "platform/Modules.h"
#include "sarnic/core/SnResType.h"
#include "platform/Wgl.h"
#include "platform/WinTypes.h"

class CEngine;
class CRes;

constexpr int SARNIC_MAX_THREADS = 10;
constexpr int SARNIC_BUTTON_PRIMARY = 0;
constexpr int SARNIC_BUTTON_SECONDARY = 1;
constexpr int SARNIC_BUTTON_MIDDLE = 2;
// The exit code of a start that fails (a clean shutdown ends with 0).
constexpr int CSARNIC_EXIT_STARTUP_FAILED = 1;
// How long StopThreads waits for each worker to end.
constexpr DWORD SARNIC_THREAD_JOIN_MS = 5000;

// Texts taken from the program's version block at start (empty without one).
extern CString g_sProductName;
extern CString g_sProductVersion;
extern CString g_sBuildText;
extern CString g_sScreenShotPrefix;
extern CString g_sIconName;

// The frame rate of the update thread ("Maximum Frame Rate", 10 to 60; 30 until the
// threads start), the tick of the last update that ran and the interval before it.
extern DWORD g_nMaxFrameRate;
extern DWORD g_nLastUpdateTick;
extern DWORD g_nLastUpdateInterval;
// The screen saver's state when the threads started, put back when the run loop ends.
extern BOOL g_bScreenSaverSaved;
extern BOOL g_bScreenSaverActive;

// One mouse button as the input poll follows it.
struct CSarnicButton {
    int m_bHeld = 0;
    int m_nLastDownX = 0;
    int m_nLastDownY = 0;
    UINT m_nTicks = 0; // updates since the last press
};

class CSarnic {
public:
    CSarnic();
    virtual ~CSarnic();
    CSarnic(const CSarnic&) = delete;
    CSarnic& operator=(const CSarnic&) = delete;

    // Draws one frame of the active engine; main thread, from the run loop only.
    virtual void RenderFrame();
    // Registers the window class and makes the main window; FALSE stops the start.
    virtual BOOL InitInstance(HINSTANCE hInstance, int nShowCmd);
    // String-table ids of the display error texts; 0 in the engine.
    virtual UINT GetIdsVideoModeNotSupported() { return 0; }
    virtual UINT GetIdsOpenGLLibrary() { return 0; }
    virtual UINT GetIdsExclusiveMode() { return 0; }
    virtual UINT GetIdsChoosePixelFormat() { return 0; }
    virtual UINT GetIdsSetPixelFormat() { return 0; }
    virtual UINT GetIdsResolution() { return 0; }
    virtual UINT GetIdsBitDepth() { return 0; }
    virtual UINT GetIdsNo3dBelow16Bit() { return 0; }
    virtual UINT GetIdsNo3dWithWindowsFonts() { return 0; }
    // Bodies of the four worker threads; only the game has them.
    virtual void NetworkThread() = 0;
    virtual void ResourceThread() = 0;
    virtual void AIThread() = 0;
    virtual void SoundThread() = 0;
    // A new resource object for an engine type code (a plain one for others); null when
    // memory runs out. The caller owns it.
    virtual CRes* CreateResObject(WORD nType);
    virtual const CString* GetIconName() { return &g_sIconName; }
    virtual void GetScreenShotPrefix(CString& sPrefix) { sPrefix = g_sScreenShotPrefix; }
    // Type code of a file extension (without regard to case); 0 when unknown.
    virtual WORD GetResTypeFromExtension(const CString& sExtension);
    // Extension of a type code; "RES" when unknown.
    virtual void GetResExtension(WORD nType, CString& sExtension);
    virtual BOOL CreateMainWindow();
    // Whether the start engine, just initialised, can be shown; FALSE with the reason a box
    // gives when it cannot (its panels did not load), and the start then ends. Engine default: TRUE.
    virtual BOOL CanShowStartEngine(CString& /*sReason*/) { return TRUE; }
    virtual BOOL GetDebugToggle() { return FALSE; }
    virtual BOOL InitVideoAndSound(HWND hWnd);
    virtual void LoadingProgress(BOOL bShow, DWORD nTitleStrRef, LONG nDone, LONG nTotal, BOOL bAreaMode,
                                 DWORD nAreaTitleStrRef, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                                 BOOL bNetworkTitle, DWORD nNumber)
    {
    }
    virtual void SetLoadingReactivate(BOOL bReactivate) {}
    virtual void OnProgressBarsChanged() {}
    // The disc prompt: show (bShow 1, bDraw 0) and hide (0, 0) from the thread that waits for
    // the disc, draw (bDraw 1) from the frame while the resource manager's prompt is up.
    virtual void PromptForDisc(BOOL bShow, BOOL bDraw, BYTE nDisc, const CString& sDrive, BOOL bReserved,
                               BYTE nSingleMedia, BYTE bVolumePresent)
    {
    }
    virtual void SetDiscPromptReactivate(BOOL bReactivate) {}
    // The network object's session hooks. Opened fills the joined, removed and left notice
    // texts; Closing comes before a lost or non-immediate session is torn down, Closed first
    // thing in the teardown; a player joins a slot, becomes visible, leaves. Any of them may
    // come from the network thread.
    virtual void OnSessionOpened(CString& sText1, CString& sText2, CString& sText3) {}
    virtual void OnSessionClosing() {}
    virtual void OnSessionClosed() {}
    virtual void OnMultiplayerChat(const CString& sText) {}
    virtual void OnMultiplayerJoin(DWORD nPlayerId) {}
    virtual void OnMultiplayerPlayerVisible(DWORD nPlayerId) {}
    virtual void OnMultiplayerLeave(DWORD nPlayerId) {}
    // 1 for the messages that must still reach the host after their addressee left; the
    // network object asks when it hands a leaving player's messages to the host.
    virtual BOOL KeepMessageForHost(const BYTE* pData, DWORD nSize) { return FALSE; }
    // A matchmaking reply text of a kind (CSERVERLISTREPORTER_REPLY_*) in a new buffer the
    // caller frees with delete[], without terminator (none for an empty text); FALSE for a
    // kind the application does not build, as the engine builds none.
    virtual BOOL GetQueryReply(int nKind, BYTE** ppData, DWORD* pnSize);
    // One update step; update thread only.
    virtual void UpdateFrame(int n1, int n2, int n3, int n4, int n5);
    // Flips full screen and window (both the mode in use and the mode wanted); the new value.
    virtual BOOL ToggleFullScreen(BOOL bSave);
    virtual void SelectEngine(CEngine* pEngine);
    // The one shutdown path; runs once. Line -1 is a normal shutdown without a message.
    virtual void LogAssertion(int nLine, LPCSTR pszFile, LPCSTR pszMessage);
    virtual LPCSTR GetIniFileName() { return "Sarnic.ini"; }
    virtual LPCSTR GetKeyFileName() { return "Sarnic.key"; }
    virtual LPCSTR GetLogFileName() { return "Sarnic.log"; }
    virtual LPCSTR GetErrorFileName() { return "Sarnic.err"; }
    virtual void SaveBitsPerPixel(WORD nBits) {}
    // "BitsPerPixel" of [Program Options], default 16.
    virtual WORD GetBitsPerPixel();
    virtual int GetMaxSoundChannel() { return 16; }
    virtual LONG GetMovieVolume() { return 0; }
    virtual void LoadOptions() {}
    // The application's own text font for the OpenGL mode, loaded when the mode starts;
    // the engine has none.
    virtual void InitDefaultFont3d() {}
    // Drops every OpenGL font page entry (their textures queued for deletion); the OpenGL
    // mode's shutdown runs it on the drawing thread.
    virtual void FreeQueuedTextures();
    virtual void ApplySoundVolumes() {}
    virtual WORD GetMatchmakingPort() { return 0; }
    virtual WORD GetNetworkPort() { return 0; }
    virtual UINT GetQuestionBoxType() { return 36; }
    virtual void GetQuestionText(CString& sText) { sText.Empty(); }
    // Switches between full screen and window around a new main window (Alt+Enter); TRUE
    // on success, FALSE once the program is shutting down. A forced full screen stays.
    virtual BOOL ChangeScreenMode(BOOL bSave);
    // bActive 1: the application got the focus back; anything else: it lost it.
    virtual void OnActivateApp(HWND hWnd, BOOL bActive);
    // The desktop's display mode changed: a window's display is opened again.
    void OnDisplayChange();
    // The question box (quit?), with the display taken down around it in full screen; the
    // box's answer. Yes (or OK) in full screen starts the shutdown.
    int ShowQuestionBox();
    virtual void GetGameName(CString& sName) { sName.Empty(); }
    virtual void GetMatchmakingKey(CString& sKey) { sKey.Empty(); }
    // The matchmaking master server ("host" or "host:port") and the query socket's bind
    // address; the engine has neither, so it reports nowhere.
    virtual void GetMatchmakingMasterHost(CString& sHost) { sHost.Empty(); }
    virtual void GetMatchmakingBindAddress(CString& sAddress) { sAddress.Empty(); }
    virtual void GetDiscPromptTexts(CString& s1, CString& s2, CString& s3)
    {
        s1.Empty();
        s2.Empty();
        s3.Empty();
    }
    virtual void LoadMusicList() {}
    virtual BOOL IsChannelReverberant(int nChannel) { return FALSE; }
    virtual float GetChannelReverbMix(int nChannel, int nEnvironment) { return 0.0f; }
    virtual BOOL IsEnvironmentalAudioOn() { return FALSE; }
    virtual BOOL GetEAXPreset(void* pPreset, int nIndex) { return FALSE; }
    virtual void InvalidateInterface() {}
    virtual int GetReserved() { return 0; }

    // The exit code: the quit message's parameter (0 for a normal close), or
    // CSARNIC_EXIT_STARTUP_FAILED after the box of a start-up that stops. Either way the window
    // class is unregistered again.
    int Run(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPCSTR pszCmdLine, int nShowCmd);
    CWnd* GetMainWnd() { return &m_mainWnd; }
    BOOL FullScreen() const { return m_bFullScreen; }
    CEngine* GetActiveEngine() const { return m_pActiveEngine.load(); }
    // Frames in which an invalidated panel or control is drawn again: 2 while the display
    // flips between two pages (each page must get the change), 1 otherwise. The video mode
    // sets it when it makes its surfaces.
    void SetRenderCount(BYTE nCount) { m_nRenderCount = nCount; }
    BYTE GetRenderCount() const { return m_nRenderCount; }
    // The active engine's video mode; null without an active engine.
    CVidMode* GetCurrentVideoMode() const;
    // Fills g_sProductName, g_sProductVersion and g_sBuildText from the version block.
    static void GetVersionString(HINSTANCE hInstance);
    // Logs a setting of the settings file whose value is out of range (as the file spells it)
    // and the default that takes its place.
    void LogReplacedSetting(LPCSTR pszSection, LPCSTR pszKey, int nDefault);
    // Aliases, then the key table. A key table that cannot be read is the user's to mend
    // (the program started outside its game-data folder, or the file is damaged): FALSE
    // after a box that says so.
    BOOL InitResourceManager();
    // One error box naming why the start cannot go on; Run and the program entry then end
    // with a non-zero exit code.
    void ReportStartupFailure(const CString& sText);
    void LoadAliases();
    // Copies of the launch options' "+connect" address, "+hostname" and "+location" values.
    CString GetCommandLineAddress() const { return m_sLaunchAddress; }
    CString GetCommandLineHostName() const { return m_sLaunchHostName; }
    CString GetCommandLineLocation() const { return m_sLaunchLocation; }
    // Reads m_sCommandLine into the launch options.
    void ParseCommandLine();
    // Registers the calling thread; an eleventh thread is fatal.
    void RegisterThread();
    // Takes the calling thread out of the list again, for a thread that ends while the
    // application runs on (the path search of each game); nothing when it is not listed.
    void UnregisterThread();
    // Only a thread can suspend itself here, so other threads run on (see SnAssert).
    void SuspendOtherThreads();
    // TRUE on one of the four worker threads StartThreads made.
    BOOL IsWorkerThread() const;
    // Initialises the engines, selects the start engine, starts the loader, network and
    // sound threads, the frame timer and the update thread. Main thread, once. FALSE, with
    // its box shown and nothing started, when the start engine cannot be shown.
    BOOL StartThreads();
    // Stops the four workers and waits (SARNIC_THREAD_JOIN_MS each) until they have ended,
    // then cleans up sound and video. Runs its stop part once; any thread but a worker's own.
    void StopThreads();
    void InitEnginesForGame();
    void UninitEnginesForGame();
    // Input defaults from the system (called by the constructor).
    void InitMouseWheel();
    // Restarts the double-click counters, forgets presses made meanwhile, sets each captured
    // key's count from whether it is down now and clears m_bSuspended. The update thread's,
    // whose state it writes (or any thread while no update thread runs).
    void SyncAsyncKeyStates();
    // The main thread's form: clears m_bSuspended at once, and the update thread runs
    // SyncAsyncKeyStates at the start of its next update, before it polls anything.
    void RequestKeySync()
    {
        m_bKeySyncPending = 1;
        m_bSuspended = 0;
    }
    // Appends a wheel message's wParam to the wheel queue; dropped while the queue is in use.
    void QueueMouseWheel(WPARAM wParam);
    // Asks the main thread for a frame and wakes it. Any thread.
    void RequestDraw();
    // The update thread's adaptive sleep: the milliseconds to sleep for this frame event,
    // from the frame and update rates (m_nExtraSleep grows while drawing falls behind).
    int NextExtraSleep();
    // The skip rule: FALSE when this frame event came too soon after the last update that ran.
    BOOL IsUpdateDue(DWORD dwNow);
    // Loads the OpenGL driver chosen by "Use GLSetup" and "GLSetup Driver", or else the system
    // GL library directly, and fills the context slots below; FALSE after a message. Run
    // before the main window is made, only in the OpenGL mode.
    BOOL LoadGLDriver();
    // Frees the GL library that LoadGLDriver loaded directly; a listed driver stays loaded.
    void FreeGLLibrary();
    // Counts one event; once more than a second has passed since the last measurement the
    // count becomes the rate and starts again.
    static void CountPerSecond(int& nCountSince, DWORD& nMeasureTick, std::atomic<int>& nRate);
    // Adds the milliseconds since the last mark to update-time counter nCounter (0: between
    // the world's updates, 1: inside them) and marks now. The first call only marks.
    void AddUpdateTime(int nCounter);

    // Engines and window
    CPtrList m_lEngines{10};
    CEngine* m_pStartEngine = nullptr;
    std::atomic<CEngine*> m_pActiveEngine{nullptr}; // written under the engine-switch lock
    std::atomic<int> m_bEngineReady{0};
    CWnd m_mainWnd;
    HINSTANCE m_hInstance = nullptr;
    RECT m_rClient{0, 0, 0, 0};
    int m_nMouseX = -1; // stored under m_csMouse; -1, -1 outside the client area
    int m_nMouseY = -1;
    std::atomic<int> m_bPointerFlag{0}; // the pointer was drawn since the flag was last cleared
    CCriticalSection m_csMouse;          // the mouse position and m_rClient
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nWindowX = 0;
    int m_nWindowY = 0;
    UINT m_nQueryCancelAutoPlayMessage = 0;

    // Display state
    BYTE m_bFullScreen = 1;
    BYTE m_bFullScreenRequested = 1;
    int m_bFullScreenForced = 0;
    BYTE m_bModeChanging = 0;
    std::atomic<BYTE> m_bSuspended{0};
    std::atomic<BYTE> m_bKeySyncPending{0}; // RequestKeySync's, taken by UpdateFrame
    BYTE m_bAppActive = 1;
    BYTE m_bEdgeMapping = 0;
    DWORD m_nPlatformId = 0;
    int m_bDoubleSize = 0;
    std::atomic<BYTE> m_nRenderCount{1};
    int m_bUseMirrorFX = 1;

    // The key file was read: only then does the program write into the folder it started in
    // (its log files and settings).
    BOOL m_bGameDataFound = FALSE;
    // BitsPerPixel held no depth of ours: the default is written back in its place.
    BOOL m_bBitsPerPixelReplaced = FALSE;
    // Frame hand-off between the update thread and the main thread
    // Written by one thread and read by another without a lock, hence atomic.
    std::atomic<int> m_bQuitting{0};
    BOOL m_bStartupFailureShown = FALSE; // a start-up failure has had its box
    std::atomic<int> m_bDrawRequested{0};
    std::atomic<int> m_bInDraw{0};
    std::atomic<DWORD> m_nUpdateCount{0};
    // Rises with every input handed to the active screen and whenever the window must be shown
    // again: a screen that draws only what changed redraws when it moves.
    std::atomic<DWORD> m_nScreenEvents{0};
    std::atomic<int> m_nUpdatesPerSecond{0};
    int m_nUpdateCountSinceMeasure = 0;
    DWORD m_nUpdateMeasureTick = 0;
    // Written by the update thread only.
    DWORD m_aUpdateTimeMs[2]{};
    DWORD m_nUpdateTimeMark = 0;
    BOOL m_bUpdateTimeMarked = FALSE;
    std::atomic<int> m_nFramesPerSecond{0};
    int m_nFrameCountSinceMeasure = 0;
    DWORD m_nFrameMeasureTick = 0;
    int m_nExtraSleep = 0;

    // Thread registry
    WORD m_nThreads = 0;
    DWORD m_aThreadIds[SARNIC_MAX_THREADS]{};
    HANDLE m_aThreadHandles[SARNIC_MAX_THREADS]{};
    std::atomic<int> m_bLoaderStarted{0};

    // Worker threads: handle and stop flag each; the stop event cuts their sleeps short.
    HANDLE m_hLoaderThread = nullptr;
    HANDLE m_hNetworkThread = nullptr;
    HANDLE m_hAIThread = nullptr;
    HANDLE m_hSoundThread = nullptr;
    std::atomic<int> m_bStopLoaderThread{0};
    std::atomic<int> m_bStopNetworkThread{0};
    std::atomic<int> m_bStopAIThread{0};
    std::atomic<int> m_bStopSoundThread{0};
    DWORD m_aWorkerThreadIds[4]{}; // loader, network, update, sound
    HANDLE m_hStopEvent = nullptr;
    std::atomic<int> m_bThreadsStopped{0};
    CCriticalSection m_csThreads; // the registry
    std::atomic<int> m_bInUpdate{0}; // the update thread is inside UpdateFrame
    WORD m_nSmoothSoundDone = 0;     // "NT Smooth Sound" is applied once

    // Frame timer and the main thread's wake-up for frames
    HANDLE m_eventTimer = nullptr; // manual reset, set by the frame timer
    UINT m_nFrameTimerId = 0;
    UINT m_nTimerPeriod = 0;
    HANDLE m_hDrawWake = nullptr; // set with every frame request

    // Input
    int m_nPrimaryButtonKey = 0;
    int m_nSecondaryButtonKey = 0;
    CSarnicButton m_aButtons[3];
    int m_nDoubleClickTicks = 0;
    int m_nDoubleClickWidth = 0;
    int m_nDoubleClickHeight = 0;
    CPtrList m_lWheelQueue{10}; // wParams of wheel messages, under m_csWheel
    CCriticalSection m_csWheel; // only tried: a message that finds it taken is dropped
    int m_nWheelScrollLines = 3;
    int m_bMSWheel = 0;
    UINT m_nMSWheelMessage = 522;
    std::atomic<SHORT> m_nCapsLock{0};
    int m_nKeyRepeatDelay = 0;
    int m_nKeyRepeatInterval = 0;

    // Text input
    int m_bDoubleByte = 0;
    int m_bImeEnabled = 0;
    CImeUI m_imeUI; // the input-method window; the window procedure feeds it while m_bImeEnabled
    CString m_sFontName;
    int m_b16BitTextures = 0;

    // OpenGL driver: the system GL library when loaded directly, and the context functions
    // the video object calls, copied from the entry-point table once a driver is loaded.
    HMODULE m_hOpenGL32 = nullptr;
    decltype(&wglCreateContext) m_pfnwglCreateContext = nullptr;
    decltype(&wglDeleteContext) m_pfnwglDeleteContext = nullptr;
    decltype(&wglMakeCurrent) m_pfnwglMakeCurrent = nullptr;
    decltype(&wglGetCurrentDC) m_pfnwglGetCurrentDC = nullptr;
    decltype(&ChoosePixelFormat) m_pfnChoosePixelFormat = nullptr;
    decltype(&SetPixelFormat) m_pfnSetPixelFormat = nullptr;
    decltype(&SwapBuffers) m_pfnSwapBuffers = nullptr;

    // Services
    CDimm cDimm;
    CVideo cVideo;
    CSoundMixer cSoundMixer;
    CNetwork cNetwork;
    CServerListReporter cServerListReporter;
    // The general lock, re-entrant: the movie player holds it around its movie, subtitles and
    // queue; the matchmaking reporter around its sockets and answers, never while it waits.
    CCriticalSection m_csGeneral;
    CAliasList m_lAliases;
    CProgressBar m_cProgressBar; // the loading screen's progress; archive expansion advances it
    CCriticalSection m_csEngineSwitch;
    CCriticalSection m_csSound;

    // Launch options
    CString m_sCommandLine;
    int m_bLaunchHost = 0;
    int m_bLaunchJoin = 0;
    CString m_sLaunchAddress;
    CString m_sLaunchPlayerName;
    CString m_sLaunchHostName;
    BYTE m_bLaunchLocation = 0;
    CString m_sLaunchLocation;

    int m_nSingleMedia = 0;
    int m_bDebugDisplay = 0;

protected:
    // Frames drawn so far, for the scripted close of headless runs (VKR2_EXIT_AFTER_FRAMES).
    DWORD m_nFramesDrawn = 0;
    DWORD m_nExitAfterFrames = 0;
private:
    // Takes down what a start that stops had made; CSARNIC_EXIT_STARTUP_FAILED.
    int EndFailedStart(HINSTANCE hInstance);
    // The input steps of UpdateFrame, in the order it runs them; each gives the active engine
    // only what it asks for.
    // Whole wheel notches since the last update; none while the queue is in use.
    int PollMouseWheel(CEngine* pEngine);
    // The pointer in game-screen coordinates; a wheel turn counts as a move when it stood still.
    void PollPointer(CEngine* pEngine, int nNotches);
    // Ctrl, Shift, Alt and Caps Lock. FALSE while Alt is down and the engine does not take
    // it: the buttons and keys wait then.
    BOOL PollModifierKeys(CEngine* pEngine);
    // Gives the engine the modifiers it asks for (Ctrl, Shift, Alt).
    void SetModifierKeys(CEngine* pEngine, BOOL bCtrl, BOOL bShift, BOOL bAlt);
    void PollMouseButtons(CEngine* pEngine);
    // The game-screen point of the last press or release of button key nKey (GetButtonDownPos or
    // GetButtonUpPos), into nX, nY; left as they are when it is unknown or off the game screen.
    void ButtonPoint(BOOL (*pfnPos)(int, POINT*), int nKey, int& nX, int& nY);
    // Forgets the clicks and key presses not yet polled, and counts the keys held now as
    // pressed once on pEngine: what was pressed for one screen never reaches the next.
    void ForgetPendingInput(CEngine* pEngine);
    // A press of button 0-2 at (nX, nY): a double click when it follows the last press soon
    // and near enough, else a down that starts the double-click count again.
    void PressMouseButton(CEngine* pEngine, int nButton, int nX, int nY);
    // Captured keys: each press fires once, in the order typed, with the modifiers down at it;
    // a held key repeats by its delay and interval.
    void PollCapturedKeys(CEngine* pEngine);
};

extern CSarnic* g_pSarnic;

LRESULT SarnicWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
