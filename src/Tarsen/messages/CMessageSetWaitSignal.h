// CMessageSetWaitSignal.h — sets a creature's wait signal: the creature waiting for it goes on, where the creature is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetWaitSignal : public CMessage {
public:
    explicit CMessageSetWaitSignal(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 58; }
    // The target pair alone: 11 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetWaitSignal", CString()); }
};
