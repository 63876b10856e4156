// The beams' geometry. The segment count is taken in 64 bits and a beam that
// would need more than the 255 segments its count holds ends instead of
// wrapping to no segments (which would divide by zero). Each segment is drawn
// through the area view's effect surface, mirrored for the left facings and
// flipped upside down for the facings that point up the screen.
#include "Tarsen/projectiles/VelkaraBeam.h"

#include <cmath>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD BEAM_BLIT = 0x200;
constexpr DWORD BEAM_MIRROR = 0x10;
constexpr DWORD BEAM_FLIP_Y = 0x20;
constexpr DWORD BEAM_FX_PREP = 0x80;
constexpr LONG BEAM_TILE_SIDE = 32;

} // namespace

void VelkaraBeamLook(VelkaraCProjectileBAM& beam)
{
    // VelkaraBeamDraw's comparisons with 4, 8 and 12 rely on facings counted in sixteenths of a
    // turn.
    beam.itsNumDirections = 16;
    beam.itsShadowFlag = 0;
    beam.itsFollowTerrainFlag = 1;
    beam.m_bUseSourceHeight = 1;
    beam.m_travelSound = CResRef("TRA_M04");
    // One segment is three quarters of the cell's first frame high.
    SIZE size{0, 0};
    // A first frame 40 pixels high gives 30. The cell must already be loaded, as it is used here
    // without a test.
    beam.m_nSpeed = beam.itsVidCell->GetFrameSize(0, 0, size, FALSE) ? (SHORT)(size.cy * 3 / 4) : 0;
}

// Spends one tick of lifetime and then refreshes the geometry. A lifetime of 3 allows three ticks,
// and the fourth call removes the beam. FALSE means that RemoveSelf has been called. Testing for
// zero before the decrement keeps the unsigned byte from wrapping to 255.
BOOL VelkaraBeamTick(VelkaraCProjectileBAM& beam, BYTE& nLifetime, LONG& nHeightDifference)
{
    if (nLifetime == 0) {
        beam.RemoveSelf();
        return FALSE;
    }
    --nLifetime;
    if (beam.itsVidCell != nullptr)
        beam.itsVidCell->FrameAdvance();
    return VelkaraBeamFollow(beam, nHeightDifference);
}

BOOL VelkaraBeamFollow(VelkaraCProjectileBAM& beam, LONG& nHeightDifference)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr) {
        beam.RemoveSelf();
        return FALSE;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    nHeightDifference = 0;
    // An id of -1 means there is no target object: m_ptTarget stays as it was and the height
    // difference stays 0.
    if (beam.m_targetId != -1) {
        CGameObject* pTarget = nullptr;
        if (objects.GetShareWaiting(beam.m_targetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) !=
            CGameObjectArray::SUCCESS) {
            beam.RemoveSelf();
            return FALSE;
        }
        // Everything needed from the target is copied while the share is held, because pTarget
        // must not be used after FreeShare. That is why the area test is kept in a local and acted
        // on only after the release.
        const BOOL bElsewhere = pTarget->GetArea() != beam.m_pArea;
        beam.m_ptTarget = pTarget->m_pos;
        nHeightDifference = pTarget->m_posZ - beam.m_posZ;
        objects.FreeShare(beam.m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bElsewhere) {
            beam.RemoveSelf();
            return FALSE;
        }
    }
    // When the source cannot be obtained, facing and origin stay as they were, but the target
    // point and height difference above have already been renewed.
    CGameObject* pSource = nullptr;
    if (objects.GetDenyWaiting(beam.m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) != CGameObjectArray::SUCCESS)
        return TRUE; // the tick keeps the last geometry
    if (pSource->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pSource);
        const SHORT nDirection = pSprite->GetDirectionToPoint(beam.m_ptTarget);
        beam.itsDirection = (WORD)nDirection;
        // A sprite source is also turned towards the target, so it is changed here, under the deny
        // lock.
        pSprite->SetTargetDirection(nDirection);
    } else {
        beam.itsDirection = (WORD)beam.GetDirection(beam.m_ptTarget.x, beam.m_ptTarget.y);
    }
    beam.SetSequenceFromDirection(nullptr);
    objects.FreeDeny(beam.m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    // The lock is released by now, so the launch point is looked up by id, not through pSource.
    // ptHand starts as the current position, which remains if the lookup leaves it alone.
    POINT ptHand = beam.m_pos;
    CProjectile::GetLaunchPoint(beam.m_sourceId, ptHand, TRUE);
    beam.m_pos = ptHand;
    return TRUE;
}

// Splits the line from origin to target into segments no longer than the flight speed. Positions
// and steps carry 10 fraction bits, and y is stretched by 4/3 so that length is measured in an
// even scale. From (100, 90) to (400, 390), dx is 300, dy is 400 and d is 500; at speed 30 that
// makes 17 segments with steps of 18070 and 24094. FALSE leaves the old steps in place.
BOOL VelkaraBeamMeasure(VelkaraCProjectileBAM& beam, BYTE& nSegments)
{
    const POINT pt = beam.m_pos;
    beam.m_nFixedX = (LONG)((int64_t)pt.x << 10);
    beam.m_nFixedY = (LONG)((((int64_t)pt.y << 10) * 4) / 3);
    const int64_t dx = (int64_t)beam.m_ptTarget.x - pt.x;
    const int64_t dy = (int64_t)beam.m_ptTarget.y * 4 / 3 - (int64_t)pt.y * 4 / 3;
    const int64_t d = (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
    const int64_t nSpeed = beam.FlightSpeed();
    // Rounds up, so a remainder gets its own segment; a zero distance skips the division.
    const int64_t nCount = d == 0 ? 0 : (nSpeed + d - 1) / nSpeed;
    if (nCount == 0 || nCount > VELKARABEAM_MAX_SEGMENTS) {
        nSegments = 0;
        return FALSE;
    }
    nSegments = (BYTE)nCount;
    beam.m_nStepX = (LONG)((dx << 10) / nCount);
    beam.m_nStepY = (LONG)((dy << 10) / nCount);
    return TRUE;
}

void VelkaraBeamDraw(VelkaraCProjectileBAM& beam, CGameArea* pArea, BYTE nSegments, LONG nHeightDifference)
{
    SN_ASSERT(pArea != nullptr, "pVidMode != NULL");
    if (beam.itsVidCell == nullptr || nSegments == 0)
        return;
    const WORD d = beam.itsCurrentDirection;
    // Facings 0 to 4 are drawn as stored, 5 to 8 flipped, 9 to 11 flipped and mirrored, and 12 to
    // 15 only mirrored.
    DWORD dwFlags = BEAM_BLIT | (d > 8 ? BEAM_MIRROR : 0) | (d > 4 && d < 12 ? BEAM_FLIP_Y : 0);
    SIZE size{0, 0};
    POINT ptCentre{0, 0};
    if (!beam.itsVidCell->GetCurrentFrameSize(size, FALSE) || !beam.itsVidCell->GetCurrentCenterPoint(ptCentre, FALSE))
        return;
    const RECT rFrame{0, 0, size.cx, size.cy};
    COrvanith& viewport = pArea->m_cViewport;
    const RECT rView = viewport.GetViewArea();
    CVisibility& visibility = pArea->m_visibility;
    // Ground height is sampled once, at the origin, and used for the whole beam.
    const LONG nGround = pArea->GetHeight(beam.m_pos, beam.m_listType);
    POINT pt{beam.m_pos.x, beam.m_pos.y + nGround - beam.m_posZ};
    for (int i = 0; i < nSegments; ++i) {
        // Row-major tile index: with a map 40 tiles wide, point (100, 70) gives 3 + 2 * 40 = 83.
        const LONG nTile = pt.x / BEAM_TILE_SIDE + pt.y / BEAM_TILE_SIDE * visibility.m_nWidth;
        // The mirrored frame stands about its centre, so its left edge moves with
        // it.
        const LONG nLeft = d > 8 ? pt.x + ptCentre.x - size.cx : pt.x - ptCentre.x;
        const RECT rDraw{nLeft, pt.y - ptCentre.y, nLeft + size.cx, pt.y - ptCentre.y + size.cy};
        // The first segment that is unseen or outside the view ends the beam; later ones are not
        // tried. The sign tests come first so that IsTileVisible is not asked about a negative
        // point.
        if (pt.x < 0 || pt.y < 0 || !visibility.IsTileVisible(nTile) || rDraw.right <= rView.left ||
            rDraw.left >= rView.right || rDraw.bottom <= rView.top || rDraw.top >= rView.bottom)
            break;
        // Both failures leave the loop before a lock is held, so FXUnlock is owed only after
        // FXLock succeeds.
        if (!viewport.FXPrep(rFrame, dwFlags | BEAM_FX_PREP, 0, pt, ptCentre) || !viewport.FXLock(rFrame, dwFlags))
            break;
        viewport.FXRender(beam.itsVidCell.get(), ptCentre.x, ptCentre.y, dwFlags,
                          (int)beam.itsRenderFlags.itsTransparency);
        viewport.FXRenderClippingPolys(pt.x, pt.y, 0, ptCentre, rDraw, FALSE, dwFlags);
        viewport.FXUnlock(dwFlags, nullptr, POINT{0, 0});
        viewport.BltToBack(0, rFrame, pt.x, pt.y, ptCentre.x, ptCentre.y, dwFlags);
        const LONG k = i + 1;
        // Each point is computed from the origin, not from the previous rounded pixel, so rounding
        // does not build up. In the example at VelkaraBeamMeasure, k = 1 gives x = 120470 >> 10 =
        // 117.
        pt.x = (LONG)(((int64_t)beam.m_nFixedX + (int64_t)beam.m_nStepX * k) >> 10);
        pt.y = nGround + (LONG)(((((int64_t)beam.m_nFixedY + (int64_t)beam.m_nStepY * k) * 3) / 4) >> 10) - beam.m_posZ;
        // The beam climbs or sinks one pixel per segment until the difference is used up: with 5,
        // the offsets run 1 to 5 and then stay at 5. Screen y grows downwards, so a higher target
        // subtracts.
        if (nHeightDifference > 0)
            pt.y -= std::min<LONG>(k, nHeightDifference);
        else if (nHeightDifference < 0)
            pt.y += std::min<LONG>(k, -nHeightDifference);
    }
}
