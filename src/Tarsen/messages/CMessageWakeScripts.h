// CMessageWakeScripts.h — gives a scripted object's scripts their next chance at once (its wake flag).
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageWakeScripts : public CMessage {
public:
    CMessageWakeScripts(BYTE nWake, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nWake(nWake)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 43; }
    // A scripted target, held exclusively, stores the byte as m_forceEvaluation2.
    void Run() override;
    CString Describe() const override;

    BYTE m_nWake;
};
