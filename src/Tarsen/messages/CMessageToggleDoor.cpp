#include "Tarsen/messages/CMessageToggleDoor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageToggleDoor::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameDoor* pDoor = pObject->GetObjectType() == CGameObject::TYPE_DOOR ? dynamic_cast<CGameDoor*>(pObject) : nullptr;
    if (pDoor != nullptr && pDoor->IsOpen() != (m_nOpen != 0)) {
        CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
        CGameObject* pOpener = nullptr;
        CAIObjectType opener(CAIObjectType::NOONE);
        BOOL bNotCreature = TRUE;
        if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pOpener) ==
            CGameObjectArray::SUCCESS) {
            opener = pOpener->GetAIType();
            bNotCreature = pOpener->GetObjectType() != CGameObject::TYPE_SPRITE;
            objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        pDoor->ToggleDoor(opener, bNotCreature);
    }
    ReleaseTarget();
}

CString CMessageToggleDoor::Describe() const
{
    CString sFields;
    sFields.Format("open %d", (int)m_nOpen);
    return DescribeAs("CMessageToggleDoor", sFields);
}
