/*
 * Hands out the slots of a fixed pool of tile surfaces and keeps slot and tile pointing at each
 * other: the slot names its set and tile number, the tile holds its slot number. Init sizes the
 * pool, FindFreeSlot picks a slot for the caller to fill in, and FreeSlot clears both sides.
 * Invalidation only drops the prepared flag, so a tile keeps its slot.
 */
#include "Tarsen/areas/COrvTileCache.h"

#include "Tarsen/areas/COrvTileSet.h"
#include "Tarsen/areas/CResAreaTile.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"

BOOL COrvTileCache::Init(CVidMode* pMode)
{
    if (pMode == nullptr)
        return FALSE;
    BOOL b3d = g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated();
    CVidOrv* pOrv = dynamic_cast<CVidOrv*>(pMode);
    IDirectDrawSurface** ppSurfaces = pOrv != nullptr ? pOrv->m_pTileSurfaces : nullptr;
    DWORD nSlots = pMode->GetNumTileSurfaces();
    if (nSlots > (DWORD)CVIDORV_MAX_TILE_SURFACES)
        nSlots = CVIDORV_MAX_TILE_SURFACES;
    if (!Init(nSlots, ppSurfaces, b3d))
        return FALSE;
    // A cache over the mode's pool keeps no surface array: the mode makes its pool again
    // when its surfaces are restored or the display changes, so each use asks it.
    m_ppSurfaces = nullptr;
    return TRUE;
}

BOOL COrvTileCache::Init(DWORD nSlots, IDirectDrawSurface** ppSurfaces, BOOL b3d)
{
    // The old slots go first, so their tiles forget them even if the new pool is then refused.
    Free();
    if (nSlots == 0 || (!b3d && ppSurfaces == nullptr))
        return FALSE;
    m_ppSurfaces = b3d ? nullptr : ppSurfaces;
    m_aSlots.assign(nSlots, CSlot{});
    return TRUE;
}

void COrvTileCache::FreeSlot(LONG nSlot)
{
    CSlot* pSlot = GetSlot(nSlot);
    if (pSlot == nullptr)
        return;
    if (pSlot->pSet != nullptr) {
        CResAreaTile* pTile = pSlot->pSet->GetTile(pSlot->nTile);
        // The tile is cleared only if it still names this slot. Freeing slot 3 leaves a tile that
        // records slot 5 untouched.
        if (pTile != nullptr && pTile->m_nCacheSlot == nSlot) {
            pTile->m_nCacheSlot = CRESAREATILE_NO_SLOT;
            pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
        }
    }
    *pSlot = CSlot{};
}

void COrvTileCache::Reset()
{
    for (LONG n = 0; n < (LONG)m_aSlots.size(); ++n)
        FreeSlot(n);
}

void COrvTileCache::InvalidateAll()
{
    for (CSlot& slot : m_aSlots) {
        if (slot.pSet == nullptr)
            continue;
        CResAreaTile* pTile = slot.pSet->GetTile(slot.nTile);
        if (pTile != nullptr)
            pTile->m_dwFlags &= ~CRESAREATILE_PREPARED;
    }
}

void COrvTileCache::Free()
{
    // Reset needs the slots to reach their tiles, so it has to run before the vector is emptied.
    Reset();
    m_aSlots.clear();
    m_ppSurfaces = nullptr;
}

LONG COrvTileCache::FindFreeSlot() const
{
    for (LONG n = 0; n < (LONG)m_aSlots.size(); ++n)
        if (m_aSlots[n].nTile == -1)
            return n;
    return -1;
}

IDirectDrawSurface* COrvTileCache::GetSurface(LONG nSlot) const
{
    if (nSlot < 0 || nSlot >= (LONG)m_aSlots.size())
        return nullptr;
    if (m_ppSurfaces != nullptr)
        return m_ppSurfaces[nSlot];
    if (g_pSarnic == nullptr || g_pSarnic->cVideo.Is3dAccelerated())
        return nullptr;
    CVidOrv* pOrv = dynamic_cast<CVidOrv*>(g_pSarnic->cVideo.GetCurrentVidMode());
    return pOrv != nullptr ? pOrv->GetTileSurface(nSlot) : nullptr;
}
