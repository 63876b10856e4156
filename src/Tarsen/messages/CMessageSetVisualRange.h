// CMessageSetVisualRange.h — the sight radius of a creature's area on every machine: 0
// blanks the visible tiles and counts as 14; the second radius is three quarters of it.
#pragma once
#include "Tarsen/messages/CMessage.h"

// The largest sight radius the visibility map's step tables hold.
constexpr LONG CMESSAGESETVISUALRANGE_MAX = 511;

class CMessageSetVisualRange : public CMessage {
public:
    explicit CMessageSetVisualRange(LONG nRange = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nRange(nRange)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 92; }
    // The target pair and the signed 32-bit value: 15 bytes. Strict: nothing is sent for a
    // target that cannot be had, and a pair that does not map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target sets its area's radii.
    void Run() override;
    CString Describe() const override;

    LONG m_nRange;
};
