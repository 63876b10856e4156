/*
 * Carries a snapshot of a container's contents and makes the receiving container match it. The
 * constructor records only the filled slots next to the total slot count, so holes travel as
 * missing slot numbers. Unmarshal bounds the counts and slot numbers before Run sizes a table from
 * them. Run then walks the slots and replaces their contents through
 * CMessageSetContainerItem::ReplaceItem, which also disposes of the old items.
 */
#include "Tarsen/messages/CMessageSetContainerItems.h"

#include <algorithm>

#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageSetContainerItems::CMessageSetContainerItems(const CGameContainer& container, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId)
{
    // Capped so that the cast to WORD cannot wrap: 65536 would otherwise become 0.
    const int nCount = std::min<int>(container.GetItemCount(), 0xFFFF);
    m_nSlots = (WORD)nCount;
    // Four slots with items in 0 and 3 give m_nSlots 4 and two entries.
    for (int nSlot = 0; nSlot < nCount; ++nSlot)
        if (const CItem* pItem = container.GetItem(nSlot)) {
            CEntry entry{(WORD)nSlot, CItemRecord()};
            pItem->GetItemRecord(&entry.record);
            m_aEntries.push_back(entry);
        }
}

void CMessageSetContainerItems::Marshal(BYTE** ppData, DWORD* pSize)
{
    DWORD nSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    for (const CEntry& entry : m_aEntries)
        nSize += 2 + CMessageSetContainerItem::ItemSize(entry.record);
    // The count is signed on the wire and the frame must fit the one buffer: a bigger list
    // is not sent rather than cut.
    if (nSize > CMESSAGE_STATICBUFFERSIZE || m_aEntries.size() > 0x7FFF) {
        *pSize = 0;
        return;
    }
    *pSize = nSize;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16(m_nSlots);                  // 11
    writer.WriteU16((WORD)m_aEntries.size());  // 13
    for (const CEntry& entry : m_aEntries) {
        writer.WriteU16(entry.nSlot);
        CMessageSetContainerItem::WriteItem(writer, entry.record);
    }
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetContainerItems::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_nSlots = reader.ReadU16();
    const SHORT nEntries = reader.ReadS16();
    if (reader.Failed())
        return Refuse("short frame");
    // This must come before the vector is sized from the count. It also keeps the casts of
    // m_nSlots to SHORT below from turning negative.
    if (m_nSlots > CMESSAGESETCONTAINERITEMS_MAX_SLOTS)
        return Refuse("slot count");
    if (nEntries < 0 || nEntries > (SHORT)m_nSlots)
        return Refuse("item count");
    // Marks the slots already named, so a second entry for slot 2 refuses the frame. The entries
    // may come in any order, since Run looks them up by slot.
    std::vector<bool> aTaken(m_nSlots, false);
    m_aEntries.clear();
    for (SHORT i = 0; i < nEntries; ++i) {
        const SHORT nSlot = reader.ReadS16();
        CEntry entry{0, CItemRecord()};
        if (!CMessageSetContainerItem::ReadItem(reader, entry.record))
            return Refuse("item");
        if (nSlot < 0 || nSlot >= (SHORT)m_nSlots || aTaken[(size_t)nSlot])
            return Refuse("item slot");
        aTaken[(size_t)nSlot] = true;
        entry.nSlot = (WORD)nSlot;
        m_aEntries.push_back(entry);
    }
    return EndUnmarshal(reader);
}

void CMessageSetContainerItems::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameContainer* pContainer =
        pObject->GetObjectType() == CGameObject::TYPE_CONTAINER ? dynamic_cast<CGameContainer*>(pObject) : nullptr;
    if (pContainer != nullptr) {
        // The table points into m_aEntries, which must not change while the loop below runs.
        std::vector<const CItemRecord*> apBySlot(m_nSlots, nullptr);
        for (const CEntry& entry : m_aEntries)
            if (entry.nSlot < m_nSlots)
                apBySlot[entry.nSlot] = &entry.record;
        // Done before the count is taken and before any slot is filled, so that the slots of the
        // list are there for ReplaceItem.
        pContainer->ExtendSlots(m_nSlots);
        // The larger count makes the loop also reach slots past the list: a container of 6 given a
        // list of 4 has slots 4 and 5 emptied.
        const int nSlots = std::max<int>(pContainer->GetItemCount(), m_nSlots);
        for (int nSlot = 0; nSlot < nSlots; ++nSlot) {
            const CItemRecord* pRecord = nSlot < (int)m_nSlots ? apBySlot[(size_t)nSlot] : nullptr;
            CItem* pNew = pRecord != nullptr ? CMessageSetContainerItem::MakeItem(*pRecord) : nullptr;
            // Only a slot that is empty on both sides is skipped. An unchanged item is still
            // replaced by a new object, so item pointers taken before Run must not be kept.
            if (pNew != nullptr || pContainer->GetItem(nSlot) != nullptr)
                CMessageSetContainerItem::ReplaceItem(*pContainer, nSlot, pNew);
        }
    }
    ReleaseTarget();
}

CString CMessageSetContainerItems::Describe() const
{
    CString sFields;
    sFields.Format("slots %u items %u", (unsigned)m_nSlots, (unsigned)m_aEntries.size());
    return DescribeAs("CMessageSetContainerItems", sFields);
}
