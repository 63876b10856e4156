// CMessageStoreTransaction.h — units taken out of a store or bag: the host removes them from
// its cached store, another machine marks its copy stale; a store screen showing the store
// removes them too.
#pragma once
#include "Tarsen/messages/CMessageStoreChange.h"

class CMessageStoreTransaction : public CMessageStoreChange {
public:
    CMessageStoreTransaction() : CMessageStoreChange(CResRef(), -1, -1) {}
    CMessageStoreTransaction(const CResRef& store, const CResRef& item, DWORD dwFlags, LONG nIndex, LONG nCount,
                             LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageStoreChange(store, nSourceId, nTargetId), m_item(item), m_dwFlags(dwFlags), m_nIndex(nIndex),
          m_nCount(nCount)
    {
    }

    BYTE GetMsgSubType() const override { return 79; }
    // Store and item names (8 bytes each), flags, entry index and count (signed 32-bit
    // each): 31 bytes. Never fails.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses any other length, a name that is no plain resource name, an index below -1
    // and a count below 1.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // An index past the store's entries, or a count past what the entry holds, changes
    // nothing (a log line).
    void Run() override;
    CString Describe() const override;

    CResRef m_item;
    DWORD m_dwFlags = 0;
    LONG m_nIndex = -1; // -1: the first matching entry
    LONG m_nCount = 0;
};
