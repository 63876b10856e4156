// CMessageChangeReputation.h — a change of the party's reputation, applied on the other machines.
#pragma once
#include "Tarsen/messages/CMessage.h"

constexpr int CMESSAGECHANGEREPUTATION_MIN = 10;
constexpr int CMESSAGECHANGEREPUTATION_MAX = 200;

class CMessageChangeReputation : public CMessage {
public:
    CMessageChangeReputation(SHORT nChange = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nChange(nChange)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 36; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // The target pair and 2 bytes of fields. Lenient: a pair that does not map leaves the target -1.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Adds the change to the party's reputation, held within its range; it is not sent on.
    // The target travels but is not used.
    void Run() override;
    CString Describe() const override;

    SHORT m_nChange;
};
