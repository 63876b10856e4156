/*
 * Chases a target and then bursts, with m_bArrived choosing the phase. In flight each AIUpdate
 * tests for arrival, refreshes the goal from the target and takes a step; after arrival it only
 * runs the inherited BurstTick.
 */
#include "Tarsen/projectiles/CProjectileFireBurst.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

CProjectileFireBurst::CProjectileFireBurst()
{
    SetAnimation(CResRef("SPFLMARR"));
    SetColorRange(0, 67);
    SetColorRange(2, 57);
    m_nSpeed = 3 * CPROJECTILEBAM_SPEED;
    m_bTint = FALSE;
    m_bGroundHeight = FALSE;
    m_bBlend = FALSE;
    m_bShadow = FALSE;
    m_nDirectionCount = 16;
    m_cBurstLetter = 'C';
}

void CProjectileFireBurst::AIUpdate()
{
    if (m_bArrived) {
        BurstTick();
        return;
    }
    // Comes before the target lookup, so a step that arrives is not called off by a target that
    // has died or left since the last update.
    if (ArrivesThisStep())
        return;
    // With no target object the goal stays as it was.
    if (m_targetId != -1) {
        COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        CGameObject* pTarget = nullptr;
        if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                        &pTarget) != CGameObjectArray::SUCCESS) {
            RemoveSelf();
            return;
        }
        // A dead target is gone for the burst as much as one that left.
        const BOOL bElsewhere = pTarget->GetArea() != m_pArea ||
                                (pTarget->GetObjectType() == CGameObject::TYPE_SPRITE &&
                                 (static_cast<CGameSprite*>(pTarget)->m_derivedStats.m_generalState &
                                  CGAMESPRITE_STATE_DEAD) != 0);
        // Copied under the share, which is released before either RemoveSelf or StepOn runs.
        const POINT ptGoal = pTarget->m_pos;
        pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bElsewhere) {
            RemoveSelf();
            return;
        }
        m_ptTarget = ptGoal;
    }
    StepOn();
}

void CProjectileFireBurst::OnBurstVisual()
{
    // Set again for each picture, so a letter changed from outside has no effect here.
    m_cBurstLetter = 'C';
    CProjectileFireball::OnBurstVisual();
}
