// The software mouse pointer. Before the pointer is drawn the screen under it (and under
// its count) is saved into the save area, surface 4; the next draw puts those pixels back
// first, so the pointer leaves no trail. It is drawn on the back surface at each flip and
// may be refreshed on the visible surface between flips while a long frame is drawn.
// m_csPointer guards the image, the count and the frame-only byte and is held while the
// background is saved and the pointer drawn; m_csMouse is taken only to read the mouse,
// and never while m_csPointer is held.
#include "sarnic/video/CVidMode.h"

#include <algorithm>

#include "sarnic/app/CEngine.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

const char* const CVIDMODE_DIGITS_RESREF = "NUMBER"; // sequence 0, frame d is digit d
constexpr int CVIDMODE_DIGIT_STEP = 5;               // pixels between digits, right to left

// Holds a critical section for a scope.
class CHold {
public:
    explicit CHold(CCriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
    ~CHold() { m_cs.Unlock(); }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

private:
    CCriticalSection& m_cs;
};

POINT MousePosition()
{
    CHold hold(g_pSarnic->m_csMouse);
    return POINT{g_pSarnic->m_nMouseX, g_pSarnic->m_nMouseY};
}

} // namespace

BOOL CVidMode::SetPointer(CVidCell* pCell, CResRef resRef, BYTE bFrameOnly, LONG nCount)
{
    CHold hold(m_csPointer);
    pCell->m_cResCell.SetResRef(resRef, TRUE, TRUE);
    pCell->m_cResBAH.SetResRef(resRef, TRUE, FALSE);
    pCell->SequenceSet(0);
    pCell->FrameSet(0);
    if (pCell->m_cResCell.GetRes() == nullptr)
        return FALSE;
    m_bPointerFrameOnly = bFrameOnly;
    m_nPointerNumber = nCount;
    m_pPointer = pCell;
    return TRUE;
}

BOOL CVidMode::SetPointerImage(CVidCell* pCell, BYTE bFrameOnly, LONG nCount)
{
    CHold hold(m_csPointer);
    m_nPointerNumber = nCount;
    m_pPointer = pCell;
    m_bPointerFrameOnly = bFrameOnly;
    return TRUE;
}

BOOL CVidMode::GetPointerBackgroundSize(SIZE& size)
{
    size = SIZE{0, 0};
    return FALSE;
}

BOOL CVidOrv::GetPointerBackgroundSize(SIZE& size)
{
    if (GetSurface(CVIDORV_SURFACE_POINTER) == nullptr) {
        size = SIZE{0, 0};
        return FALSE;
    }
    size = SIZE{CVIDORV_POINTER_WIDTH, CVIDORV_POINTER_HEIGHT};
    return TRUE;
}

// The pointer cell to draw, or null when nothing is to be drawn (then the save area no
// longer describes the screen).
CVidCell* CVidOrv::PointerToDraw()
{
    CVidCell* pCell = nullptr;
    {
        CHold hold(m_csPointer);
        pCell = m_pPointer;
    }
    if (!m_bPointerEnabled || pCell == nullptr || !m_bPointerSet) {
        m_bPointerBackgroundValid = 0;
        return nullptr;
    }
    return pCell;
}

BOOL CVidOrv::DrawPointer(DWORD nSurface)
{
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return DrawPointer3d(nSurface);
    if (g_pSarnic->m_bPointerFlag.load())
        return FALSE;
    CVidCell* pCell = PointerToDraw();
    if (pCell == nullptr)
        return FALSE;
    g_pSarnic->m_bPointerFlag.store(1);
    LONG nCount;
    {
        CHold hold(m_csPointer);
        nCount = m_nPointerNumber;
    }
    POINT ptMouse = MousePosition();
    RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    if (m_bPointerBackgroundValid && !IsRectEmpty(&m_rPointer))
        pCell->RestoreBackground(CVIDORV_SURFACE_POINTER, nSurface, m_rPointer);
    m_bPointerBackgroundValid = 1;
    CHold hold(m_csPointer);
    pCell->StoreBackground(nSurface, CVIDORV_SURFACE_POINTER, ptMouse.x, ptMouse.y, rScreen, m_rPointer, nCount > 0);
    DrawPointerCell(pCell, nSurface, nCount, ptMouse.x, ptMouse.y, rScreen);
    return TRUE;
}

BOOL CVidOrv::RenderPointer()
{
    BYTE bFrameOnly;
    {
        // The update thread changes the picture (a loading screen's) while the frame draws it.
        CHold hold(m_csPointer);
        bFrameOnly = m_bPointerFrameOnly;
    }
    if (bFrameOnly || g_pSarnic->cVideo.Is3dAccelerated())
        return TRUE;
    if (g_pSarnic->FullScreen())
        return DrawPointer(CVIDORV_SURFACE_FRONT);
    // In a window the visible surface is the primary, in screen coordinates.
    RECT rClient;
    {
        CHold hold(g_pSarnic->m_csMouse);
        rClient = g_pSarnic->m_rClient;
    }
    RECT rOld = m_rPointer;
    OffsetRect(&rOld, rClient.left, rClient.top);
    if (g_pSarnic->m_bPointerFlag.load())
        return FALSE;
    CVidCell* pCell = PointerToDraw();
    if (pCell == nullptr)
        return FALSE;
    g_pSarnic->m_bPointerFlag.store(1);
    LONG nCount;
    {
        CHold hold(m_csPointer);
        nCount = m_nPointerNumber;
    }
    POINT ptMouse = MousePosition();
    if (m_bPointerBackgroundValid && !IsRectEmpty(&rOld))
        pCell->RestoreBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_FRONT, rOld);
    m_bPointerBackgroundValid = 1;
    POINT ptScreen{ptMouse.x + rClient.left, ptMouse.y + rClient.top};
    CHold hold(m_csPointer);
    pCell->StoreBackground(CVIDORV_SURFACE_FRONT, CVIDORV_SURFACE_POINTER, ptScreen.x, ptScreen.y, rClient, m_rPointer,
                           nCount > 0);
    OffsetRect(&m_rPointer, -rClient.left, -rClient.top);
    DrawPointerCell(pCell, CVIDORV_SURFACE_FRONT, nCount, ptScreen.x, ptScreen.y, rClient);
    return TRUE;
}

BOOL CVidMode::DrawPointer3d(DWORD nFlag)
{
    if (g_pSarnic->m_bPointerFlag.load())
        return FALSE;
    CVidCell* pCell = nullptr;
    {
        CHold hold(m_csPointer);
        pCell = m_pPointer;
    }
    if (!m_bPointerEnabled || !m_bPointerSet || pCell == nullptr)
        return FALSE;
    g_pSarnic->m_bPointerFlag.store(1);
    LONG nCount;
    {
        CHold hold(m_csPointer);
        nCount = m_nPointerNumber;
    }
    POINT ptMouse = MousePosition();
    // No save area: the screen under the pointer is drawn again by the next frame.
    RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    {
        CHold hold(m_csPointer);
        pCell->GetFrameRect(ptMouse.x, ptMouse.y, rScreen, m_rPointer, nCount > 0);
        DrawPointerCell(pCell, nFlag, nCount, ptMouse.x, ptMouse.y, rScreen);
    }
    if (CEngine* pEngine = g_pSarnic->GetActiveEngine())
        pEngine->InvalidateRect(&m_rPointer);
    return TRUE;
}

void CVidMode::DrawPointerCell(CVidCell* pCell, DWORD nSurface, LONG nCount, int x, int y, RECT rClip)
{
    // The pointer's image comes from the game data: a frame that cannot be drawn is reported.
    if (!pCell->RenderToSurface((int)nSurface, x, y, rClip, nullptr, 0, m_dwPointerRenderFlags, -1))
        SnReport(__LINE__, __FILE__, "bResult");
    if (nCount <= 0)
        return;
    SIZE size{0, 0};
    POINT ptCenter{0, 0};
    pCell->GetCurrentFrameSize(size, FALSE);
    pCell->GetCurrentCenterPoint(ptCenter, FALSE);
    CVidCell digits(CResRef(CVIDMODE_DIGITS_RESREF), FALSE);
    if (digits.m_cResCell.Demand() == nullptr)
        return;
    digits.SequenceSet(0);
    digits.SetTintColor(pCell->GetTintColor());
    // The digits stand right of and below the image, least significant first, right to left.
    int nX = x + std::max<int>(size.cx - ptCenter.x - 7, 9);
    int nY = y + std::max<int>(size.cy - ptCenter.y - 7, 9);
    while (nX >= x - ptCenter.x) {
        int nDigit = nCount % 10;
        nCount /= 10;
        if (nDigit > 0 || nCount > 0) {
            digits.FrameSet((SHORT)nDigit);
            if (!digits.RenderToSurface((int)nSurface, nX, nY, rClip, nullptr, 0, m_dwPointerRenderFlags, -1))
                SnReport(__LINE__, __FILE__, "bResult");
        }
        nX -= CVIDMODE_DIGIT_STEP;
        if (nCount == 0)
            break;
    }
    digits.m_cResCell.Release();
}
