// CMessageSetHoldValue.h — holds a creature in place for the one who comes to talk to it: the
// hold value and the id of whom it waits for.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetHoldValue : public CMessage {
public:
    CMessageSetHoldValue(LONG nValue, LONG nCompanionId, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nValue(nValue), m_nCompanionId(nCompanionId)
    {
    }

    // FIXME: the peers hear of it once it has its frame; until then it runs here only.
    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A creature target takes both under the update thread's exclusive hold; any other
    // object, or one that is gone, is left alone.
    void Run() override;
    CString Describe() const override;

    LONG m_nValue;
    LONG m_nCompanionId;
};
