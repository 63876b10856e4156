/*
 * Replaces the first entry of the target creature's dialogue array with the carried name, leaving
 * the other entries alone.
 */
#include "Tarsen/messages/CMessageSetDialog.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetDialog::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_aDialog[0] = m_dialog;
    ReleaseTarget();
}
