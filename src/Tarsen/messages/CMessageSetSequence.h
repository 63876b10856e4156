// CMessageSetSequence.h — a creature stops walking on every machine before it asks for a new
// path there; it stands in its idle sequence, as the set-idle message leaves it.
#pragma once
#include "Tarsen/messages/CMessageSetIdle.h"

class CMessageSetSequence : public CMessageSetIdle {
public:
    CMessageSetSequence(LONG nTargetId, LONG nSourceId) : CMessageSetIdle(nTargetId, nSourceId) {}

    // Runs here as well, without a frame of its own.
    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    void Marshal(BYTE** ppData, DWORD* pSize) override { CMessage::Marshal(ppData, pSize); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return CMessage::Unmarshal(pData, nSize); }
    // Only the walk stops: the path goes and the idle sequence shows; the actions stay.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetSequence", CString()); }
};
