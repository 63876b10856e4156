// CMessageSetIdle.h — a creature stops where it stands on the other machines: its path, its
// search and its actions go and it takes its idle sequence. Never run where it is made: the
// maker has stopped the creature itself.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetIdle : public CMessage {
public:
    CMessageSetIdle(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 60; }
    // The target pair alone. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // A creature target, under the update thread's exclusive hold; another scripted object
    // only drops its actions.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetIdle", CString()); }
};
