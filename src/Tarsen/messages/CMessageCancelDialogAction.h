// CMessageCancelDialogAction.h — a creature spoken to by another party drops the action by which it was going to start a dialogue itself.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageCancelDialogAction : public CMessage {
public:
    explicit CMessageCancelDialogAction(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 6; }
    // The target pair alone: 11 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // A creature whose current action is one of the dialogue-starting ones (8, 137, 139,
    // 198) is left with the empty action; any other action stays.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageCancelDialogAction", CString()); }
};
