// CMessageSetIdleDelay.h — a creature holds back its idle behaviour for a number of AI ticks,
// where it is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetIdleDelay : public CMessage {
public:
    CMessageSetIdleDelay(SHORT nCountdown = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nCountdown(nCountdown)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 39; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("countdown %d", (int)m_nCountdown);
        return DescribeAs("CMessageSetIdleDelay", sFields);
    }

    SHORT m_nCountdown;
};
