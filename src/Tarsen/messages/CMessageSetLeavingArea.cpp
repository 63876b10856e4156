/*
 * Marks a creature as leaving its area, on the word of the machine that controls it; a target of
 * another type stays unchanged.
 */
#include "Tarsen/messages/CMessageSetLeavingArea.h"

#include "Tarsen/creatures/CGameSprite.h"

BOOL CMessageSetLeavingArea::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // A target for which GetRemotePair fails has no controller to compare with, so the message is
    // refused whoever sent it.
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageSetLeavingArea::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bLeavingArea = 1;
    ReleaseTarget();
}
