/*
 * Supplies the framing and text shared by the derived store messages. Marshal and Unmarshal carry
 * just the name, and MayRunFrom accepts the sender while recording its id. A message that runs
 * without that call keeps CMESSAGESTOREPLAYER_LOCAL.
 */
#include "Tarsen/messages/CMessageStorePlayer.h"

#include "Tarsen/messages/CMessageStoreName.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageStorePlayer::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CRESREF_LENGTH;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    CMessageStoreName::Write(writer, m_store); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageStorePlayer::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    if (!CMessageStoreName::Read(reader, m_store))
        return Refuse("a store name that is empty, runs past the end or holds other characters");
    return EndUnmarshal(reader);
}

BOOL CMessageStorePlayer::MayRunFrom(DWORD nSenderId) const
{
    m_nSenderId = nSenderId;
    return TRUE;
}

CString CMessageStorePlayer::DescribeAs(LPCSTR pszClass) const
{
    // The call is qualified because this class's one-argument DescribeAs hides the base's
    // two-argument one.
    return CMessage::DescribeAs(pszClass, CString("store ") + m_store.GetResRefBuffer().szName);
}
