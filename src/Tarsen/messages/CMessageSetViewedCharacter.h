// CMessageSetViewedCharacter.h — a client's inventory screen tells the host which character
// its player looks at. Frame: the target pair (the character), the viewing flag (8-bit),
// the player id and the portrait slot (signed 32-bit each): 20 bytes. Strict; a slot outside
// -1..5 refuses the frame.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetViewedCharacter : public CMessage {
public:
    explicit CMessageSetViewedCharacter(BYTE nViewing = 0, LONG nPlayerId = 0, LONG nSlot = -1, LONG nSourceId = -1,
                                        LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nViewing(nViewing), m_nPlayerId(nPlayerId), m_nSlot(nSlot)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 103; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only a player about its own viewing, of a character it controls.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // On the host only: the multiplayer settings record the player's slot. The viewing flag
    // is carried for no one.
    void Run() override;
    CString Describe() const override;

    BYTE m_nViewing;
    LONG m_nPlayerId;
    LONG m_nSlot;
};
