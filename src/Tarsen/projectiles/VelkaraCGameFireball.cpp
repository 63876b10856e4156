// The fireball visual object: the ring's direction pattern, its expansion over the search map,
// its ring and trail images, and the explosion cell. Ring points are relative to the burst
// point in 10-bit fixed point with rows stretched by 4/3; products that may pass 32 bits are
// taken in 64 bits.
#include "Tarsen/projectiles/VelkaraCGameFireball.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCFireballExplosion.h"
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"
#include "Tarsen/projectiles/VelkaraCGameTemporal.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Cells are 16 by 12 pixels, a ratio of 4 to 3, so in stretched rows a cell measures 16 units both
// across and down. The burst grid, the ring directions and the wall test all count on that.
constexpr LONG FIREBALL_CELL_WIDTH = 16;
constexpr LONG FIREBALL_CELL_HEIGHT = 12;
constexpr LONG FIREBALL_TILE_SIDE = 32;
constexpr BYTE FIREBALL_IMPASSABLE = 255;
constexpr BYTE FIREBALL_OPEN = 5;
constexpr LONG FIREBALL_CHANCE_RANGE = 10000;

COrvGame* FireballGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The search-map cell of a ring point relative to the burst point.
POINT FireballCell(const POINT& ptBurst, LONG x, LONG y)
{
    // Undoes the row stretch before the cell is taken: y = 16384 is 16 stretched units, 12288
    // after 3/4, 12 pixels after the shift, so exactly one cell down. The product is taken in 64
    // bits because y * 3 may pass 32.
    const LONG nRow = (LONG)(((int64_t)y * 3 / 4) >> 10);
    return {(ptBurst.x + (x >> 10)) / FIREBALL_CELL_WIDTH, (ptBurst.y + nRow) / FIREBALL_CELL_HEIGHT};
}

// Rounded to the nearest whole number and at least 1, because the result is used as a divisor when
// a direction is scaled to the ring's speed.
LONG FireballLength(int64_t dx, int64_t dy)
{
    const LONG d = (LONG)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
    return d > 0 ? d : 1;
}

} // namespace

int VelkaraCGameFireball::s_nCreated = 0;

LONG VelkaraCGameFireball::Create(const VelkaraCFireballExplosion& explosion, const VelkaraCFireballRing& ring,
                                  const VelkaraCFireballTrail& trail, CGameArea* pArea, const POINT& ptBurst,
                                  WORD nRadius, BYTE nRingSpeed, BYTE nWallMode, WORD nDuration)
{
    auto* p = new (std::nothrow) VelkaraCGameFireball;
    if (p == nullptr)
        return -1;
    p->m_objectType = TYPE_NONE;
    p->itsRing = ring;
    p->itsTrail = trail;
    // The fireball holds the spot table for its own life, so that a table no image ever
    // took is freed with it.
    if (p->itsTrail.itsSpotTable != nullptr)
        p->itsTrail.itsSpotTable->AddRef();
    p->itsExplosionFlags = explosion.itsRenderFlags;
    if (!explosion.itsAnimation.IsEmpty()) {
        p->itsExplosionCell = std::make_unique<CVidCell>(CResRef(explosion.itsAnimation), FALSE);
        p->itsExplosionCell->SequenceSet(0);
        p->itsExplosionCell->FrameSet(0);
        p->itsHasExplosionFlag = 1;
    }
    // A radius or a ring speed of 0 from data would underflow or divide by 0: both count as 1.
    const LONG nSafeRadius = std::max<LONG>(nRadius, 1);
    p->itsRingSpeed = std::max<LONG>(nRingSpeed, 1);
    // Rounds radius / speed up and caps it to fit the byte: radius 256 at speed 20 gives 255 / 20
    // + 1 = 13. AIUpdate counts down before it moves the points, so 13 means twelve moving
    // updates, and the next one finds 0.
    p->itsStepsLeft = (BYTE)std::min<LONG>((nSafeRadius - 1) / p->itsRingSpeed + 1, 255);
    p->itsWallMode = nWallMode;
    p->itsDuration = nDuration;
    // The costs handed to the search map for its 16 terrain kinds. StepPoint compares the answer
    // with 255 alone, so the value 5 just has to differ from it.
    for (int n = 0; n < 16; ++n)
        p->itsTerrainTable[n] = n == 0 || n == 10 || n == 13 ? FIREBALL_IMPASSABLE : FIREBALL_OPEN;
    COrvGame* pGame = FireballGame();
    // The order matters: BuildPoints reads itsRingSpeed, set above, and runs before Add, so a
    // failed allocation leaves no entry in the object table. Deleting the object on failure also
    // gives back its spot table reference through the destructor.
    if (pArea == nullptr || pGame == nullptr || !p->BuildPoints(nSafeRadius) ||
        pGame->GetObjectArray().Add(&p->m_id, p, -1) != CGameObjectArray::SUCCESS) {
        delete p;
        return -1;
    }
    ++s_nCreated;
    p->AddToArea(pArea, ptBurst, 0, LIST_FRONT);
    return p->m_id;
}

// Drops the reference taken in Create. Trail images hold their own, so the table lives on while
// one of them still roams over it.
VelkaraCGameFireball::~VelkaraCGameFireball()
{
    if (itsTrail.itsSpotTable != nullptr)
        itsTrail.itsSpotTable->Release();
}

// Sizes the coverage grid and fills the ring with directions. The grid has ceil(radius / 16) cells
// on each side of the centre: radius 256 gives 16, a side of 33. The ellipse radius is ceil(radius
// / 32), here 8, so a larger burst gets more directions.
BOOL VelkaraCGameFireball::BuildPoints(LONG nRadius)
{
    itsHalfGrid = (nRadius - 1) / 16 + 1;
    const size_t nSide = (size_t)(2 * itsHalfGrid + 1);
    const int a = (int)((nRadius - 1) / 32 + 1);
    // The first region of a circle of radius a has fewer than a steps; one more is marked.
    std::vector<BYTE> aFlags1((size_t)a + 2, 0), aFlags2((size_t)a + 2, 0);
    try {
        itsCoverage.assign(nSide * nSide, 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    const int k1 = CVidMode::GetEllipseSteps(a, a, aFlags1.data(), a) + 1;
    aFlags1[(size_t)k1 - 1] = 1;
    const int k2 = CVidMode::GetEllipseSteps(a, a, aFlags2.data(), a) + 1;
    aFlags2[(size_t)k2 - 1] = 1;
    itsRegion1Steps = k1;
    itsRegion2Steps = k2;
    // K directions make one quadrant. The points lie in four blocks of K, one for each pair of
    // signs, so index q * K + n is direction n mirrored into quadrant q.
    const size_t K = (size_t)(k1 + k2);
    try {
        itsPoints.assign(4 * K, RingPoint{});
        itsPointStates.assign(4 * K, POINT_MOVING);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    const int64_t nSpeed = itsRingSpeed;
    // Scales a direction to the ring's speed, whatever its length: (0, 256) at speed 20 gives vy =
    // 262144 * 20 / 256 = 20480, which is 20 units an update. With a large radius and speed the
    // product passes 32 bits, hence the 64-bit operands.
    auto aim = [&](size_t nBase, int64_t px, int64_t py, BOOL bRegion1) {
        const LONG d = FireballLength(px, py);
        const LONG vx = (LONG)((px << 10) * nSpeed / d);
        const LONG vy = (LONG)((py << 10) * nSpeed / d);
        const LONG aSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        for (size_t q = 0; q < 4; ++q) {
            RingPoint& point = itsPoints[q * K + nBase];
            point.vx = vx * aSigns[q][0];
            point.vy = vy * aSigns[q][1];
        }
        // A direction on an axis would be drawn twice: its mirror copies stop at once.
        if (bRegion1 && vx == 0) {
            itsPointStates[2 * K + nBase] = POINT_STOPPED;
            itsPointStates[3 * K + nBase] = POINT_STOPPED;
        }
        if (!bRegion1 && vy == 0) {
            itsPointStates[K + nBase] = POINT_STOPPED;
            itsPointStates[3 * K + nBase] = POINT_STOPPED;
        }
    };
    // Two sweeps cover the quadrant, each starting on an axis: this one goes from (0, radius) in
    // steps of 32 across, dropping 24 where the ellipse flags say so. The second starts at
    // (radius, 0), climbs 24 a step and moves inward 32 on a flag.
    int64_t px = 0, py = nRadius;
    for (int i = 0; i < k1; ++i) {
        aim((size_t)i, px, py, TRUE);
        px += 32;
        py -= 24 * aFlags1[(size_t)i];
    }
    px = nRadius;
    py = 0;
    for (int i = 0; i < k2; ++i) {
        aim((size_t)(k1 + i), px, py, FALSE);
        px -= 32 * aFlags2[(size_t)i];
        py += 24;
    }
    return TRUE;
}

// A burst without an explosion cell counts as ended. FALSE therefore implies that the cell exists,
// and AIUpdate advances its frame on the strength of that.
BOOL VelkaraCGameFireball::ExplosionEnded() const
{
    return itsExplosionCell == nullptr || itsExplosionCell->IsEndOfSequence(FALSE);
}

// TRUE means that the object has left the area and may already be freed, so a caller must return
// without touching a member. After FALSE it is still in the area and the table, with the pending
// flag set.
BOOL VelkaraCGameFireball::Remove()
{
    // Logged on the first attempt and not on retries. itsRingCount also counts images refused by
    // the limit, so it is cut to the limit here: 55 wanted with a limit of 40 logs 40.
    if (itsRemovePendingFlag == 0)
        LogPrintf("Fireball at (%d, %d): %d ring images of at most %d\n", (int)m_pos.x, (int)m_pos.y,
                  (int)std::min(itsRingCount, itsRing.itsLimit), (int)itsRing.itsLimit);
    COrvGame* pGame = FireballGame();
    const LONG nId = m_id;
    if (pGame == nullptr || nId == -1 || pGame->DeferDelete(nId)) {
        CGameObject::RemoveFromArea();
        return TRUE;
    }
    // A refusal (another thread holds it) is not an error: it tries again next tick.
    if (pGame->GetObjectArray().Delete(nId, CGameObjectArray::THREAD_ASYNCH, nullptr, 0) !=
        CGameObjectArray::SUCCESS) {
        itsRemovePendingFlag = 1;
        return FALSE;
    }
    CGameObject::RemoveFromArea();
    delete this;
    return TRUE;
}

BOOL VelkaraCGameFireball::CompressTime(DWORD)
{
    Remove();
    return FALSE;
}

void VelkaraCGameFireball::AIUpdate()
{
    if (itsRemovePendingFlag != 0) {
        Remove();
        return;
    }
    ++itsTicks;
    if (itsStepsLeft > 0)
        --itsStepsLeft;
    if (itsStepsLeft == 0) {
        if (ExplosionEnded()) {
            Remove();
            return;
        }
        // The ring is done but the explosion still plays. Setting 1 lets the next update count
        // down to 0 and come back here, without moving the points again.
        itsStepsLeft = 1;
        itsExplosionCell->FrameAdvance();
        return;
    }
    // Coverage holds for a single update: it stops two points from starting in the same cell at
    // once, and clearing it lets the waiting ones try again.
    std::fill(itsCoverage.begin(), itsCoverage.end(), 0);
    BOOL bAllStarted = TRUE;
    for (size_t f = 0; f < itsPoints.size(); ++f)
        if (itsPointStates[f] != POINT_STOPPED)
            StepPoint(f, bAllStarted);
    // StepPoint clears bAllStarted for a point still waiting to start; stopped points are skipped
    // and hold nothing back. The burst can thus end before the ring reaches its radius, and the
    // images travel on by themselves.
    if (bAllStarted && ExplosionEnded()) {
        Remove();
        return;
    }
    if (itsExplosionCell != nullptr && !itsExplosionCell->IsEndOfSequence(FALSE))
        itsExplosionCell->FrameAdvance();
}

// Moves one point, then settles walls, trail chance and ring image in that order. A point on
// impassable ground returns early unless it bounces, so it leaves no image there. With WALL_REMOVE
// it stops for good; in the remaining mode it keeps moving and may come out on the far side.
void VelkaraCGameFireball::StepPoint(size_t f, BOOL& bAllStarted)
{
    RingPoint& point = itsPoints[f];
    point.y += point.vy;
    point.x += point.vx;
    POINT cell = FireballCell(m_pos, point.x, point.y);
    if (m_pArea == nullptr ||
        m_pArea->m_search.GetCost(cell, itsTerrainTable, nullptr, FALSE) == FIREBALL_IMPASSABLE) {
        if (itsWallMode != VelkaraCGameTemporal::WALL_BOUNCE) {
            if (itsPointStates[f] == POINT_MOVING)
                bAllStarted = FALSE;
            if (itsWallMode == VelkaraCGameTemporal::WALL_REMOVE)
                itsPointStates[f] = POINT_STOPPED;
            return;
        }
        // Comparing the cell before the step with the one hit tells which axis crossed into the
        // wall, and just that axis is reversed; at a corner both may be. Taking off twice the
        // velocity puts the point one step behind its start: from 40960 with 20480 it reached
        // 61440 and lands on 20480.
        const POINT before = FireballCell(m_pos, point.x - point.vx, point.y - point.vy);
        if (before.x != cell.x) {
            point.x -= 2 * point.vx;
            point.vx = -point.vx;
        }
        if (before.y != cell.y) {
            point.y -= 2 * point.vy;
            point.vy = -point.vy;
        }
    }
    const POINT ptWorld{(LONG)(((int64_t)m_pos.x << 10) + point.x),
                        (LONG)(((int64_t)m_pos.y << 10) + (int64_t)point.y * 3 / 4)};
    if (!itsTrail.itsAnimation.IsEmpty())
        TrailChance(ptWorld);
    // A bounced point may stray past the grid that was sized for the radius: it marks nothing.
    const LONG nSide = 2 * itsHalfGrid + 1;
    // The shift rounds down, so cells left of and above the centre get their own indexes: x =
    // 20480 gives 1, x = -20480 gives -2. Rows divide by 16 as well, since they are still
    // stretched.
    const LONG gx = itsHalfGrid + ((point.x / 16) >> 10);
    const LONG gy = itsHalfGrid + ((point.y / 16) >> 10);
    const BOOL bOnGrid = gx >= 0 && gx < nSide && gy >= 0 && gy < nSide;
    BYTE* pMark = bOnGrid ? &itsCoverage[(size_t)(gy * nSide + gx)] : nullptr;
    // The first waiting point in an unmarked cell starts, and others there wait for a later
    // update, which keeps images from piling up near the centre. At ring speed 4 the first update
    // reaches at most four cells, so at most four points start.
    if (pMark != nullptr && *pMark == 0 && itsPointStates[f] == POINT_MOVING) {
        *pMark = 1;
        if (!itsRing.itsAnimation.IsEmpty()) {
            ++itsRingCount;
            // The image gets the steps the ring has left as its lifetime, so it makes as many
            // further moves as the ring does. Its vertical speed is unstretched by 3/4, because
            // images work in plain world pixels.
            if (itsRingCount <= itsRing.itsLimit)
                VelkaraCGameTemporal::Create(itsRing, m_pArea, ptWorld, 0,
                                             POINT{point.vx, (LONG)((int64_t)point.vy * 3 / 4)}, itsStepsLeft, 0,
                                             itsWallMode);
        }
        // Set even when the limit, an empty animation or a refused object left no image; otherwise
        // the point would hold back the early end of the burst.
        itsPointStates[f] = POINT_STARTED;
    } else if (itsPointStates[f] == POINT_MOVING) {
        bAllStarted = FALSE;
    }
}

void VelkaraCGameFireball::TrailChance(const POINT& ptWorld)
{
    // The countdown is shared by all the ring's points and runs by calls, not by ticks: a spacing
    // of 6 passes over the next six points tested. Those add no spot either.
    if (itsTrailCountdown > 0) {
        --itsTrailCountdown;
        return;
    }
    const int64_t nDivisor = itsTrail.itsChanceDivisor > 0 ? itsTrail.itsChanceDivisor : 1;
    // The chance out of 10000 grows with the square of the age: with the defaults tick 60 gives
    // 3600 / 30 + 250 = 370. It doubles on the ring's last step.
    int64_t nChance = (int64_t)itsTicks * itsTicks / nDivisor + itsTrail.itsChanceBase;
    if (itsStepsLeft < 2)
        nChance *= 2;
    const LONG r = CrtRand() % FIREBALL_CHANCE_RANGE;
    VelkaraCFireballSpotTable* pSpots = itsTrail.itsSpotTable;
    // A failed chance still records the place as a free spot, which gives roaming images somewhere
    // to jump to.
    if (nChance < r) {
        if (pSpots != nullptr)
            pSpots->Append(ptWorld.x, ptWorld.y, 0);
        return;
    }
    // The index must be stored before Create, which copies it from itsTrail into the new image.
    if (pSpots != nullptr)
        itsTrail.itsSpotIndex = pSpots->Append(ptWorld.x, ptWorld.y, 1);
    // Capped because the lifetime is passed as a SHORT, where a long duration would turn negative.
    // At least one step is left here, so the result is 2 or more and never the 0 that means "play
    // to the end".
    const LONG nLifetime = std::min<LONG>((LONG)itsStepsLeft * 2 + itsDuration, 0x7FFF);
    VelkaraCGameTemporal::Create(itsTrail, m_pArea, ptWorld, 0, POINT{0, 0}, (SHORT)nLifetime, 0, itsWallMode);
    itsTrailCountdown = itsTrail.itsSpacing;
}

void VelkaraCGameFireball::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    SN_ASSERT(pArea != nullptr && pVidMode != nullptr, "pVidMode != NULL");
    // The burst point is clamped into the area just for the visibility lookup; drawing uses the
    // true position. The inner max keeps the upper bound from falling below 0, which clamp
    // requires.
    const LONG x = std::clamp<LONG>(m_pos.x, 0, std::max<LONG>(pArea->m_nWidth - 1, 0));
    const LONG y = std::clamp<LONG>(m_pos.y, 0, std::max<LONG>(pArea->m_nHeight - 1, 0));
    CVisibility& visibility = pArea->m_visibility;
    if (!visibility.IsTileVisible(y / FIREBALL_TILE_SIDE * visibility.m_nWidth + x / FIREBALL_TILE_SIDE) ||
        itsExplosionCell == nullptr || itsExplosionCell->IsEndOfSequence(FALSE))
        return;
    POINT ptCentre{0, 0};
    SIZE size{0, 0};
    if (!itsExplosionCell->GetCurrentCenterPoint(ptCentre, FALSE) ||
        !itsExplosionCell->GetCurrentFrameSize(size, FALSE))
        return;
    const RECT rFrame{0, 0, size.cx, size.cy};
    const POINT ptReference{m_pos.x, m_pos.y + pArea->GetHeight(m_pos, m_listType)};
    const DWORD dwFlags = itsExplosionFlags.itsBlitFlags;
    COrvanith& viewport = pArea->m_cViewport;
    // A failure of either call returns before anything is drawn. Once FXLock has succeeded, the
    // path runs straight through to FXUnlock, so an early return added in between would have to
    // unlock first.
    if (!viewport.FXPrep(rFrame, dwFlags | VELKARACGAMEFIREBALL_FX_PREP, nSurface, ptReference, ptCentre) ||
        !viewport.FXLock(rFrame, dwFlags | VELKARACGAMEFIREBALL_FX_PREP))
        return;
    viewport.FXRender(itsExplosionCell.get(), ptCentre.x, ptCentre.y, dwFlags, 0);
    // The frame's rectangle in world pixels, placed so that the cell's centre point falls on the
    // reference point.
    const RECT rDraw{ptReference.x - ptCentre.x, ptReference.y - ptCentre.y, ptReference.x - ptCentre.x + size.cx,
                     ptReference.y - ptCentre.y + size.cy};
    viewport.FXRenderClippingPolys(ptReference.x, ptReference.y - m_posZ, 0, ptCentre, rDraw, FALSE, dwFlags);
    viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
    viewport.BltToBack(nSurface, rFrame, ptReference.x, ptReference.y, ptCentre.x, ptCentre.y, dwFlags | 1);
}
