// CMessageStorePlayer.h — the base of the two messages by which a player takes up and gives
// back a store on the host. The frame carries the store's name alone; the player is the
// frame's sender, noted when the dispatcher asks whether it may run.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

constexpr DWORD CMESSAGESTOREPLAYER_LOCAL = 0; // built and run on this machine

class CMessageStorePlayer : public CMessage {
public:
    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // The store's name (8 bytes): 11 bytes. Never fails.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses any other length and a store name that is no plain resource name.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Anyone may take up a store; the sender is noted, its demands are counted apart.
    BOOL MayRunFrom(DWORD nSenderId) const override;

    CResRef m_store;

protected:
    CMessageStorePlayer(const CResRef& store, LONG nSourceId, LONG nTargetId)
        : CMessage(nTargetId, nSourceId), m_store(store)
    {
    }
    CString DescribeAs(LPCSTR pszClass) const;

    mutable DWORD m_nSenderId = CMESSAGESTOREPLAYER_LOCAL;
};
