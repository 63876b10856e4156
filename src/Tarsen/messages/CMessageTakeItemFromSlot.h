// CMessageTakeItemFromSlot.h — the item of one of a creature's slots leaves it, on the machine
// that controls the creature; the peers then learn the new equipment.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageTakeItemFromSlot : public CMessage {
public:
    CMessageTakeItemFromSlot(LONG nSlot = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nSlot(nSlot)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 34; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses a slot outside 0-50.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The item comes off and goes to the game's pending items (the best weapon is chosen when
    // it was the selected one), the slot's quick button is emptied, the current set's weapon
    // buttons are built again and the peers are sent the equipment.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("slot %d", (int)m_nSlot);
        return DescribeAs("CMessageTakeItemFromSlot", sFields);
    }

    LONG m_nSlot; // the slot
};
