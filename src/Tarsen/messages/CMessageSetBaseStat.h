// CMessageSetBaseStat.h — a base statistic a script action set on a creature, repeated on the
// other machines.
#pragma once
#include "Tarsen/messages/CMessage.h"

constexpr BYTE CMESSAGESETBASESTAT_MODE_ADD = 1; // any other mode sets

class CMessageSetBaseStat : public CMessage {
public:
    CMessageSetBaseStat(SHORT nStatId = 0, LONG nValue = 0, BYTE nMode = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nStatId(nStatId), m_nValue(nValue), m_nMode(nMode)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 116; }
    // 18 bytes: the target pair, the id (16-bit), the value (32-bit), the mode (8-bit). A
    // received id must be one a script may set.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only the creature's controller changes its statistics.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // A creature target's statistic is set, or raised with mode 1.
    void Run() override;
    CString Describe() const override;

    // Whether scripts may set the statistic: an id of the base-statistic table or a class level.
    static BOOL IsSettableStat(SHORT nStatId);

    SHORT m_nStatId;
    LONG m_nValue;
    BYTE m_nMode;
};
