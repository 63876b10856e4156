// CMessageStoreTransaction.h — units taken out of a store or bag in a session: the host
// removes them from its cached store, a client marks its copy stale.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStoreTransaction : public CMessage {
public:
    CMessageStoreTransaction(const CResRef& store, const CResRef& item, DWORD dwFlags, LONG nIndex, LONG nCount,
                             LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_store(store), m_item(item), m_dwFlags(dwFlags), m_nIndex(nIndex),
          m_nCount(nCount)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 79; }
    // Store and item names (8 bytes each), flags, entry index and count (4 bytes each).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Null for a payload that is not exactly that.
    static CMessageStoreTransaction* FromPayload(const BYTE* pData, DWORD nSize);
    void Run() override;
    CString Describe() const override;

    CResRef m_store;
    CResRef m_item;
    DWORD m_dwFlags;
    LONG m_nIndex;
    LONG m_nCount;
};
