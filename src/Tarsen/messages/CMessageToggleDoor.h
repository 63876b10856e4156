// CMessageToggleDoor.h — opens (1) or closes (0) a door on the machine that controls it, for the
// source as opener.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageToggleDoor : public CMessage {
public:
    explicit CMessageToggleDoor(BYTE nOpen = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nOpen(nOpen)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 18; }
    // The door's pair, the opener's pair and the wanted state: 20 bytes. Either pair that
    // cannot be had goes as the none pair; a door that does not map here drops the frame,
    // an opener that does not gives source -1 (and the toggle then does nothing).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A door target, held exclusively, is toggled when its open bit differs from the wanted state;
    // the opener is the source, shared for its selector while the door changes.
    void Run() override;
    CString Describe() const override;

    BYTE m_nOpen;
};
