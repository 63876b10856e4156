// CMessageSetSong.h — the host's change of an area's music, repeated on the other machines.
// The target is an object of that area (its script object); only the host sends it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSong : public CMessage {
public:
    explicit CMessageSetSong(LONG nSongType = -1, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nSongType(nSongType)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 94; }
    // The target pair and the signed 32-bit song type: 15 bytes. Strict: nothing is sent for
    // a target that cannot be had, and a pair that does not map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The target's area plays the song type with a fade of 500 ms; nothing for a target
    // that is gone or stands in no area.
    void Run() override;
    CString Describe() const override;

    LONG m_nSongType;
};
