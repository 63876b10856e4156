// CMessageSetFamiliar.h — a global creature becomes one of the party's familiars (flag set)
// or stops being one, on every machine: its allegiance becomes 3 (or 128) and the familiar
// list takes it in (or lets it go). The rest of its selector stays as it is.
#pragma once
#include "Tarsen/messages/CMessage.h"

constexpr BYTE CMESSAGESETFAMILIAR_ALLEGIANCE_FAMILIAR = 3;
constexpr BYTE CMESSAGESETFAMILIAR_ALLEGIANCE_NEUTRAL = 128;

class CMessageSetFamiliar : public CMessage {
public:
    explicit CMessageSetFamiliar(BYTE nFlag = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nFlag(nFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 80; }
    // The target pair (the none pair when it cannot be had) and the flag: 12 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Lenient: an unmapped pair leaves the target -1. Exactly 12 bytes.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Only from the creature's controller.
    BOOL MayRunFrom(DWORD nSenderId) const override;
    // A target that is no creature, or not global, changes nothing.
    void Run() override;
    CString Describe() const override;

    BYTE m_nFlag;
};
