// CMessageDialogBundle.h — one step of a conversation in a single frame: the machine that
// controls the target shows the reply taken, opens the next dialogue file for its owner and
// enters the next state, each sent on to every machine by its own delivery kind.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"
#include "sarnic/res/CResRef.h"

class CMessageDialogBundle : public CMessage {
public:
    explicit CMessageDialogBundle(LONG nReplyState = 0, LONG nReply = 0, COLORREF rgbName = 0,
                                  const CString& sName = CString(), LONG nReplyObjectId = -1,
                                  const CResRef& dialog = CResRef(), LONG nPartnerId = -1, LONG nOwnerId = -1,
                                  LONG nState = 0, BYTE nFlag = 0, LONG nTargetId = -1)
        : CMessage(nTargetId, nTargetId), m_nReplyState(nReplyState), m_nReply(nReply), m_rgbName(rgbName),
          m_sName(sName), m_nReplyObjectId(nReplyObjectId), m_dialog(dialog), m_nPartnerId(nPartnerId),
          m_nOwnerId(nOwnerId), m_nState(nState), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 113; }
    // The target pair, the name (16-bit counted text), the reply state, reply and colour,
    // the reply object's pair, the dialogue name (16-bit counted text, at most 8 characters),
    // the partner's and the owner's pairs, the state index and the flag: 56 + L1 + L2 bytes.
    // Strict marshal; inner objects that cannot be had go as the none pair. On receipt a
    // target, owner or reply object not here reads as -1; a partner not here (and not the
    // none pair) refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Queues, in this order, the reply shown (to the reply object), the dialogue opened
    // (to the owner, with the partner) and the state entered (to the target).
    void Run() override;
    CString Describe() const override;

    LONG m_nReplyState;
    LONG m_nReply;
    COLORREF m_rgbName;
    CString m_sName;
    LONG m_nReplyObjectId;
    CResRef m_dialog;
    LONG m_nPartnerId;
    LONG m_nOwnerId;
    LONG m_nState;
    BYTE m_nFlag;
};
