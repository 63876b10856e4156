/*
 * Holds the target, clears its actions if its type has the scripted-object bit, and releases it
 * either way.
 */
#include "Tarsen/messages/CMessageClearActions.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageClearActions::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->ClearActions(FALSE);
    ReleaseTarget();
}
