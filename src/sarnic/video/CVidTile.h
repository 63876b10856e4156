// CVidTile.h — one 64 x 64 area tile drawn straight into a surface: plain, through a
// stencil tile (the checkerboard left open where the stencil is 0) or cross-faded with a
// second tile. The tile resources belong to the area code, which sets them.
#pragma once
#include "sarnic/res/CResTile.h"
#include "sarnic/video/CVidImage.h"
#include "platform/WinTypes.h"

class IDirectDrawSurface;

// Every checkerboard pixel (column + row of the drawn area odd) is written as the key.
constexpr DWORD CVIDTILE_CHECKER = 0x0008;

class CVidTile : public CVidImage {
public:
    CVidTile() = default;

    void SetRes(CResTile* pTile) { m_pTile = pTile; }

    // The tile square at (x, y) cut by rClip and by the surface; FALSE when nothing is left.
    static BOOL CutTile(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, RECT& rCut);

    // Each answers TRUE when it drew; FALSE without a tile or its data, for an empty clip
    // or cut, a surface that cannot be locked or a depth other than 16, 24 and 32. The
    // tile square (x, y) .. (x + 64, y + 64) is cut by rClip and by the surface.
    BOOL Render(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, DWORD dwFlags);
    BOOL RenderStencil(IDirectDrawSurface* pSurface, int x, int y, CResTile* pStencil, const RECT& rClip,
                       DWORD dwFlags);
    // nTransVal >> 3 is this tile's weight in 32nds; the other tile has the rest.
    BOOL RenderBlend(IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, CResTile* pOther, int nTransVal,
                     DWORD dwFlags);

    // Row workers: size.cx x size.cy pixels of 8-bit indices, each source row followed by
    // nSourceExtra bytes, into pDest rows nPitch bytes apart, through g_aPaletteLookup;
    // dwKey is the screen's transparent colour. At 16 bits pixels go in pairs (an odd
    // width leaves its last column), at 24 bits the width must be a multiple of 4 and at
    // 32 bits even, else FALSE and nothing drawn. The stencil workers draw nothing at an
    // odd width either.
    static BOOL RenderRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                             DWORD dwFlags, DWORD dwKey);
    static BOOL RenderRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                             DWORD dwFlags, DWORD dwKey);
    static BOOL RenderRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, SIZE size, int nSourceExtra,
                             DWORD dwFlags, DWORD dwKey);
    static BOOL RenderStencilRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                    int nSourceExtra, DWORD dwKey);
    static BOOL RenderStencilRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                    int nSourceExtra, DWORD dwKey);
    static BOOL RenderStencilRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pStencil, SIZE size,
                                    int nSourceExtra, DWORD dwKey);
    // This tile through g_aPaletteLookup, the other through pOtherLookup; each channel
    // (this x w + other x (32 - w)) / 32 with w = nAlpha >> 3. FALSE at 16 bits when the
    // translucency table cannot be had.
    static BOOL RenderBlendRows16(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                  const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                  const CVidPaletteFormat& format);
    static BOOL RenderBlendRows24(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                  const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                  const CVidPaletteFormat& format);
    static BOOL RenderBlendRows32(BYTE* pDest, LONG nPitch, const BYTE* pSource, const BYTE* pOther,
                                  const DWORD* pOtherLookup, BYTE nAlpha, SIZE size, int nSourceExtra,
                                  const CVidPaletteFormat& format);

    // OpenGL mode (CVidTile_3d.cpp): the tile made once into a texture of its own name
    // (IsTileTextureName: 2 or above 8; others are refused and change nothing), and drawn
    // as a 64 x 64 quad, blended when blend flags AND 3 is not 0. The stencil texture's
    // pixels where the stencil is 0 get nAlpha AND their alpha. FALSE for a refused name or
    // a tile without data (reported).
    BOOL MakeTexture3d(DWORD nName, DWORD dwFlags, DWORD nAlpha);
    BOOL MakeStencilTexture3d(DWORD nName, CResTile* pStencil, DWORD dwFlags, DWORD nAlpha);
    BOOL DrawTexture3d(DWORD nName, const RECT& rIgnored, int x, int y, DWORD dwBlendFlags);

    CResTile* m_pTile = nullptr;       // not owned
    CResTile* m_pSecondTile = nullptr; // not owned; kept for the area code

private:
    enum class Kind { Plain, Stencil, Blend };
    BOOL Draw(Kind kind, IDirectDrawSurface* pSurface, int x, int y, const RECT& rClip, CResTile* pSecond,
              int nTransVal, DWORD dwFlags);
};
