// CMessageDialogNextState.h — the conversation moves on: every machine shows the reply taken,
// loads the next dialogue file for its speaker and enters the next state.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CMessageDialogNextState : public CMessage {
public:
    CMessageDialogNextState(LONG nTargetId, LONG nState, LONG nReply, COLORREF rgbName, const CString& sName,
                            LONG nNewOwnerId, const CString& sNextDialog, LONG nInitiatorId, LONG nNextState)
        : CMessage(nTargetId, nTargetId), m_nState(nState), m_nReply(nReply), m_rgbName(rgbName), m_sName(sName),
          m_nNewOwnerId(nNewOwnerId), m_sNextDialog(sNextDialog), m_nInitiatorId(nInitiatorId),
          m_nNextState(nNextState)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 113; }
    // Queues, to run here only, the reply-chosen, start-dialogue and enter-state messages.
    void Run() override;
    CString Describe() const override;

    LONG m_nState;
    LONG m_nReply;
    COLORREF m_rgbName;
    CString m_sName;
    LONG m_nNewOwnerId;
    CString m_sNextDialog;
    LONG m_nInitiatorId;
    LONG m_nNextState;
};
