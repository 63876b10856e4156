// CVidMosaic.h — a large picture (MOS) drawn block by block: each block, with its own
// palette, is drawn into the FX surface and copied onto the target with the blitter, so
// that blocks can be keyed and cut by the clip; the software pointer gets a step between
// blocks, so it stays live during long draws.
#pragma once
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResMosaic.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/video/CVidImage.h"
#include "platform/WinTypes.h"

class CVidMosaic : public CVidImage {
public:
    CVidMosaic() = default;
    // Names the mosaic and requests it (type 1004; a missing one is reported).
    void SetResRef(const CResRef& resRef, BOOL bDoubleSize);

    // Width and height (doubled with m_bDoubleSize); FALSE without a resource.
    BOOL GetSize(SIZE& size, BOOL bDemanded);
    // The block holding mosaic pixel (x, y); the mosaic must be demanded.
    int GetBlockIndex(int x, int y);
    // Draws the blocks that meet rSource (mosaic coordinates) onto surface nSurface with the
    // mosaic's top-left at (x, y), cut by rClip. TRUE at once for an all-zero rClip; FALSE
    // without an FX surface or a resource, or when a block cannot be drawn.
    BOOL Render(int nSurface, int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);

    // One block through its palette into pDest (rows nPitch bytes apart), rBlock giving its
    // width and height. FALSE when the block has no palette or pixels.
    BOOL RenderBlock16(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags);
    BOOL RenderBlock24(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags);
    BOOL RenderBlock32(BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags);
    // Copies the FX rectangle (0, 0) .. size onto surface nSurface at (x, y), cut by rClip;
    // keyed with CVIDBITMAP_KEYED. TRUE.
    BOOL BlitBlock(int nSurface, int x, int y, SIZE size, const RECT& rClip, DWORD dwFlags);

    // OpenGL mode (CVidMosaic_3d.cpp): each visible block through RenderBlock32 into the FX
    // buffer, uploaded and drawn as a quad cut by rClip. FALSE without a resource or when a
    // block cannot be drawn.
    BOOL Render3d(int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags, BOOL bDemanded);
    // The uploaded block, size.cx x size.cy at (x, y), cut by rClip, blended by its alpha.
    BOOL DrawBlock3d(int x, int y, SIZE size, const RECT& rClip, DWORD dwFlags);

    CResHelper<CResMosaic, SARNIC_RESTYPE_MOS> m_cResMosaic;
    BOOL m_bDoubleSize = FALSE;

private:
    BOOL RenderBlock(int nBpp, BYTE* pDest, LONG nPitch, int nBlock, const RECT& rBlock, DWORD dwFlags);
};
