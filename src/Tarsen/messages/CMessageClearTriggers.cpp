/*
 * Holds the target, has it clear its triggers if its type has the scripted-object bit, then
 * releases it.
 */
#include "Tarsen/messages/CMessageClearTriggers.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageClearTriggers::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->ClearTriggers();
    ReleaseTarget();
}
