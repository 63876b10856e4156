// CMessageClearLeavingArea.h — a creature's leaving-area flag cleared on the other machines.
// No machine sends it: a received frame is run only under the debug switch that admits the
// classes nobody sends.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearLeavingArea : public CMessage {
public:
    explicit CMessageClearLeavingArea(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 82; }
    // The target pair alone: 11 bytes, lenient both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, FALSE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, FALSE); }
    BOOL MayRunFrom(DWORD) const override { return s_bAcceptUnsentClasses; }
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageClearLeavingArea", CString()); }
};
