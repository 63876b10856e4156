#include "Tarsen/messages/CMessageAddWeaponImmunities.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageAddWeaponImmunities::CMessageAddWeaponImmunities(CGameSprite* pSprite, LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId)
{
    if (pSprite == nullptr)
        return;
    const CImmunitiesWeapon& list = pSprite->m_derivedStats.m_cImmunitiesWeapon;
    for (int n = 0; n < list.GetCount(); ++n)
        m_aEntries.push_back(list.GetAt(n));
}

void CMessageAddWeaponImmunities::Marshal(BYTE** ppData, DWORD* pSize)
{
    const DWORD nLength = CMESSAGEADDWEAPONIMMUNITIES_ENTRY * (DWORD)m_aEntries.size();
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4 + nLength;
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32((LONG)nLength); // 11
    for (const CWeaponIdentification& entry : m_aEntries) {
        BYTE aRecord[CMESSAGEADDWEAPONIMMUNITIES_ENTRY];
        entry.Write(aRecord);
        writer.WriteBytes(aRecord, sizeof(aRecord));
    }
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddWeaponImmunities::Unmarshal(const BYTE* pData, DWORD nSize)
{
    m_aEntries.clear();
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    reader.Skip(8); // the pair is mapped after the list is read
    const LONG nLength = reader.ReadS32();
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (nLength < 0 || nLength % CMESSAGEADDWEAPONIMMUNITIES_ENTRY != 0 ||
        !reader.Holds(reader.GetPosition(), (uint64_t)nLength))
        return Refuse("a list length that is no whole number of entries within the frame");
    const BYTE* pEntries = pData + reader.GetPosition();
    for (LONG n = 0; n < nLength; n += CMESSAGEADDWEAPONIMMUNITIES_ENTRY) {
        CWeaponIdentification entry;
        entry.Read(pEntries + n);
        m_aEntries.push_back(entry);
    }
    reader.Skip((uint64_t)nLength);
    reader.Seek(CMESSAGE_HEADER_LENGTH);
    if (!UnmarshalTarget(reader, TRUE))
        return FALSE;
    reader.Seek(CMESSAGE_TARGET_FRAME_LENGTH + 4 + (uint64_t)nLength);
    return EndUnmarshal(reader);
}

void CMessageAddWeaponImmunities::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CImmunitiesWeapon& list = static_cast<CGameSprite*>(pObject)->m_derivedStats.m_cImmunitiesWeapon;
        list.RemoveAll();
        for (const CWeaponIdentification& entry : m_aEntries)
            list.AddTail(entry);
    }
    ReleaseTarget();
}

CString CMessageAddWeaponImmunities::Describe() const
{
    CString sFields;
    sFields.Format("entries %d", (int)m_aEntries.size());
    return DescribeAs("CMessageAddWeaponImmunities", sFields);
}
