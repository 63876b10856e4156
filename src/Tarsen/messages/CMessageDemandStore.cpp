#include "Tarsen/messages/CMessageDemandStore.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageDemandStore::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH + 4;
    *ppData = new BYTE[*pSize];
    CByteWriter wr(*ppData, *pSize);
    wr.WriteBytes(m_store.GetResRef(), CRESREF_LENGTH);
    wr.WriteU32(m_nPlayerId);
}

CMessageDemandStore* CMessageDemandStore::Unmarshal(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize != CRESREF_LENGTH + 4)
        return nullptr;
    CByteReader rd(pData, nSize);
    BYTE aName[CRESREF_LENGTH];
    rd.ReadBytes(aName, sizeof(aName));
    const DWORD nPlayerId = rd.ReadU32();
    return new CMessageDemandStore(CResRef(aName), nPlayerId);
}

void CMessageDemandStore::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreDemand(m_store, m_nPlayerId);
}

CString CMessageDemandStore::Describe() const
{
    CString sFields;
    sFields.Format("store %s player %u", m_store.GetResRefBuffer().szName, m_nPlayerId);
    return DescribeAs("CMessageDemandStore", sFields);
}
