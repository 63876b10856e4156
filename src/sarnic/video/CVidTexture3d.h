// CVidTexture3d.h — what the OpenGL image paths share. No image is written into screen
// memory in the OpenGL mode: cells, mosaic blocks and bitmap pieces are rendered by the
// 32-bit renderers into the FX buffer, uploaded into the one FX texture and drawn as a
// textured quad; tiles get textures of their own. Here: the buffers, the fixed texture
// names, and the geometry of the quads (clipping, mirroring, pieces of images larger than
// the FX texture), which needs no GL. The drawing itself is CVidTexture3d_GL.cpp.
// Drawing thread only: the buffers serve one draw at a time.
#pragma once
#include "platform/WinTypes.h"

constexpr int CVIDTEX3D_FX_SIZE = 512;             // the FX buffer and texture, each way
constexpr LONG CVIDTEX3D_FX_PITCH = 4 * 512;        // row distance with "Backwards Compatible 3d"
constexpr int CVIDTEX3D_TILE_SIZE = 64;

// Fixed texture names: nothing asks GL for names while drawing.
constexpr DWORD CVIDTEX3D_FX_TEXTURE = 2;
constexpr DWORD CVIDTEX3D_TILE_NAME_OFFSET = 9;     // a tile's texture is its index + 9
constexpr DWORD CVIDTEX3D_FIRST_FONT_TEXTURE = 789; // 789 + 8 x slot + page
constexpr int CVIDTEX3D_FONT_SLOTS = 12;
constexpr int CVIDTEX3D_FONT_PAGES = 8;

// Draw flags of the OpenGL image paths (beside the cells' and the palette's).
constexpr DWORD CVIDCELL_FX_ONLY = 0x00000040;      // render into the FX buffer only
constexpr DWORD CVIDIMG_TEXTURE_TINT = 0x80000000;  // colour the texture with the global tint

// Every vertex lies this far right of and below its integer pixel position, so that a quad
// from x to x + w covers exactly the pixels x .. x + w - 1.
constexpr float CVIDTEX3D_VERTEX_OFFSET = 0.2f;

// 512 x 512 RGBA words (red in the lowest byte, alpha in the top one). Rows are
// CVIDTEX3D_FX_PITCH apart with "Backwards Compatible 3d", else packed per piece.
extern DWORD g_aFxBuffer[CVIDTEX3D_FX_SIZE * CVIDTEX3D_FX_SIZE];
// One tile's texture before its upload, rows packed.
extern DWORD g_aTileBuffer3d[CVIDTEX3D_TILE_SIZE * CVIDTEX3D_TILE_SIZE];

// A textured quad: screen edges (before the vertex offset) and texture coordinates; s0/t0
// belong to the left/top edge, s1/t1 to the right/bottom one.
struct CVidQuad3d {
    float xLeft = 0, xRight = 0, yTop = 0, yBottom = 0;
    float s0 = 0, s1 = 0, t0 = 0, t1 = 0;
};

// One piece of an image cut for the FX texture: its place in the image, its size, and where
// its top-left corner goes relative to the image's top-left on the screen.
struct CVidPiece3d {
    int x = 0, y = 0;
    int nWidth = 0, nHeight = 0;
    int nScreenX = 0, nScreenY = 0;
};

class CVidTexture3d {
public:
    // The quad of source rectangle rSource of the FX texture drawn with its top-left at
    // (x, y), cut by rClip, mirrored by CVIDCELL_MIRROR_X / CVIDCELL_MIRROR_Y of dwFlags.
    // FALSE (nothing to draw) only when the piece lies wholly beyond an edge of rClip; a
    // piece that only touches an edge is still drawn (the test is strict).
    static BOOL ClipQuad(int x, int y, const RECT& rSource, const RECT& rClip, DWORD dwFlags, CVidQuad3d& quad);

    // Pieces of an image of nWidth x nHeight, at most 512 each way. Cells: rows of pieces
    // from the top, pieces from the left. Bitmaps (rows stored bottom-up): rows of pieces
    // from the bottom, pieces from the left, y counted from the bottom row. 0 for an empty
    // image.
    static int CountPieces(int nWidth, int nHeight);
    static CVidPiece3d GetCellPiece(int nWidth, int nHeight, int nPiece);
    static CVidPiece3d GetBitmapPiece(int nWidth, int nHeight, int nPiece);

    // rRect cut to what the FX buffer holds at nPitch bytes a row: a rectangle that comes
    // from a caller must never let a renderer write past the buffer.
    static RECT FitFxBuffer(const RECT& rRect, LONG nPitch);

    // Texture names a tile may use: 2 and every name above 8.
    static BOOL IsTileTextureName(DWORD nName) { return nName > 8 || nName == CVIDTEX3D_FX_TEXTURE; }
    // A stencil tile's pixel: where the stencil byte is 0 the word's alpha becomes
    // nAlpha AND its alpha; elsewhere the word stays.
    static DWORD StencilPixel(DWORD dwPixel, BYTE nStencil, DWORD nAlpha)
    {
        return nStencil == 0 ? dwPixel & (((nAlpha & 0xFF) << 24) | 0x00FFFFFF) : dwPixel;
    }
    // The texture tint: each channel of rgb brightened by nBrightness (when not 0) and then
    // raised by nGamma (when not 0), as the mode's brightness and gamma bytes do.
    static COLORREF TintColor(COLORREF rgb, BYTE nBrightness, BYTE nGamma);

    // ---- The GL half (CVidTexture3d_GL.cpp): OpenGL mode, drawing thread ----
    // The quad of rSource of the FX buffer at (x, y), cut by rClip, after uploading the
    // first nUploadWidth x nUploadHeight pixels (the whole buffer with "Backwards
    // Compatible 3d") into the FX texture, blended by the flags: CVIDCELL_BLENDBRIGHT two
    // colour passes, CVIDCELL_BRIGHTEST the screen blend, else source alpha; with
    // CVIDIMG_TEXTURE_TINT coloured by the global tint. 1, also when nothing is in view.
    static BOOL DrawFxTexture3d(int x, int y, const RECT& rSource, int nUploadWidth, int nUploadHeight,
                                const RECT& rClip, DWORD dwFlags);
    // The quad from the bound texture, blended as DrawFxTexture3d blends.
    static void DrawBlended(const CVidQuad3d& quad, DWORD dwFlags);
    // Texturing on, the FX texture bound with nearest filtering, unpack alignment 1 and,
    // with bModulate, the modulate texture environment.
    static void SetUpFxTexture(BOOL bModulate);
    // The FX texture filled from the buffer: the piece, or all of it when compatible.
    static void UploadFx(int nWidth, int nHeight);
    // The triangle strip of the quad, each vertex moved by the vertex offset.
    static void DrawStrip(const CVidQuad3d& quad);
    // Bytes between FX buffer rows for a piece nWidth wide.
    static LONG GetFxPitch(int nWidth);
    static BOOL IsBackwardsCompatible();
    // The texture name the application last bound.
    static void NoteBoundTexture(DWORD nName);

    // Font page texture name of a slot and page.
    static DWORD FontTexture(int nSlot, int nPage)
    {
        return CVIDTEX3D_FIRST_FONT_TEXTURE + (DWORD)(CVIDTEX3D_FONT_PAGES * nSlot + nPage);
    }
};
