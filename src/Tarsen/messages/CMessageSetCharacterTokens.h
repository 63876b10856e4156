// CMessageSetCharacterTokens.h — the dialogue text tokens made from a creature (its name,
// race and gendered words) on every machine. The carried id is the sender's and unused here.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetCharacterTokens : public CMessage {
public:
    explicit CMessageSetCharacterTokens(LONG nObjectId = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nObjectId(nObjectId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 93; }
    // The target pair and the signed 32-bit value: 15 bytes. Strict: nothing is sent for a
    // target that cannot be had, and a pair that does not map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target becomes the source of the tokens.
    void Run() override;
    CString Describe() const override;

    LONG m_nObjectId;
};
