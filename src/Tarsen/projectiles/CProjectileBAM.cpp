// The animated projectile's flight and drawing. Positions fly in 10-bit fixed point with rows
// stretched by 4/3; every product that can pass 32 bits (shifted differences times the speed,
// squared distances, the height scaling) is taken in 64 bits and truncated as the step needs.
#include "Tarsen/projectiles/CProjectileBAM.h"

#include <algorithm>
#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Twelve rows stretched by 4/3 make 16, so a cell is square in the units the flight uses.
constexpr LONG CELL_WIDTH = 16; // the search map's cells
constexpr LONG CELL_HEIGHT = 12;
constexpr LONG VISIBILITY_TILE_SIDE = 32;
constexpr BYTE SQUARE_SIZE = 3;
constexpr BYTE TERRAIN_CLOSED = 255;
constexpr BYTE TERRAIN_OPEN = 5;

COrvGame* BAMGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Takes a squared distance and rounds to the nearest whole number: 8 has the root 2.83 and gives
// 3.
LONG RoundedRoot(int64_t nSquare)
{
    return (LONG)(std::sqrt((double)nSquare) + 0.5);
}

} // namespace

CProjectileBAM::CProjectileBAM(const CResRef& animation) : m_pTravelCell(std::make_unique<CVidCell>(animation, FALSE))
{
    m_nSpeed = CPROJECTILEBAM_SPEED;
    m_sourceId = 0;
    m_targetId = 0;
    // In these ids -1 stands for none. The target id starts at 0 instead, and AIUpdate follows an
    // object for any target id but -1.
    m_callerId = -1;
    m_companionId = -1;
    m_dwRenderFlags = CPROJECTILEBAM_RENDER_FLAGS;
    // Terrain kinds 0, 10 and 13 are closed. RenderCell does not draw the projectile where the
    // search map answers with the closed cost.
    for (int n = 0; n < CPROJECTILE_TERRAIN_KINDS; ++n)
        m_terrainTable[n] = n == 0 || n == 10 || n == 13 ? TERRAIN_CLOSED : TERRAIN_OPEN;
}

CProjectileBAM::~CProjectileBAM() = default;

// The new cell has none of the colour ranges set so far. They stay in m_palette, and the next
// SetColorRange hands the whole palette to the new cell.
void CProjectileBAM::SetAnimation(const CResRef& animation)
{
    m_pTravelCell = std::make_unique<CVidCell>(animation, FALSE);
}

void CProjectileBAM::SetColorRange(BYTE nRange, BYTE nColor)
{
    CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap();
    // Ranges add up in m_palette over several calls. Without the range bitmap the colours stay as
    // they were, but the cell is still given the palette.
    if (pRanges != nullptr)
        m_palette.SetRange(nRange, nColor, *pRanges);
    m_pTravelCell->SetPalette(m_palette);
}

// The speed is scaled from its present value, so a second call multiplies again. The product is
// taken before the division: speed 10 with 3 and 2 gives 15, where dividing first would give 10.
// nParts must not be zero.
void CProjectileBAM::FlyAsMissile(int nTimes, int nParts)
{
    m_bTint = TRUE;
    m_bGroundHeight = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_nSpeed = (SHORT)(m_nSpeed * nTimes / nParts);
    m_travelSound = CResRef();
}

void CProjectileBAM::SetPaletteBitmap(const CString& sResRef)
{
    // An empty name changes nothing: a bitmap chosen earlier stays in use.
    if (sResRef.IsEmpty())
        return;
    const CResRef name(sResRef);
    if (!(m_paletteBitmap.m_cResBitmap.GetResRef() == name))
        m_paletteBitmap.SetResRef(name, FALSE);
    m_bUseBitmapPalette = 1;
}

// Picks the sequence for the current facing. The cell holds only part of the circle; RenderCell
// mirrors it for the rest, using the facing recorded here.
void CProjectileBAM::SetDirectionSequence(CVidCell* pCell)
{
    if (pCell == nullptr)
        pCell = m_pTravelCell.get();
    if (m_nDirectionCount == 1 || m_nFacing == m_nAppliedFacing)
        return;
    if (m_nFacing > 15) {
        SnReport(__LINE__, __FILE__, "CProjectileBAM::SetDirectionSequence: a facing above 15 picks no sequence");
        return;
    }
    const WORD nOctant = m_nFacing % 8;
    // Sixteen facings fold onto sequences 0 to 4. Facings 3, 5, 11 and 13 all give sequence 3, and
    // RenderCell tells them apart: 5 is flipped vertically, 13 horizontally, 11 both ways.
    if (m_nDirectionCount == 16)
        pCell->SequenceSet(std::min<WORD>(nOctant, (WORD)(8 - nOctant)));
    else if (m_nDirectionCount == 8)
        pCell->SequenceSet((m_nFacing & ~1) == 0 ? 0 : (m_nFacing & ~1) == 8 ? 4 : 2);
    // Only the travel cell records the facing, so drawing another cell first does not make the
    // travel cell skip its own change of sequence.
    if (pCell == m_pTravelCell.get())
        m_nAppliedFacing = m_nFacing;
}

void CProjectileBAM::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    CLaunchEnds ends;
    // On failure the projectile deletes itself, so the caller must not use the pointer after Fire
    // unless it knows the launch succeeded.
    if (!BeginLaunch(pArea, nSourceId, nTargetId, x, y, ends)) {
        delete this;
        return;
    }
    CGameObjectArray& objects = BAMGame()->GetObjectArray();
    LaunchCompanion(pArea, ends.ptLaunch, nTargetId, x, y, ends.nSourceHeight);
    const int64_t nDistance = GroundDistance(ends.ptTarget.x - ends.ptLaunch.x, ends.ptTarget.y - ends.ptLaunch.y);
    // This is a squared distance, capped to fit 32 bits. AIUpdate divides by it to scale the
    // height.
    m_nStartDistance = (LONG)std::min<int64_t>(nDistance, 0x7FFFFFFF);
    if (m_bFlightTimeLimit != 0)
        m_nTicksLeft = (WORD)std::min<LONG>(RoundedRoot(nDistance) / std::max<SHORT>(m_nSpeed, 1) + 1,
                                            CPROJECTILEBAM_TICKS_LEFT);
    if (ends.bTargetSprite) {
        // The height to lose on the way to the middle of the target's frame: from height 60 to a
        // frame 80 tall, 60 - 40 = 20.
        m_nStartHeightOffset = (SHORT)(ends.nSourceHeight - (ends.rTargetFrame.bottom - ends.rTargetFrame.top) / 2);
        m_nHeightOffset = m_nStartHeightOffset;
    } else {
        m_nStartHeightOffset = 0;
        m_nHeightOffset = 0;
        // With a zero offset the height stays level whatever the divisor. One is used because
        // AIUpdate takes a zero start distance for an arrival.
        m_nStartDistance = 1;
    }
    if (objects.Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        // The companion is made before the projectile has its id: it goes with it.
        RemoveCompanion();
        delete this;
        return;
    }
    AddToArea(pArea, ends.ptLaunch, ends.nSourceHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_nFixedX = (LONG)((int64_t)ends.ptLaunch.x << 10);
    m_nFixedY = (LONG)(((int64_t)ends.ptLaunch.y << 10) * 4 / 3);
    m_ptTarget = ends.ptTarget;
    m_nFacing = (WORD)GetDirection(ends.ptTarget.x, ends.ptTarget.y);
}

void CProjectileBAM::AIUpdate()
{
    if (m_pTravelCell != nullptr)
        m_pTravelCell->FrameAdvance();
    // Sharing a search map cell with the target is enough to arrive: (33, 25) and (47, 35) are
    // both in cell (2, 2).
    if (m_pos.x / CELL_WIDTH == m_ptTarget.x / CELL_WIDTH && m_pos.y / CELL_HEIGHT == m_ptTarget.y / CELL_HEIGHT) {
        OnArrival();
        return;
    }
    const int64_t nDistance = GroundDistance(m_ptTarget.x - m_pos.x, m_ptTarget.y - m_pos.y);
    const int64_t nReach = (int64_t)m_nSpeed + 1;
    // The test for a zero start distance also protects the division in the height step below.
    if (nDistance <= nReach * nReach || m_nStartDistance == 0) {
        OnArrival();
        return;
    }
    // A projectile that runs out of updates is removed without OnArrival.
    if (m_nTicksLeft == 0) {
        RemoveSelf();
        return;
    }
    --m_nTicksLeft;
    if (m_targetId != -1) {
        // A target returned here comes with a share, given back below once its position and frame
        // have been read. After that only the copied ptGoal may be used.
        CGameObject* pTarget = HoldTargetHere();
        if (pTarget == nullptr)
            return;
        COrvGame* pGame = BAMGame();
        const POINT ptGoal = pTarget->m_pos;
        if (!m_bHeightWalks) {
            // Both distances are squared, so the offset shrinks faster than the way left: from 20
            // at distance 100, half way gives 20 * 2500 / 10000 = 5. Only the change since the
            // last update is added to the height.
            const SHORT nOffset = (SHORT)((int64_t)m_nStartHeightOffset * nDistance / m_nStartDistance);
            m_posZ += nOffset - m_nHeightOffset;
            m_nHeightOffset = nOffset;
        } else if (pTarget->GetObjectType() == TYPE_SPRITE) {
            const RECT rFrame = TargetFrame(pTarget);
            const LONG nMiddle = (rFrame.bottom - rFrame.top) / 2;
            // Here the height moves one unit per update towards the middle of the frame. The sign
            // of the starting offset gives the direction: a launch from below the middle rises.
            if (m_posZ != nMiddle)
                m_posZ += m_nStartHeightOffset < 0 ? 1 : -1;
        }
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        MoveTowards(ptGoal.x, ptGoal.y);
    } else {
        MoveTowards(m_ptTarget.x, m_ptTarget.y);
    }
    OnFlightStep();
    if (m_bTrail)
        LeaveTrail();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

void CProjectileBAM::MoveTowards(LONG x, LONG y)
{
    m_nFacing = (WORD)GetDirection(x, y);
    // If AimSteps gives no step, the fixed-point position stays put, but the flight step is still
    // completed.
    if (AimSteps(x, y, m_nSpeed)) {
        m_nFixedX += m_nStepX;
        m_nFixedY += m_nStepY;
    }
    EndFlightStep();
}

void CProjectileBAM::GetBoundingRect(RECT& rect, POINT& ptReference, CVidCell* pCell)
{
    GetBoundingRect(rect, ptReference, pCell, m_bShadow ? m_pShadowCell.get() : nullptr);
}

void CProjectileBAM::GetBoundingRect(RECT& rect, POINT& ptReference, CVidCell* pCell, CVidCell* pUnder)
{
    if (pCell == nullptr)
        pCell = m_pTravelCell.get();
    SIZE size{0, 0};
    ptReference = {0, 0};
    pCell->GetCurrentFrameSize(size, FALSE);
    pCell->GetCurrentCenterPoint(ptReference, FALSE);
    rect = {0, 0, size.cx, size.cy};
    // This reads the facing already applied to the cell, so SetDirectionSequence has to run before
    // the rectangle is measured.
    const BOOL bFlipped = m_nAppliedFacing > 4 && m_nAppliedFacing < 12;
    if (pUnder != nullptr) {
        SIZE shadowSize{0, 0};
        POINT ptShadow{0, 0};
        pUnder->GetCurrentFrameSize(shadowSize, FALSE);
        pUnder->GetCurrentCenterPoint(ptShadow, FALSE);
        // Adding the height to the travel frame's centre makes the rectangle reach up from the
        // ground to the raised frame.
        const POINT ptTravel{ptReference.x, ptReference.y + m_posZ};
        // The rectangle covers both frames around one shared reference point. A frame 30 wide with
        // centre 10 and a shadow 20 wide with centre 15 give reference 15 and right edge 15 +
        // max(20, 5) = 35.
        ptReference = {std::max(ptTravel.x, ptShadow.x), std::max(ptTravel.y, ptShadow.y)};
        rect.right = ptReference.x + std::max(size.cx - ptTravel.x, shadowSize.cx - ptShadow.x);
        rect.bottom = ptReference.y + std::max(size.cy - ptTravel.y, shadowSize.cy - ptShadow.y);
    } else if (m_bBlend) {
        // A vertical flip swaps the parts above and below the reference: 10 of 40 rows above it
        // become 30.
        if (bFlipped)
            ptReference.y = size.cy - ptReference.y;
        ptReference.y += m_posZ;
        // The reference moves in so that at least the blend margin lies before it, and the far
        // edges grow to leave as much after it.
        ptReference.x = std::max(ptReference.x, m_nBlendMarginX);
        ptReference.y = std::max(ptReference.y, m_nBlendMarginY);
        rect.right = std::max(rect.right, ptReference.x + m_nBlendMarginX);
        rect.bottom = std::max(rect.bottom, ptReference.y + m_nBlendMarginY);
    }
}

void CProjectileBAM::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pArea == nullptr || m_pTravelCell == nullptr || !m_bVisible)
        return;
    RenderCell(pArea, m_pTravelCell.get(), m_bShadow ? m_pShadowCell.get() : nullptr, CellRenderFlags(m_bShadow),
               m_bBlend || m_bShadow);
}

DWORD CProjectileBAM::CellRenderFlags(BOOL bUnder)
{
    DWORD dwFlags = GetRenderFlags();
    if (m_bBlend)
        dwFlags |= CVIDCELL_BLENDBRIGHT;
    if (m_bTint)
        dwFlags |= CPROJECTILEBAM_FX_TINT;
    if (bUnder)
        dwFlags |= CPROJECTILEBAM_FX_SHADOW;
    return dwFlags;
}

void CProjectileBAM::RenderCell(CGameArea* pArea, CVidCell* pCell, CVidCell* pUnder, DWORD dwFlags, BOOL bLifted)
{
    CVisibility& visibility = pArea->m_visibility;
    // Tiles are numbered row by row: (100, 70) on a map 40 tiles wide is 3 + 2 * 40 = 83.
    const LONG nTile = m_pos.x / VISIBILITY_TILE_SIDE + m_pos.y / VISIBILITY_TILE_SIDE * visibility.m_nWidth;
    if (!visibility.IsTileVisible(nTile))
        return;
    if (pArea->m_search.GetSquareCost(POINT{m_pos.x / CELL_WIDTH, m_pos.y / CELL_HEIGHT}, m_terrainTable, SQUARE_SIZE,
                                      FALSE) == TERRAIN_CLOSED)
        return;
    // This comes before the measuring because it selects the sequence whose frame size is read
    // next.
    if (m_nDirectionCount > 1)
        SetDirectionSequence(pCell);
    RECT rFx{0, 0, 0, 0};
    POINT ptReference{0, 0};
    GetBoundingRect(rFx, ptReference, pCell, pUnder);
    if (rFx.right <= 0 || rFx.bottom <= 0)
        return;
    // An unlifted cell has its whole rectangle moved up by the height. A lifted one keeps the
    // rectangle at ground level, and only the upper cell is raised when drawn, so the cell under
    // it stays on the ground.
    POINT ptDraw{m_pos.x, bLifted ? m_pos.y : m_pos.y - m_posZ};
    if (m_bGroundHeight)
        ptDraw.y += pArea->GetHeight(m_pos, m_listType);
    // The effect surface places a mirrored or flipped frame around the reference point itself;
    // the placed rectangle is needed here only to skip a frame outside the view.
    const WORD f = m_nAppliedFacing;
    POINT ptPlaced = ptReference;
    if (f > 8) {
        dwFlags |= CVIDCELL_MIRROR_X;
        ptPlaced.x = rFx.right - ptReference.x;
    }
    if (f > 4 && f < 12) {
        dwFlags |= CVIDCELL_MIRROR_Y;
        ptPlaced.y = rFx.bottom - ptReference.y;
    }
    dwFlags |= CVIDCELL_FXPREP_COPYFROMBACK;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    const RECT rWorld{ptDraw.x - ptPlaced.x, ptDraw.y - ptPlaced.y, ptDraw.x - ptPlaced.x + rFx.right,
                      ptDraw.y - ptPlaced.y + rFx.bottom};
    if (rWorld.right <= rView.left || rWorld.left >= rView.right || rWorld.bottom <= rView.top ||
        rWorld.top >= rView.bottom)
        return;
    if ((dwFlags & CPROJECTILEBAM_FX_TINT) != 0)
        pCell->SetTintColor(pArea->GetTintColor(m_pos, m_listType));
    // Leaving here is still simple, since no palette has been lent. Past this point the code must
    // run through to FXUnlock.
    if (!viewport.FXPrep(rFx, dwFlags, 0, ptDraw, ptReference) || !viewport.FXLock(rFx, dwFlags))
        return;
    const LONG nLift = bLifted ? m_posZ : 0;
    // Drawn first and without the lift, so the main cell covers it.
    if (pUnder != nullptr)
        viewport.FXRender(pUnder, ptReference.x, ptReference.y, dwFlags, 0);
    // The bitmap's colours stand in for the cell's for this draw only; the colour ranges a
    // travel cell was given come back after it.
    CResBitmap* pLent = m_bUseBitmapPalette != 0 ? CGameAnimationType::DemandPaletteBitmap(m_paletteBitmap) : nullptr;
    // Noted before the loan, because it has to describe the cell's own palette and not the lent
    // one.
    const BOOL bRanged = pCell->m_bPaletteSet && pCell == m_pTravelCell.get();
    if (pLent != nullptr)
        CGameAnimationType::LendBitmapPalette(*pLent, *pCell);
    viewport.FXRender(pCell, ptReference.x, ptReference.y - nLift, dwFlags, 0);
    if (pLent != nullptr) {
        if (bRanged)
            pCell->SetPalette(m_palette);
        else
            CGameAnimationType::ReturnBitmapPalette(*pCell);
        // Released only after the cell has its own colours back, and only when a bitmap was
        // obtained.
        pLent->Release();
    }
    viewport.FXRenderClippingPolys(ptDraw.x, ptDraw.y, 0, ptReference, rFx, FALSE, dwFlags);
    // The surface is unlocked once both cells and the clipping polygons are on it, and only then
    // copied to the back buffer.
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    viewport.BltToBack(0, rFx, ptDraw.x, ptDraw.y, ptReference.x, ptReference.y, dwFlags);
}
