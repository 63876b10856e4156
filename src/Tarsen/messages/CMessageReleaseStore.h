// CMessageReleaseStore.h — a player is done with a store: the host drops one of that player's demands.
#pragma once
#include "Tarsen/messages/CMessageStorePlayer.h"

class CMessageReleaseStore : public CMessageStorePlayer {
public:
    CMessageReleaseStore(const CResRef& store, DWORD nPlayerId, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessageStorePlayer(store, nPlayerId, nTargetId, nSourceId)
    {
    }

    BYTE GetMsgSubType() const override { return 87; }
    // Null for a payload that is not exactly the store's name and the player.
    static CMessageReleaseStore* FromPayload(const BYTE* pData, DWORD nSize);
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageReleaseStore"); }
};
