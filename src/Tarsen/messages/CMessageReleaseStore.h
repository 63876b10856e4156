// CMessageReleaseStore.h — a player is done with a store: the host drops one of that
// player's demands and, at the last one, writes the store back and frees it.
#pragma once
#include "Tarsen/messages/CMessageStorePlayer.h"

class CMessageReleaseStore : public CMessageStorePlayer {
public:
    explicit CMessageReleaseStore(const CResRef& store = CResRef(), LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageStorePlayer(store, nSourceId, nTargetId)
    {
    }

    BYTE GetMsgSubType() const override { return 87; }
    // On the host, a peer's release; one from a player without a demand is ignored.
    // Elsewhere nothing.
    void Run() override;
    CString Describe() const override { return DescribeAs("CMessageReleaseStore"); }
};
