// CMessageDialogReplyChosen.h — every machine shows which reply of a state was taken, under
// the initiator's name.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CMessageDialogReplyChosen : public CMessage {
public:
    CMessageDialogReplyChosen(LONG nState, LONG nReply, COLORREF rgbName, const CString& sName, LONG nTargetId,
                              LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nState(nState), m_nReply(nReply), m_rgbName(rgbName), m_sName(sName)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 35; }
    // The named state of the world screen's dialogue shows the reply; nothing for a state the
    // dialogue lacks.
    void Run() override;
    CString Describe() const override;

    LONG m_nState;
    LONG m_nReply;
    COLORREF m_rgbName;
    CString m_sName;
};
