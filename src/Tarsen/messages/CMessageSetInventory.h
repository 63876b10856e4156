// CMessageSetInventory.h — tells the other players that a creature's equipment changed (its
// weapon set, selection or quick-weapon buttons), so that their copies follow.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetInventory : public CMessage {
public:
    CMessageSetInventory(LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the slots, selection and buttons it carries come with the inventory screens; here
    // the creature has its state already.
    void Run() override {}
    CString Describe() const override { return DescribeAs("CMessageSetInventory", CString()); }
};
