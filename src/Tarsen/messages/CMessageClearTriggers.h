// CMessageClearTriggers.h — a scripted object takes in its pending triggers and then forgets them. No machine sends it; frames are refused unless the debug switch takes them.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearTriggers : public CMessage {
public:
    explicit CMessageClearTriggers(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 8; }
    // The target pair alone: 11 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageClearTriggers", CString()); }
};
