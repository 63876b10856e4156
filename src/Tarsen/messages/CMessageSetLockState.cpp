/*
 * Applies a flag word to a door or a container held for the change. A door takes over one bit and
 * has its new state queued as a CMessageDoorStatus, while a container has its whole word replaced
 * and nothing is queued for it.
 */
#include "Tarsen/messages/CMessageSetLockState.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/objects/CGameContainer.h"

void CMessageSetLockState::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_DOOR) {
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject)) {
            // Clears the locked bit, then copies it from the message; the door's other flags
            // survive, whatever else m_dwFlags holds.
            pDoor->m_dwFlags = (pDoor->m_dwFlags & ~CGameDoor::FLAG_LOCKED) | (m_dwFlags & CGameDoor::FLAG_LOCKED);
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageDoorStatus(*pDoor, m_targetId, m_targetId),
                                                               TRUE);
        }
    } else if (pObject->GetObjectType() == CGameObject::TYPE_CONTAINER) {
        // The word is stored whole, so a flag missing from m_dwFlags is cleared on the container.
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
            pContainer->m_dwFlags = m_dwFlags;
    }
    ReleaseTarget();
}

CString CMessageSetLockState::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x", (unsigned)m_dwFlags);
    return DescribeAs("CMessageSetLockState", sFields);
}
