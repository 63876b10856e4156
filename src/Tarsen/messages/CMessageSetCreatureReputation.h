// CMessageSetCreatureReputation.h — the value the party's reputation gives one character, set where it is controlled.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetCreatureReputation : public CMessage {
public:
    CMessageSetCreatureReputation(SHORT nValue = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 44; }
    // The target pair and 2 bytes of fields. Strict: a target that cannot be reached sends nothing, and a
    // received pair that does not map drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The target creature keeps the value and marks it set.
    void Run() override;
    CString Describe() const override;

    SHORT m_nValue;
};
