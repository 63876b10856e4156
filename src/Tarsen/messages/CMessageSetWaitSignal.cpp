/*
 * Holds the target, sets the wait flag if it is a creature, and releases it whatever its type.
 */
#include "Tarsen/messages/CMessageSetWaitSignal.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetWaitSignal::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bWaitSignal = 1;
    ReleaseTarget();
}
