// CMessageStartEndGame.h — the end of the game, started by a script on one machine,
// repeated on the others. Frame: the two values (signed 32-bit each), 11 bytes, no object.
// The sender names the acting object as the target, so the dispatcher sends it from the
// machine that controls the actor; the frame carries no pair, and the end of everyone's game
// is the host's to start: a client's frame is refused.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageStartEndGame : public CMessage {
public:
    explicit CMessageStartEndGame(LONG nFirst = 0, LONG nSecond = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nFirst(nFirst), m_nSecond(nSecond)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 121; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderIsHost(nSenderId); }
    // COrvGame::StartEndGame with the two values.
    void Run() override;
    CString Describe() const override;

    LONG m_nFirst;
    LONG m_nSecond;
};
