// CMessageStoreRefresh.h — a store's sell markup, buy percentage and depreciation set in a
// session: the host sets them in its cached store, a client marks its copy stale.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "sarnic/res/CResRef.h"

class CMessageStoreRefresh : public CMessage {
public:
    CMessageStoreRefresh(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation,
                         LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_store(store), m_nSellMarkup(nSellMarkup),
          m_nBuyPercentage(nBuyPercentage), m_nDepreciation(nDepreciation)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 108; }
    // The store's name (8 bytes) and the three values (4 bytes each).
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Null for a payload that is not exactly that.
    static CMessageStoreRefresh* FromPayload(const BYTE* pData, DWORD nSize);
    void Run() override;
    CString Describe() const override;

    CResRef m_store;
    DWORD m_nSellMarkup;
    DWORD m_nBuyPercentage;
    DWORD m_nDepreciation;
};
