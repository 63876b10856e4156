// CMessageSetSequence.h — a creature stops walking on every machine: its path and search go,
// a walk gives way to the ready stance, and its controller sends its state again.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSequence : public CMessage {
public:
    CMessageSetSequence(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 20; }
    // The target pair alone. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // Only the walk stops; the actions stay.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetSequence", CString()); }
};
