#include "Tarsen/messages/CMessageSetHighlightCountdown.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/objects/CGameContainer.h"

void CMessageSetHighlightCountdown::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    const BOOL bWasApplying = dispatcher.IsApplyingReceived();
    dispatcher.SetApplyingReceived(TRUE);
    switch (pObject->GetObjectType()) {
    case CGameObject::TYPE_TRIGGER:
        if (CGameTrigger* pTrigger = dynamic_cast<CGameTrigger*>(pObject))
            pTrigger->SetHighlightCountdown((WORD)std::max<SHORT>(0, m_nCountdown));
        break;
    case CGameObject::TYPE_DOOR:
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject))
            pDoor->SetHighlightCountdown(m_nCountdown);
        break;
    case CGameObject::TYPE_CONTAINER:
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
            pContainer->m_nHighlightCountdown = m_nCountdown;
        break;
    default: break;
    }
    dispatcher.SetApplyingReceived(bWasApplying);
    ReleaseTarget();
}

CString CMessageSetHighlightCountdown::Describe() const
{
    CString sFields;
    sFields.Format("countdown %d", (int)m_nCountdown);
    return DescribeAs("CMessageSetHighlightCountdown", sFields);
}
