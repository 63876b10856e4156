/*
 * Stores the action id, narrowed to 16 bits, in the target creature; a target of another type is
 * left unchanged.
 */
#include "Tarsen/messages/CMessageSetCurrentActionId.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetCurrentActionId::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_lastAnnouncedAction = (SHORT)m_nActionId;
    ReleaseTarget();
}
