// CMessageSetInStore.h — a creature enters (1) or leaves (0) a store on every machine;
// leaving with the flag set brings this machine's player back from the store screen.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetInStore : public CMessage {
public:
    explicit CMessageSetInStore(BYTE nInStore = 0, BYTE bLeave = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nInStore(nInStore), m_bLeave(bLeave)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 101; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_STORE); }
    // The target pair and two bytes: 13 bytes, strict.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    BYTE m_nInStore;
    BYTE m_bLeave;
};
