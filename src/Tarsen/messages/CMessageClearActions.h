// CMessageClearActions.h — empties a scripted object's action queue where it is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearActions : public CMessage {
public:
    explicit CMessageClearActions(LONG nTargetId = -1, LONG nSourceId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 5; }
    // The target pair alone: 11 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, TRUE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, TRUE); }
    // A scripted target's queue empties; anything else is left alone.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageClearActions", CString()); }
};
