/*
 * Zeroes a held creature's wait flag; the exact type test must come before the unchecked downcast
 * to CGameSprite.
 */
#include "Tarsen/messages/CMessageClearWaitSignal.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageClearWaitSignal::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bWaitSignal = 0;
    ReleaseTarget();
}
