// CMessageApplyResponse.h — hands a response's actions to the scripted object that is to run
// them, on the machine that controls it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptResponse.h"

class CMessageApplyResponse : public CMessage {
public:
    // A copy of the response is kept.
    CMessageApplyResponse(const CScriptResponse& response, BOOL bCheckSame, BOOL bClearFirst, BOOL bInterrupt,
                          LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_response(response), m_bCheckSame(bCheckSame), m_bClearFirst(bClearFirst),
          m_bInterrupt(bInterrupt)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A scripted target, held exclusively, applies the response; without bInterrupt the
    // action it runs keeps running.
    void Run() override;
    CString Describe() const override;

    CScriptResponse m_response;
    BOOL m_bCheckSame;  // the response running stays when it comes from the same block
    BOOL m_bClearFirst; // the queued actions go first
    BOOL m_bInterrupt;  // the running action gives way
};
