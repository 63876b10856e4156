/*
 * Plays one run of an animation in an area, with an optional sound and optional colours from a
 * palette bitmap. Fire registers the object through Enter, starts the sound and joins the area;
 * AIUpdate then steps the frame until the sequence ends and OnArrival takes over. Render works out
 * the drawing point and passes the cell to DrawCellAt, which is static so that CProjectileStaged
 * can draw through it too.
 */
#include "Tarsen/projectiles/CProjectileSpellHit.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG HIT_TILE_SIDE = 32;

} // namespace

CProjectileSpellHit::CProjectileSpellHit(const CString& sAnimation, const CString& sSound,
                                         const CString& sPaletteBitmap, LONG nRenderFlags, BYTE nTranslucency)
    : m_nRenderFlags(nRenderFlags), m_nTranslucency(nTranslucency)
{
    m_cell.SetResRefDoubleSize(CResRef(sAnimation), FALSE);
    if (!sPaletteBitmap.IsEmpty()) {
        m_paletteBitmap.SetResRef(CResRef(sPaletteBitmap), FALSE);
        m_bUseBitmapPalette = 1;
    }
    m_cell.SequenceSet(0);
    m_cell.FrameSet(0);
    if (!sSound.IsEmpty()) {
        m_sound.SetResRef(CResRef(sSound));
        m_sound.SetFireForget(TRUE);
    }
    // Kept even when empty, because Fire tests it before playing m_sound.
    m_travelSound = CResRef(sSound);
    m_bUseSourceHeight = 1;
}

CProjectileSpellHit::~CProjectileSpellHit() = default;

BOOL CProjectileSpellHit::Enter(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y)
{
    // The effects are delivered before the table is tried, so they are handed over even when the
    // hit itself is then dropped.
    AimPicture(pArea, nSourceId, nTargetId, x, y);
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr || pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CProjectileSpellHit::Fire: the hit cannot enter the object table; dropped");
        delete this;
        return FALSE;
    }
    m_sound.SetChannel(CPROJECTILESPELLHIT_SOUND_CHANNEL, (intptr_t)pArea);
    return TRUE;
}

void CProjectileSpellHit::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG)
{
    // On FALSE the object has already been deleted, so no member may be touched after it.
    if (!Enter(pArea, nSourceId, nTargetId, x, y))
        return;
    POINT pt{x, y};
    if (nTargetId != -1)
        GetLaunchPoint(nTargetId, pt, FALSE);
    if (!m_travelSound.IsEmpty())
        m_sound.PlayAtPosition(pt.x, pt.y, 0, FALSE);
    // Only the picture gets the extra pixel: for a launch point of (200, 150) the sound plays at y
    // 150 and the hit stands at y 151.
    AddToArea(pArea, POINT{pt.x, pt.y + 1}, nHeight, LIST_FRONT);
}

void CProjectileSpellHit::AIUpdate()
{
    // Testing before advancing leaves the last frame up for a full update. The return matters,
    // since the hit may be gone after OnArrival.
    if (m_cell.IsEndOfSequence(FALSE)) {
        OnArrival();
        return;
    }
    m_cell.FrameAdvance();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

BOOL CProjectileSpellHit::DrawCellAt(CGameArea* pArea, CVidCell* pCell, const POINT& ptDraw, DWORD dwFlags,
                                     int nTranslucency, CVidBitmap* pPaletteBitmap)
{
    SIZE size{0, 0};
    POINT ptCenter{0, 0};
    pCell->GetCurrentFrameSize(size, FALSE);
    pCell->GetCurrentCenterPoint(ptCenter, FALSE);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    // The centre point is the frame pixel that lands on ptDraw. With ptDraw (300, 200), centre
    // (20, 50) and size 40 by 60, the rectangle spans x 280 to 320 and y 150 to 210.
    const RECT rWorld{ptDraw.x - ptCenter.x, ptDraw.y - ptCenter.y, ptDraw.x - ptCenter.x + size.cx,
                      ptDraw.y - ptCenter.y + size.cy};
    if (rWorld.right <= rView.left || rWorld.left >= rView.right || rWorld.bottom <= rView.top ||
        rWorld.top >= rView.bottom)
        return FALSE;
    const RECT rFx{0, 0, size.cx, size.cy};
    // A surface that cannot be had draws nothing this frame; the frame was in the view.
    if (!viewport.FXPrep(rFx, dwFlags, 0, ptDraw, ptCenter) || !viewport.FXLock(rFx, dwFlags))
        return TRUE;
    // The bitmap's colours stand in for the cell's for this draw only.
    CResBitmap* pLent = pPaletteBitmap != nullptr ? CGameAnimationType::DemandPaletteBitmap(*pPaletteBitmap) : nullptr;
    if (pLent != nullptr)
        CGameAnimationType::LendBitmapPalette(*pLent, *pCell);
    viewport.FXRender(pCell, ptCenter.x, ptCenter.y, dwFlags, nTranslucency);
    // The cell gets its own palette back before the bitmap is released, so it does not go on using
    // colours from a bitmap already let go.
    if (pLent != nullptr) {
        CGameAnimationType::ReturnBitmapPalette(*pCell);
        pLent->Release();
    }
    // The clipping polygons are applied while the surface is still locked; the blit waits until it
    // is finished and unlocked.
    viewport.FXRenderClippingPolys(ptDraw.x, ptDraw.y, 0, ptCenter, rFx, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    viewport.BltToBack(0, rFx, ptDraw.x, ptDraw.y, ptCenter.x, ptCenter.y, dwFlags);
    return TRUE;
}

void CProjectileSpellHit::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pArea == nullptr)
        return;
    CVisibility& visibility = pArea->m_visibility;
    // Tiles are numbered row by row: position (100, 70) in a map 40 tiles wide is 3 + 2 * 40 =
    // tile 83.
    if (!visibility.IsTileVisible(m_pos.x / HIT_TILE_SIDE + m_pos.y / HIT_TILE_SIDE * visibility.m_nWidth))
        return;
    // Zero flags stay zero and get no clip bit. Otherwise the member itself is changed, and
    // repeating the OR on later frames adds nothing.
    if (m_nRenderFlags != 0)
        m_nRenderFlags |= CPROJECTILESPELLHIT_CLIP;
    // Screen y grows downwards, so a larger m_posZ lifts the picture: y 400, GetHeight 10 and
    // m_posZ 30 draw at 380.
    const POINT ptDraw{m_pos.x, m_pos.y + pArea->GetHeight(m_pos, m_listType) - m_posZ};
    DrawCellAt(pArea, &m_cell, ptDraw, (DWORD)m_nRenderFlags, m_nTranslucency,
               m_bUseBitmapPalette != 0 ? &m_paletteBitmap : nullptr);
}
