// CMessageObjectValue.h — a value for an object. No machine sends it; it exists so that a
// peer's frame is read whole, and such frames are refused unless the debug switch takes
// them. Its run changes nothing.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageObjectValue : public CMessage {
public:
    explicit CMessageObjectValue(LONG nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 85; }
    // The target pair and the 32-bit value: 15 bytes. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    void Run() override {}
    CString Describe() const override;

    LONG m_nValue;
};
