// CMessageSetFaceTarget.h — a creature keeps turning towards an object for a number of AI
// ticks, where it is controlled; countdown 0 stops it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetFaceTarget : public CMessage {
public:
    CMessageSetFaceTarget(LONG nCountdown = 0, LONG nObjectId = -1, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nCountdown(nCountdown), m_nObjectId(nObjectId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 40; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict on both pairs; the none pair names no object.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("countdown %d object %d", m_nCountdown, m_nObjectId);
        return DescribeAs("CMessageSetFaceTarget", sFields);
    }

    LONG m_nCountdown;
    LONG m_nObjectId;
};
