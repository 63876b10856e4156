// CMessageSetTalkCount.h — a creature's talk counter takes a value on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetTalkCount : public CMessage {
public:
    explicit CMessageSetTalkCount(LONG nCount = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nCount(nCount)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 48; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair and the 32-bit count: 15 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target, held exclusively, takes the count.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("count %d", (int)m_nCount);
        return DescribeAs("CMessageSetTalkCount", sFields);
    }

    LONG m_nCount; // the count
};
