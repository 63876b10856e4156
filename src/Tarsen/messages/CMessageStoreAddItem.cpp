/*
 * Sends one item record with the name of its store and hands both to the game on arrival.
 * Unmarshal checks the two names before Run can use them. Run also passes on the sender noted by
 * MayRunFrom in the base, so that call has to come before Run.
 */
#include "Tarsen/messages/CMessageStoreAddItem.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStoreAddItem::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH + CItemRecord::BYTES;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    CMessageStoreName::Write(writer, m_store); // 3
    m_item.Write(writer);                      // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageStoreAddItem::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    if (!CMessageStoreName::Read(reader, m_store))
        return Refuse("a store name that is empty, runs past the end or holds other characters");
    m_item.Read(reader);
    // The item name is tested only while the reader is still good; a frame that ended early skips
    // this test and is left for EndUnmarshal to refuse.
    if (!reader.Failed() && !CMessageStoreName::IsPlain(m_item.m_resRef))
        return Refuse("an item name that is empty or holds other characters");
    return EndUnmarshal(reader);
}

void CMessageStoreAddItem::Run()
{
    // Without a running game the change is dropped.
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreAddItem(m_store, m_item, m_nSenderId);
}

CString CMessageStoreAddItem::Describe() const
{
    CString sFields;
    sFields.Format("store %s item %s counts %u %u %u flags %u", m_store.GetResRefBuffer().szName,
                   m_item.m_resRef.GetResRefBuffer().szName, m_item.m_useCount1, m_item.m_useCount2,
                   m_item.m_useCount3, m_item.m_flags);
    return DescribeAs("CMessageStoreAddItem", sFields);
}
