/*
 * Carries a creature's weapon immunities as fixed records of 14 bytes. The constructor copies the
 * list entry by entry, Marshal and Unmarshal convert between m_aEntries and the records, and Run
 * replaces the target creature's list with the result. The record layout itself belongs to the
 * Write and Read methods of CWeaponIdentification.
 */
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
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // The length passed is in bytes: two entries give 28, for a frame of 15 + 28 = 43 bytes.
    if (!MarshalListHead(ppData, pSize, writer, CMESSAGEADDWEAPONIMMUNITIES_ENTRY * (DWORD)m_aEntries.size()))
        return;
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
    LONG nLength = 0;
    if (!UnmarshalListHead(reader, CMESSAGEADDWEAPONIMMUNITIES_ENTRY, nLength))
        return FALSE;
    // Read takes a bare pointer, so the records are read straight from the frame. This relies on
    // UnmarshalListHead having checked that nLength bytes lie inside it.
    const BYTE* pEntries = pData + reader.GetPosition();
    for (LONG n = 0; n < nLength; n += CMESSAGEADDWEAPONIMMUNITIES_ENTRY) {
        CWeaponIdentification entry;
        entry.Read(pEntries + n);
        m_aEntries.push_back(entry);
    }
    // Reading through pEntries did not move the reader; without this step it would still stand at
    // the first record when the target is settled.
    reader.Skip((uint64_t)nLength);
    return UnmarshalTargetAfterBody(reader);
}

void CMessageAddWeaponImmunities::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CImmunitiesWeapon& list = static_cast<CGameSprite*>(pObject)->m_derivedStats.m_cImmunitiesWeapon;
        // The carried list is complete, so old entries go, and an empty message leaves the
        // creature with none.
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
