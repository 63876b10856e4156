// CMessageSetUpdateRate.h — how often a creature's periodic visibility step runs. No machine
// sends it; a frame is taken only while the debug switch admits such classes.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetUpdateRate : public CMessage {
public:
    CMessageSetUpdateRate(BYTE nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 38; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    // A creature's update mask: 3 runs the step two ticks in every sixteen.
    void Run() override;
    CString Describe() const override;

    BYTE m_nValue;
};
