// CMessagePlaySoundAtPoint.h — has the other machines play a sound at a point of the target's area.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessagePlaySoundAtPoint : public CMessage {
public:
    CMessagePlaySoundAtPoint(const CResRef& resRef, LONG x, LONG y, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_resRef(resRef), m_x(x), m_y(y)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 112; }
    // Plays the wave fire-and-forget on channel 2 of the target's area, at the point; nothing
    // for a target that is gone or a wave that is missing.
    void Run() override;
    CString Describe() const override;

    CResRef m_resRef;
    LONG m_x;
    LONG m_y;
};
