/*
 * Stops a creature by dropping its path, pending search and actions before it takes the idle
 * sequence, while other scripted objects lose only their actions.
 */
#include "Tarsen/messages/CMessageSetIdle.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetIdle::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->ClearPath();
        pSprite->CancelSearchRequest();
        pSprite->ClearActions(FALSE);
        pSprite->SetCurrentAction(CScriptAction());
        pSprite->SetIdleSequence();
        pSprite->m_plannedDestination = POINT{-1, -1};
    } else if ((pObject->GetObjectType() & 1) != 0) {
        // An odd type number marks the objects this cast is used for; even ones are released
        // unchanged.
        CGameAIBase* pScripted = static_cast<CGameAIBase*>(pObject);
        pScripted->ClearActions(FALSE);
        pScripted->SetCurrentAction(CScriptAction());
    }
    ReleaseTarget();
}
