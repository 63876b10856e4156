// CMessageReleaseStore.h — a player is done with a store: the host drops one of that player's demands.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageReleaseStore : public CMessage {
public:
    CMessageReleaseStore(const CResRef& store, DWORD nPlayerId, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_store(store), m_nPlayerId(nPlayerId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 87; }
    // The store's name (8 bytes) and the player id (4 bytes).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Null for a payload that is not exactly that.
    static CMessageReleaseStore* Unmarshal(const BYTE* pData, DWORD nSize);
    void Run() override;
    CString Describe() const override;

    CResRef m_store;
    DWORD m_nPlayerId;
};
