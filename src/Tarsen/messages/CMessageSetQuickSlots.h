// CMessageSetQuickSlots.h — an item leaves a creature's slot on every machine: it is
// unequipped and parked with the game, and quick buttons that used it are cleared.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetQuickSlots : public CMessage {
public:
    CMessageSetQuickSlots(SHORT nSlot, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_nSlot(nSlot)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 34; }
    // Nothing for a slot out of range, an empty one or a target that is no creature.
    void Run() override;
    CString Describe() const override;

    SHORT m_nSlot;
};
