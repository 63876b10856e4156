#include "Tarsen/messages/CMessageStoreTransaction.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr DWORD PAYLOAD_BYTES = 2 * CRESREF_LENGTH + 12;
}

void CMessageStoreTransaction::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = PAYLOAD_BYTES;
    CByteWriter wr(*ppData, *pSize);
    wr.WriteBytes(m_store.GetResRef(), CRESREF_LENGTH);
    wr.WriteBytes(m_item.GetResRef(), CRESREF_LENGTH);
    wr.WriteU32(m_dwFlags);
    wr.WriteS32(m_nIndex);
    wr.WriteS32(m_nCount);
}

CMessageStoreTransaction* CMessageStoreTransaction::FromPayload(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize != PAYLOAD_BYTES)
        return nullptr;
    CByteReader rd(pData, nSize);
    BYTE aStore[CRESREF_LENGTH];
    BYTE aItem[CRESREF_LENGTH];
    rd.ReadBytes(aStore, sizeof(aStore));
    rd.ReadBytes(aItem, sizeof(aItem));
    const DWORD dwFlags = rd.ReadU32();
    const LONG nIndex = rd.ReadS32();
    const LONG nCount = rd.ReadS32();
    return new CMessageStoreTransaction(CResRef(aStore), CResRef(aItem), dwFlags, nIndex, nCount);
}

void CMessageStoreTransaction::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreTransaction(m_store, m_item, m_dwFlags, m_nIndex, m_nCount);
}

CString CMessageStoreTransaction::Describe() const
{
    CString sFields;
    sFields.Format("store %s item %s flags %u index %d count %d", m_store.GetResRefBuffer().szName,
                   m_item.GetResRefBuffer().szName, m_dwFlags, m_nIndex, m_nCount);
    return DescribeAs("CMessageStoreTransaction", sFields);
}
