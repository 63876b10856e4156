// Display-mode changes, activation and the question box. Full-screen surfaces and GL contexts
// do not survive a switch between full screen and window, a change of the desktop's mode, a
// modal box in full screen or the loss of the focus, so the video and sound layers are taken
// down and built again around them. The video mode object survives: its pointer is kept
// across the clean-up and put back before the display opens again, so the same mode comes
// back. m_bModeChanging keeps the window procedure from taking the old window's destruction
// for a request to quit. Main thread only.
#include "sarnic/app/CSarnic.h"

#include "sarnic/app/CEngine.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

// What the take-down remembers for the rebuild.
struct CTakeDown {
    CVidMode* pMode = nullptr;
    int nSong = -1;
};

CTakeDown TakeDown(CSarnic& app)
{
    app.m_bModeChanging = 1;
    app.m_bSuspended = 1;
    if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnDeactivate();
    CTakeDown state;
    state.nSong = app.cSoundMixer.GetMusicSectionUnlocked();
    app.cSoundMixer.StopMusic(1);
    state.pMode = app.cVideo.GetCurrentVidMode();
    app.cSoundMixer.m_bInitialized = FALSE;
    app.cSoundMixer.CleanUp();
    app.cVideo.CleanUp();
    return state;
}

void Reactivate(CSarnic& app)
{
    if (app.cDimm.m_bDiscPromptActive)
        app.SetDiscPromptReactivate(1);
    else if (app.m_cProgressBar.m_bScreenShown)
        app.SetLoadingReactivate(1);
    else if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnActivate();
}

void Rebuild(CSarnic& app, const CTakeDown& state)
{
    app.ApplySoundVolumes();
    app.cSoundMixer.StartSong(state.nSong, 1);
    Reactivate(app);
    app.RequestKeySync();
    app.m_bModeChanging = 0;
}

// A desktop depth the display cannot run at ends the program after telling the player.
BOOL DepthSupported(CSarnic& app)
{
    int nDepth = SnGetScreenColorDepth();
    if (nDepth == 16 || nDepth == 24 || nDepth == 32)
        return TRUE;
    char szText[512] = "";
    LoadStringA(app.m_hInstance, app.GetIdsVideoModeNotSupported(), szText, sizeof(szText));
    MessageBoxA(nullptr, szText, g_sProductName, MB_OK);
    app.LogAssertion(-1, nullptr, nullptr);
    return FALSE;
}

void RememberWindowCorner(CSarnic& app)
{
    RECT rWindow;
    if (app.m_mainWnd.GetWindowRect(&rWindow)) {
        app.m_nWindowX = rWindow.left;
        app.m_nWindowY = rWindow.top;
    }
}

void DestroyMainWindow(CSarnic& app)
{
    HWND hWnd = app.m_mainWnd.Detach();
    if (hWnd != nullptr)
        DestroyWindow(hWnd);
}

} // namespace

BOOL CSarnic::ChangeScreenMode(BOOL bSave)
{
    if (!m_bFullScreen)
        RememberWindowCorner(*this);
    else if (m_bFullScreenForced)
        return TRUE;
    CTakeDown state = TakeDown(*this);
    DestroyMainWindow(*this);
    if (!DepthSupported(*this))
        return FALSE;
    ToggleFullScreen(bSave);
    cVideo.m_pCurrentMode = state.pMode;
    if (!CreateMainWindow()) {
        LogAssertion(-1, nullptr, nullptr);
        return FALSE;
    }
    Rebuild(*this, state);
    LogPrintf("Screen mode: %s\n", m_bFullScreen ? "full screen" : "a window");
    return TRUE;
}

void CSarnic::OnDisplayChange()
{
    if (m_bFullScreen)
        return;
    RememberWindowCorner(*this);
    CTakeDown state = TakeDown(*this);
    if (!DepthSupported(*this))
        return;
    cVideo.m_pCurrentMode = state.pMode;
    if (!InitVideoAndSound(m_mainWnd.GetSafeHwnd())) {
        LogAssertion(-1, nullptr, nullptr);
        return;
    }
    Rebuild(*this, state);
}

void CSarnic::OnActivateApp(HWND hWnd, BOOL bActive)
{
    if (bActive != 1) {
        g_bAppDeactivated = 1;
        m_bAppActive = 0;
        m_bSuspended = 1;
        if (CEngine* pEngine = GetActiveEngine())
            pEngine->OnDeactivate();
        if (cVideo.Is3dAccelerated() && m_bFullScreen) {
            cVideo.CleanUp();
            ShowWindow(hWnd, SW_MINIMIZE);
        }
        return;
    }
    // The window's first focus comes while the screen runs on the update thread: nothing was
    // taken down, so nothing is restored or activated a second time from this thread.
    if (m_bAppActive)
        return;
    m_bAppActive = 1;
    CEngine* pEngine = GetActiveEngine();
    if (pEngine == nullptr || pEngine->pVidMode == nullptr)
        return;
    m_bModeChanging = 1;
    if (cVideo.Is3dAccelerated()) {
        if (m_bFullScreen) {
            cVideo.m_pCurrentMode = pEngine->pVidMode;
            cVideo.Initialize3d(hWnd, 1, 1);
        }
    } else {
        pEngine->pVidMode->RestoreSurfaces();
    }
    m_bModeChanging = 0;
    Reactivate(*this);
    RequestKeySync();
    g_bAppDeactivated = 0;
}

int CSarnic::ShowQuestionBox()
{
    CString sText;
    GetQuestionText(sText);
    UINT nType = GetQuestionBoxType();
    if (!m_bFullScreen) {
        m_bSuspended = 1;
        int nResult = MessageBoxA(nullptr, sText, g_sProductName, nType);
        RequestKeySync();
        return nResult;
    }
    CTakeDown state = TakeDown(*this);
    DestroyMainWindow(*this);
    int nResult = MessageBoxA(nullptr, sText, g_sProductName, nType);
    if (nResult != IDNO && nResult != IDCANCEL) {
        LogAssertion(-1, nullptr, nullptr);
        return nResult;
    }
    cVideo.m_pCurrentMode = state.pMode;
    if (!CreateMainWindow()) {
        LogAssertion(-1, nullptr, nullptr);
        return IDYES;
    }
    Rebuild(*this, state);
    return nResult;
}
