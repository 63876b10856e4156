// CMessageSetAreaFlags.h — an area's 16-bit flags, changed on one machine, repeated on the
// others. Frame: the flags alone, 5 bytes, no object. The sender writes the current flags of
// its target's area; a receiver has no object to find the area by, so the flags go to its
// visible area (the one the party stands in), never to the area of whatever object has id 0.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetAreaFlags : public CMessage {
public:
    explicit CMessageSetAreaFlags(LONG nFlags = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlags(nFlags)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 109; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // Nothing is sent when the target cannot be had or stands in no area.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The visible area's flags and the viewport's copy that its lighting reads.
    void Run() override;
    CString Describe() const override;

    LONG m_nFlags;
};
