// CMessageDoorStatus.h — announces a door's open bit, flags and trap values to every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CGameDoor;

class CMessageDoorStatus : public CMessage {
public:
    // The door's state now: bit 0 of its flags as the open byte, the flags, its two trap values.
    CMessageDoorStatus(const CGameDoor& door, LONG nTargetId, LONG nSourceId);
    // Empty values, for a received frame.
    CMessageDoorStatus() : CMessage(-1, -1), m_nOpen(0), m_dwFlags(0), m_nTrapped(0), m_nTrapDetected(0) {}

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // Only the host or the door's controlling player may set its state: any other player
    // could otherwise unlock or disarm whatever it liked.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    BYTE GetMsgSubType() const override { return 19; }
    // The target pair, the open byte, the flags and the two trap words: 20 bytes. Strict
    // both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A door target, held exclusively, takes the state (CGameDoor::SetDoorState).
    void Run() override;
    CString Describe() const override;

    BYTE m_nOpen; // bit 0 of the flags
    DWORD m_dwFlags;
    WORD m_nTrapped;
    WORD m_nTrapDetected;
};
