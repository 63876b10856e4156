// CMessageForceScriptUpdate.h — a scripted object evaluates its scripts at its next AI
// update instead of waiting for its slot (a door or container whose lock changed).
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageForceScriptUpdate : public CMessage {
public:
    explicit CMessageForceScriptUpdate(BYTE nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 43; }
    // The target pair and the 8-bit value: 12 bytes. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    BYTE m_nValue;
};
