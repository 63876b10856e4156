// The walls' placement and rhythm. A wall counts itself only once it is going
// to stand, so that a wall refused because another stands is deleted without
// lowering the count; the base's Fire may delete the wall, and a flag the
// destructor sets says so.
#include "Tarsen/projectiles/VelkaraCProjectileWall.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Log.h"

VelkaraCProjectileWall::VelkaraCProjectileWall(const CResRef& travel) : VelkaraCProjectileBAM(travel)
{
    itsNumDirections = 16;
    itsRenderFlags.SetBlend(1);
    m_nSpeed = VELKARACPROJECTILEBAM_SPEED * 3;
    itsVisibleFlag = 0;
    m_bUseSourceHeight = 0;
    itsFollowTerrainFlag = 0;
    m_travelSound = CResRef("AFT_P21");
    m_bTravelLoop = TRUE;
    itsSelector.itsOwner = this;
    itsSelector.itsScanPeriod = VELKARACPROJECTILEWALL_SCAN_PERIOD;
    itsSelector.itsHalfLength = VELKARACPROJECTILEWALL_HALF_LENGTH;
    itsSelector.itsHalfWidth = VELKARACPROJECTILEWALL_HALF_WIDTH;
}

VelkaraCProjectileWall::~VelkaraCProjectileWall()
{
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = TRUE;
    itsEffectSound.Stop();
}

void VelkaraCProjectileWall::Uncount()
{
    if (!m_bCounted)
        return;
    m_bCounted = FALSE;
    LONG& nLive = LiveCount();
    if (nLive > 0)
        --nLive;
}

void VelkaraCProjectileWall::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight,
                                  LONG nReserved)
{
    if (LiveCount() >= 1) {
        // One already stands: this one is never placed, and the count stays as it
        // is.
        LogPrintf("Wall %d refused at (%d, %d): one stands\n", (int)m_projectileType + 1, (int)x, (int)y);
        delete this;
        return;
    }
    ++LiveCount();
    m_bCounted = TRUE;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pSource = nullptr;
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(nSourceId, CGameObjectArray::THREAD_ASYNCH,
                                                                    &pSource) != CGameObjectArray::SUCCESS) {
        Uncount();
        delete this;
        return;
    }
    itsSelector.SetRectangle(pSource->m_pos, POINT{x, y});
    pGame->GetObjectArray().FreeShare(nSourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    BOOL bDeleted = FALSE;
    m_pbDeleted = &bDeleted;
    VelkaraCProjectileBAM::Fire(pArea, nSourceId, nTargetId, x, y, nHeight, nReserved);
    if (bDeleted)
        return;
    m_pbDeleted = nullptr;
    // It stands where it was aimed at once, so that its first tick finds it
    // arrived.
    m_pos = POINT{x, y};
    LogPrintf("Wall %d stands at (%d, %d)\n", (int)m_projectileType + 1, (int)x, (int)y);
}

void VelkaraCProjectileWall::AIUpdate()
{
    if (itsDuration > 0 && itsSelector.itsDoneFlag == 0) {
        if (itsArrivedFlag != 0) {
            --itsDuration;
            itsSelector.Update();
        }
        VelkaraCProjectileBAM::AIUpdate();
        return;
    }
    LogPrintf("Wall %d falls\n", (int)m_projectileType + 1);
    OnEnd();
    RemoveSelf();
}

void VelkaraCProjectileWall::OnArrival()
{
    if (itsArrivedFlag == 0) {
        itsEffectSound.SetResRef(CResRef("ARE_P22"));
        itsEffectSound.SetFireForget(TRUE);
        itsEffectSound.SetChannel(CPROJECTILE_SOUND_CHANNEL,
                                  (intptr_t)(m_pArea != nullptr ? m_pArea : m_pProjectileArea));
        itsEffectSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    itsArrivedFlag = 1;
    itsVisibleFlag = 1;
}
