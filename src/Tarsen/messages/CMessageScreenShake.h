// CMessageScreenShake.h — the view of the visible area shakes, on every machine. A critical
// hit queues it for this machine only. Frame: duration in AI ticks (signed 16-bit), the x
// and y amplitudes (signed 8-bit) and the force flag: 8 bytes, no object.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageScreenShake : public CMessage {
public:
    explicit CMessageScreenShake(LONG nDuration = 0, LONG nAmplitudeX = 0, LONG nAmplitudeY = 0, LONG nForce = 0,
                                 LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nDuration(nDuration), m_nAmplitudeX(nAmplitudeX),
          m_nAmplitudeY(nAmplitudeY), m_nForce(nForce)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 99; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only with the game option "All Screen Shake": the visible area's viewport shakes; a
    // shake without the force flag never replaces one that is running.
    void Run() override;
    CString Describe() const override;

    LONG m_nDuration;
    LONG m_nAmplitudeX;
    LONG m_nAmplitudeY;
    LONG m_nForce;
};
