// CMessageGiveItem.h — an item for a creature, applied where the creature is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"

class CMessageGiveItem : public CMessage {
public:
    CMessageGiveItem() : CMessage(-1, -1) {}
    // Carries the item's record; the item stays the caller's.
    CMessageGiveItem(const CItem& item, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 2; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict. Refuses a name longer than 8 characters or one that is no resource name.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The item goes into the creature's first free inventory slot (the peers then learn the
    // equipment), else onto the ground pile under it with a feedback line, which a party
    // member's player also sees; a target that is no creature gets nothing. The active screen
    // is told the creature's items changed.
    void Run() override;
    CString Describe() const override;

    CItemRecord m_record;
};
