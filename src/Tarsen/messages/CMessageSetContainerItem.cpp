#include "Tarsen/messages/CMessageSetContainerItem.h"

#include <memory>

#include "Tarsen/objects/CGameContainer.h"

CMessageSetContainerItem::CMessageSetContainerItem(const CItem& item, SHORT nSlot, BYTE nFlag, LONG nTargetId,
                                                   LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_nSlot(nSlot), m_nFlag(nFlag)
{
    item.GetItemRecord(&m_record);
}

void CMessageSetContainerItem::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_CONTAINER) {
        std::unique_ptr<CItem> pItem(CItem::CItemFromRecord(&m_record));
        if (static_cast<CGameContainer*>(pObject)->SendAddItem(pItem.get(), 1, 0x7FFF))
            pItem.release();
    }
    ReleaseTarget();
}

CString CMessageSetContainerItem::Describe() const
{
    CString sFields;
    sFields.Format("item %s slot %d", m_record.m_resRef.FormatResRef().GetString(), m_nSlot);
    return DescribeAs("CMessageSetContainerItem", sFields);
}
