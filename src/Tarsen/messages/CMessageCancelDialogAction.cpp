#include "Tarsen/messages/CMessageCancelDialogAction.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageCancelDialogAction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The creature's own cancel also queues the sequence message that stops its walk.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->CancelDialogAction();
    ReleaseTarget();
}
