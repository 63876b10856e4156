/*
 * Carries a removal from a store as two names and three numbers, and passes it to the game with
 * the noted sender. Unmarshal proves the shape of the frame first and the ranges after it, so a
 * received message reaches Run with an index of at least -1 and a count of at least 1.
 */
#include "Tarsen/messages/CMessageStoreTransaction.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStoreTransaction::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 2 * CRESREF_LENGTH + 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    CMessageStoreName::Write(writer, m_store); // 3
    CMessageStoreName::Write(writer, m_item);  // 11
    writer.WriteS32((LONG)m_dwFlags);          // 19
    writer.WriteS32(m_nIndex);                 // 23
    writer.WriteS32(m_nCount);                 // 27
    EndMarshal(writer, *pSize);
}

BOOL CMessageStoreTransaction::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    if (!CMessageStoreName::Read(reader, m_store))
        return Refuse("a store name that is empty, runs past the end or holds other characters");
    if (!CMessageStoreName::Read(reader, m_item))
        return Refuse("an item name that is empty, runs past the end or holds other characters");
    m_dwFlags = (DWORD)reader.ReadS32();
    m_nIndex = reader.ReadS32();
    m_nCount = reader.ReadS32();
    // The length is settled before the ranges are judged, so a short frame is refused as such and
    // not for a value the reader could not supply.
    if (!EndUnmarshal(reader))
        return FALSE;
    // -1 passes because it asks for the first matching entry; -2 is refused.
    if (m_nIndex < -1)
        return Refuse("an entry index below -1");
    // The default count of 0 is refused too, since a removal takes at least one unit.
    if (m_nCount < 1)
        return Refuse("a count below 1");
    return TRUE;
}

void CMessageStoreTransaction::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreTransaction(m_store, m_item, m_dwFlags, m_nIndex, m_nCount, m_nSenderId);
}

CString CMessageStoreTransaction::Describe() const
{
    CString sFields;
    sFields.Format("store %s item %s flags %u index %d count %d", m_store.GetResRefBuffer().szName,
                   m_item.GetResRefBuffer().szName, m_dwFlags, m_nIndex, m_nCount);
    return DescribeAs("CMessageStoreTransaction", sFields);
}
