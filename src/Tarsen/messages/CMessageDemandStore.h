// CMessageDemandStore.h — a player begins to use a store: the host counts a demand of its cached store for that player.
#pragma once
#include "Tarsen/messages/CMessageStorePlayer.h"

class CMessageDemandStore : public CMessageStorePlayer {
public:
    CMessageDemandStore(const CResRef& store, DWORD nPlayerId, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessageStorePlayer(store, nPlayerId, nTargetId, nSourceId)
    {
    }

    BYTE GetMsgSubType() const override { return 100; }
    // Null for a payload that is not exactly the store's name and the player.
    static CMessageDemandStore* FromPayload(const BYTE* pData, DWORD nSize);
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageDemandStore"); }
};
