/*
 * Works out, without calling OpenGL, where parts of an image go on the screen and in the FX
 * texture. An image is cut into pieces of at most 512 pixels each way, and a piece's rectangle is
 * clipped into a quad whose screen and texture edges move together. The tint and buffer-limit
 * helpers stand apart from that path.
 */
#include "sarnic/video/CVidTexture3d.h"

#include <algorithm>

#include "sarnic/video/CVidCell.h"

DWORD g_aFxBuffer[CVIDTEX3D_FX_SIZE * CVIDTEX3D_FX_SIZE];
DWORD g_aTileBuffer3d[CVIDTEX3D_TILE_SIZE * CVIDTEX3D_TILE_SIZE];

namespace {

constexpr float CVIDTEX3D_TEXEL = 1.0f / CVIDTEX3D_FX_SIZE;

// One axis of the quad: the edges a (near) and b (far) of a piece at p of length n, with
// source edges nSourceNear and nSourceFar, cut at the clip edges c0 and c1.
void ClipAxis(int p, int n, int nSourceNear, int nSourceFar, int c0, int c1, bool bMirror, float& fNear,
              float& fFar, float& tNear, float& tFar)
{
    fNear = (float)p;
    fFar = (float)(p + n);
    if (!bMirror) {
        tNear = nSourceNear * CVIDTEX3D_TEXEL;
        tFar = nSourceFar * CVIDTEX3D_TEXEL;
        // Cutting a screen edge moves the texture edge by as many texels, so the scale stays 1:1:
        // p = -10, n = 64, source 0 to 64 and c0 = 0 give fNear 0 and tNear 10/512.
        if (p < c0) {
            fNear = (float)c0;
            tNear = (nSourceNear + c0 - p) * CVIDTEX3D_TEXEL;
        }
        if (p + n > c1) {
            fFar = (float)c1;
            tFar = (nSourceNear + c1 - p) * CVIDTEX3D_TEXEL;
        }
        return;
    }
    // Mirrored: the near screen edge shows the far source edge.
    tNear = nSourceFar * CVIDTEX3D_TEXEL;
    tFar = nSourceNear * CVIDTEX3D_TEXEL;
    if (p < c0) {
        fNear = (float)c0;
        // Coordinates run backwards here, so the same numbers take tNear from 64/512 down to
        // 54/512.
        tNear -= (c0 - p) * CVIDTEX3D_TEXEL;
    }
    if (p + n > c1) {
        fFar = (float)c1;
        tFar += (p + n - c1) * CVIDTEX3D_TEXEL;
    }
}

int PiecesAcross(int nSize)
{
    // Rounds up: 512 needs one piece, 513 two.
    return nSize <= 0 ? 0 : (nSize + CVIDTEX3D_FX_SIZE - 1) / CVIDTEX3D_FX_SIZE;
}

} // namespace

BOOL CVidTexture3d::ClipQuad(int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags, CVidQuad3d& quad)
{
    int w = rSource.right - rSource.left;
    int h = rSource.bottom - rSource.top;
    if (rClip.right < x || rClip.bottom < y || x + w < rClip.left || y + h < rClip.top)
        return FALSE;
    ClipAxis(x, w, rSource.left, rSource.right, rClip.left, rClip.right, (dwFlags & CVIDCELL_MIRROR_X) != 0,
             quad.xLeft, quad.xRight, quad.s0, quad.s1);
    ClipAxis(y, h, rSource.top, rSource.bottom, rClip.top, rClip.bottom, (dwFlags & CVIDCELL_MIRROR_Y) != 0,
             quad.yTop, quad.yBottom, quad.t0, quad.t1);
    return TRUE;
}

int CVidTexture3d::CountPieces(int nWidth, int nHeight)
{
    return PiecesAcross(nWidth) * PiecesAcross(nHeight);
}

CVidPiece3d CVidTexture3d::GetCellPiece(int nWidth, int nHeight, int nPiece)
{
    CVidPiece3d piece;
    int nAcross = PiecesAcross(nWidth);
    // The zero test also guards the modulo and division below; a bad index returns a piece of zero
    // size.
    if (nAcross == 0 || nPiece < 0 || nPiece >= CountPieces(nWidth, nHeight))
        return piece;
    piece.x = nPiece % nAcross * CVIDTEX3D_FX_SIZE;
    piece.y = nPiece / nAcross * CVIDTEX3D_FX_SIZE;
    piece.nWidth = std::min(CVIDTEX3D_FX_SIZE, nWidth - piece.x);
    piece.nHeight = std::min(CVIDTEX3D_FX_SIZE, nHeight - piece.y);
    piece.nScreenX = piece.x;
    piece.nScreenY = piece.y;
    return piece;
}

CVidPiece3d CVidTexture3d::GetBitmapPiece(int nWidth, int nHeight, int nPiece)
{
    // The same cut with y counted from the bottom row; on the screen a piece's top lies
    // its height and its distance from the bottom above the image's bottom edge.
    CVidPiece3d piece = GetCellPiece(nWidth, nHeight, nPiece);
    // For a height of 700, piece row 0 (y 0, 512 high) goes to screen row 188 and the next (y 512,
    // 188 high) to row 0.
    if (piece.nWidth > 0)
        piece.nScreenY = nHeight - piece.nHeight - piece.y;
    return piece;
}

COLORREF CVidTexture3d::TintColor(COLORREF rgb, BYTE nBrightness, BYTE nGamma)
{
    COLORREF rgbResult = 0;
    for (int k = 0; k < 3; ++k) {
        DWORD c = (rgb >> (8 * k)) & 0xFF;
        // Shrinks the distance to 255: c = 100 with brightness 128 gives 255 - (155 * 127 >> 8) =
        // 179. Zero is skipped because the shift would still turn 0 into 1.
        if (nBrightness != 0)
            c = 255 - (((255 - c) * (255u - nBrightness)) >> 8);
        // The factor is (nGamma + 8) / 8, so 4 means 1.5 times; 179 would become 268 and is held
        // at 255.
        if (nGamma != 0)
            c = std::min<DWORD>(255, (c * (nGamma + 8u)) >> 3);
        rgbResult |= c << (8 * k);
    }
    return rgbResult;
}

RECT CVidTexture3d::FitFxBuffer(const RECT& rRect, LONG nPitch)
{
    if (nPitch <= 0)
        return RECT{0, 0, 0, 0};
    // A pixel takes 4 bytes, so a pitch of 256 allows 64 columns, and 1048576 / 256 = 4096 rows,
    // capped at 2048.
    LONG nColumns = std::min<LONG>(nPitch / 4, CVIDTEX3D_FX_SIZE);
    LONG nRows = std::min<LONG>((LONG)sizeof(g_aFxBuffer) / nPitch, CVIDTEX3D_FX_SIZE * 4);
    RECT r{std::max<LONG>(rRect.left, 0), std::max<LONG>(rRect.top, 0), std::min(rRect.right, nColumns),
           std::min(rRect.bottom, nRows)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}
