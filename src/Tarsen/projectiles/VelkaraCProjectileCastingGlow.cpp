/*
 * Plays an animation in place at the caster's launch point and delivers its effects at launch, not
 * when the animation ends. The constructor splits the frame budget between the opening sequences
 * and the closing one, Fire enters the glow into the table and the area, and AIUpdate then steps
 * through the sequences until arrival. While the start delay runs, the animation stands still and
 * Render draws nothing.
 */
#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG GLOW_TILE_SIDE = 32;
constexpr DWORD GLOW_FX_PREP_FLAGGED = 0x80;
constexpr DWORD GLOW_FX_PREP_PLAIN = 0x100;
constexpr DWORD GLOW_BLIT_LAST = 0x1;

} // namespace

VelkaraCProjectileCastingGlow::VelkaraCProjectileCastingGlow(const CResRef& animation, const CResRef& sound,
                                                             BYTE nFrames, BYTE nDelay, const CRenderFlags& renderFlags)
    : itsVidCell(animation, FALSE), itsRenderFlags(renderFlags), itsDelay(nDelay)
{
    m_travelSound = sound;
    itsVidCell.FrameSet(0);
    // The closing sequence's length is taken out of the budget: 40 frames with a closing sequence
    // of 10 leave 30 updates for the opening. A budget no longer than the closing sequence starts
    // there directly, and that sequence still plays in full.
    const BYTE nLast = itsVidCell.GetSequenceLength(VELKARACPROJECTILECASTINGGLOW_LAST_SEQUENCE, FALSE);
    if (nFrames > nLast) {
        itsVidCell.SequenceSet(0);
        itsFramesLeft = (BYTE)(nFrames - nLast);
    } else {
        itsVidCell.SequenceSet(VELKARACPROJECTILECASTINGGLOW_LAST_SEQUENCE);
        itsFramesLeft = 0;
    }
}

void VelkaraCProjectileCastingGlow::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG, LONG, LONG nHeight,
                                         LONG)
{
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_pProjectileArea = pArea;
    POINT ptLaunch{0, 0};
    if (pArea == nullptr || !ReadSource(nSourceId, ptLaunch)) {
        delete this;
        return;
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    GetLaunchPoint(nSourceId, ptLaunch, TRUE);
    // A glow refused by the table is not yet in the area, so deleting it is enough.
    if (pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, ptLaunch, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, !m_bTravelLoop);
    CGameObject* pTarget = nullptr;
    // The target is optional: when it cannot be had, m_ptTarget keeps its value and the glow still
    // plays. The position is copied while the share is held.
    if (pGame->GetObjectArray().GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) ==
        CGameObjectArray::SUCCESS) {
        m_ptTarget = pTarget->m_pos;
        pGame->GetObjectArray().FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    // Fixed point with 10 fraction bits, rows stretched by 4/3: (100, 90) becomes 102400 and
    // 122880. The 64-bit step keeps the products from overflowing.
    m_nFixedX = (LONG)((int64_t)ptLaunch.x << 10);
    m_nFixedY = (LONG)(((int64_t)ptLaunch.y << 10) * 4 / 3);
    DeliverEffects();
}

void VelkaraCProjectileCastingGlow::DeliverEffects()
{
    // A glow that is only for show skips the base's delivery.
    if (!m_aEffects.empty())
        CProjectile::DeliverEffects();
}

void VelkaraCProjectileCastingGlow::AIUpdate()
{
    if (itsDelay > 0) {
        --itsDelay;
        return;
    }
    if (itsFramesLeft > 0) {
        --itsFramesLeft;
        // Sequence 0 plays once, then sequence 1 repeats until the budget is spent; the update
        // that switches sequences also uses up one frame.
        if (itsVidCell.IsEndOfSequence(FALSE)) {
            itsVidCell.SequenceSet(1);
            itsVidCell.FrameSet(0);
        } else {
            itsVidCell.FrameAdvance();
        }
    } else if (itsVidCell.m_nCurrentSequence != VELKARACPROJECTILECASTINGGLOW_LAST_SEQUENCE) {
        // The spent budget can cut the opening short at any frame, so the closing sequence is
        // started from its first frame.
        itsVidCell.SequenceSet(VELKARACPROJECTILECASTINGGLOW_LAST_SEQUENCE);
        itsVidCell.FrameSet(0);
    } else if (itsVidCell.IsEndOfSequence(FALSE)) {
        // Returns at once, so the sound is not moved after arrival.
        OnArrival();
        return;
    } else {
        itsVidCell.FrameAdvance();
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void VelkaraCProjectileCastingGlow::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pArea != nullptr && pVidMode != nullptr, "pVidMode != NULL");
    CVisibility& visibility = pArea->m_visibility;
    // Both divisions drop the remainder before the row is multiplied: (100, 70) in a map 40 tiles
    // wide gives 3 + 2 * 40 = 83.
    const LONG nTile = m_pos.x / GLOW_TILE_SIDE + m_pos.y / GLOW_TILE_SIDE * visibility.m_nWidth;
    if (itsDelay > 0 || !visibility.IsTileVisible(nTile))
        return;
    SIZE size{0, 0};
    POINT ptCentre{0, 0};
    if (!itsVidCell.GetCurrentFrameSize(size, FALSE) || !itsVidCell.GetCurrentCenterPoint(ptCentre, FALSE))
        return;
    const RECT rFrame{0, 0, size.cx, size.cy};
    // Height is drawn as a shift in rows, so a larger m_posZ puts the glow higher on the screen.
    const POINT pt{m_pos.x, m_pos.y + pArea->GetHeight(m_pos, m_listType) - m_posZ};
    const RECT rDraw{pt.x - ptCentre.x, pt.y - ptCentre.y, pt.x - ptCentre.x + size.cx, pt.y - ptCentre.y + size.cy};
    const DWORD dwFlags = itsRenderFlags.itsBlitFlags;
    COrvanith& viewport = pArea->m_cViewport;
    // Drawing needs both the prepared surface and its lock; if either fails, this frame is
    // skipped. The surface is unlocked before it is copied to the back buffer.
    if (!viewport.FXPrep(rFrame, dwFlags | (dwFlags != 0 ? GLOW_FX_PREP_FLAGGED : GLOW_FX_PREP_PLAIN), nSurface, pt,
                         ptCentre) ||
        !viewport.FXLock(rFrame, dwFlags))
        return;
    viewport.FXRender(&itsVidCell, ptCentre.x, ptCentre.y, dwFlags, (int)itsRenderFlags.itsTransparency);
    viewport.FXRenderClippingPolys(pt.x, pt.y, 0, ptCentre, rDraw, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    viewport.BltToBack(nSurface, rFrame, pt.x, pt.y, ptCentre.x, ptCentre.y, dwFlags | GLOW_BLIT_LAST);
}
