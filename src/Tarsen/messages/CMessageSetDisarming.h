// CMessageSetDisarming.h — a creature starts (1) or stops (0) disarming a trap, on every
// machine. The frame is the target pair and the byte: 12 bytes, strict both ways.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetDisarming : public CMessage {
public:
    explicit CMessageSetDisarming(LONG nDisarming = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nDisarming(nDisarming)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 107; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target, held exclusively, keeps the value as its disarming flag.
    void Run() override;
    CString Describe() const override;

    LONG m_nDisarming; // 1 starting, 0 leaving
};
