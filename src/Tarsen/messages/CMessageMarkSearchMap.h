// CMessageMarkSearchMap.h — a creature's footprint taken out of its area's search map (1)
// or put back (0) on the other machines; any other mode changes nothing.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageMarkSearchMap : public CMessage {
public:
    explicit CMessageMarkSearchMap(LONG nMode = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nMode(nMode)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 90; }
    // The target pair and the signed 32-bit value: 15 bytes. Strict: nothing is sent for a
    // target that cannot be had, and a pair that does not map here drops the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only the player who controls the creature moves its footprint.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // A creature target marks with the mode's low byte.
    void Run() override;
    CString Describe() const override;

    LONG m_nMode;
};
