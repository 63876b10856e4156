// CMessagePlaySound.h — a wave played at an object on the other machines (the sender plays its
// own copy).
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

constexpr BYTE CMESSAGEPLAYSOUND_CHANNEL = 14;

class CMessagePlaySound : public CMessage {
public:
    CMessagePlaySound(const CResRef& sound = CResRef(), LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_sound(sound)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 33; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // The target pair (the none pair when it cannot be reached), the counted name, the channel
    // and the second byte. A name that is no resource name, or a channel the mixer does not
    // have, refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // At the target on the carried channel of its area; without a target on channel 14 of the
    // visible area, without position. An empty name plays nothing.
    void Run() override;
    CString Describe() const override;

    CResRef m_sound;
    BYTE m_nChannel = CMESSAGEPLAYSOUND_CHANNEL;
    BYTE m_nSecond = 1; // carried for peers; the run does not read it
};
