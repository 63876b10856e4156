/*
 * Hands a creature an item by sending the item's record rather than the item itself. The sender's
 * constructor copies the record out, Marshal and Unmarshal carry its name, counts, wear and flags,
 * and Run builds a new item from it. That item ends in an inventory slot, on the ground, or
 * deleted, so it has one owner at each step.
 */
#include "Tarsen/messages/CMessageGiveItem.h"

#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr int FIRST_INVENTORY_SLOT = 18;
constexpr int LAST_INVENTORY_SLOT = 41;
constexpr int ROLLFEEDBACK_INVENTORY_FULL = 48;
constexpr int FEEDBACK_ITEM_DROPPED = 8;
constexpr DWORD ITEM_FIELD_BYTES = 12; // three counts, wear, flags
} // namespace

CMessageGiveItem::CMessageGiveItem(const CItem& item, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId)
{
    item.GetItemRecord(&m_record);
}

void CMessageGiveItem::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(m_record.m_resRef) +
             ITEM_FIELD_BYTES;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteResRef8(writer, m_record.m_resRef); // 11
    writer.WriteU16(m_record.m_useCount1);
    writer.WriteU16(m_record.m_useCount2);
    writer.WriteU16(m_record.m_useCount3);
    writer.WriteU16(m_record.m_wear);
    writer.WriteU32(m_record.m_flags);
    EndMarshal(writer, *pSize);
}

// The fields are read into a local record and copied to m_record only after EndUnmarshal accepts
// the frame, so a refused frame leaves the message's record as it was.
BOOL CMessageGiveItem::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    CResRef resRef;
    if (!CMessageRecords::ReadResRef8(reader, resRef))
        return Refuse("an item name that is too long, runs past the end or holds other characters");
    CItemRecord record;
    record.m_resRef = resRef;
    record.m_useCount1 = reader.ReadU16();
    record.m_useCount2 = reader.ReadU16();
    record.m_useCount3 = reader.ReadU16();
    record.m_wear = reader.ReadU16();
    record.m_flags = reader.ReadU32();
    if (!EndUnmarshal(reader))
        return FALSE;
    m_record = record;
    return TRUE;
}

void CMessageGiveItem::Run()
{
    CGameSprite* pSprite = HoldTargetCreature();
    if (pSprite == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // An item whose file cannot be had is still made from its record: it keeps its counts.
    std::unique_ptr<CItem> pItem(CItem::CItemFromRecord(&m_record));
    const int nSlot = pSprite->FindEmptySlot(FIRST_INVENTORY_SLOT, LAST_INVENTORY_SLOT);
    // The unique_ptr keeps the item while PlaceItem is tried and gives it up only on success. A
    // slot that was found but then refuses the item takes the same path as a full inventory.
    if (nSlot >= 0 && pSprite->PlaceItem(pItem.get(), nSlot)) {
        pItem.release();
        pSprite->EquipItemAt(nSlot, TRUE);
        // Both ids are the creature's own: the inventory message is about the creature and comes
        // from it, not from the giver.
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(m_targetId, m_targetId), FALSE);
    } else {
        pSprite->DisplayRollFeedback(ROLLFEEDBACK_INVENTORY_FULL, 0, 0, 0, (DWORD)-1, 0, 0);
        // Released before the drop because a pile that takes the item owns it from then on; only a
        // result of -1 leaves it to be deleted here.
        CItem* pDropped = pItem.release();
        if (pSprite->DropItem(pDropped) == -1)
            delete pDropped; // no pile to be had: the item is lost, not leaked
        if (pGame->GetPartySlot(m_targetId) >= 0)
            pGame->ShowFeedback(FEEDBACK_ITEM_DROPPED, 0, TRUE);
    }
    // Reached on both paths, whether the item was placed or not.
    CScreenBase::TellInventoryChanged(m_targetId);
    ReleaseTarget();
}

CString CMessageGiveItem::Describe() const
{
    CString sFields;
    sFields.Format("item %s counts %u %u %u", m_record.m_resRef.FormatResRef().GetString(), m_record.m_useCount1,
                   m_record.m_useCount2, m_record.m_useCount3);
    return DescribeAs("CMessageGiveItem", sFields);
}
