// CMessageSetCurrentActionId.h — the other machines learn which long action a creature is busy
// with: they refuse dialogue with it and stop turning it towards others meanwhile.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetCurrentActionId : public CMessage {
public:
    CMessageSetCurrentActionId(LONG nActionId = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nActionId(nActionId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 71; }
    // The target pair and the id as an int16: 13 bytes. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target keeps the id as the action it announced last.
    void Run() override;
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("actionid %d", (int)m_nActionId);
        return DescribeAs("CMessageSetCurrentActionId", sFields);
    }

    LONG m_nActionId; // the id, 0 none
};
