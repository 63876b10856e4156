/*
 * Packs a store name and one item record into a payload, rebuilds the message from such a payload
 * and hands it to the game. The name stands at offset 0 and the record at 8, with no header
 * written or read here.
 */
#include "Tarsen/messages/CMessageStoreContents.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStoreContents::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH + CItemRecord::BYTES;
    CByteWriter wr(*ppData, *pSize);
    wr.WriteBytes(m_store.GetResRef(), CRESREF_LENGTH);
    m_item.Write(wr);
}

CMessageStoreContents* CMessageStoreContents::FromPayload(const BYTE* pData, DWORD nSize)
{
    // The exact length, 8 + 20 = 28 bytes, is settled first, so the name and the record are both
    // present when they are read.
    if (pData == nullptr || nSize != CRESREF_LENGTH + CItemRecord::BYTES)
        return nullptr;
    CByteReader rd(pData, nSize);
    BYTE aName[CRESREF_LENGTH];
    rd.ReadBytes(aName, sizeof(aName));
    CItemRecord item;
    item.Read(rd);
    // The caller owns the new message.
    return new CMessageStoreContents(CResRef(aName), item);
}

void CMessageStoreContents::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreContents(m_store, m_item, TRUE);
}

CString CMessageStoreContents::Describe() const
{
    CString sFields;
    sFields.Format("store %s item %s counts %u %u %u flags %u", m_store.GetResRefBuffer().szName,
                   m_item.m_resRef.GetResRefBuffer().szName, m_item.m_useCount1, m_item.m_useCount2,
                   m_item.m_useCount3, m_item.m_flags);
    return DescribeAs("CMessageStoreContents", sFields);
}
