/*
 * Stores the given following value on the held target if it is a creature, then releases the hold.
 */
#include "Tarsen/messages/CMessageStopFollowing.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageStopFollowing::SetFollowing(LONG bFollowing)
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bFollowing = bFollowing;
    ReleaseTarget();
}
