// CMessageLeaveDialogMode.h — the other machines' world screens leave the dialogue mode of
// the player who conducted the conversation.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageLeaveDialogMode : public CMessage {
public:
    explicit CMessageLeaveDialogMode(BYTE bEndRequested = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_bEndRequested(bEndRequested)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 24; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair, the end-requested byte and the sending world screen's exhausted byte:
    // 13 bytes. Lenient both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Takes the carried exhausted byte and tears dialogue mode down without telling anyone
    // again (this machine did not conduct it). The end-requested byte is not used.
    void Run() override;
    CString Describe() const override;

    BYTE m_bEndRequested;
    BYTE m_bExhausted = 0; // read from the frame; written into the world screen by Run
};
