/*
 * Locks a mode's surface, builds a GDI context over the locked pixels, and remembers the mode,
 * surface number and pointer so that the release can undo both steps; a held context marks the
 * lock as outstanding.
 */
#include "sarnic/video/CVidSurfaceDC.h"

#include <cstring>

#include "sarnic/video/CVidMode.h"

BOOL CVidSurfaceDC::GetDC(CVidMode* pMode, DWORD nSurface)
{
    ReleaseDC();
    if (pMode == nullptr || pMode->GetSurface(nSurface) == nullptr)
        return FALSE;
    memset(&m_desc, 0, sizeof(m_desc));
    m_desc.dwSize = DDSURFACEDESC_SIZE;
    if (!pMode->LockSurface(nSurface, &m_desc, nullptr))
        return FALSE;
    GDIPIXELFORMAT format{(int)m_desc.ddpfPixelFormat.dwRGBBitCount, m_desc.ddpfPixelFormat.dwRBitMask,
                          m_desc.ddpfPixelFormat.dwGBitMask, m_desc.ddpfPixelFormat.dwBBitMask};
    m_hDC = CreateSurfaceDC(m_desc.lpSurface, m_desc.lPitch, (LONG)m_desc.dwWidth, (LONG)m_desc.dwHeight, format);
    if (m_hDC == nullptr) {
        pMode->UnlockSurface(nSurface, m_desc.lpSurface);
        return FALSE;
    }
    m_pMode = pMode;
    m_nSurface = nSurface;
    return TRUE;
}

void CVidSurfaceDC::ReleaseDC()
{
    if (m_hDC == nullptr)
        return;
    // The context was made over the locked memory, so it goes before the unlock ends that
    // pointer's use.
    DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_pMode->UnlockSurface(m_nSurface, m_desc.lpSurface);
    m_pMode = nullptr;
}
