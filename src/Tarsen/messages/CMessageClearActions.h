// CMessageClearActions.h — the scripted target forgets every queued action, on the machine that
// controls it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearActions : public CMessage {
public:
    CMessageClearActions(LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 5; }
    // A scripted target, held exclusively, empties its queue.
    void Run() override;
    CString Describe() const override;
};
