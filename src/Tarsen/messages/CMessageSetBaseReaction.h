// CMessageSetBaseReaction.h — sets the reaction base of a creature, from which its
// reactions to others start.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetBaseReaction : public CMessage {
public:
    explicit CMessageSetBaseReaction(LONG nReactionBase = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nReactionBase(nReactionBase)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 64; }
    // The target pair and the 32-bit value: 15 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only a creature target takes the value's low byte, under the update thread's
    // exclusive hold.
    void Run() override;
    CString Describe() const override;

    LONG m_nReactionBase;
};
