// CMessageStoreChange.h — the base of the three messages that carry one change of a store to
// the other machines: the sender changed its own copy already, so they never run there. The
// host applies a change only for a store the sending player has demanded; every other
// machine marks its temporary copy stale. Each also updates the store screen where it shows
// the store. The sender is noted when the dispatcher asks whether it may run.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStoreChange : public CMessage {
public:
    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    // Anyone may send a change; whether it applies depends on the sender's demands.
    BOOL MayRunFrom(DWORD nSenderId) const override;

    CResRef m_store;

protected:
    CMessageStoreChange(const CResRef& store, LONG nSourceId, LONG nTargetId)
        : CMessage(nTargetId, nSourceId), m_store(store)
    {
    }

    mutable DWORD m_nSenderId = 0; // 0: not received
};
