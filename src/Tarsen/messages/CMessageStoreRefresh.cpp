#include "Tarsen/messages/CMessageStoreRefresh.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr DWORD PAYLOAD_BYTES = CRESREF_LENGTH + 12;
}

void CMessageStoreRefresh::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = PAYLOAD_BYTES;
    CByteWriter wr(*ppData, *pSize);
    wr.WriteBytes(m_store.GetResRef(), CRESREF_LENGTH);
    wr.WriteU32(m_nSellMarkup);
    wr.WriteU32(m_nBuyPercentage);
    wr.WriteU32(m_nDepreciation);
}

CMessageStoreRefresh* CMessageStoreRefresh::FromPayload(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize != PAYLOAD_BYTES)
        return nullptr;
    CByteReader rd(pData, nSize);
    BYTE aStore[CRESREF_LENGTH];
    rd.ReadBytes(aStore, sizeof(aStore));
    const DWORD nSellMarkup = rd.ReadU32();
    const DWORD nBuyPercentage = rd.ReadU32();
    const DWORD nDepreciation = rd.ReadU32();
    return new CMessageStoreRefresh(CResRef(aStore), nSellMarkup, nBuyPercentage, nDepreciation);
}

void CMessageStoreRefresh::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreRefresh(m_store, m_nSellMarkup, m_nBuyPercentage, m_nDepreciation);
}

CString CMessageStoreRefresh::Describe() const
{
    CString sFields;
    sFields.Format("store %s markup %u buy %u depreciation %u", m_store.GetResRefBuffer().szName, m_nSellMarkup,
                   m_nBuyPercentage, m_nDepreciation);
    return DescribeAs("CMessageStoreRefresh", sFields);
}
