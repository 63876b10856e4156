// The OpenGL mode: tiles become 64 x 64 textures (a cache slot s keeps texture s + 9, a tile
// without one is made into the scratch texture 2 for each draw) and the fog of war is drawn
// over them afterwards as blended black shapes with soft corners. The fog queue holds the
// tiles of the frame's last tile pass and grows with the view.
#include "Tarsen/areas/COrvTileSet.h"

#include <cstring>

#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/CResAreaTile.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/VidDraw3d.h"

namespace {

// The queue is one function-local static shared by all the tile sets, made on first use. Clearing
// a vector keeps its capacity, so the reservation is paid once and not per frame.
std::vector<COrvFogEntry3d>& FogQueue()
{
    static std::vector<COrvFogEntry3d> s_aQueue = [] {
        std::vector<COrvFogEntry3d> aQueue;
        aQueue.reserve(CORVTILESET_FOG_QUEUE);
        return aQueue;
    }();
    return s_aQueue;
}

constexpr BYTE CORVTILESET_KEY_ALPHA = 128;
constexpr int CORVTILESET_QUADRANT = 32;

CVidVertex3d Vertex(float x, float y, const float aColor[4])
{
    return CVidVertex3d{x, y, aColor[0], aColor[1], aColor[2], aColor[3]};
}

} // namespace

// Makes the texture of tile n in the given variant through the set's one drawing image,
// m_cVidTile. The image only borrows the tile's resource: it is pointed at it, the texture is
// made, and it is pointed at nothing again, whether that worked or not.
BOOL COrvTileSet::PrepareTile3d(DWORD nTexture, LONG n, LONG nStencil, const BYTE aVisCode[4], BYTE nVariant,
                                DWORD dwFlags)
{
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr)
        return FALSE;
    // An nStencil of -1 is a bad index to GetTile, so null here selects the path without a stencil
    // tile.
    CResAreaTile* pStencil = GetTile(nStencil);
    DWORD dwMode = 0;
    DWORD nAlpha = 255;
    if (dwFlags & CORVTILESET_STENCILED) {
        // A stencilled draw lowers the alpha to 128 in both cases. The mode bit is passed on only
        // when there is no stencil tile to mark the keyed pixels.
        dwMode = pStencil == nullptr ? CORVTILESET_STENCILED : 0;
        nAlpha = CORVTILESET_KEY_ALPHA;
    }
    m_cVidTile.SetRes(VariantTile(pTile, nVariant));
    BOOL bMade = pStencil != nullptr ? m_cVidTile.MakeStencilTexture3d(nTexture, pStencil, dwMode, nAlpha)
                                     : m_cVidTile.MakeTexture3d(nTexture, dwMode, nAlpha);
    m_cVidTile.SetRes(nullptr);
    return bMade;
}

void COrvTileSet::QueueTile3d(DWORD nTexture, const RECT& rClip, int x, int y, const BYTE aVisCode[4], DWORD dwFlags)
{
    // Edges count: a tile touching the clip is still drawn.
    if (x > rClip.right || x + CRESTILE_SIDE < rClip.left || y > rClip.bottom || y + CRESTILE_SIDE < rClip.top)
        return;
    m_cVidTile.DrawTexture3d(nTexture, rClip, x, y, dwFlags & CORVTILESET_STENCILED);
    // The entry copies the clip and the four codes, because the flush comes after the whole tile
    // pass, when the caller's array (a local in DrawCell) is gone.
    COrvFogEntry3d entry{rClip, x, y, {aVisCode[0], aVisCode[1], aVisCode[2], aVisCode[3]}};
    FogQueue().push_back(entry);
}

BOOL COrvTileSet::DrawTile3d(CVidMode* pMode, LONG n, LONG nStencil, const RECT& rClip, int x, int y,
                             const BYTE aVisCode[4], DWORD dwFlags, BYTE nVariant)
{
    if (pMode != nullptr)
        pMode->RenderPointer();
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr)
        return FALSE;
    // The texture was prepared under the fog codes kept in the tile, so other codes make it stale
    // and it is made again below.
    if (memcmp(pTile->m_aVisCode, aVisCode, 4) != 0)
        pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
    if (m_pCache != nullptr && m_pCache->GetSlot(pTile->m_nCacheSlot) != nullptr) {
        DWORD nTexture = CVIDTEX3D_TILE_NAME_OFFSET + (DWORD)pTile->m_nCacheSlot;
        if ((pTile->m_dwFlags & CRESAREATILE_PREPARED) == 0) {
            PrepareTile3d(nTexture, n, nStencil, aVisCode, nVariant, dwFlags);
            pTile->m_dwFlags |= CRESAREATILE_PREPARED;
            memcpy(pTile->m_aVisCode, aVisCode, 4);
        }
        QueueTile3d(nTexture, rClip, x, y, aVisCode, dwFlags);
        // TRUE says that the tile exists, not that it was seen: QueueTile3d drops one outside the
        // clip without telling.
        return TRUE;
    }
    // The FX image paths upload their own pieces into texture 2 at every draw, so the scratch
    // tile leaves nothing for them to restore.
    PrepareTile3d(CVIDTEX3D_FX_TEXTURE, n, nStencil, aVisCode, nVariant, dwFlags);
    // This must follow its PrepareTile3d directly, since the next tile without a slot overwrites
    // the same scratch texture.
    QueueTile3d(CVIDTEX3D_FX_TEXTURE, rClip, x, y, aVisCode, dwFlags);
    return TRUE;
}

void COrvTileSet::FlushFog3d(CVidMode* pMode)
{
    // Drawing leaves the entries in place. Without a ClearFog3d before the next tile pass, the old
    // tiles would be fogged again.
    for (const COrvFogEntry3d& entry : FogQueue())
        DrawFog3d(pMode, entry.x, entry.y, entry.rClip, entry.aVisCode);
}

void COrvTileSet::ClearFog3d()
{
    FogQueue().clear();
}

const std::vector<COrvFogEntry3d>& COrvTileSet::GetFogQueue3d()
{
    return FogQueue();
}

void DrawFog3d(CVidMode* pMode, int x, int y, const RECT& rClip, const BYTE aVisCode[4])
{
    COLORREF rgbBlack = pMode != nullptr ? pMode->ApplyFadeAmount(0) : 0;
    const float fRed = GetRValue(rgbBlack) / 255.0f, fGreen = GetGValue(rgbBlack) / 255.0f,
                fBlue = GetBValue(rgbBlack) / 255.0f;
    const float aDim[4] = {fRed, fGreen, fBlue, 0.5f};
    const float aUnexplored[4] = {fRed, fGreen, fBlue, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // Quadrants run top-left, top-right, bottom-left, bottom-right. For a tile at x = 100, i =
        // 3 covers 132 to 164.
        const int qx = x + (i & 1) * CORVTILESET_QUADRANT, qy = y + (i >> 1) * CORVTILESET_QUADRANT;
        const RECT rQuadrant{qx, qy, qx + CORVTILESET_QUADRANT, qy + CORVTILESET_QUADRANT};
        if (rQuadrant.left >= rClip.right || rQuadrant.right <= rClip.left || rQuadrant.top >= rClip.bottom ||
            rQuadrant.bottom <= rClip.top)
            continue;
        // A code of 0xF3 dims the whole quadrant (hidden 15) and blackens its two left corners
        // (unexplored 3). With 0x33 both shapes are the same and only the black one is drawn, or
        // its soft edge would be darkened twice.
        const BYTE nHidden = aVisCode[i] >> 4, nUnexplored = aVisCode[i] & 0x0F;
        if (nHidden != nUnexplored)
            DrawFogShape3d(nHidden, rQuadrant, aDim);
        DrawFogShape3d(nUnexplored, rQuadrant, aUnexplored);
    }
}

void DrawFogShape3d(BYTE nMask, const RECT& rQuadrant, const float aColor[4])
{
    // The clear corners keep the colour and drop only the alpha, so the blend across the shape
    // fades without changing hue.
    const float aClear[4] = {aColor[0], aColor[1], aColor[2], 0.0f};
    const float l = (float)rQuadrant.left, t = (float)rQuadrant.top, r = (float)rQuadrant.right,
                b = (float)rQuadrant.bottom;
    auto corner = [&](int nBit) { return (nMask & (1 << nBit)) ? aColor : aClear; };
    const CVidVertex3d topLeft = Vertex(l, t, corner(0)), bottomLeft = Vertex(l, b, corner(1)),
                       bottomRight = Vertex(r, b, corner(2)), topRight = Vertex(r, t, corner(3));
    int nSet = 0;
    for (int nBit = 0; nBit < 4; ++nBit)
        nSet += (nMask >> nBit) & 1;
    // With one or three corners set, a plain quad's gradient would depend on the diagonal it is
    // split along. A fan around the centre fades alike to both sides: mask 0x1 has a clear centre,
    // mask 0x7 a coloured one. The top-left corner is repeated at the end to close the fan.
    if (nSet == 1 || nSet == 3) {
        const CVidVertex3d aFan[6] = {
            Vertex((l + r) / 2, (t + b) / 2, nSet == 1 ? aClear : aColor), topLeft, bottomLeft, bottomRight,
            topRight, topLeft};
        DrawShadedFan3d(aFan, 6);
    } else {
        const CVidVertex3d aQuad[4] = {topLeft, bottomLeft, bottomRight, topRight};
        DrawQuad3d(aQuad, 4);
    }
}
