// CMessageStoreRefresh.h — a store's sell markup, buy percentage and depreciation set: the
// host sets them in its cached store and then drops the demand its sender counted for the
// change; another machine marks its copy stale; a store screen showing the store sets them.
#pragma once
#include "Tarsen/messages/CMessageStoreChange.h"

class CMessageStoreRefresh : public CMessageStoreChange {
public:
    CMessageStoreRefresh() : CMessageStoreChange(CResRef(), -1, -1) {}
    CMessageStoreRefresh(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation,
                         LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessageStoreChange(store, nSourceId, nTargetId), m_nSellMarkup(nSellMarkup),
          m_nBuyPercentage(nBuyPercentage), m_nDepreciation(nDepreciation)
    {
    }

    BYTE GetMsgSubType() const override { return 108; }
    // The store's name (8 bytes) and the three values (signed 32-bit each): 23 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Refuses any other length and a store name that is no plain resource name.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    DWORD m_nSellMarkup = 0;
    DWORD m_nBuyPercentage = 0;
    DWORD m_nDepreciation = 0;
};
