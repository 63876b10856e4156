// CMessageLeaveParty.h — a creature leaves the party. No machine sends it; frames are refused unless the debug switch takes them.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageLeaveParty : public CMessage {
public:
    explicit CMessageLeaveParty(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 29; }
    // The target pair alone: 11 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, FALSE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, FALSE); }
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    // Lenient: an unknown target reads as -1 and the run does nothing; a creature leaves
    // through its own leave-party routine.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageLeaveParty", CString()); }
};
