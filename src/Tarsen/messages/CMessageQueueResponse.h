// CMessageQueueResponse.h — a whole script response for a scripted object, on the machine
// that controls it: the instant actions may run at once, the rest join its action queue.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CScriptResponse.h"

class CMessageQueueResponse : public CMessage {
public:
    // A copy of the response is kept.
    CMessageQueueResponse(const CScriptResponse& response = CScriptResponse(), BOOL bCheckSame = FALSE,
                          BOOL bClearFirst = FALSE, BOOL bRunInstants = FALSE, LONG nTargetId = -1,
                          LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_response(response), m_bCheckSame(bCheckSame), m_bClearFirst(bClearFirst),
          m_bRunInstants(bRunInstants)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 28; }
    // The target pair, the three switches, the response's four numbers, the action count and
    // the action records: 33 bytes and 110 and the five texts for each action.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict, as the action records are; a count that cannot fit the bytes left is refused
    // before anything is made for it.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // On a scripted target: with bRunInstants each action of the instant list runs now,
    // between the target's own current action, which it keeps; the actions left are
    // installed as a response (bCheckSame, bClearFirst).
    void Run() override;
    CString Describe() const override;

    CScriptResponse m_response;
    BOOL m_bCheckSame;   // nothing when that block of that script is already queued
    BOOL m_bClearFirst;  // the queued actions go first
    BOOL m_bRunInstants; // instant actions run at once
};
