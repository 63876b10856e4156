// CMessageSetTriggerFlags.h — sets a trigger region's flag word and its two trap values on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetTriggerFlags : public CMessage {
public:
    CMessageSetTriggerFlags(DWORD dwFlags, WORD nTrapped, WORD nTrapDetected, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_dwFlags(dwFlags), m_nTrapped(nTrapped), m_nTrapDetected(nTrapDetected)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 62; }
    // Only the host or the region's controlling player may set a region's trap state: any
    // other player could otherwise disarm or reveal every trap of the session.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // A trigger-region target, held exclusively, stores the three values.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
    WORD m_nTrapped;
    WORD m_nTrapDetected;
};
