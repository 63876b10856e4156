// Tiles are made free-standing (outside the key table): the manager reads tile i of a set at
// the set's locator + i, by the name the tile carries.
#include "Tarsen/areas/COrvTileSet.h"

#include <algorithm>

#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/CResAreaTile.h"
#include "Tarsen/areas/CVisibility.h"
#include "platform/DirectDraw.h"
#include "platform/Timing.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CKeyTable.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

// These bits have the same value in the caller's flags and the renderer's, so PrepareTile passes
// them on unshifted.
constexpr DWORD CORVTILESET_RENDER_KEPT = CVIDPALETTE_GREY | CVIDPALETTE_SEPIA;

} // namespace

COrvTileSet::COrvTileSet() = default;

COrvTileSet::~COrvTileSet()
{
    // Giving the slots back here keeps the cache from holding a pointer to a set that no longer
    // exists.
    FreeTiles();
}

CResAreaTile* COrvTileSet::GetTile(LONG n) const
{
    return n >= 0 && n < (LONG)m_aTiles.size() ? m_aTiles[n].get() : nullptr;
}

BOOL COrvTileSet::Load(DWORD nLocator, const CResRef& resRef, DWORD nAltLocator, const CResRef& altResRef)
{
    FreeTiles();
    CDimm* pDimm = g_pSarnic != nullptr ? &g_pSarnic->cDimm : nullptr;
    if (pDimm == nullptr)
        return FALSE;
    BOOL bAlternate = nAltLocator != CKEYTABLE_NO_LOCATION;
    // When there is an alternate, its tile count decides the size of the set, and the main tiles
    // are numbered up to that same count.
    DWORD nCount = bAlternate ? pDimm->GetTileCount(nAltLocator, altResRef, CRESTILE_TYPE)
                              : pDimm->GetTileCount(nLocator, resRef, CRESTILE_TYPE);
    // A set's tiles are numbered in the locator's low 14 bits.
    nCount = std::min<DWORD>(nCount, 0x4000);
    if (nCount == 0)
        return FALSE;
    m_aTiles.reserve(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        auto pTile = std::make_unique<CResAreaTile>();
        // Main and alternate advance together: tile 5 reads nLocator + 5 and nAltLocator + 5.
        // Without an alternate the locator stays CKEYTABLE_NO_LOCATION and must not have i added
        // to it.
        pTile->Set(pDimm, nLocator + i, resRef, bAlternate ? nAltLocator + i : CKEYTABLE_NO_LOCATION, altResRef);
        m_aTiles.push_back(std::move(pTile));
    }
    return TRUE;
}

void COrvTileSet::FreeTiles()
{
    for (LONG n = 0; n < (LONG)m_aTiles.size(); ++n) {
        CResAreaTile* pTile = m_aTiles[n].get();
        // The slot must be freed while the tile still exists, because FreeSlot finds the tile
        // through GetTile to clear its slot number. The vector keeps its length until the loop
        // ends, so the indexes stay valid.
        if (m_pCache != nullptr && pTile->m_nCacheSlot != CRESAREATILE_NO_SLOT)
            m_pCache->FreeSlot(pTile->m_nCacheSlot);
        m_aTiles[n].reset();
        // Counting from n + 1 puts the first pause after a full batch instead of after tile 0.
        if ((n + 1) % CORVTILESET_UNLOAD_BATCH == 0)
            Sleep(CORVTILESET_UNLOAD_PAUSE);
    }
    m_aTiles.clear();
}

void COrvTileSet::Unload()
{
    FreeTiles();
}

// Returns the tile's use count after this call, 0 when every slot is taken, or -1 without a tile
// or cache. Each positive result needs one ReleaseSlot. A tile left without a slot can still be
// drawn, since DrawTile then converts it on the shared effects surface.
LONG COrvTileSet::AcquireSlot(LONG n)
{
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr || m_pCache == nullptr)
        return -1;
    COrvTileCache::CSlot* pSlot = m_pCache->GetSlot(pTile->m_nCacheSlot);
    if (pSlot == nullptr) {
        LONG nSlot = m_pCache->FindFreeSlot();
        if (nSlot < 0)
            return 0;
        pSlot = m_pCache->GetSlot(nSlot);
        *pSlot = COrvTileCache::CSlot{n, 1, this};
        pTile->m_nCacheSlot = nSlot;
        // The slot's surface may still hold another tile's picture, so the tile has to be
        // converted before it is copied from there.
        pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
        return 1;
    }
    return ++pSlot->nUses;
}

void COrvTileSet::ReleaseSlot(LONG n)
{
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr || m_pCache == nullptr)
        return;
    COrvTileCache::CSlot* pSlot = m_pCache->GetSlot(pTile->m_nCacheSlot);
    if (pSlot == nullptr)
        return;
    // Two acquires bring the count to 2, the first release leaves 1 and the tile stays cached, and
    // the second reaches 0 and frees the slot.
    if (--pSlot->nUses <= 0)
        m_pCache->FreeSlot(pTile->m_nCacheSlot);
}

void COrvTileSet::InvalidateCachedTiles()
{
    for (const std::unique_ptr<CResAreaTile>& pTile : m_aTiles)
        if (pTile->m_nCacheSlot != CRESAREATILE_NO_SLOT)
            pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
}

CResTile* COrvTileSet::VariantTile(CResAreaTile* pTile, BYTE nVariant) const
{
    switch (nVariant) {
    case CORVTILESET_MAIN:
    case CORVTILESET_MAIN_UNTINTED:
        return pTile;
    case CORVTILESET_ALTERNATE:
    case CORVTILESET_ALTERNATE_UNTINTED:
        // A set loaded without its rain twin keeps showing its own tiles.
        return pTile->GetAlternate() != nullptr ? pTile->GetAlternate() : pTile;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
    return nullptr;
}

BOOL COrvTileSet::PrepareTile(CVidMode* pMode, IDirectDrawSurface* pSurface, LONG n, LONG nStencil,
                              const BYTE aVisCode[4], BYTE nVariant, DWORD dwFlags)
{
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr || pSurface == nullptr)
        return FALSE;
    CResTile* pDrawn = VariantTile(pTile, nVariant);
    // The renderer's stencil bit lies two places above the one in dwFlags, hence the shift.
    DWORD dwRender = ((dwFlags & CORVTILESET_STENCILED) << 2) | (dwFlags & CORVTILESET_RENDER_KEPT);
    BOOL bTinted = nVariant == CORVTILESET_MAIN || nVariant == CORVTILESET_ALTERNATE;
    dwRender |= bTinted ? CVIDPALETTE_TINT : CVIDPALETTE_GLOBAL_TINT;
    m_cVidTile.SetTintColor(m_rgbTint);
    m_cVidTile.SetRes(pDrawn);
    const RECT rSquare{0, 0, CRESTILE_SIDE, CRESTILE_SIDE};
    // An index outside the set, such as -1, yields no stencil tile and selects the plain render.
    CResAreaTile* pStencil = GetTile(nStencil);
    BOOL bDrawn = pStencil != nullptr ? m_cVidTile.RenderStencil(pSurface, 0, 0, pStencil, rSquare, dwRender)
                                      : m_cVidTile.Render(pSurface, 0, 0, rSquare, dwRender);
    // Detached whether or not the drawing succeeded, so the shared m_cVidTile does not hold on to
    // a tile between calls.
    m_cVidTile.SetRes(nullptr);
    // The fog is darkened into the surface itself, so a cached picture is good only for the
    // visibility code it was made with.
    if (bDrawn && m_pVisibility != nullptr)
        m_pVisibility->DarkenTile(pMode, pSurface, aVisCode);
    return bDrawn;
}

BOOL COrvTileSet::BlitTile(CVidMode* pMode, IDirectDrawSurface* pSource, DWORD nSurface, const RECT& rClip, int x,
                           int y, DWORD dwFlags)
{
    IDirectDrawSurface* pTarget = pMode->GetSurface(nSurface);
    RECT rCut;
    if (pTarget == nullptr || pSource == nullptr || !CVidTile::CutTile(pTarget, x, y, rClip, rCut))
        return FALSE;
    // The visible part is moved back into the tile's own coordinates. With x = -20 and a cut from
    // 0 to 30, the source columns run from 20 to 50.
    RECT rSource{rCut.left - x, rCut.top - y, rCut.right - x, rCut.bottom - y};
    DWORD dwTrans = (dwFlags & CORVTILESET_KEYED) ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY;
    return pMode->RetryCopy(
               [&] {
                   // A restore may have replaced the surface set.
                   IDirectDrawSurface* pNow = pMode->GetSurface(nSurface);
                   return pNow != nullptr ? pNow->BltFast(rCut.left, rCut.top, pSource, &rSource, dwTrans)
                                          : DDERR_GENERIC;
               },
               CORVTILESET_BLIT_TRIES) == DD_OK;
}

BOOL COrvTileSet::DrawBlank(CVidMode* pMode, DWORD nSurface, const RECT& rClip, int x, int y)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated()) {
        const BYTE aUnexplored[4] = {0x0F, 0x0F, 0x0F, 0x0F};
        DrawFog3d(pMode, x, y, rClip, aUnexplored);
        return TRUE;
    }
    IDirectDrawSurface* pTarget = pMode->GetSurface(nSurface);
    RECT rCut;
    if (pTarget == nullptr || !CVidTile::CutTile(pTarget, x, y, rClip, rCut))
        return FALSE;
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // Brightness and contrast are applied to the colour before it becomes a pixel value, because
    // the fill writes that value as it stands.
    fx.dwFillColor = pMode->ColorToPixel(pMode->ApplyBrightnessContrast(CORVTILESET_BLANK_COLOR));
    return pMode->RetryCopy(
               [&] {
                   IDirectDrawSurface* pNow = pMode->GetSurface(nSurface);
                   return pNow != nullptr ? pNow->Blt(&rCut, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx)
                                          : DDERR_GENERIC;
               },
               CORVTILESET_BLIT_TRIES) == DD_OK;
}

BOOL COrvTileSet::DrawTile(CVidMode* pMode, DWORD nSurface, LONG n, LONG nStencil, const RECT& rClip, int x, int y,
                           const BYTE aVisCode[4], DWORD dwFlags, DWORD dwColorKey, BYTE nVariant)
{
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated())
        return DrawTile3d(pMode, n, nStencil, rClip, x, y, aVisCode, dwFlags, nVariant);
    pMode->RenderPointer();
    CResAreaTile* pTile = GetTile(n);
    if (pTile == nullptr)
        return FALSE;
    // Only the visibility code is compared. A new variant, stencil, tint or set of flags reaches a
    // cached tile only once its prepared flag is cleared, for instance by InvalidateCachedTiles.
    if (memcmp(pTile->m_aVisCode, aVisCode, 4) != 0)
        pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
    IDirectDrawSurface* pSlotSurface = m_pCache != nullptr ? m_pCache->GetSurface(pTile->m_nCacheSlot) : nullptr;
    if (pSlotSurface != nullptr) {
        if ((pTile->m_dwFlags & CRESAREATILE_PREPARED) == 0) {
            if (!PrepareTile(pMode, pSlotSurface, n, nStencil, aVisCode, nVariant, dwFlags))
                return FALSE;
            // The flag and the code are stored only after a successful conversion, so a failed one
            // is tried again on the next draw.
            pTile->m_dwFlags |= CRESAREATILE_PREPARED;
            memcpy(pTile->m_aVisCode, aVisCode, 4);
        }
        return BlitTile(pMode, pSlotSurface, nSurface, rClip, x, y, dwFlags);
    }
    // Without a slot surface the tile is converted on every draw. The effects surface is shared,
    // so the tile is not marked prepared and its picture is copied out at once.
    IDirectDrawSurface* pFx = pMode->GetFXSurfacePtr(dwFlags);
    if (!PrepareTile(pMode, pFx, n, nStencil, aVisCode, nVariant, dwFlags))
        return FALSE;
    return BlitTile(pMode, pFx, nSurface, rClip, x, y, dwFlags);
}
