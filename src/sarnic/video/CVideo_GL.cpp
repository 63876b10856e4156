// The OpenGL mode of the video object: a GL context on the main window, with a projection of
// one unit per pixel and the origin at the top left. Every context call goes through the
// application's slots, which the driver loader filled; the GL calls go through the table.
// Unlike the DirectDraw start, a context that cannot be made or made current fails the
// start here instead of leaving every later GL call without a context.
#include "sarnic/video/CVideo.h"

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/OpenGL.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

void ShowStartText(UINT nId)
{
    char szText[512];
    LoadStringA(g_pSarnic->m_hInstance, nId, szText, sizeof(szText));
    MessageBoxA(nullptr, szText, g_sProductName, MB_OK);
}

} // namespace

BOOL CVideo::Initialize3d(HWND hWnd, BYTE bFullScreen, BYTE bRestore)
{
    m_bFullScreen3d = bFullScreen;
    if (bFullScreen) {
        if (!SetFullScreenMode3d())
            return FALSE;
        // The window covers the screen; SDL's full-screen switch follows the display mode.
        (void)bRestore;
    } else {
        SetWindowedFrame(hWnd);
    }
    m_hWnd = hWnd;
    m_hDC = GetDC(hWnd);
    if (!SetupPixelFormat3d(m_hDC))
        return FALSE;
    m_hGLRC = g_pSarnic->m_pfnwglCreateContext(m_hDC);
    if (m_hGLRC == nullptr || !g_pSarnic->m_pfnwglMakeCurrent(m_hDC, m_hGLRC)) {
        LogPrintf("The OpenGL context could not be made current on the main window.\n");
        return FALSE;
    }
    InitGLState();
    if (m_pCurrentMode != nullptr)
        m_pCurrentMode->ActivateVideoMode3d(nullptr, hWnd, bFullScreen);
    return TRUE;
}

BOOL CVideo::SetupPixelFormat3d(HDC hDC)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = g_pSarnic->m_b16BitTextures ? 16 : 32;
    int nFormat = g_pSarnic->m_pfnChoosePixelFormat(hDC, &pfd);
    if (nFormat == 0) {
        ShowStartText(g_pSarnic->GetIdsChoosePixelFormat());
        return FALSE;
    }
    if (!g_pSarnic->m_pfnSetPixelFormat(hDC, nFormat, &pfd)) {
        ShowStartText(g_pSarnic->GetIdsSetPixelFormat());
        return FALSE;
    }
    return TRUE;
}

void CVideo::InitGLState()
{
    qglClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    qglClearDepth(1.0);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglEnable(GL_TEXTURE_2D);
    qglDisable(GL_LIGHTING);
    qglDisable(GL_CULL_FACE);
    qglFrontFace(GL_CCW);
    qglCullFace(GL_BACK);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    qglShadeModel(GL_SMOOTH);
    qglViewport(0, 0, SCREENWIDTH, SCREENHEIGHT);
    qglMatrixMode(GL_PROJECTION);
    // Pushed once and never popped: the projection stays for the life of the context.
    qglPushMatrix();
    qglLoadIdentity();
    qglOrtho(0, SCREENWIDTH, SCREENHEIGHT, 0, 1.0, -1.0);
    qglClear(GL_COLOR_BUFFER_BIT);
    m_nTextureFormat = GL_RGBA;
}

void CVideo::CleanUp3d()
{
    g_pSarnic->FreeQueuedTextures();
    if (m_pCurrentMode != nullptr) {
        m_pCurrentMode->DeactivateVideoMode(nullptr);
        m_pCurrentMode = nullptr;
    }
    if (m_hGLRC != nullptr) {
        g_pSarnic->m_pfnwglMakeCurrent(m_hDC, nullptr);
        g_pSarnic->m_pfnwglDeleteContext(m_hGLRC);
        m_hGLRC = nullptr;
    }
    if (m_hDC != nullptr) {
        ReleaseDC(m_hWnd, m_hDC);
        m_hDC = nullptr;
    }
    if (m_bFullScreen3d)
        ChangeDisplaySettingsA(nullptr, 0);
}

BOOL CVideo::SetFullScreenMode3d()
{
    DWORD nDepth = g_pSarnic->m_b16BitTextures ? 16 : 32;
    DEVMODEA mode{};
    mode.dmSize = 148;
    DWORD i = EnumDisplaySettingsA(nullptr, 0, &mode) ? 1 : 0;
    SN_ASSERT(i>0, "No video modes supported?");
    if (i == 0)
        return FALSE;
    // The highest frequency within the limit among the modes of the screen size and depth;
    // a later mode of equal frequency wins. Nothing matching: the first mode.
    DWORD nChosen = 0;
    DWORD nBestFrequency = 0;
    bool bFound = false;
    for (i = 0; EnumDisplaySettingsA(nullptr, i, &mode); i++) {
        if (mode.dmBitsPerPel == nDepth && mode.dmPelsWidth == SCREENWIDTH && mode.dmPelsHeight == SCREENHEIGHT &&
            mode.dmDisplayFrequency <= DISPLAYFREQUENCY && (!bFound || mode.dmDisplayFrequency >= nBestFrequency)) {
            nChosen = i;
            nBestFrequency = mode.dmDisplayFrequency;
            bFound = true;
        }
    }
    EnumDisplaySettingsA(nullptr, nChosen, &mode);
    if (ChangeDisplaySettingsA(&mode, CDS_RESET | CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        DISPLAYFREQUENCY = mode.dmDisplayFrequency;
        return TRUE;
    }
    EnumDisplaySettingsA(nullptr, nChosen, &mode);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsA(&mode, CDS_RESET | CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL)
        return TRUE;
    if (GetSystemMetrics(SM_CXFULLSCREEN) != SCREENWIDTH || GetSystemMetrics(SM_CYFULLSCREEN) != SCREENHEIGHT) {
        EnumDisplaySettingsA(nullptr, nChosen, &mode);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        if (ChangeDisplaySettingsA(&mode, CDS_RESET | CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            ShowStartText(g_pSarnic->GetIdsResolution());
            return FALSE;
        }
    }
    if ((DWORD)SnGetScreenColorDepth() == nDepth)
        return TRUE;
    EnumDisplaySettingsA(nullptr, nChosen, &mode);
    mode.dmFields = DM_BITSPERPEL;
    if (ChangeDisplaySettingsA(&mode, CDS_RESET | CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL)
        return TRUE;
    ChangeDisplaySettingsA(nullptr, 0);
    ShowStartText(g_pSarnic->GetIdsBitDepth());
    return FALSE;
}
