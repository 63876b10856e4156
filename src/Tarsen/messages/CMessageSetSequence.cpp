#include "Tarsen/messages/CMessageSetSequence.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetSequence::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->ClearPath();
        pSprite->SetIdleSequence();
    }
    ReleaseTarget();
}
