/*
 * Carries a store's three price settings in a fixed frame and passes them to the game with the
 * sender's id. Unmarshal reads in the order in which Marshal wrote, and MayRunFrom in the base has
 * to be called before Run for that id to be set.
 */
#include "Tarsen/messages/CMessageStoreRefresh.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStoreRefresh::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH + 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    CMessageStoreName::Write(writer, m_store); // 3
    // The casts keep the bit pattern: a DWORD of 0xFFFFFFFF travels as -1, and the cast in
    // Unmarshal turns it back.
    writer.WriteS32((LONG)m_nSellMarkup);      // 11
    writer.WriteS32((LONG)m_nBuyPercentage);   // 15
    writer.WriteS32((LONG)m_nDepreciation);    // 19
    EndMarshal(writer, *pSize);
}

BOOL CMessageStoreRefresh::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    if (!CMessageStoreName::Read(reader, m_store))
        return Refuse("a store name that is empty, runs past the end or holds other characters");
    // Read failures are not checked value by value; EndUnmarshal settles them at the end.
    m_nSellMarkup = (DWORD)reader.ReadS32();
    m_nBuyPercentage = (DWORD)reader.ReadS32();
    m_nDepreciation = (DWORD)reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageStoreRefresh::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreRefresh(m_store, m_nSellMarkup, m_nBuyPercentage, m_nDepreciation, m_nSenderId);
}

CString CMessageStoreRefresh::Describe() const
{
    CString sFields;
    sFields.Format("store %s markup %u buy %u depreciation %u", m_store.GetResRefBuffer().szName, m_nSellMarkup,
                   m_nBuyPercentage, m_nDepreciation);
    return DescribeAs("CMessageStoreRefresh", sFields);
}
