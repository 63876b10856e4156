// Choosing the OpenGL driver at start: the listed driver that the settings name, or else the
// system GL library loaded directly. Either way the context functions the video object calls
// are copied into the application's own slots, and a library that lacks one of the names the
// engine calls is refused on both paths.
#include "sarnic/app/CSarnic.h"

#include "platform/GLDriver.h"
#include "platform/MessageBox.h"
#include "platform/OpenGL.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "platform/System.h"

BOOL CSarnic::LoadGLDriver()
{
    LPCSTR pszIni = GetIniFileName();
    bool bLoaded = false;
    if (GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_USE_GLSETUP, 1, pszIni) != 0) {
        int nDriver = (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_GLSETUP_DRIVER, 0, pszIni);
        bLoaded = SelectGLDriver(nDriver) == 0;
    }
    if (!bLoaded) {
        // A failed selection shows nothing: the system library is the way that is left.
        m_hOpenGL32 = LoadLibraryA(GLDRIVER_SYSTEM_LIBRARY);
        if (m_hOpenGL32 == nullptr || !ResolveOpenGL32(m_hOpenGL32)) {
            // A library that is there but finds no OpenGL on the display is told as such, or
            // the user looks for a library that is not missing.
            CString sText;
            if (m_hOpenGL32 == nullptr) {
                char szText[256];
                LoadStringA(m_hInstance, GetIdsOpenGLLibrary(), szText, sizeof(szText));
                sText = szText;
                sText += GLDRIVER_SYSTEM_LIBRARY;
            } else {
                sText.Format("OpenGL cannot start: %s.", GetGLDriverError());
                FreeLibrary(m_hOpenGL32);
            }
            m_hOpenGL32 = nullptr;
            CString sIni = GetIniFileName();
            if (sIni.Left(2) == ".\\")
                sIni = sIni.Mid(2);
            sText += "\n\nTo play without OpenGL, set \"3D Acceleration=0\" in [Program Options] of " + sIni + ".";
            ReportStartupFailure(sText);
            return FALSE;
        }
    }
    m_pfnwglCreateContext = GLEntry<decltype(m_pfnwglCreateContext)>(GLENTRY_wglCreateContext);
    m_pfnwglDeleteContext = GLEntry<decltype(m_pfnwglDeleteContext)>(GLENTRY_wglDeleteContext);
    m_pfnwglMakeCurrent = GLEntry<decltype(m_pfnwglMakeCurrent)>(GLENTRY_wglMakeCurrent);
    m_pfnwglGetCurrentDC = GLEntry<decltype(m_pfnwglGetCurrentDC)>(GLENTRY_wglGetCurrentDC);
    m_pfnChoosePixelFormat = GLEntry<decltype(m_pfnChoosePixelFormat)>(GLENTRY_ChoosePixelFormat);
    m_pfnSetPixelFormat = GLEntry<decltype(m_pfnSetPixelFormat)>(GLENTRY_SetPixelFormat);
    m_pfnSwapBuffers = GLEntry<decltype(m_pfnSwapBuffers)>(GLENTRY_SwapBuffers);
    return TRUE;
}

void CSarnic::FreeGLLibrary()
{
    if (m_hOpenGL32 != nullptr)
        FreeLibrary(m_hOpenGL32);
    m_hOpenGL32 = nullptr;
}
