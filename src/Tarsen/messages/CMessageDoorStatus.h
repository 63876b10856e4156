// CMessageDoorStatus.h — announces a door's open bit, flags and trap values to every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameDoor;

class CMessageDoorStatus : public CMessage {
public:
    // The door's state now: bit 0 of its flags as the open byte, the flags, its two trap values.
    CMessageDoorStatus(const CGameDoor& door, LONG nTargetId, LONG nSourceId);

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // Only the host or the door's controlling player may set its state: any other player
    // could otherwise unlock or disarm whatever it liked.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    BYTE GetMsgSubType() const override { return 19; }
    // A door target, held exclusively, takes the state (CGameDoor::SetDoorState).
    void Run() override;
    CString Describe() const override;

    BYTE m_nOpen; // bit 0 of the flags
    DWORD m_dwFlags;
    WORD m_nTrapped;
    WORD m_nTrapDetected;
};
