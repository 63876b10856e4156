// CVidSoftBlt.h — the software blitter: every rectangle copy between surfaces goes through
// it, to the surface's own Blt/BltFast or, at 16 bits per pixel and as the five settings
// say, to copy loops of its own that lock both surfaces (for display drivers whose blits are
// slow or wrong). Drawing thread only.
#pragma once
#include "platform/DirectDraw.h"
#include "platform/WinTypes.h"

class CVidSoftBlt {
public:
    typedef HRESULT (CVidSoftBlt::*WORKER)(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc,
                                           RECT* pSrcRect, DWORD dwFlags, DDBLTFX* pFx);

    CVidSoftBlt();

    // Chooses the workers from the settings and the video object's depth; at every video
    // initialisation and engine mode selection.
    void Init();
    // DDBLT_DDFX picks the mirroring workers, DDBLT_KEYSRC the keyed ones.
    HRESULT Blt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwFlags,
                DDBLTFX* pFx);
    // The destination is (x, y) with the source rectangle's size; DDBLTFAST_SRCCOLORKEY keys.
    HRESULT BltFast(IDirectDrawSurface* pDest, DWORD x, DWORD y, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                    DWORD dwTrans);
    // Takes the video down and up again after a setting changed; a failure shuts down.
    void Reinitialize();

    // The workers.
    HRESULT SurfaceBlt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                       DWORD dwFlags, DDBLTFX* pFx);
    HRESULT SurfaceBltFast(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                           DWORD dwFlags, DDBLTFX* pFx);
    // 16-bit copies by the processor: no stretching (the destination takes the source
    // rectangle's size at its left and top), mirroring by DDBLTFX_MIRROR*, colour fill.
    HRESULT SoftBlt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                    DWORD dwFlags, DDBLTFX* pFx);
    // As SoftBlt, skipping source pixels equal to the source's colour key.
    HRESULT SoftBltKeyed(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                         DWORD dwFlags, DDBLTFX* pFx);
    // Fills the rectangle (null: the whole surface) with the low 16 bits of dwFillColor.
    HRESULT ColorFill(IDirectDrawSurface* pDest, RECT* pDestRect, DDBLTFX* pFx);

    // The five settings, in this order, one byte each.
    BYTE m_bSoftSrcKeyBltFast = 0;
    BYTE m_bSoftBltFast = 0;
    BYTE m_bSoftSrcKeyBlt = 0;
    BYTE m_bSoftBlt = 0;
    BYTE m_bSoftMirrorBlt = 0;
    DDSURFACEDESC m_destDesc{};
    DDSURFACEDESC m_srcDesc{};
    BYTE* m_pSrcSurface = nullptr;       // locked memory of the current copy
    BYTE* m_pDestSurface = nullptr;
    // A setting changed since the blitter was last set up: the next frame sets it up again.
    BYTE m_bSettingsChanged = 0;
    WORKER m_pfnBlt;
    WORKER m_pfnBltKeyed;
    WORKER m_pfnBltMirror;
    WORKER m_pfnBltMirrorKeyed;
    WORKER m_pfnBltFast;
    WORKER m_pfnBltFastKeyed;

private:
    HRESULT LockSurfaces(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect);
    void UnlockSurfaces(IDirectDrawSurface* pDest, IDirectDrawSurface* pSrc);
    HRESULT CopyRows(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                     DWORD dwFlags, DDBLTFX* pFx, BOOL bKeyed);
};
