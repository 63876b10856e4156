// CMessageSetDialog.h — a creature's dialogue file changes on every machine.
// Until its frame exists it runs only on the machine that queues it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageSetDialog : public CMessage {
public:
    CMessageSetDialog(const CResRef& dialog, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId), m_dialog(dialog) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the change on the receiving side comes with the message's own frame.
    void Run() override {}
    CString Describe() const override { return DescribeAs("CMessageSetDialog", CString("resref ") + m_dialog.GetResRefBuffer().szName); }

    CResRef m_dialog;
};
