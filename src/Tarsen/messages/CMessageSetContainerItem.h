// CMessageSetContainerItem.h — an item put into a container, applied where the container
// is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"

class CMessageSetContainerItem : public CMessage {
public:
    static constexpr SHORT FIRST_FREE_SLOT = 0x7FFF;

    // Carries the item's record; the item stays the caller's.
    CMessageSetContainerItem(const CItem& item, SHORT nSlot, BYTE nFlag, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A container target takes the item after its others; any other target loses it.
    void Run() override;
    CString Describe() const override;

    CItemRecord m_record;
    SHORT m_nSlot;
    BYTE m_nFlag;
};
