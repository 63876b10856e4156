// CMessageStartStore.h — the other machines' world screens open the store that one player
// opened: the store's owner and the customer (the target) as selectors, and the store.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/res/CResRef.h"

class CMessageStartStore : public CMessage {
public:
    explicit CMessageStartStore(const CAIObjectType& owner = CAIObjectType(),
                                const CAIObjectType& customer = CAIObjectType(), const CResRef& store = CResRef(),
                                LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_owner(owner), m_customer(customer), m_store(store)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 23; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_STORE); }
    // The target pair, the store as an 8-bit counted name (at most 8 characters), the two
    // selector records: 68 + L + L1 + L2 bytes. Lenient both ways for the target; a
    // selector naming an object not here refuses the frame.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The world screen opens the store for another player: it is not sent on again.
    void Run() override;
    CString Describe() const override;

    CAIObjectType m_owner;
    CAIObjectType m_customer;
    CResRef m_store;
};
