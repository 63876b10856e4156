// CMessageSetDialog.h — a creature's dialogue file changes on the other machines; the sender
// changed its own before sending.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageSetDialog : public CMessage {
public:
    explicit CMessageSetDialog(const CResRef& dialog = CResRef(), LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_dialog(dialog)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 68; }
    // The target pair and the counted resource name (at most 8 characters): 12 + n bytes.
    // Lenient both ways: a longer length byte is refused.
    void Marshal(BYTE** ppData, DWORD* pSize) override { MarshalResRefFrame(ppData, pSize, m_dialog); }
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override { return UnmarshalResRefFrame(pData, nSize, m_dialog); }
    // A creature target, held exclusively, takes the dialogue file.
    void Run() override;
    CString Describe() const override { return DescribeResRef("CMessageSetDialog", m_dialog); }

    CResRef m_dialog;
};
