/*
 * Does its whole work inside Fire, which sets the ids, runs the arrival and deletes the object.
 * DeliverEffects first gives the effects a save type that depends on the sides of source and
 * target, then leaves the delivery to the base class.
 */
#include "Tarsen/projectiles/VelkaraCProjectileInstant.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObjectArray.h"

void VelkaraCProjectileInstant::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG, LONG, LONG, LONG)
{
    m_pProjectileArea = pArea;
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_callerId = -1;
    // Never placed: the arrival without the removal, then it goes.
    ArriveInPlace();
    // The object must come from new, and a caller must not touch its pointer once Fire has
    // returned.
    delete this;
}

void VelkaraCProjectileInstant::DeliverEffects()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pSource = nullptr;
    CGameObject* pTarget = nullptr;
    const BOOL bSource =
        objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pSource) == CGameObjectArray::SUCCESS;
    const BOOL bTarget =
        objects.GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) == CGameObjectArray::SUCCESS;
    // If either object cannot be held, or the target is no creature, the effects keep the save
    // type they came with. Otherwise it is overwritten, not combined: a value of 4 becomes 8
    // against the other side and 0 among friends.
    if (bSource && bTarget && pTarget->GetObjectType() == CGameObject::TYPE_SPRITE) {
        const DWORD dwSave = IsOpposingSide(pSource, pTarget) ? VELKARACPROJECTILEINSTANT_SAVE_HOSTILE : 0;
        for (const auto& pEffect : m_aEffects)
            pEffect->m_saveType = dwSave;
    }
    // Each share is returned only if it was gained, and both are back before the base class
    // delivers.
    if (bTarget)
        objects.FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (bSource)
        objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
    CProjectile::DeliverEffects();
}
