#include "Tarsen/messages/CMessageStorePlayer.h"

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr DWORD PAYLOAD_BYTES = CRESREF_LENGTH + 4;
}

void CMessageStorePlayer::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = PAYLOAD_BYTES;
    CByteWriter wr(*ppData, *pSize);
    wr.WriteBytes(m_store.GetResRef(), CRESREF_LENGTH);
    wr.WriteU32(m_nPlayerId);
}

BOOL CMessageStorePlayer::ReadPayload(const BYTE* pData, DWORD nSize, CResRef& store, DWORD& nPlayerId)
{
    if (pData == nullptr || nSize != PAYLOAD_BYTES)
        return FALSE;
    CByteReader rd(pData, nSize);
    BYTE aName[CRESREF_LENGTH];
    rd.ReadBytes(aName, sizeof(aName));
    store = CResRef(aName);
    nPlayerId = rd.ReadU32();
    return TRUE;
}

CString CMessageStorePlayer::DescribeAs(LPCSTR pszClass) const
{
    CString sFields;
    sFields.Format("store %s player %u", m_store.GetResRefBuffer().szName, m_nPlayerId);
    return CMessage::DescribeAs(pszClass, sFields);
}
