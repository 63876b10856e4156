// CMessageDemandStore.h — a player begins to use a store: the host counts one demand of its
// cached store for that player, loading the store when no one uses it yet.
#pragma once
#include "Tarsen/messages/CMessageStorePlayer.h"

class CMessageDemandStore : public CMessageStorePlayer {
public:
    explicit CMessageDemandStore(const CResRef& store = CResRef(), LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageStorePlayer(store, nSourceId, nTargetId)
    {
    }

    BYTE GetMsgSubType() const override { return 100; }
    // On the host, a peer's demand; a full cache refuses it with a log line. Elsewhere, and
    // for the host's own (it counts its uses directly), nothing.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageDemandStore"); }
};
