// CMessageSetBaseStat.h — a base statistic of a creature set (or, in mode 1, added to) by a
// script on the other machines, as the sender's script action did here.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetBaseStat : public CMessage {
public:
    explicit CMessageSetBaseStat(SHORT nStatId = 0, LONG nValue = 0, BYTE nMode = 0, LONG nSourceId = -1,
                                 LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nStatId(nStatId), m_nValue(nValue), m_nMode(nMode)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 116; }
    // The target pair, the signed 16-bit id, the signed 32-bit value and the mode byte: 18
    // bytes. Strict: nothing is sent for a target that cannot be had, and a pair that does not
    // map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target takes the statistic; any id and value a peer sends are SetBaseStat's
    // to refuse or hold within range. Another object is left alone.
    void Run() override;
    CString Describe() const override;

    SHORT m_nStatId;
    LONG m_nValue;
    BYTE m_nMode;
};
