// The game's own projectile flight and drawing. Positions fly in 10-bit fixed point with rows
// stretched by 4/3; every product that can pass 32 bits is taken in 64 bits and truncated as
// the step needs. Fields that come from data (speed, direction count) are read through guards
// so that no value divides by 0 or picks a sequence the cell cannot have.
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CVisualEffectObject.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageProjectileVisual.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Cells are wider than they are tall, so a pixel position becomes a cell by dividing x by 16 and y
// by 12. The position (100, 50) lies in cell (6, 4).
constexpr LONG VBAM_CELL_WIDTH = 16; // the search map's cells
constexpr LONG VBAM_CELL_HEIGHT = 12;
constexpr LONG VBAM_TILE_SIDE = 32;  // visibility tiles
constexpr BYTE VBAM_SQUARE_SIZE = 3;
// The constructor writes this cost into the terrain table for closed kinds, and Render and
// IsWallCell compare against the same 255. The three places must keep the same value.
constexpr BYTE VBAM_TERRAIN_CLOSED = 255;
constexpr BYTE VBAM_TERRAIN_OPEN = 5;
constexpr COLORREF VBAM_DEFAULT_TINT = 0xFFFFFF;

COrvGame* VBamGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

// Terrain kinds 0, 10 and 13 start closed and the others open. The companion id starts at -1, the
// value that means there is no companion.
VelkaraCProjectileBAM::VelkaraCProjectileBAM()
{
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED;
    m_targetId = 0;
    m_companionId = -1;
    m_bUseSourceHeight = 1;
    m_dwRenderFlags = VELKARACPROJECTILEBAM_BLIT_FLAGS;
    for (int n = 0; n < CPROJECTILE_TERRAIN_KINDS; ++n)
        m_terrainTable[n] = n == 0 || n == 10 || n == 13 ? VBAM_TERRAIN_CLOSED : VBAM_TERRAIN_OPEN;
}

VelkaraCProjectileBAM::VelkaraCProjectileBAM(const CResRef& travel) : VelkaraCProjectileBAM()
{
    itsVidCell = std::make_unique<CVidCell>(travel, FALSE);
}

VelkaraCProjectileBAM::~VelkaraCProjectileBAM() = default;

// Counts other than 1, 2, 8 and 16 are treated as 1, so bad data shows one fixed sequence instead
// of choosing one by direction.
WORD VelkaraCProjectileBAM::DirectionCount() const
{
    const WORD n = itsNumDirections;
    return n == 1 || n == 2 || n == 8 || n == 16 ? n : 1;
}

// The projectile must come from new, because a failed launch or a full object table deletes it
// here. A caller must not use the pointer after Fire unless it knows the launch succeeded.
void VelkaraCProjectileBAM::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    CLaunchEnds ends;
    if (!BeginLaunch(pArea, nSourceId, nTargetId, x, y, ends)) {
        delete this;
        return;
    }
    CGameObjectArray& objects = VBamGame()->GetObjectArray();
    // The distance is squared, as the root below and the reach test in AIUpdate show. It is capped
    // at 0x7FFFFFFF to fit the 32-bit start distance.
    const int64_t nDistance = GroundDistance(ends.ptTarget.x - ends.ptLaunch.x, ends.ptTarget.y - ends.ptLaunch.y);
    m_nStartDistance = (LONG)std::min<int64_t>(nDistance, 0x7FFFFFFF);
    if (itsLifetimeFromDistanceFlag != 0) {
        // The lifetime is the rounded distance divided by the speed, plus one spare update. A
        // squared distance of 90000 is 300 pixels, and at speed 20 that gives 300 / 20 + 1 = 16.
        const int64_t nRoot = (int64_t)(std::sqrt((double)nDistance) + 0.5);
        itsLifetime = (WORD)std::min<int64_t>(nRoot / FlightSpeed() + 1, VELKARACPROJECTILEBAM_LIFETIME);
    }
    // The offset is how far the launch height lies above the middle of the target's frame. With a
    // source height of 40 and a frame 60 tall it is 40 - 30 = 10, which AIUpdate then works off on
    // the way.
    if (ends.bTargetSprite) {
        m_nStartHeightOffset = (SHORT)(ends.nSourceHeight - ((ends.rTargetFrame.bottom - ends.rTargetFrame.top) >> 1));
        m_nHeightOffset = m_nStartHeightOffset;
    } else {
        // Without a creature to aim at, an offset of 0 over a distance of 1 keeps the height
        // correction in AIUpdate at 0 and its divisor nonzero.
        m_nStartDistance = 1;
        m_nStartHeightOffset = 0;
        m_nHeightOffset = 0;
    }
    // The id must exist before the projectile joins the area and before StartCompanion passes it
    // on.
    if (objects.Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, ends.ptLaunch, ends.nSourceHeight, LIST_FRONT);
    if (!m_sCompanionName.IsEmpty())
        StartCompanion(pArea, ends.ptLaunch, ends.ptTarget, ends.nSourceHeight);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    // The flight position keeps 10 fraction bits, and rows are stretched by 4/3. Row 300 becomes
    // 307200 * 4 / 3 = 409600, and StepFixed's 3/4 and shift by 10 turn that back into 300.
    m_nFixedX = (LONG)((int64_t)ends.ptLaunch.x << 10);
    m_nFixedY = (LONG)(((int64_t)ends.ptLaunch.y << 10) * 4 / 3);
    m_ptTarget = ends.ptTarget;
    itsDirection = (WORD)GetDirection(ends.ptTarget.x, ends.ptTarget.y);
}

void VelkaraCProjectileBAM::StartCompanion(CGameArea* pArea, const POINT& ptLaunch, const POINT& ptTarget,
                                           LONG nHeight)
{
    // The projectile is in the table already, so that the peers' message names it by its
    // own id rather than -1.
    const CResRef visual(m_sCompanionName);
    // When no visual can be made the id stays -1 and the projectile flies on alone, with no
    // message sent.
    m_companionId = CVisualEffectObject::Create(visual, pArea, ptLaunch, GetId(), ptTarget, LIST_FRONT);
    if (m_companionId == -1)
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageProjectileVisual(visual, pArea->m_resRef, ptLaunch, ptTarget.x, ptTarget.y, (SHORT)nHeight,
                                     m_targetId, GetId()),
        FALSE);
    CGameObjectArray& objects = VBamGame()->GetObjectArray();
    CGameObject* pObject = nullptr;
    // The message is already queued, so a failed hold only leaves the local visual without the
    // speed and shared height set below. A successful hold must be matched by the FreeDeny at the
    // end.
    if (objects.GetDenyWaiting(m_companionId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // It flies at the projectile's speed and rises and sinks with it.
    auto* pCompanion = static_cast<CVisualEffectObject*>(pObject);
    pCompanion->m_aHeaderValues[CVisualEffectObject::SPEED_VALUE] = (DWORD)FlightSpeed();
    pCompanion->m_dwFlags |= CVisualEffectObject::FLAG_SHARE_HEIGHT;
    objects.FreeDeny(m_companionId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Each update tests arrival first, then lifetime, then moves. A projectile that has reached its
// target on its last update therefore still arrives rather than just vanishing.
void VelkaraCProjectileBAM::AIUpdate()
{
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    // Sharing a search cell counts as arrival even when pixels remain. From (100, 50) to (110, 58)
    // both points are in cell (6, 4).
    if (m_pos.x / VBAM_CELL_WIDTH == m_ptTarget.x / VBAM_CELL_WIDTH &&
        m_pos.y / VBAM_CELL_HEIGHT == m_ptTarget.y / VBAM_CELL_HEIGHT) {
        OnArrival();
        return;
    }
    const int64_t nDistance = GroundDistance(m_ptTarget.x - m_pos.x, m_ptTarget.y - m_pos.y);
    const int64_t nReach = (int64_t)FlightSpeed() + 1;
    // Both sides are squares, so no root is needed: speed 20 arrives within 21 pixels, at 441 or
    // less. The zero test must stay ahead of the height correction, which divides by the start
    // distance.
    if (nDistance <= nReach * nReach || m_nStartDistance == 0) {
        OnArrival();
        return;
    }
    // The value is tested before it is lowered, so a lifetime of 3 allows three more moves and the
    // fourth update removes the projectile.
    if (itsLifetime-- == 0) {
        RemoveSelf();
        return;
    }
    if (m_targetId == -1) {
        MoveStep(m_ptTarget.x, m_ptTarget.y);
    } else {
        // A held target must be released with FreeShare below. When there is none the update ends
        // without a move, though its lifetime has been spent.
        CGameObject* pTarget = HoldTargetHere();
        if (pTarget == nullptr)
            return;
        COrvGame* pGame = VBamGame();
        const POINT ptGoal = pTarget->m_pos;
        // The offset shrinks with the squared distance, so the height changes fastest early on.
        // From 10 at 90000, halfway at 22500 leaves 10 * 22500 / 90000 = 2 after truncation. The
        // product is taken in 64 bits because it can pass 32.
        const SHORT nOffset = (SHORT)((int64_t)m_nStartHeightOffset * nDistance / m_nStartDistance);
        // Only the change since the last update is added, so m_nHeightOffset must be stored right
        // after it or the same drop would be applied again.
        m_posZ += nOffset - m_nHeightOffset;
        m_nHeightOffset = nOffset;
        // The goal was copied while the hold lasted, and pTarget must not be read after this
        // release.
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        MoveStep(ptGoal.x, ptGoal.y);
    }
    if (m_bTrail)
        LeaveTrail();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}

// The steps are worked out anew on each call, so the flight bends toward a moving goal. Adding
// them to the fixed-point position carries fractions of a pixel over to the next update.
void VelkaraCProjectileBAM::MoveStep(LONG x, LONG y)
{
    itsDirection = (WORD)GetDirection(x, y);
    AimSteps(x, y, FlightSpeed());
    m_nFixedX += m_nStepX;
    m_nFixedY += m_nStepY;
    EndFlightStep();
}

// The early return compares the projectile's directions even for a cell passed in, and only the
// projectile's own cell records the new direction. Any other cell must therefore be set first, or
// it is skipped.
void VelkaraCProjectileBAM::SetSequenceFromDirection(CVidCell* pCell)
{
    if (pCell == nullptr)
        pCell = itsVidCell.get();
    const WORD nCount = DirectionCount();
    if (pCell == nullptr || nCount == 1 || itsCurrentDirection == itsDirection)
        return;
    const WORD d = itsDirection;
    if (d > 15) {
        SnReport(__LINE__, __FILE__, "VelkaraCProjectileBAM::SetSequenceFromDirection: a direction above 15");
        return;
    }
    WORD nSequence = 0;
    if (nCount == 16) {
        // Directions 9 to 15 reuse the sequences of their mirror images, so 12 shows sequence 4
        // and 15 shows sequence 1.
        nSequence = d <= 8 ? d : (WORD)(16 - d);
        // The lower half mirrors the upper one when the cell holds only directions 0-4.
        if (itsMirrorUpperFlag != 0 && nSequence > 4)
            nSequence = (WORD)(8 - nSequence);
    } else if (nCount == 8) {
        // Directions are paired and only sequences 0, 2 and 4 are used. Direction 5 gives 4 / 2 =
        // 2 and so sequence 4, direction 9 gives 4 and so 0, and direction 3 gives 1 and so 2.
        const WORD nEven = (WORD)(d & ~1) / 2;
        nSequence = nEven == 0 || nEven == 4 ? 0 : nEven == 2 || nEven == 6 ? 4 : 2;
    } else {
        nSequence = d % 4 == 0 ? 0 : 1;
    }
    pCell->SequenceSet(nSequence);
    if (pCell == itsVidCell.get())
        itsCurrentDirection = itsDirection;
}

// The rectangle starts at the origin and ptCentre is the reference point inside it. On FALSE the
// rectangle is left as the caller passed it.
BOOL VelkaraCProjectileBAM::GetFrameRect(RECT& rect, POINT& ptCentre, CVidCell* pCell)
{
    if (pCell == nullptr)
        pCell = itsVidCell.get();
    SIZE size{0, 0};
    ptCentre = {0, 0};
    if (pCell == nullptr || !pCell->GetCurrentFrameSize(size, FALSE) || !pCell->GetCurrentCenterPoint(ptCentre, FALSE))
        return FALSE;
    rect = {0, 0, size.cx, size.cy};
    if (itsShadowFlag == 0 || itsShadowVidCell == nullptr)
        return TRUE;
    SIZE shadowSize{0, 0};
    POINT ptShadow{0, 0};
    itsShadowVidCell->GetCurrentFrameSize(shadowSize, FALSE);
    itsShadowVidCell->GetCurrentCenterPoint(ptShadow, FALSE);
    // The cell's centre is lowered by the flight height so that one rectangle holds both the
    // raised cell and the shadow on the ground. A 20x20 cell centred at (10, 10) at height 30,
    // with a 24x8 shadow centred at (12, 4), gives centre (12, 40) and a 24x44 rectangle.
    const POINT c1{ptCentre.x, ptCentre.y + m_posZ};
    ptCentre = {std::max(c1.x, ptShadow.x), std::max(c1.y, ptShadow.y)};
    rect = {0, 0, size.cx + ptCentre.x - c1.x, size.cy + ptCentre.y - c1.y};
    rect.right = std::max(rect.right, shadowSize.cx + ptCentre.x - ptShadow.x);
    rect.bottom = std::max(rect.bottom, shadowSize.cy + ptCentre.y - ptShadow.y);
    return TRUE;
}

void VelkaraCProjectileBAM::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pArea != nullptr && pVidMode != nullptr, "pVidMode != NULL");
    COLORREF rgbTint = VBAM_DEFAULT_TINT;
    DWORD dwFlags = itsRenderFlags.itsBlitFlags;
    CVisibility& visibility = pArea->m_visibility;
    // Visibility tiles are numbered row by row. With 40 tiles to a row, (100, 70) is tile 3 + 2 *
    // 40 = 83.
    const LONG nTile = m_pos.x / VBAM_TILE_SIDE + m_pos.y / VBAM_TILE_SIDE * visibility.m_nWidth;
    if (itsVisibleFlag == 0 || !visibility.IsTileVisible(nTile))
        return;
    if (pArea->m_search.GetSquareCost(POINT{m_pos.x / VBAM_CELL_WIDTH, m_pos.y / VBAM_CELL_HEIGHT}, m_terrainTable,
                                      VBAM_SQUARE_SIZE, FALSE) == VBAM_TERRAIN_CLOSED)
        return;
    const BOOL bShadow = itsShadowFlag != 0 && itsShadowVidCell != nullptr;
    if (bShadow)
        dwFlags |= VELKARACPROJECTILEBAM_FX_SHADOW;
    // The sequence must be chosen before the frame is measured, since the frame's size and centre
    // depend on it.
    if (DirectionCount() > 1)
        SetSequenceFromDirection(nullptr);
    RECT rFrame{0, 0, 0, 0};
    POINT ptCentre{0, 0};
    if (!GetFrameRect(rFrame, ptCentre, nullptr)) {
        // Data without the cell: nothing to draw, said once.
        if (!m_bMissingCellReported) {
            // Named with its projectile and sequence, so that the data's author sees which cell
            // lacks what (a cell whose file is missing has no name).
            char szMessage[160];
            std::snprintf(szMessage, sizeof(szMessage),
                          "VelkaraCProjectileBAM::Render: the travel cell \"%s\" of projectile %u has no frame to draw "
                          "in sequence %u",
                          itsVidCell != nullptr ? (LPCSTR)itsVidCell->m_cResCell.GetResRef().FormatResRef() : "",
                          (unsigned)m_projectileType + 1,
                          itsVidCell != nullptr ? (unsigned)itsVidCell->m_nCurrentSequence : 0u);
            SnReport(__LINE__, __FILE__, szMessage);
        }
        m_bMissingCellReported = TRUE;
        return;
    }
    // With a shadow the reference point stays on the ground and the height moves into nLift, which
    // raises the cell alone. Without one the whole picture is raised here.
    POINT ptReference{m_pos.x, bShadow ? m_pos.y : m_pos.y - m_posZ};
    LONG nLift = bShadow ? m_posZ : 0;
    if (itsFollowTerrainFlag != 0 || m_bUseSourceHeight != 0)
        ptReference.y += pArea->GetHeight(m_pos, m_listType);
    const WORD d = itsCurrentDirection;
    const LONG nWidth = rFrame.right - rFrame.left, nHeight = rFrame.bottom - rFrame.top;
    // For directions above 8 the centre is measured from the right edge. With the reference at
    // 100, a width of 20 and a centre of 6, the left edge is 86 instead of 94.
    const LONG nLeft = d > 8 ? ptReference.x + ptCentre.x - nWidth : ptReference.x - ptCentre.x;
    LONG nTop = ptReference.y - ptCentre.y;
    if (d > 4 && d < 12) {
        if (bShadow)
            nTop = ptReference.y - m_posZ - (nHeight - ptCentre.y);
        nLift = -nLift;
    }
    const RECT rDraw{nLeft, nTop, nLeft + nWidth, nTop + nHeight};
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    // Rectangles that merely touch the view's edge count as outside. Leaving here needs no cleanup
    // because nothing is locked yet.
    if (rDraw.right <= rView.left || rDraw.left >= rView.right || rDraw.bottom <= rView.top ||
        rDraw.top >= rView.bottom)
        return;
    if (itsRenderFlags.itsTintFlag == 1 || itsRenderFlags.itsBlendFlag == 1)
        rgbTint = pArea->GetTintColor(ptReference, m_listType);
    if (d > 8 && itsMirrorFlag == 1)
        dwFlags |= VELKARACPROJECTILEBAM_FX_MIRROR;
    if (d > 4 && d < 12 && itsMirrorUpperFlag == 1)
        dwFlags ^= VELKARACPROJECTILEBAM_FX_MIRROR;
    // FXLock is tried only after FXPrep succeeds. Once both have, the code must run through to
    // FXUnlock, so no early return belongs in between.
    if (!viewport.FXPrep(rFrame, dwFlags | VELKARACPROJECTILEBAM_FX_PREP, nSurface, ptReference, ptCentre) ||
        !viewport.FXLock(rFrame, dwFlags))
        return;
    if (itsRenderFlags.itsTintFlag == 1)
        itsVidCell->SetTintColor(rgbTint);
    // The shadow goes first so that the projectile covers it where they overlap, and it is drawn
    // without the lift.
    if (bShadow)
        viewport.FXRender(itsShadowVidCell.get(), ptCentre.x, ptCentre.y, dwFlags, 0);
    // The bitmap's colours stand in for the cell's for this draw only; a bitmap that cannot be
    // had leaves the cell's own.
    CResBitmap* pLent =
        itsPaletteBitmapFlag != 0 ? CGameAnimationType::DemandPaletteBitmap(itsPaletteBitmap) : nullptr;
    if (pLent != nullptr)
        CGameAnimationType::LendBitmapPalette(*pLent, *itsVidCell);
    viewport.FXRender(itsVidCell.get(), ptCentre.x, ptCentre.y - nLift, dwFlags, (int)itsRenderFlags.itsTransparency);
    // The palette goes back only after the draw that needs it, and Release balances the demand
    // above.
    if (pLent != nullptr) {
        CGameAnimationType::ReturnBitmapPalette(*itsVidCell);
        pLent->Release();
    }
    // Clipping follows both draws, so it applies to shadow and cell alike, and it must come before
    // the unlock and the copy to the back surface.
    viewport.FXRenderClippingPolys(ptReference.x, ptReference.y, 0, ptCentre, rDraw, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    viewport.BltToBack(nSurface, rFrame, ptReference.x, ptReference.y, ptCentre.x, ptCentre.y, dwFlags);
}

// Cost 255 is a wall in either case, while bCode makes terrain code 8 count as one too, whatever
// its cost.
BOOL VelkaraCProjectileBAM::IsWallCell(CGameArea* pArea, LONG cx, LONG cy, BOOL bCode) const
{
    constexpr BYTE WALL_COST = 255;
    constexpr BYTE WALL_CODE = 8;
    BYTE nCode = 0;
    const BYTE nCost = pArea->m_search.GetCost(POINT{cx, cy}, m_terrainTable, &nCode, FALSE);
    return nCost == WALL_COST || (bCode && nCode == WALL_CODE);
}

// This repeats the current step without aiming again. FALSE means the new position is outside the
// area, and the move is not undone. The shift rounds down, so a fixed x of -1 becomes pixel -1 and
// is caught, where a division would give 0.
BOOL VelkaraCProjectileBAM::StepFixed(const CGameArea& area)
{
    m_nFixedX += m_nStepX;
    m_nFixedY += m_nStepY;
    m_pos.x = m_nFixedX >> 10;
    m_pos.y = (LONG)(((int64_t)m_nFixedY * 3 / 4) >> 10);
    return m_pos.x >= 0 && m_pos.y >= 0 && m_pos.x < area.m_nWidth && m_pos.y < area.m_nHeight;
}

// It expects the step that entered the wall to have been taken already. It moves the position as
// well as turning the step, so the caller need not step back first.
void VelkaraCProjectileBAM::ReflectOffWall(CGameArea* pArea, BOOL bCodeX, BOOL bCodeY)
{
    auto reflectX = [this] {
        // Taking off two steps undoes the last one and makes the first one back, and it must
        // happen before the sign changes. At 10240 with step 1024 the position becomes 8192, pixel
        // 8, and the step -1024.
        m_nFixedX -= 2 * m_nStepX;
        m_nStepX = -m_nStepX;
        m_pos.x = m_nFixedX >> 10;
    };
    auto reflectY = [this] {
        m_nFixedY -= 2 * m_nStepY;
        m_nStepY = -m_nStepY;
        m_pos.y = (LONG)(((int64_t)m_nFixedY * 3 / 4) >> 10);
    };
    auto inWall = [&](BOOL bCode) {
        const POINT cell = WallCellOf(m_pos.x, m_pos.y);
        return IsWallCell(pArea, cell.x, cell.y, bCode);
    };
    // The axis with the larger step is tried first, with x winning a tie. Row steps are compared
    // in their stretched scale.
    if (std::labs(m_nStepX) >= std::labs(m_nStepY)) {
        const POINT back = WallCellOf((m_nFixedX - 2 * m_nStepX) >> 10, m_pos.y);
        // The probe looks at the cell an x bounce would reach without changing the position. If it
        // is open, only x turns.
        if (!IsWallCell(pArea, back.x, back.y, TRUE)) {
            reflectX();
        } else {
            reflectY();
            // inWall reads the position left by the y bounce. If that is still a wall, x turns as
            // well and the projectile goes back the way it came, as in a corner.
            if (inWall(bCodeX))
                reflectX();
        }
    } else {
        // The same probe for rows undoes the 4/3 stretch before finding the cell, in 64 bits
        // because of the multiplication by 3.
        const POINT back = WallCellOf(m_pos.x, (LONG)((((int64_t)m_nFixedY - 2 * m_nStepY) * 3 / 4) >> 10));
        if (!IsWallCell(pArea, back.x, back.y, TRUE)) {
            reflectY();
        } else {
            reflectX();
            if (inWall(bCodeY))
                reflectY();
        }
    }
}
