/*
 * Puts one item into a container slot, or empties the slot, on behalf of another machine. The
 * constructor copies the item into a record, Marshal and Unmarshal carry that record with a slot
 * and a flag, and Run rebuilds an item and hands it to ReplaceItem while the target is held. The
 * static helpers keep the item's wire layout and the ownership of replaced items in one place, and
 * CMessageSetContainerItems uses them too, so a change to them alters both messages.
 */
#include "Tarsen/messages/CMessageSetContainerItem.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMessageSetContainerItems.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

CMessageSetContainerItem::CMessageSetContainerItem(const CItem& item, SHORT nSlot, BYTE nFlag, LONG nTargetId,
                                                   LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_nSlot(nSlot), m_nFlag(nFlag)
{
    item.GetItemRecord(&m_record);
}

DWORD CMessageSetContainerItem::ItemSize(const CItemRecord& record)
{
    // The 12 is the fixed part WriteItem puts after the name: four 16-bit fields and one 32-bit
    // field, 4 * 2 + 4. Marshal announces this size before writing, so a field added there must be
    // counted here.
    return CMessageRecords::ResRef8Size(record.m_resRef) + 12;
}

void CMessageSetContainerItem::WriteItem(CByteWriter& writer, const CItemRecord& record)
{
    CMessageRecords::WriteResRef8(writer, record.m_resRef);
    writer.WriteU16(record.m_useCount1);
    writer.WriteU16(record.m_useCount2);
    writer.WriteU16(record.m_useCount3);
    writer.WriteU16(record.m_wear);
    writer.WriteU32(record.m_flags);
}

BOOL CMessageSetContainerItem::ReadItem(CByteReader& reader, CItemRecord& record)
{
    if (!CMessageRecords::ReadResRef8(reader, record.m_resRef))
        return FALSE;
    // These reads must keep the order of WriteItem. They are not tested singly; the one Failed()
    // check at the end covers them all.
    record.m_useCount1 = reader.ReadU16();
    record.m_useCount2 = reader.ReadU16();
    record.m_useCount3 = reader.ReadU16();
    record.m_wear = reader.ReadU16();
    record.m_flags = reader.ReadU32();
    return !reader.Failed();
}

CItem* CMessageSetContainerItem::MakeItem(const CItemRecord& record)
{
    return record.m_resRef.IsEmpty() ? nullptr : CItem::CItemFromRecord(&record);
}

BOOL CMessageSetContainerItem::ReplaceItem(CGameContainer& container, int nSlot, CItem* pItem)
{
    // Fetched before SetItem, because afterwards the slot no longer leads to the old item.
    CItem* pOld = container.GetItem(nSlot);
    if (!container.SetItem(nSlot, pItem)) {
        // Ownership of pItem passes to this method even on failure, so a caller must not touch the
        // pointer after FALSE.
        delete pItem;
        return FALSE;
    }
    // Putting the same item back must not hand it to the pending list while the slot still holds
    // it.
    if (pOld != nullptr && pOld != pItem) {
        COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
        if (pGame != nullptr)
            pGame->AddPendingItem(pOld);
        else
            delete pOld;
    }
    return TRUE;
}

void CMessageSetContainerItem::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 3 + ItemSize(m_record);
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nSlot); // 11
    writer.WriteU8(m_nFlag);  // 13
    WriteItem(writer, m_record);
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetContainerItem::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // A frame that ends inside the slot or flag is caught by ReadItem below, not here. The members
    // are overwritten as they are read, so a message whose Unmarshal returned FALSE must not be
    // run.
    m_nSlot = reader.ReadS16();
    m_nFlag = reader.ReadU8();
    if (!ReadItem(reader, m_record))
        return Refuse("item name");
    return EndUnmarshal(reader);
}

void CMessageSetContainerItem::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameContainer* pContainer =
        pObject->GetObjectType() == CGameObject::TYPE_CONTAINER ? dynamic_cast<CGameContainer*>(pObject) : nullptr;
    CMessage* pList = nullptr;
    if (pContainer != nullptr) {
        const int nCount = pContainer->GetItemCount();
        // A peer's slot number is checked here: a slot past the end would leave the item
        // nowhere, a negative one is no slot at all.
        const int nSlot = m_nSlot == FIRST_FREE_SLOT ? nCount : m_nSlot;
        // With 4 slots, 0 to 4 pass and 4 appends; 5 and -1 are reported and dropped.
        // FIRST_FREE_SLOT has already become 4 by now.
        if (nSlot < 0 || nSlot > nCount) {
            CString sLine;
            sLine.Format("CMessageSetContainerItem: slot %d outside the container's %d dropped", (int)m_nSlot, nCount);
            SnReport(__LINE__, __FILE__, sLine);
        } else {
            // An empty name makes a null item, which turns the slot into a hole.
            const BOOL bChanged = ReplaceItem(*pContainer, nSlot, MakeItem(m_record));
            // A change has already gone to the peers with SetItem; a request that changed
            // nothing (an empty item appended) still has the list sent.
            if (m_nFlag == 1)
                pContainer->CompressItems();
            else if (!bChanged)
                pList = new CMessageSetContainerItems(*pContainer, pContainer->GetId(), pContainer->GetId());
        }
    }
    // Reached on each path that got the hold, a dropped slot or a target that is no container
    // included.
    ReleaseTarget();
    // Queued once the hold is given back: sending marshals it, which shares the container.
    if (pList != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pList, FALSE);
}

CString CMessageSetContainerItem::Describe() const
{
    CString sFields;
    sFields.Format("item %s slot %d", m_record.m_resRef.FormatResRef().GetString(), m_nSlot);
    return DescribeAs("CMessageSetContainerItem", sFields);
}
