// CMessageSetLeavingArea.h — the other machines learn that a creature walks out of its area.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetLeavingArea : public CMessage {
public:
    explicit CMessageSetLeavingArea(LONG nSourceId = -1, LONG nTargetId = -1) : CMessage(nTargetId, nSourceId) {}

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 69; }
    // The target pair alone: 11 bytes. Lenient both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalTargetOnly(ppData, pSize, FALSE); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalTargetOnly(pData, nSize, FALSE); }
    // Only the machine that controls the creature may say it leaves: any other player could
    // otherwise take it out of everybody's area.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageSetLeavingArea", CString()); }
};
