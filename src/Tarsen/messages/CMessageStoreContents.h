// CMessageStoreContents.h — an item put into a store or bag in a session: the host adds it to
// its cached store, a client marks its copy stale.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/res/CResRef.h"

class CMessageStoreContents : public CMessage {
public:
    CMessageStoreContents(const CResRef& store, const CItemRecord& item, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_store(store), m_item(item)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 78; }
    // The store's name (8 bytes) and the item record (20 bytes).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Null for a payload that is not exactly that.
    static CMessageStoreContents* FromPayload(const BYTE* pData, DWORD nSize);
    // Runs only where it arrives: from a peer.
    void Run() override;
    CString Describe() const override;

    CResRef m_store;
    CItemRecord m_item;
};
