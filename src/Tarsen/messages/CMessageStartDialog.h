// CMessageStartDialog.h — every machine opens the dialogue file that the target (its owner)
// speaks with the second object, and the two become each other's last talker.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStartDialog : public CMessage {
public:
    explicit CMessageStartDialog(const CResRef& dialog = CResRef(), LONG nOtherId = -1, LONG nSourceId = -1,
                                 LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_dialog(dialog), m_nOtherId(nOtherId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 30; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair, the resource name as a 16-bit counted text (at most 8 characters) and
    // the other object's pair: 21 + L bytes. Strict marshal; the owner not here reads as -1,
    // the other object not here (and not the none pair) refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // With both held exclusively: each remembers the other as its last talker, then the world
    // screen's dialogue takes the file. The empty name ends the conversation; the file already
    // open only takes the new owner and partner.
    void Run() override;
    CString Describe() const override;

    CResRef m_dialog;
    LONG m_nOtherId;
};
