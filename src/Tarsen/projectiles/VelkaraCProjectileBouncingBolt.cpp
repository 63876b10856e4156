// The bouncing bolt's flight. The wall test runs only when the bolt enters a
// new search-map cell; a reflection flips one velocity component (both in a
// corner) and steps the position back by two steps along it, so that the bolt
// leaves the wall on the next tick.
#include "Tarsen/projectiles/VelkaraCProjectileBouncingBolt.h"

#include <cmath>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Log.h"

namespace {


COrvGame* BounceGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

} // namespace

VelkaraCProjectileBouncingBolt::VelkaraCProjectileBouncingBolt() : VelkaraCProjectileBAM(CResRef("LightnT"))
{
    m_dwRenderFlags |= VELKARACPROJECTILEBOUNCINGBOLT_BLIT;
    m_travelSound = CResRef("TRA_09b");
    itsFollowTerrainFlag = 0;
    itsShadowFlag = 0;
    itsNumDirections = 16;
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED * 2;
    itsRenderFlags.SetBlend(1);
    itsSelector.itsOwner = this;
    itsSelector.itsScanPeriod = 2;
    itsSelector.itsScansPerHit = 33;
    // The bolt leaves the caster's hand inside its own radius: the caster is
    // never struck.
    itsSelector.itsSkipSourceFlag = 1;
    itsSelector.itsRadius = VELKARACPROJECTILEBOUNCINGBOLT_RADIUS;
}

void VelkaraCProjectileBouncingBolt::Fire(CGameArea* pArea, LONG nLauncherId, LONG, LONG x, LONG y, LONG nHeight, LONG)
{
    // The launcher is the source: a bolt cast at a creature or a point is the
    // caster's, and the target argument (-1 for a point) only says where the
    // casting code aimed.
    m_sourceId = nLauncherId;
    m_targetId = -1;
    m_pProjectileArea = pArea;
    COrvGame* pGame = BounceGame();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || pArea == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nLauncherId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    POINT ptLaunch = pObject->m_pos;
    const POINT ptSource = pObject->m_pos;
    pGame->GetObjectArray().FreeShare(nLauncherId, CGameObjectArray::THREAD_ASYNCH, -1);
    GetLaunchPoint(nLauncherId, ptLaunch, TRUE);
    if (pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, ptLaunch, nHeight, LIST_FRONT);
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
    m_nFixedX = (LONG)((int64_t)ptLaunch.x << 10);
    m_nFixedY = (LONG)(((int64_t)ptLaunch.y << 10) * 4 / 3);
    itsDirection = (WORD)GetDirection(x, y);
    auto length = [](int64_t dx, int64_t dy) { return (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5); };
    int64_t dx = (int64_t)x - m_pos.x;
    int64_t dy = (int64_t)y * 4 / 3 - (int64_t)m_pos.y * 4 / 3;
    int64_t d = length(dx, dy);
    if (d == 0) {
        // Aimed at its own launch point: it flies from the caster's feet toward the
        // point.
        dx = (int64_t)x - ptSource.x;
        dy = (int64_t)y * 4 / 3 - (int64_t)ptSource.y * 4 / 3;
        d = length(dx, dy);
        if (d == 0) {
            itsBoltLifetime = 0;
            return;
        }
    }
    m_nStepX = (LONG)((dx << 10) * FlightSpeed() / d);
    m_nStepY = (LONG)((dy << 10) * FlightSpeed() / d);
    LogPrintf("Bouncing bolt %d from (%d, %d) toward (%d, %d)\n", (int)m_projectileType + 1, (int)m_pos.x,
              (int)m_pos.y, (int)x, (int)y);
}

void VelkaraCProjectileBouncingBolt::AIUpdate()
{
    if (itsBoltLifetime <= 0) {
        RemoveSelf();
        return;
    }
    --itsBoltLifetime;
    if (itsVidCell != nullptr)
        itsVidCell->FrameAdvance();
    CGameArea* pArea = m_pArea != nullptr ? m_pArea : m_pProjectileArea;
    if (pArea == nullptr) {
        RemoveSelf();
        return;
    }
    const POINT ptOldCell = WallCellOf(m_pos.x, m_pos.y);
    if (!StepFixed(*pArea)) {
        RemoveSelf();
        return;
    }
    const POINT ptCell = WallCellOf(m_pos.x, m_pos.y);
    if (ptCell.x != ptOldCell.x || ptCell.y != ptOldCell.y) {
        if (IsWallCell(pArea, ptCell.x, ptCell.y, TRUE)) {
            if (itsBounces > 0 && --itsBounces == 0) {
                RemoveSelf();
                return;
            }
            LogPrintf("Bouncing bolt %d reflects at (%d, %d)\n", (int)m_projectileType + 1, (int)m_pos.x,
                      (int)m_pos.y);
            ReflectOffWall(pArea, TRUE, FALSE);
            m_ptTarget = {(m_nFixedX + m_nStepX) >> 10, (LONG)((((int64_t)m_nFixedY + m_nStepY) * 3 / 4) >> 10)};
            itsDirection = (WORD)GetDirection(m_ptTarget.x, m_ptTarget.y);
        }
        if (m_bTrail)
            LeaveTrail();
    }
    itsSelector.Update();
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}
