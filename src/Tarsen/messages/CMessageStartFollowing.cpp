/*
 * Puts the message's flag value on the held target if it is a creature; other object types stay
 * unchanged.
 */
#include "Tarsen/messages/CMessageStartFollowing.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageStartFollowing::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bFollowing = m_bFollowing;
    ReleaseTarget();
}
