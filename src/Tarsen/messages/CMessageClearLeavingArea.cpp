/*
 * Clears the flag on a held target of exactly the sprite type; a target id of -1 returns before
 * the lookup.
 */
#include "Tarsen/messages/CMessageClearLeavingArea.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageClearLeavingArea::Run()
{
    if (m_targetId == -1)
        return;
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bLeavingArea = 0;
    ReleaseTarget();
}
