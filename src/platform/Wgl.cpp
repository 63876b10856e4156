// Device contexts and GL contexts over SDL. A window's device context is a small record of
// its own (window and pixel format), handed out as an HDC token and looked up in a table, so
// a token of another kind is refused rather than misread. The GL library itself (SDL's GL
// loading) is started by PlatformLoadGL; windows made while it is loaded are GL windows.
#include "platform/Wgl.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <iterator>
#include <map>

#include "platform/Log.h"
#include "platform/PlatformGL.h"
#include "platform/PlatformSdl.h"

struct HGLRC__ {
    SDL_GLContext pContext;
    SDL_Window* pWindow; // the window it was made on
};

namespace {

struct CWindowDC {
    HWND hWnd;
    Uint32 nWindowId; // a later window at the same address is another window
    int nReferences;
    int nPixelFormat;
};

// Every record below is touched from the main thread only, as every GL call.
std::map<HWND, CWindowDC> s_mapDCs; // nodes do not move: a record's address is its token
bool s_bGLLoaded = false;
bool s_bFullScreenMode = false;      // a full-screen mode is in force
SDL_DisplayMode s_fullScreenMode{};
thread_local HGLRC s_hCurrentContext = nullptr;
thread_local HDC s_hCurrentDC = nullptr;

constexpr int WGL_FORMAT_COUNT = 2;

CWindowDC* FindDC(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    for (auto& entry : s_mapDCs)
        if (reinterpret_cast<HDC>(&entry.second) == hDC)
            return &entry.second;
    return nullptr;
}

SDL_Window* GLWindowOf(CWindowDC* pDC)
{
    SDL_Window* pWindow = pDC != nullptr ? PlatformGetSdlWindow(pDC->hWnd) : nullptr;
    if (pWindow == nullptr || SDL_GetWindowID(pWindow) != pDC->nWindowId ||
        (SDL_GetWindowFlags(pWindow) & SDL_WINDOW_OPENGL) == 0)
        return nullptr;
    return pWindow;
}

void FillFormat(int nFormat, PIXELFORMATDESCRIPTOR* pPfd)
{
    std::memset(pPfd, 0, sizeof(*pPfd));
    pPfd->nSize = 40;
    pPfd->nVersion = 1;
    pPfd->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pPfd->iPixelType = PFD_TYPE_RGBA;
    pPfd->iLayerType = PFD_MAIN_PLANE;
    if (nFormat == 1) {
        pPfd->cColorBits = 32;
        pPfd->cRedBits = pPfd->cGreenBits = pPfd->cBlueBits = 8;
        pPfd->cGreenShift = 8;
        pPfd->cBlueShift = 16;
    } else {
        pPfd->cColorBits = 16;
        pPfd->cRedBits = pPfd->cBlueBits = 5;
        pPfd->cGreenBits = 6;
        pPfd->cGreenShift = 5;
        pPfd->cBlueShift = 11;
    }
}

void SetColourAttributes(int nFormat)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, nFormat == 1 ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, nFormat == 1 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, nFormat == 1 ? 8 : 5);
}

void SetContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SetColourAttributes(1);
}

} // namespace

namespace {

std::string s_sGLError;

} // namespace

const char* PlatformGLError()
{
    return s_sGLError.c_str();
}

bool PlatformLoadGL()
{
    if (s_bGLLoaded)
        return true;
    s_sGLError.clear();
    if (!PlatformInitVideo()) {
        s_sGLError = PlatformVideoError();
        return false;
    }
    SetContextAttributes();
    if (SDL_GL_LoadLibrary(nullptr) == 0) {
        s_bGLLoaded = true;
        return true;
    }
    // The dummy driver has no GL; the offscreen one has, through EGL and Mesa's software
    // renderer, and is just as headless. Switching drivers destroys windows, so only before
    // the first one.
    const char* pszDriver = SDL_GetCurrentVideoDriver();
    if (pszDriver != nullptr && std::strcmp(pszDriver, "dummy") == 0 && !PlatformHasWindows()) {
        if (SDL_VideoInit("offscreen") == 0) {
            SetContextAttributes();
            if (SDL_GL_LoadLibrary(nullptr) == 0) {
                s_bGLLoaded = true;
                return true;
            }
        }
        s_sGLError = std::string("the offscreen video driver has no OpenGL either (") + SDL_GetError() + ")";
        LogPrintf("The offscreen video driver has no OpenGL either: %s\n", SDL_GetError());
        SDL_VideoInit("dummy");
        return false;
    }
    s_sGLError = std::string("the display has no OpenGL (") + SDL_GetError() + ")";
    LogPrintf("The video driver has no OpenGL: %s\n", SDL_GetError());
    return false;
}

void PlatformUnloadGL()
{
    // SDL's GL support stays up for the rest of the process once started: Mesa's drivers do
    // not give their memory back when unloaded, and a reload costs more than keeping them.
    // Unloading a driver empties the entry-point table, which is what callers see.
}

void PlatformShutdownGL()
{
    // At the end of the process SDL's GL support goes before SDL itself, which would
    // otherwise drop its loader state without freeing it.
    if (s_bGLLoaded && SDL_WasInit(SDL_INIT_VIDEO)) {
        // The driver's libraries stay mapped: Mesa does not free what it holds in them.
        dl_iterate_phdr(
            [](struct dl_phdr_info* pInfo, size_t, void*) {
                const char* pszName = pInfo->dlpi_name;
                if (pszName != nullptr && *pszName != '\0' &&
                    (std::strstr(pszName, "EGL") || std::strstr(pszName, "GL") || std::strstr(pszName, "_dri") ||
                     std::strstr(pszName, "mesa") || std::strstr(pszName, "glapi") || std::strstr(pszName, "LLVM")))
                    dlopen(pszName, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
        SDL_GL_UnloadLibrary();
    }
    s_bGLLoaded = false;
}

bool PlatformGLLoaded()
{
    return s_bGLLoaded;
}

HDC GetDC(HWND hWnd)
{
    SDL_Window* pWindow = PlatformGetSdlWindow(hWnd);
    if (pWindow == nullptr)
        return nullptr;
    // Records of windows that are gone go first: a later window may have the same handle.
    for (auto it = s_mapDCs.begin(); it != s_mapDCs.end();) {
        SDL_Window* pOther = PlatformGetSdlWindow(it->first);
        bool bGone = pOther == nullptr || SDL_GetWindowID(pOther) != it->second.nWindowId;
        it = bGone ? s_mapDCs.erase(it) : std::next(it);
    }
    auto it = s_mapDCs.try_emplace(hWnd, CWindowDC{hWnd, SDL_GetWindowID(pWindow), 0, 0}).first;
    if (s_bFullScreenMode) {
        SDL_SetWindowDisplayMode(pWindow, &s_fullScreenMode);
        SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN);
    }
    it->second.nReferences++;
    return reinterpret_cast<HDC>(&it->second);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    auto it = s_mapDCs.find(hWnd);
    if (it == s_mapDCs.end() || reinterpret_cast<HDC>(&it->second) != hDC)
        return 0;
    // The pixel format belongs to the window: the record stays while the window lives.
    if (it->second.nReferences > 0)
        it->second.nReferences--;
    return 1;
}

int ChoosePixelFormat(HDC hDC, const PIXELFORMATDESCRIPTOR* pPfd)
{
    if (FindDC(hDC) == nullptr || pPfd == nullptr)
        return 0;
    const DWORD dwNeeded = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((pPfd->dwFlags & dwNeeded) != dwNeeded || pPfd->iPixelType != PFD_TYPE_RGBA)
        return 0;
    return (pPfd->cColorBits != 0 && pPfd->cColorBits <= 16) ? 2 : 1;
}

int DescribePixelFormat(HDC hDC, int nFormat, UINT nBytes, PIXELFORMATDESCRIPTOR* pPfd)
{
    if (FindDC(hDC) == nullptr || nFormat < 1 || nFormat > WGL_FORMAT_COUNT)
        return 0;
    if (pPfd != nullptr) {
        if (nBytes < sizeof(PIXELFORMATDESCRIPTOR))
            return 0;
        FillFormat(nFormat, pPfd);
    }
    return WGL_FORMAT_COUNT;
}

int GetPixelFormat(HDC hDC)
{
    CWindowDC* pDC = FindDC(hDC);
    return pDC != nullptr ? pDC->nPixelFormat : 0;
}

BOOL SetPixelFormat(HDC hDC, int nFormat, const PIXELFORMATDESCRIPTOR* /*pPfd*/)
{
    CWindowDC* pDC = FindDC(hDC);
    if (GLWindowOf(pDC) == nullptr || nFormat < 1 || nFormat > WGL_FORMAT_COUNT)
        return FALSE;
    if (pDC->nPixelFormat != 0)
        return pDC->nPixelFormat == nFormat;
    pDC->nPixelFormat = nFormat;
    SetColourAttributes(nFormat);
    return TRUE;
}

BOOL SwapBuffers(HDC hDC)
{
    SDL_Window* pWindow = GLWindowOf(FindDC(hDC));
    if (pWindow == nullptr)
        return FALSE;
    SDL_GL_SwapWindow(pWindow);
    return TRUE;
}

HGLRC wglCreateContext(HDC hDC)
{
    CWindowDC* pDC = FindDC(hDC);
    SDL_Window* pWindow = GLWindowOf(pDC);
    if (pWindow == nullptr || pDC->nPixelFormat == 0)
        return nullptr;
    // SDL makes a new context current; the caller asks for that with wglMakeCurrent.
    SDL_Window* pOldWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext pOldContext = SDL_GL_GetCurrentContext();
    SDL_GLContext pContext = SDL_GL_CreateContext(pWindow);
    if (pContext == nullptr) {
        LogPrintf("No GL context on the window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(pOldWindow, pOldContext);
    return new HGLRC__{pContext, pWindow};
}

HGLRC wglCreateLayerContext(HDC hDC, int nLayer)
{
    return nLayer == 0 ? wglCreateContext(hDC) : nullptr;
}

BOOL wglDeleteContext(HGLRC hGLRC)
{
    if (hGLRC == nullptr)
        return FALSE;
    if (s_hCurrentContext == hGLRC) {
        SDL_GL_MakeCurrent(hGLRC->pWindow, nullptr);
        s_hCurrentContext = nullptr;
        s_hCurrentDC = nullptr;
    }
    SDL_GL_DeleteContext(hGLRC->pContext);
    delete hGLRC;
    return TRUE;
}

BOOL wglMakeCurrent(HDC hDC, HGLRC hGLRC)
{
    if (hGLRC == nullptr) {
        if (s_hCurrentContext != nullptr)
            SDL_GL_MakeCurrent(s_hCurrentContext->pWindow, nullptr);
        s_hCurrentContext = nullptr;
        s_hCurrentDC = nullptr;
        return TRUE;
    }
    SDL_Window* pWindow = GLWindowOf(FindDC(hDC));
    if (pWindow == nullptr)
        return FALSE;
    if (SDL_GL_MakeCurrent(pWindow, hGLRC->pContext) != 0) {
        LogPrintf("The GL context cannot be made current: %s\n", SDL_GetError());
        return FALSE;
    }
    s_hCurrentContext = hGLRC;
    s_hCurrentDC = hDC;
    return TRUE;
}

HGLRC wglGetCurrentContext()
{
    return s_hCurrentContext;
}

HDC wglGetCurrentDC()
{
    return s_hCurrentDC;
}

PROC wglGetProcAddress(LPCSTR pszName)
{
    if (!s_bGLLoaded || pszName == nullptr)
        return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(pszName));
}

BOOL wglCopyContext(HGLRC, HGLRC, UINT)
{
    return FALSE;
}

BOOL wglShareLists(HGLRC, HGLRC)
{
    return FALSE;
}

BOOL wglDescribeLayerPlane(HDC, int, int, UINT, void*)
{
    return FALSE;
}

int wglGetLayerPaletteEntries(HDC, int, int, int, COLORREF*)
{
    return 0;
}

int wglSetLayerPaletteEntries(HDC, int, int, int, const COLORREF*)
{
    return 0;
}

BOOL wglRealizeLayerPalette(HDC, int, BOOL)
{
    return FALSE;
}

BOOL wglSwapLayerBuffers(HDC hDC, UINT nPlanes)
{
    return (nPlanes & WGL_SWAP_MAIN_PLANE) ? SwapBuffers(hDC) : FALSE;
}

BOOL wglUseFontBitmapsA(HDC, DWORD, DWORD, DWORD)
{
    return FALSE;
}

BOOL wglUseFontOutlinesA(HDC, DWORD, DWORD, DWORD, float, float, int, void*)
{
    return FALSE;
}

PROC GetContextProcAddress(LPCSTR pszName)
{
    struct CNamed {
        const char* pszName;
        PROC pfn;
    };
#define CONTEXT_PROC(name) {#name, reinterpret_cast<PROC>(&name)},
    static const CNamed s_aNamed[] = {WGL_FUNCTIONS(CONTEXT_PROC) PIXELFORMAT_FUNCTIONS(CONTEXT_PROC)};
#undef CONTEXT_PROC
    if (pszName == nullptr)
        return nullptr;
    for (const CNamed& named : s_aNamed)
        if (std::strcmp(named.pszName, pszName) == 0)
            return named.pfn;
    return nullptr;
}

namespace {

void FillDevMode(const SDL_DisplayMode& sdlMode, DEVMODEA* pMode)
{
    pMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    pMode->dmBitsPerPel = SDL_BYTESPERPIXEL(sdlMode.format) * 8;
    pMode->dmPelsWidth = (DWORD)sdlMode.w;
    pMode->dmPelsHeight = (DWORD)sdlMode.h;
    pMode->dmDisplayFrequency = (DWORD)sdlMode.refresh_rate;
}

// Display mode n; a mode of no size stands for the desktop's (the offscreen driver lists its
// one mode so).
bool GetDisplayMode(int nMode, SDL_DisplayMode* pMode)
{
    if (SDL_GetDisplayMode(0, nMode, pMode) != 0)
        return false;
    if (pMode->w <= 0 || pMode->h <= 0)
        return SDL_GetDesktopDisplayMode(0, pMode) == 0;
    return true;
}

} // namespace

BOOL EnumDisplaySettingsA(LPCSTR /*pszDevice*/, DWORD nMode, DEVMODEA* pMode)
{
    if (pMode == nullptr || !PlatformInitVideo())
        return FALSE;
    SDL_DisplayMode sdlMode;
    if (nMode == ENUM_CURRENT_SETTINGS) {
        if (SDL_GetDesktopDisplayMode(0, &sdlMode) != 0)
            return FALSE;
    } else if (nMode >= (DWORD)SDL_GetNumDisplayModes(0) || !GetDisplayMode((int)nMode, &sdlMode)) {
        return FALSE;
    }
    FillDevMode(sdlMode, pMode);
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* pMode, DWORD dwFlags)
{
    if (!PlatformInitVideo())
        return DISP_CHANGE_FAILED;
    if (pMode == nullptr) {
        s_bFullScreenMode = false;
        for (auto& entry : s_mapDCs)
            if (SDL_Window* pWindow = PlatformGetSdlWindow(entry.first))
                SDL_SetWindowFullscreen(pWindow, 0);
        return DISP_CHANGE_SUCCESSFUL;
    }
    DWORD dwFields = pMode->dmFields != 0 ? pMode->dmFields : (DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT);
    int nModes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < nModes; i++) {
        SDL_DisplayMode sdlMode;
        if (!GetDisplayMode(i, &sdlMode))
            continue;
        DEVMODEA found{};
        FillDevMode(sdlMode, &found);
        if (((dwFields & DM_BITSPERPEL) && found.dmBitsPerPel != pMode->dmBitsPerPel) ||
            ((dwFields & DM_PELSWIDTH) && found.dmPelsWidth != pMode->dmPelsWidth) ||
            ((dwFields & DM_PELSHEIGHT) && found.dmPelsHeight != pMode->dmPelsHeight) ||
            ((dwFields & DM_DISPLAYFREQUENCY) && found.dmDisplayFrequency != pMode->dmDisplayFrequency))
            continue;
        if ((dwFlags & CDS_FULLSCREEN) == 0)
            return DISP_CHANGE_SUCCESSFUL;
        s_fullScreenMode = sdlMode;
        s_bFullScreenMode = true;
        for (auto& entry : s_mapDCs) {
            if (SDL_Window* pWindow = PlatformGetSdlWindow(entry.first)) {
                SDL_SetWindowDisplayMode(pWindow, &s_fullScreenMode);
                SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN);
            }
        }
        return DISP_CHANGE_SUCCESSFUL;
    }
    return DISP_CHANGE_BADMODE;
}
