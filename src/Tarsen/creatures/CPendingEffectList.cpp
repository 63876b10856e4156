/*
 * Holds projectile launches in arrival order until the creature's update drains them. Process
 * takes each record off the list, lets Launch settle the projectile, then frees the record. Launch
 * either hands the projectile to Fire or deletes it, and holds a share of the target object while
 * it works.
 */
#include "Tarsen/creatures/CPendingEffectList.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"

CPendingEffectList::~CPendingEffectList()
{
    while (!m_list.IsEmpty()) {
        CPendingEffect* pRecord = static_cast<CPendingEffect*>(m_list.RemoveHead());
        delete pRecord->m_pProjectile;
        delete pRecord;
    }
}

void CPendingEffectList::Add(CProjectile* pProjectile, LONG nAmount, WORD nOpcode, BOOL bSkip)
{
    CPendingEffect* pRecord = new CPendingEffect;
    pRecord->m_nAmount = nAmount;
    pRecord->m_nOpcode = nOpcode;
    pRecord->m_pProjectile = pProjectile;
    pRecord->m_bSkip = bSkip ? 1 : 0;
    m_list.AddTail(pRecord);
}

void CPendingEffectList::Process(CGameSprite* pSprite)
{
    // Emptiness is tested afresh each round, so a record added during a launch is handled in the
    // same batch.
    while (!m_list.IsEmpty()) {
        CPendingEffect* pRecord = static_cast<CPendingEffect*>(m_list.RemoveHead());
        Launch(pSprite, pRecord);
        delete pRecord;
    }
}

void CPendingEffectList::Launch(CGameSprite* pSprite, CPendingEffect* pRecord)
{
    CProjectile* pProjectile = pRecord->m_pProjectile;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pTarget = nullptr;
    const LONG nTargetId = pProjectile != nullptr ? pProjectile->m_targetId : -1;
    // The share is requested last: when one of these tests fails none is held, so the early return
    // needs no FreeShare.
    if (pProjectile == nullptr || pGame == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pTarget) !=
            CGameObjectArray::SUCCESS) {
        delete pProjectile;
        return;
    }
    if (pRecord->m_nAmount > 0) {
        // Comes before the skip test, so a skipped record still adjusts the effects; an amount of
        // 3 passes -3.
        pSprite->m_aEffects.SetParam1OfType(pRecord->m_nOpcode, -pRecord->m_nAmount, TRUE);
        pSprite->m_bEffectsChanged = TRUE;
    }
    if (pRecord->m_bSkip == 0 && pSprite->GetArea() != nullptr) {
        POINT ptTarget;
        pTarget->GetPos(ptTarget);
        const LONG nHeight = pProjectile->GetSourceHeight(pSprite);
        // Built before Fire, while the projectile still belongs to this function and its fields
        // can be read.
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageFireProjectile(pProjectile->m_projectileType, nTargetId, ptTarget, nHeight, pSprite->GetId(),
                                       pProjectile->m_nRandom),
            FALSE);
        pProjectile->Fire(pSprite->GetArea(), pSprite->GetId(), nTargetId, ptTarget.x, ptTarget.y, nHeight, 0);
    } else {
        delete pProjectile;
    }
    // Both branches reach this, pairing the successful GetShareWaiting.
    pGame->GetObjectArray().FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
}
