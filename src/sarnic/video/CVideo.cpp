// The video object: opens and closes the display around the current video mode.
// The mode pointer survives a clean-up only where the caller keeps it and puts it back
// before the next initialisation; that is how the same mode object is activated again.
#include "sarnic/video/CVideo.h"

#include <new>

#include "sarnic/app/CEngine.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "platform/MessageBox.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "platform/Window.h"

WORD CVideo::SCREENWIDTH = 800;
WORD CVideo::SCREENHEIGHT = 600;
// Serves as the ceiling for the rates EnumModesCallback accepts, and is then set anew by a
// full-screen Initialize from what was found.
DWORD CVideo::DISPLAYFREQUENCY = 60;

CVideo::~CVideo()
{
    // A display still open at exit is closed here, without the application, which is
    // already going: the surfaces, then the DirectDraw objects.
    if (m_pCurrentMode != nullptr)
        m_pCurrentMode->DestroySurfaces();
    m_pCurrentMode = nullptr;
    if (m_lpClipper != nullptr)
        m_lpClipper->Release();
    if (m_lpDD2 != nullptr)
        m_lpDD2->Release();
    if (m_lpDD != nullptr)
        m_lpDD->Release();
    m_lpClipper = nullptr;
    m_lpDD2 = nullptr;
    m_lpDD = nullptr;
    // The mode objects belong to this array and are deleted only here. CleanUp merely lets go of
    // m_pCurrentMode, which is why a mode can be activated again afterwards.
    for (CVidMode*& pMode : m_pVidModes) {
        delete pMode;
        pMode = nullptr;
    }
    delete[] m_doubleSizeData;
}

// The steps depend on each other: the DirectDraw object, its cooperative level, the second
// interface, the list of display modes, the clipper for a window and last the surfaces of the
// current mode. A failure in the windowed branch or in the activation leaves the objects made so
// far in their members, where CleanUp finds them.
BOOL CVideo::Initialize(HWND hWnd, BYTE bFullScreen)
{
    if (hWnd == nullptr)
        return FALSE;
    if (DirectDrawCreate(nullptr, &m_lpDD, nullptr) != DD_OK) {
        m_lpDD = nullptr;
        return FALSE;
    }
    m_hWnd = hWnd;
    if (bFullScreen) {
        HRESULT hr = m_lpDD->SetCooperativeLevel(hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        if (hr != DD_OK) {
            // The message box appears for any failure; errors outside this list are reported as
            // well.
            if (hr != DDERR_EXCLUSIVEMODEALREADYSET && hr != DDERR_HWNDALREADYSET && hr != DDERR_HWNDSUBCLASSED &&
                hr != DDERR_INVALIDOBJECT && hr != DDERR_INVALIDPARAMS && hr != DDERR_OUTOFMEMORY)
                SnReport(__LINE__, __FILE__, "FALSE");
            char szText[512] = "";
            if (g_pSarnic != nullptr)
                LoadStringA(g_pSarnic->m_hInstance, g_pSarnic->GetIdsExclusiveMode(), szText, sizeof(szText));
            MessageBoxA(nullptr, szText, g_sProductName, MB_OK);
            // The object is not kept: nothing was set up with it.
            m_lpDD->Release();
            m_lpDD = nullptr;
            return FALSE;
        }
        HRESULT hrQuery = m_lpDD->QueryInterface(IID_IDirectDraw2, (void**)&m_lpDD2);
        SN_ASSERT(hrQuery == DD_OK, nullptr);
        m_bExclusive = 1;
        m_bFullScreen3d = 1;
        // With this flag DirectDraw lists a mode once for each refresh rate, which the callback
        // needs to pick one. The windowed branch passes 0, as it sets no display rate.
        m_lpDD2->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, this, &CVideo::EnumModesCallback);
        DWORD nRate = m_nRefreshRate16;
        if (m_nRefreshRate24 > nRate)
            nRate = m_nRefreshRate24;
        if (m_nRefreshRate32 > nRate)
            nRate = m_nRefreshRate32;
        // The highest of the three rates found, but at least 60; that also covers the case where
        // the callback recorded none and all three are 0.
        DISPLAYFREQUENCY = nRate < 60 ? 60 : nRate;
    } else {
        HRESULT hr = m_lpDD->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        SN_ASSERT(hr == DD_OK, nullptr);
        hr = m_lpDD->QueryInterface(IID_IDirectDraw2, (void**)&m_lpDD2);
        SN_ASSERT(hr == DD_OK, nullptr);
        m_bExclusive = 0;
        m_bFullScreen3d = 0;
        m_lpDD2->EnumDisplayModes(0, nullptr, this, &CVideo::EnumModesCallback);
        // Only a window needs a clipper: it limits drawing to the visible part of the window,
        // while full screen owns the whole display.
        if (m_lpDD2->CreateClipper(0, &m_lpClipper, nullptr) != DD_OK) {
            m_lpClipper = nullptr;
            SnReport(__LINE__, __FILE__, "FALSE");
            return FALSE;
        }
        if (m_lpClipper->SetHWnd(0, hWnd) != DD_OK) {
            m_lpClipper->Release();
            m_lpClipper = nullptr;
            SnReport(__LINE__, __FILE__, "FALSE");
            return FALSE;
        }
    }
    // Without a current mode the call still succeeds, with DirectDraw ready but no surfaces made.
    if (m_pCurrentMode != nullptr) {
        // A surface set that cannot be made fails the initialisation: nothing could be drawn.
        BOOL bActive = m_pCurrentMode->ActivateVideoMode(nullptr, hWnd, bFullScreen);
        cSoftBlt.Init();
        cSoftBlt.m_bSettingsChanged = 0;
        if (!bActive)
            return FALSE;
    }
    return TRUE;
}

// DirectDraw calls a plain function, so the object comes back through pVideo. DDENUMRET_OK is
// returned on every path because it asks for the next mode; another answer would end the list
// early.
HRESULT CVideo::EnumModesCallback(DDSURFACEDESC* pDesc, void* pVideo)
{
    CVideo* pThis = (CVideo*)pVideo;
    if (pDesc == nullptr || pThis == nullptr)
        return DDENUMRET_OK;
    // Depths and rates count only at the game's own screen size; a depth offered at other sizes
    // alone stays unsupported.
    if (pDesc->dwWidth != SCREENWIDTH || pDesc->dwHeight != SCREENHEIGHT)
        return DDENUMRET_OK;
    BYTE* pbSupports;
    DWORD* pnRate;
    switch (pDesc->ddpfPixelFormat.dwRGBBitCount) {
    case 16:
        pbSupports = &pThis->m_bSupports16;
        pnRate = &pThis->m_nRefreshRate16;
        break;
    case 24:
        pbSupports = &pThis->m_bSupports24;
        pnRate = &pThis->m_nRefreshRate24;
        break;
    case 32:
        pbSupports = &pThis->m_bSupports32;
        pnRate = &pThis->m_nRefreshRate32;
        break;
    default:
        return DDENUMRET_OK;
    }
    *pbSupports = 1;
    // Keeps the highest rate up to the ceiling. With the ceiling at 60, an entry of 75 is passed
    // over and one of 60 replaces one of 56. The depth is marked as supported in either case.
    if (pDesc->dwRefreshRate <= DISPLAYFREQUENCY && pDesc->dwRefreshRate > *pnRate)
        *pnRate = pDesc->dwRefreshRate;
    return DDENUMRET_OK;
}

void CVideo::CleanUp()
{
    if (m_b3d) {
        CleanUp3d();
        return;
    }
    // The surfaces go first, then the clipper, then the interfaces they were made from. Each
    // pointer is cleared on the way, so a second call finds nothing to do.
    if (m_pCurrentMode != nullptr) {
        m_pCurrentMode->DeactivateVideoMode(nullptr);
        m_pCurrentMode = nullptr;
    }
    if (m_lpClipper != nullptr) {
        m_lpClipper->Release();
        m_lpClipper = nullptr;
    }
    if (m_lpDD2 != nullptr) {
        // The display mode has to be restored while the interface still exists, hence before the
        // Release.
        if (g_pSarnic != nullptr && g_pSarnic->FullScreen())
            m_lpDD2->RestoreDisplayMode();
        m_lpDD2->Release();
        m_lpDD2 = nullptr;
    }
    if (m_lpDD != nullptr) {
        m_lpDD->Release();
        m_lpDD = nullptr;
    }
}

CVidMode* CVideo::GetVidMode(int nMode)
{
    if (nMode < 0 || nMode >= CVIDEO_NUM_MODES)
        return nullptr;
    // Mode 0 is created when first asked for; the other entries are returned as they stand,
    // possibly null. The caller does not own the result, which the destructor deletes.
    if (nMode == 0 && m_pVidModes[0] == nullptr)
        m_pVidModes[0] = new CVidOrv;
    return m_pVidModes[nMode];
}

// Works only after a full-screen Initialize, which sets m_bFullScreen3d; in a window both requests
// do nothing. Asking for the state already held is also without effect, as are values other than 0
// and 1.
void CVideo::SetExclusiveMode(BYTE bExclusive)
{
    if (bExclusive == 0) {
        if (m_bExclusive == 1 && m_bFullScreen3d == 1 && m_lpDD2 != nullptr) {
            HRESULT hr = m_lpDD2->SetCooperativeLevel(m_hWnd, DDSCL_NORMAL);
            SN_ASSERT(hr == DD_OK, nullptr);
            m_bExclusive = 0;
        }
    } else if (bExclusive == 1) {
        if (m_bExclusive == 0 && m_bFullScreen3d == 1) {
            if (m_hWnd != nullptr && m_lpDD2 != nullptr) {
                HRESULT hr = m_lpDD2->SetCooperativeLevel(m_hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
                SN_ASSERT(hr == DD_OK, nullptr);
            }
            m_bExclusive = 1;
        }
    }
}

BYTE CVideo::SetNewBitsPerPixels(WORD nNewBpp)
{
    SN_ASSERT(nNewBpp == 16 || nNewBpp == 24 || nNewBpp == 32, nullptr);
    if (nNewBpp == m_nBpp)
        return 1;
    // These flags are filled while Initialize lists the display modes, so before that no change of
    // depth is accepted.
    BYTE bSupported = nNewBpp == 16 ? m_bSupports16 : nNewBpp == 24 ? m_bSupports24 : m_bSupports32;
    if (bSupported) {
        // Only noted here; the display keeps its depth until ChangeBitsPerPixels runs. The answer
        // is 1 for accepted and 2 for unsupported.
        m_nNewBpp = nNewBpp;
        return 1;
    }
    SnReport(__LINE__, __FILE__, "FALSE");
    return 2;
}

void CVideo::ChangeBitsPerPixels()
{
    if (m_b3d || g_pSarnic == nullptr)
        return;
    CSarnic& app = *g_pSarnic;
    // In a window the new depth is just saved and the display stays as it is. The pending value
    // goes back to the current one, so no change remains waiting.
    if (!app.FullScreen()) {
        app.SaveBitsPerPixel(m_nNewBpp);
        m_nNewBpp = m_nBpp;
        return;
    }
    app.m_bModeChanging = 1;
    // The engine is told before its surfaces disappear, and activated again only once the new ones
    // exist.
    if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnDeactivate();
    app.m_bSuspended = 1;
    // CleanUp clears m_pCurrentMode, and Initialize makes surfaces only when it is set, so it is
    // held here and put back in between.
    CVidMode* pMode = m_pCurrentMode;
    CleanUp();
    // The depth changes while no surfaces exist. A value other than 16, 24 or 32 becomes 16.
    if (m_nNewBpp == 16 || m_nNewBpp == 24 || m_nNewBpp == 32)
        m_nBpp = m_nNewBpp;
    else
        m_nBpp = m_nNewBpp = 16;
    app.SaveBitsPerPixel(m_nBpp);
    m_pCurrentMode = pMode;
    if (!Initialize(app.GetMainWnd()->GetSafeHwnd(), app.FullScreen())) {
        app.LogAssertion(-1, nullptr, nullptr);
        return;
    }
    // Keys pressed while the display was down must not fire on the screen that comes back.
    app.SyncAsyncKeyStates();
    app.m_bModeChanging = 0;
    if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnActivate();
}

// Sets the current and the pending depth together without touching the display, so no change is
// left pending. A depth of 8, for example, turns into 16.
CVideo& CVideo::SetBitsPerPixels(WORD nBpp, BYTE bNotify)
{
    if (nBpp == 16 || nBpp == 24 || nBpp == 32)
        m_nBpp = m_nNewBpp = nBpp;
    else
        m_nBpp = m_nNewBpp = 16;
    if (bNotify && g_pSarnic != nullptr)
        g_pSarnic->SaveBitsPerPixel(m_nBpp);
    return *this;
}

void CVideo::SetWindowedFrame(HWND hWnd)
{
    DWORD dwStyle = (DWORD)GetWindowLongA(hWnd, GWL_STYLE);
    dwStyle = (dwStyle & ~WS_POPUP) | WS_CAPTION | WS_MINIMIZEBOX;
    SetWindowLongA(hWnd, GWL_STYLE, (LONG)dwStyle);
    RECT rFrame{0, 0, SCREENWIDTH, SCREENHEIGHT};
    // Grows the rectangle from the client area to the whole window. If the frame takes 3 pixels a
    // side and the caption 20, it becomes (-3, -23) to (803, 603), and the window is made 806 x
    // 626 so that 800 x 600 remain for the picture.
    AdjustWindowRectEx(&rFrame, dwStyle, FALSE, (DWORD)GetWindowLongA(hWnd, GWL_EXSTYLE));
    SetWindowPos(hWnd, nullptr, 0, 0, rFrame.right - rFrame.left, rFrame.bottom - rFrame.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // A call of its own, because the one before passes SWP_NOZORDER and would ignore the request
    // to leave the topmost windows.
    SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // The work area is the whole display, whose corner is (0, 0).
    RECT rWindow;
    // Only a window beyond the left or top edge is moved, each axis by itself: (-3, 40) becomes
    // (0, 40).
    if (GetWindowRect(hWnd, &rWindow) && (rWindow.left < 0 || rWindow.top < 0))
        SetWindowPos(hWnd, nullptr, rWindow.left < 0 ? 0 : rWindow.left, rWindow.top < 0 ? 0 : rWindow.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BYTE* CVideo::GetDoubleSizeBuffer(DWORD nSize)
{
    // The buffer never shrinks, and its contents are kept when it is large enough. It stays the
    // property of this object; a larger request or FreeDoubleSizeBuffer makes earlier pointers
    // invalid.
    if (m_doubleSizeData != nullptr && m_nDoubleSizeDataSize >= nSize)
        return m_doubleSizeData;
    // The old buffer is freed before the new one is made, so both never exist at once and the old
    // contents are not carried over.
    delete[] m_doubleSizeData;
    // The size follows image data from outside: a failed allocation is an answer, not a stop.
    m_doubleSizeData = new (std::nothrow) BYTE[nSize == 0 ? 1 : nSize];
    // A request for 0 bytes still yields a valid pointer but is recorded as size 0, so the next
    // larger request allocates again.
    m_nDoubleSizeDataSize = m_doubleSizeData != nullptr ? nSize : 0;
    if (m_doubleSizeData == nullptr) {
        // The buffer is gone, so the fields that tell which picture it held are reset too;
        // otherwise they would still name one.
        m_doubleSizeResRef = CResRef();
        m_nDoubleSizeResType = 0xFFFF;
        m_nDoubleSizeKey = 0;
    }
    return m_doubleSizeData;
}

// Leaves the same state as a failed allocation, and the next GetDoubleSizeBuffer starts afresh.
// Calling it without a buffer is harmless, since deleting a null pointer does nothing.
void CVideo::FreeDoubleSizeBuffer()
{
    delete[] m_doubleSizeData;
    m_doubleSizeData = nullptr;
    m_nDoubleSizeDataSize = 0;
    m_doubleSizeResRef = CResRef();
    m_nDoubleSizeResType = 0xFFFF;
    m_nDoubleSizeKey = 0;
}
