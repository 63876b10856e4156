// CMessageSetContainerItem.h — an item put into one slot of a container (or taken out of it),
// applied where the container is controlled; that machine then tells the others the whole
// list (CMessageSetContainerItems).
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"

class CGameContainer;

class CMessageSetContainerItem : public CMessage {
public:
    // The slot after the container's last: the item is added at its end.
    static constexpr SHORT FIRST_FREE_SLOT = 0x7FFF;

    // Carries the item's record; the item stays the caller's.
    CMessageSetContainerItem(const CItem& item, SHORT nSlot, BYTE nFlag, LONG nTargetId, LONG nSourceId);
    // No item, for a received frame.
    CMessageSetContainerItem() : CMessage(-1, -1), m_nSlot(0), m_nFlag(0) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 12; }
    // The target pair, the slot, the compress flag and the item: 27 + L bytes for a name of
    // L characters (L 0: no item). Strict both ways; a name longer than 8 is refused.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A container target puts the item (none empties the slot) into the slot, which must lie
    // within its slots or just after them; an item it held there goes to the game's pending
    // list. With the compress flag the holes close; either way the peers hear the new list
    // from the machine that controls the container.
    void Run() override;
    CString Describe() const override;

    // An item's fields on the wire: the counted name (at most 8), three usage counts, the
    // wear and the flags; 15 + L bytes.
    static DWORD ItemSize(const CItemRecord& record);
    static void WriteItem(CByteWriter& writer, const CItemRecord& record);
    static BOOL ReadItem(CByteReader& reader, CItemRecord& record);
    // The item a record names, a new one the caller owns; null for an empty name.
    static CItem* MakeItem(const CItemRecord& record);
    // The container's slot gets the item (or a hole for none); what it held goes to the game's
    // pending list. FALSE, the item destroyed, when the slot took nothing.
    static BOOL ReplaceItem(CGameContainer& container, int nSlot, CItem* pItem);

    CItemRecord m_record;
    SHORT m_nSlot;
    BYTE m_nFlag; // 1: the container's holes close afterwards
};
