#include "Tarsen/messages/CMessageAddProjectileImmunities.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageAddProjectileImmunities::CMessageAddProjectileImmunities(CGameSprite* pSprite, LONG nSourceId,
                                                                 LONG nTargetId)
    : CMessage(nTargetId, nSourceId)
{
    if (pSprite == nullptr)
        return;
    // The list keeps its values to itself: they are read back from its own serialised form.
    BYTE* pBuffer = nullptr;
    DWORD nSize = 0;
    pSprite->m_derivedStats.m_cImmunitiesProjectile.Marshal(&pBuffer, &nSize);
    for (DWORD n = 0; n + 4 <= nSize; n += 4)
        m_aEntries.push_back(CByteReader::U32At(pBuffer + n));
    delete[] pBuffer;
}

void CMessageAddProjectileImmunities::Marshal(BYTE** ppData, DWORD* pSize)
{
    const DWORD nLength = 4 * (DWORD)m_aEntries.size();
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4 + nLength;
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32((LONG)nLength); // 11
    for (DWORD nValue : m_aEntries)
        writer.WriteU32(nValue);
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddProjectileImmunities::Unmarshal(const BYTE* pData, DWORD nSize)
{
    m_aEntries.clear();
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    reader.Skip(8); // the pair is mapped after the list is read
    const LONG nLength = reader.ReadS32();
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (nLength < 0 || nLength % 4 != 0 || !reader.Holds(reader.GetPosition(), (uint64_t)nLength))
        return Refuse("a list length that is no whole number of entries within the frame");
    for (LONG n = 0; n < nLength; n += 4)
        m_aEntries.push_back(reader.ReadU32());
    const uint64_t nEnd = reader.GetPosition();
    reader.Seek(CMESSAGE_HEADER_LENGTH);
    if (!UnmarshalTarget(reader, TRUE))
        return FALSE;
    reader.Seek(nEnd);
    return EndUnmarshal(reader);
}

void CMessageAddProjectileImmunities::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CImmunitiesProjectile& list = static_cast<CGameSprite*>(pObject)->m_derivedStats.m_cImmunitiesProjectile;
        list.RemoveAll();
        for (DWORD nValue : m_aEntries)
            list.AddTail(nValue);
    }
    ReleaseTarget();
}

CString CMessageAddProjectileImmunities::Describe() const
{
    CString sFields;
    sFields.Format("entries %d", (int)m_aEntries.size());
    return DescribeAs("CMessageAddProjectileImmunities", sFields);
}
