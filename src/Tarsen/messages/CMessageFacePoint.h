// CMessageFacePoint.h — a creature turns towards a point on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageFacePoint : public CMessage {
public:
    CMessageFacePoint(LONG nX = 0, LONG nY = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nX(nX), m_nY(nY)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 41; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature turns the shorter way.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("point %d %d", (int)m_nX, (int)m_nY);
        return DescribeAs("CMessageFacePoint", sFields);
    }

    LONG m_nX;
    LONG m_nY;
};
