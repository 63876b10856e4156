// COrvTileSet.h — the tiles of one overlay of an area's tile definition (index 0 the base
// layer, 1 to 4 the animated overlays), each a CResAreaTile, drawn through the set's CVidTile
// either from the tile cache slot it holds or, without one, converted into the FX surface for
// every draw. The OpenGL half (COrvTileSet_3d.cpp) makes textures instead of surfaces and
// queues the fog of war of the tiles it drew. Main thread, inside the area's draw.
#pragma once
#include <memory>
#include <vector>

#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidTile.h"

class COrvTileCache;
class CResAreaTile;
class CVidMode;
class CVisibility;
class IDirectDrawSurface;

// Tile variants: the main or the alternate (rain) tile, with the set's tint or without.
constexpr BYTE CORVTILESET_MAIN = 0;
constexpr BYTE CORVTILESET_MAIN_UNTINTED = 1;
constexpr BYTE CORVTILESET_ALTERNATE = 2;
constexpr BYTE CORVTILESET_ALTERNATE_UNTINTED = 4;
// Draw flags: bit 0 copies with the source key, bit 1 keys the checkerboard (or the stencil).
constexpr DWORD CORVTILESET_KEYED = 0x01;
constexpr DWORD CORVTILESET_STENCILED = 0x02;
constexpr LONG CORVTILESET_NO_TILE = -1;
// The near-black of a cell without a tile.
constexpr COLORREF CORVTILESET_BLANK_COLOR = 0x030103;
// Copies retried while a surface is lost or still drawing; then the tile waits a frame.
constexpr int CORVTILESET_BLIT_TRIES = 8;
// Fog queue entries of the OpenGL mode reserved for a frame; it grows past them.
constexpr int CORVTILESET_FOG_QUEUE = 2700;
// Unloads let other threads run: a pause of this many milliseconds after each such count.
constexpr int CORVTILESET_UNLOAD_BATCH = 700;
constexpr DWORD CORVTILESET_UNLOAD_PAUSE = 60;

// One fog entry of the OpenGL mode: a tile drawn this frame and the fog over it.
struct COrvFogEntry3d {
    RECT rClip;
    int x;
    int y;
    BYTE aVisCode[4];
};

class COrvTileSet {
public:
    COrvTileSet();
    ~COrvTileSet();
    COrvTileSet(const COrvTileSet&) = delete;
    COrvTileSet& operator=(const COrvTileSet&) = delete;

    // Frees the present tiles, then makes one tile per tile of the set: with an alternate
    // locator (not -1) as many as the alternate set has, each with its rain twin, else as
    // many as the main set. FALSE (the set empty) for a count of 0.
    BOOL Load(DWORD nLocator, const CResRef& resRef, DWORD nAltLocator, const CResRef& altResRef);
    // Frees every tile (slot and data), pausing after each batch.
    void Unload();
    LONG GetTileCount() const { return (LONG)m_aTiles.size(); }
    // Null for a bad index.
    CResAreaTile* GetTile(LONG n) const;
    void SetTileCache(COrvTileCache* pCache) { m_pCache = pCache; }
    COrvTileCache* GetTileCache() const { return m_pCache; }

    // The tile's cache slot: -1 for a bad index or no cache; 0 when every slot is taken;
    // else the slot's use count after this acquisition.
    LONG AcquireSlot(LONG n);
    void ReleaseSlot(LONG n);
    // Every tile holding a slot is converted again at its next draw.
    void InvalidateCachedTiles();

    // Draws tile n (with tile nStencil as stencil, -1 none) at (x, y) of the surface, cut by
    // rClip, darkened by the fog code. FALSE for a bad index or a tile not drawn.
    BOOL DrawTile(CVidMode* pMode, DWORD nSurface, LONG n, LONG nStencil, const RECT& rClip, int x, int y,
                  const BYTE aVisCode[4], DWORD dwFlags, DWORD dwColorKey, BYTE nVariant);
    // The tile converted into the 64 x 64 square at (0, 0) of the surface, then darkened with
    // pMode's fog masks.
    BOOL PrepareTile(CVidMode* pMode, IDirectDrawSurface* pSurface, LONG n, LONG nStencil, const BYTE aVisCode[4],
                     BYTE nVariant, DWORD dwFlags);
    // The part of the square at (x, y) inside rClip copied from the source, keyed by flag
    // bit 0. FALSE when the copies ran out of tries.
    BOOL BlitTile(CVidMode* pMode, IDirectDrawSurface* pSource, DWORD nSurface, const RECT& rClip, int x, int y,
                  DWORD dwFlags);
    // The cell at (x, y) cut by rClip filled with the blank colour.
    BOOL DrawBlank(CVidMode* pMode, DWORD nSurface, const RECT& rClip, int x, int y);

    // ---- OpenGL mode (COrvTileSet_3d.cpp) ----
    BOOL DrawTile3d(CVidMode* pMode, LONG n, LONG nStencil, const RECT& rClip, int x, int y, const BYTE aVisCode[4],
                    DWORD dwFlags, BYTE nVariant);
    BOOL PrepareTile3d(DWORD nTexture, LONG n, LONG nStencil, const BYTE aVisCode[4], BYTE nVariant, DWORD dwFlags);
    void QueueTile3d(DWORD nTexture, const RECT& rClip, int x, int y, const BYTE aVisCode[4], DWORD dwFlags);
    // The fog of every tile queued since the queue was emptied, in the frame's mode.
    static void FlushFog3d(CVidMode* pMode);
    static void ClearFog3d();
    static const std::vector<COrvFogEntry3d>& GetFogQueue3d();

    COLORREF m_rgbTint = 0xFFFFFF;
    CVidTile m_cVidTile;
    // The fog map the tiles are darkened by; set by the viewport for each frame.
    CVisibility* m_pVisibility = nullptr;

private:
    // Points the drawing image at the tile of the variant; FALSE for a variant that names no
    // tile (our own error).
    CResTile* VariantTile(CResAreaTile* pTile, BYTE nVariant) const;
    void FreeTiles();

    COrvTileCache* m_pCache = nullptr;
    std::vector<std::unique_ptr<CResAreaTile>> m_aTiles;
};

// The fog of one 64 x 64 tile of the OpenGL mode: per quadrant the dim shape of the corners
// not seen now and the black shape of the unexplored corners, black as pMode fades it (plain
// black without a mode).
void DrawFog3d(CVidMode* pMode, int x, int y, const RECT& rClip, const BYTE aVisCode[4]);
// One quadrant's shape: corners top-left (bit 0), bottom-left (1), bottom-right (2) and
// top-right (3) in the colour, the others clear.
void DrawFogShape3d(BYTE nMask, const RECT& rQuadrant, const float aColor[4]);
