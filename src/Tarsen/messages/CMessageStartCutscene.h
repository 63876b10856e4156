// CMessageStartCutscene.h — the game-wide cutscene switch, on every machine: starting one
// restricts the interface to the cutscene, ending one lifts that again. Never over an open
// dialogue of this player.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageStartCutscene : public CMessage {
public:
    explicit CMessageStartCutscene(BYTE bStart = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_bStart(bStart)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 15; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair and the start flag: 12 bytes. Strict when sent, lenient on receipt:
    // the run does not need the target.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    BYTE m_bStart; // 1 start, 0 end
};
