// CMessageScreenShake.h — the view of the visible area shakes. A critical hit queues it for
// this machine only.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageScreenShake : public CMessage {
public:
    CMessageScreenShake(LONG nDuration, LONG nAmplitudeX, LONG nAmplitudeY, LONG nLast, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nDuration(nDuration), m_nAmplitudeX(nAmplitudeX),
          m_nAmplitudeY(nAmplitudeY), m_nLast(nLast)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // FIXME: the shake of the viewport comes with the message's own frame and the world screen.
    void Run() override {}
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("duration %d amplitude %d %d last %d local %d", (int)m_nDuration, (int)m_nAmplitudeX,
                       (int)m_nAmplitudeY, (int)m_nLast, (int)m_bLocalOnly);
        return DescribeAs("CMessageScreenShake", sFields);
    }

    LONG m_nDuration;
    LONG m_nAmplitudeX;
    LONG m_nAmplitudeY;
    LONG m_nLast;
    BOOL m_bLocalOnly = TRUE; // runs only on this machine
};
