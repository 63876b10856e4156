/*
 * Takes a creature out of the party through its own LeaveParty; a target of another type is
 * released untouched.
 */
#include "Tarsen/messages/CMessageLeaveParty.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"

void CMessageLeaveParty::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->LeaveParty(nullptr);
    ReleaseTarget();
}
