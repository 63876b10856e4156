// CMessageSetDirection.h — a creature turns to a facing on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetDirection : public CMessage {
public:
    static constexpr SHORT FACINGS = 16;

    CMessageSetDirection(SHORT nFacing = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nFacing(nFacing)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 4; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses a facing outside 0-15.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature turns towards the facing the shorter way.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("facing %d", (int)m_nFacing);
        return DescribeAs("CMessageSetDirection", sFields);
    }

    SHORT m_nFacing;
};
