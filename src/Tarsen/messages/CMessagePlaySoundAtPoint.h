// CMessagePlaySoundAtPoint.h — has the other machines play a sound at a point of the
// target's area. Frame: the target pair (the none pair when it cannot be reached), the
// sound's name as a counted resource name, the channel (8-bit), x and y (signed 32-bit
// each): 21 bytes and the name. Lenient: an unknown target plays without position.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

constexpr BYTE CMESSAGEPLAYSOUNDATPOINT_CHANNEL = 2; // the channel of the sound actions

class CMessagePlaySoundAtPoint : public CMessage {
public:
    explicit CMessagePlaySoundAtPoint(const CResRef& resRef = CResRef(), LONG x = 0, LONG y = 0, LONG nTargetId = -1,
                                      LONG nSourceId = -1, BYTE nChannel = CMESSAGEPLAYSOUNDATPOINT_CHANNEL)
        : CMessage(nTargetId, nSourceId), m_resRef(resRef), m_x(x), m_y(y), m_nChannel(nChannel)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 112; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // A name that could name a path is refused with the frame.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Plays the wave fire-and-forget on the channel of the target's area at the point; when
    // the target cannot be had, on channel 2 of the visible area without position. Nothing
    // for an empty name or a wave that is missing.
    void Run() override;
    CString Describe() const override;

    CResRef m_resRef;
    LONG m_x;
    LONG m_y;
    BYTE m_nChannel;
};
