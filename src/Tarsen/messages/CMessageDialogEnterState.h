// CMessageDialogEnterState.h — every machine shows a state of the conversation that the
// target creature speaks.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDialogEnterState : public CMessage {
public:
    CMessageDialogEnterState(LONG nState, BYTE nFlag, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nState(nState), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 21; }
    // A creature target, held exclusively, has the world screen's dialogue enter the state.
    void Run() override;
    CString Describe() const override;

    LONG m_nState;
    BYTE m_nFlag;
};
