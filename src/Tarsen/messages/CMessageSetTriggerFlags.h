// CMessageSetTriggerFlags.h — sets the flag word and the two trap values of a trigger region,
// a door or a container on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetTriggerFlags : public CMessage {
public:
    explicit CMessageSetTriggerFlags(DWORD dwFlags = 0, WORD nTrapped = 0, WORD nTrapDetected = 0, LONG nTargetId = -1,
                                     LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_dwFlags(dwFlags), m_nTrapped(nTrapped), m_nTrapDetected(nTrapDetected)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 62; }
    // Only the host or the region's controlling player may set a region's trap state: any
    // other player could otherwise disarm or reveal every trap of the session.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // The target pair, the 32-bit flags and the two 16-bit trap values: 19 bytes. Nothing is
    // sent for a target that cannot be had; a pair that does not map here is kept as no
    // target, and the run changes nothing.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A trigger-region, door or container target, held exclusively, stores the three values;
    // any other object is left as it is.
    void Run() override;
    CString Describe() const override;

    DWORD m_dwFlags;
    WORD m_nTrapped;
    WORD m_nTrapDetected;
};
