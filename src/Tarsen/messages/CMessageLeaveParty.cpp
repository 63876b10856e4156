#include "Tarsen/messages/CMessageLeaveParty.h"

#include "Tarsen/objects/CGameObject.h"

void CMessageLeaveParty::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    ReleaseTarget();
}
