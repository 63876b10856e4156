// CMessageSetStaticFlag.h — sets or clears the frozen flag (8) of a static animation on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetStaticFlag : public CMessage {
public:
    CMessageSetStaticFlag(BYTE nClear, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nClear(nClear)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 77; }
    // A static target, held exclusively, clears flag 8 for a non-zero byte and sets it for 0.
    void Run() override;
    CString Describe() const override;

    BYTE m_nClear; // non-zero clears flag 8, 0 sets it
};
