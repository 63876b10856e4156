/*
 * Shows a column of four stacked layers that opens, runs and closes. Fire delivers the effects
 * first and only then places the column, at the target if it can be held and otherwise at the
 * given point. AIUpdate moves one cell through the phases, and Render borrows that same cell to
 * draw every layer, so it must leave the sequence and frame as it found them. The phase picks the
 * group of four sequences in both.
 */
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG PILLAR_TILE_SIDE = 32;
constexpr DWORD PILLAR_BLIT_BLEND = 0x20280;
constexpr DWORD PILLAR_BLIT_PLAIN = 0x20100;

} // namespace

VelkaraCProjectilePillar::VelkaraCProjectilePillar(const CResRef& animation, const CResRef& sound, BYTE nColour,
                                                   LONG bBlend, LONG bRandomFrame, SHORT nLifetime)
    : itsVidCell(animation, FALSE), itsBlendFlag(bBlend), itsRandomFrameFlag(bRandomFrame), itsLifetime(nLifetime)
{
    // Range 0 takes that entry of the game's colour table; 255 keeps the cell's own colours.
    if (nColour != VELKARACPROJECTILEPILLAR_OWN_COLOURS) {
        // Without the colour table the cell simply keeps its own colours.
        if (CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap()) {
            itsPalette.SetRange(0, nColour, *pRanges);
            itsVidCell.SetPalette(itsPalette);
        }
    }
    m_travelSound = sound;
}

void VelkaraCProjectilePillar::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_pProjectileArea = pArea;
    // Comes before everything that can fail, so a full object array costs the column but not its
    // effects.
    DeliverEffects();
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // The order counts: Add is reached only with a game and an area, and an object that was not
    // added can be deleted directly.
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    POINT pt{x, y + VELKARACPROJECTILEPILLAR_GROUND_OFFSET};
    CGameObject* pTarget = nullptr;
    if (nTargetId != -1 && pGame->GetObjectArray().GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH,
                                                                   &pTarget) == CGameObjectArray::SUCCESS) {
        // The held target's position replaces the given point. A target at y 200 puts the foot of
        // the column at 213.
        pt = {pTarget->m_pos.x, pTarget->m_pos.y + VELKARACPROJECTILEPILLAR_GROUND_OFFSET};
        pGame->GetObjectArray().FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    AddToArea(pArea, pt, 0, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    itsVidCell.SequenceSet(0);
}

void VelkaraCProjectilePillar::AIUpdate()
{
    // Tests for exactly 0, so closing starts once, even out of the opening phase. A lifetime of 1
    // closes on the first tick; one of 0 steps to -1 and misses the test until the SHORT comes
    // round to 0 again.
    if (--itsLifetime == 0 && itsPhase != PHASE_CLOSING) {
        itsPhase = PHASE_CLOSING;
        itsVidCell.SequenceSet((WORD)(VELKARACPROJECTILEPILLAR_LAYERS * itsPhase));
        itsVidCell.FrameSet(0);
    }
    if (itsRandomFrameFlag != 0) {
        const BYTE nLength = itsVidCell.GetSequenceLength(itsVidCell.m_nCurrentSequence, FALSE);
        // A sequence without frames would make the remainder divide by zero, so it takes frame 0.
        itsVidCell.FrameSet((SHORT)(nLength > 0 ? CrtRand() % nLength : 0));
    } else if (itsVidCell.IsEndOfSequence(FALSE)) {
        if (itsPhase == PHASE_CLOSING) {
            RemoveSelf();
            return;
        }
        // Reached at the end of the opening and again at the end of each run, so sequence 4 loops
        // until the lifetime closes it.
        itsPhase = PHASE_RUNNING;
        itsVidCell.SequenceSet((WORD)(VELKARACPROJECTILEPILLAR_LAYERS * itsPhase));
        itsVidCell.FrameSet(0);
    } else {
        itsVidCell.FrameAdvance();
    }
    if (m_targetId != -1) {
        // A target that is returned comes with a share, which has to be freed below. On null the
        // column may already be on its way out, so nothing more is done with it.
        if (HoldTargetHere() == nullptr)
            return;
        g_pTarsenSarnic->GetObjectGame()->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void VelkaraCProjectilePillar::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pArea != nullptr && pVidMode != nullptr, "pVidMode != NULL");
    const DWORD dwFlags = itsBlendFlag != 0 ? PILLAR_BLIT_BLEND : PILLAR_BLIT_PLAIN;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    CVisibility& visibility = pArea->m_visibility;
    // Kept for the end of the method, since the loop moves the cell through other sequences.
    const SHORT nFrame = itsVidCell.m_nCurrentFrame;
    const WORD nSequence = itsVidCell.m_nCurrentSequence;
    POINT pt{m_pos.x, m_pos.y + pArea->GetHeight(m_pos, m_listType)};
    for (int i = 0; i < VELKARACPROJECTILEPILLAR_LAYERS && pt.y >= 0; ++i) {
        // Layer 2 of the closing phase, for example, is sequence 2 + 4 * 2 = 10. All layers show
        // the same frame number.
        itsVidCell.SequenceSet((WORD)(i + VELKARACPROJECTILEPILLAR_LAYERS * itsPhase));
        itsVidCell.FrameSet(nFrame);
        SIZE size{0, 0};
        POINT ptCentre{0, 0};
        if (!itsVidCell.GetCurrentFrameSize(size, FALSE) || !itsVidCell.GetCurrentCenterPoint(ptCentre, FALSE))
            break;
        // Each layer stands its own centre height above the one below.
        if (i > 0)
            pt.y -= ptCentre.y;
        // The centre point of the frame lies on pt. With centre heights of 40 and a foot at y 300,
        // the layers stand at 300, 260, 220 and 180.
        const RECT rDraw{pt.x - ptCentre.x, pt.y - ptCentre.y, pt.x - ptCentre.x + size.cx,
                         pt.y - ptCentre.y + size.cy};
        // Tiles are numbered row by row: the point 100, 70 in a map 40 tiles wide is 3 + 2 * 40 =
        // 83.
        const LONG nTile = pt.x / PILLAR_TILE_SIDE + pt.y / PILLAR_TILE_SIDE * visibility.m_nWidth;
        // A layer that is unseen or outside the view ends the column, and the layers above it are
        // not tried. The test of y comes first, so a point above the map never reaches the tile
        // lookup.
        if (pt.y < 0 || !visibility.IsTileVisible(nTile) || rDraw.right <= rView.left || rDraw.left >= rView.right ||
            rDraw.bottom <= rView.top || rDraw.top >= rView.bottom)
            break;
        const RECT rFrame{0, 0, size.cx, size.cy};
        // Drawing needs both calls to succeed. A failure leaves the loop before FXUnlock, which
        // belongs to a lock that was gained.
        if (!viewport.FXPrep(rFrame, dwFlags, nSurface, pt, ptCentre) || !viewport.FXLock(rFrame, dwFlags))
            break;
        viewport.FXRender(&itsVidCell, ptCentre.x, ptCentre.y, dwFlags, 0);
        viewport.FXRenderClippingPolys(pt.x, pt.y, 0, ptCentre, rDraw, FALSE, dwFlags);
        viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
        viewport.BltToBack(nSurface, rFrame, pt.x, pt.y, ptCentre.x, ptCentre.y, dwFlags);
    }
    // Every break above ends up here too. Without this AIUpdate would go on from the last layer
    // drawn, sequence 7 in place of 4 while running.
    itsVidCell.SequenceSet(nSequence);
    itsVidCell.FrameSet(nFrame);
}
