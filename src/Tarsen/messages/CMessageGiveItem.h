// CMessageGiveItem.h — an item for a creature, applied where the creature is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"

class CMessageGiveItem : public CMessage {
public:
    // Carries the item's record; the item stays the caller's.
    CMessageGiveItem(const CItem& item, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // The item goes into the creature's first free inventory slot, else onto the ground
    // pile under it; a target that is no creature, or no pile to be had, loses it.
    void Run() override;
    CString Describe() const override;

    CItemRecord m_record;
};
