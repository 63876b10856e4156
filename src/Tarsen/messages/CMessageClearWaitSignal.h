// CMessageClearWaitSignal.h — clears a creature's wait signal, where the creature is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearWaitSignal : public CMessage {
public:
    explicit CMessageClearWaitSignal(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 61; }
    // The target pair alone: 11 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageClearWaitSignal", CString()); }
};
