// CMessageEnterDialogMode.h — the other machines' world screens switch into dialogue mode
// with the speaker (the target), showing the party gold it carries.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageEnterDialogMode : public CMessage {
public:
    explicit CMessageEnterDialogMode(DWORD nPartyGold = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nPartyGold(nPartyGold)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 22; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair and the 32-bit party gold: 15 bytes. Strict marshal, lenient
    // unmarshal.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Dialogue mode on this machine: the speaker's tokens and portrait when it can be had,
    // this machine's own conversation when its player controls the speaker (interaction
    // state 0x502, else 0x182), the clock stopped. The host notes the conducting player.
    void Run() override;
    CString Describe() const override;

    DWORD m_nPartyGold;
};
