// CMessageSetInCharacterScreen.h — a client's character screen tells the host that its
// player is in it (flag 1) or has left it (0). Frame: the target pair (the character), the
// player id (signed 32-bit) and the flag (8-bit): 16 bytes. Strict.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetInCharacterScreen : public CMessage {
public:
    explicit CMessageSetInCharacterScreen(LONG nPlayerId = 0, BYTE nFlag = 0, LONG nSourceId = -1,
                                          LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nPlayerId(nPlayerId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 120; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only a player about itself, with a character it controls.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // On the host only: the multiplayer settings record it.
    void Run() override;
    CString Describe() const override;

    LONG m_nPlayerId;
    BYTE m_nFlag;
};
