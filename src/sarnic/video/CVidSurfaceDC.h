// CVidSurfaceDC.h — a GDI device context over a whole surface of the current video mode,
// for the text that the face-name fonts and the debug line draw. The surface stays locked
// while the context lives (a second lock beside the locked drawing's is allowed), so it is
// taken and given back within one call.
#pragma once
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"

class CVidMode;

class CVidSurfaceDC {
public:
    CVidSurfaceDC() = default;
    ~CVidSurfaceDC() { ReleaseDC(); }
    CVidSurfaceDC(const CVidSurfaceDC&) = delete;
    CVidSurfaceDC& operator=(const CVidSurfaceDC&) = delete;

    // Locks surface nSurface of the mode whole (lost surfaces are restored, busy ones
    // retried by the lock) and makes the context. FALSE when the surface is absent or
    // cannot be locked.
    BOOL GetDC(CVidMode* pMode, DWORD nSurface);
    // Frees the context and unlocks; nothing when none is held.
    void ReleaseDC();
    HDC Get() const { return m_hDC; }

private:
    CVidMode* m_pMode = nullptr;
    DWORD m_nSurface = 0;
    DDSURFACEDESC m_desc{};
    HDC m_hDC = nullptr;
};
