// CMessageSetCutsceneMode.h — a scripted object performs in a cutscene: while the value is
// set its own scripts are not evaluated; it clears it when its action queue runs empty.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetCutsceneMode : public CMessage {
public:
    explicit CMessageSetCutsceneMode(LONG nValue = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 45; }
    // The target pair and the 32-bit value: 15 bytes. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    LONG m_nValue;
};
