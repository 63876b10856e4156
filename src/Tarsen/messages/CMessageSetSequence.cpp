/*
 * Halts a creature's walk in place under an exclusive hold; targets that are not sprites are left
 * alone.
 */
#include "Tarsen/messages/CMessageSetSequence.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetSequence::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->ClearPath();
        pSprite->CancelSearchRequest();
        // Only a walk gives way to the ready stance; any other sequence keeps playing.
        if (pSprite->m_nSequence == CGameAnimationType::SEQ_WALK)
            pSprite->SetSequence(CGameAnimationType::SEQ_READY);
        // With no session open the state is always marked for resending; within one, only on the
        // machine that controls the creature.
        if (!g_pTarsenSarnic->cNetwork.GetSessionOpen() || pSprite->IsLocallyControlled())
            pSprite->m_bResendState = TRUE;
    }
    ReleaseTarget();
}
