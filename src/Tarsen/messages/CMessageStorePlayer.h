// CMessageStorePlayer.h — the base of the two messages by which a player takes up and gives
// back a store on the host: the store's name and the player.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStorePlayer : public CMessage {
public:
    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    // The store's name (8 bytes) and the player id (4 bytes).
    void Marshal(BYTE** ppData, DWORD* pSize) override;

    CResRef m_store;
    DWORD m_nPlayerId;

protected:
    CMessageStorePlayer(const CResRef& store, DWORD nPlayerId, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_store(store), m_nPlayerId(nPlayerId)
    {
    }
    // FALSE for a payload that is not exactly the two fields.
    static BOOL ReadPayload(const BYTE* pData, DWORD nSize, CResRef& store, DWORD& nPlayerId);
    CString DescribeAs(LPCSTR pszClass) const;
};
