// CMessageShowDialogReply.h — every machine shows which reply of a state was taken, under
// the name of the one who answered.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "platform/CString.h"

class CMessageShowDialogReply : public CMessage {
public:
    explicit CMessageShowDialogReply(LONG nState = 0, LONG nReply = 0, COLORREF rgbName = 0,
                                     const CString& sName = CString(), LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nState(nState), m_nReply(nReply), m_rgbName(rgbName), m_sName(sName)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 35; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // The target pair, the name as a 16-bit counted text, the state index, the reply index
    // and the colour: 25 + L bytes. Strict marshal, lenient unmarshal.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The state of the world screen's dialogue shows the reply; nothing for a state the open
    // dialogue lacks, or a reply the state lacks other than the end of the conversation. The
    // target is not touched.
    void Run() override;
    CString Describe() const override;

    LONG m_nState;
    LONG m_nReply;
    COLORREF m_rgbName;
    CString m_sName;
};
