// CMessageAddTrigger.h — a trigger event for a scripted object: the machine that controls
// the object appends it to the object's pending triggers.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptTrigger.h"

class CMessageAddTrigger : public CMessage {
public:
    explicit CMessageAddTrigger(const CScriptTrigger& trigger = CScriptTrigger(), LONG nTargetId = -1,
                                LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_trigger(trigger)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 52; }
    // The target pair, the id, the first value, the object's selector record, the flags and
    // the two further values, the two texts (16-bit length each): 61 + L + S1 + S2 bytes.
    // Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A scripted target takes a copy under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override;

    CScriptTrigger m_trigger;
};
