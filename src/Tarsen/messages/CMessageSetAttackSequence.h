// CMessageSetAttackSequence.h — a creature takes an animation sequence on every machine: an
// attack, a cast, a stop in its idle pose. Always queued by the creature for itself.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetAttackSequence : public CMessage {
public:
    CMessageSetAttackSequence(SHORT nSequence = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nSequence(nSequence)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 50; }
    // The target pair and the sequence byte. Strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature shows the sequence (an attack one it cannot swing becomes its idle one) and
    // sends its state when it is controlled here; a static object's cell turns to it.
    void Run() override;
    CString Describe() const override;

    SHORT m_nSequence; // a byte on the wire
};
