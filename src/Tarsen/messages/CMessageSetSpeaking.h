// CMessageSetSpeaking.h — sets or clears a creature's speaking flag on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSpeaking : public CMessage {
public:
    CMessageSetSpeaking(BOOL bSpeaking, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_bSpeaking((BYTE)(bSpeaking ? 1 : 0))
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target takes the flag under the update thread's exclusive hold.
    void Run() override;
    CString Describe() const override;

    BYTE m_bSpeaking;
};
