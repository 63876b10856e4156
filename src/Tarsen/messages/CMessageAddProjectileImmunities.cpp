/*
 * Carries a creature's projectile immunities as a list of 32-bit values. The constructor takes a
 * snapshot of the list, Marshal writes it into a frame, Unmarshal rebuilds it from received bytes,
 * and Run puts it in place of the target creature's own list. m_aEntries links these steps, so Run
 * needs neither the frame nor the sending creature.
 */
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
    // nSize counts bytes: 12 gives the values at offsets 0, 4 and 8, and a tail shorter than four
    // bytes is not read.
    for (DWORD n = 0; n + 4 <= nSize; n += 4)
        m_aEntries.push_back(CByteReader::U32At(pBuffer + n));
    // The list's Marshal hands over an array that this constructor owns; deleting it is harmless
    // if the pointer stayed null.
    delete[] pBuffer;
}

void CMessageAddProjectileImmunities::Marshal(BYTE** ppData, DWORD* pSize)
{
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalListHead(ppData, pSize, writer, 4 * (DWORD)m_aEntries.size()))
        return;
    for (DWORD nValue : m_aEntries)
        writer.WriteU32(nValue);
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddProjectileImmunities::Unmarshal(const BYTE* pData, DWORD nSize)
{
    m_aEntries.clear();
    CByteReader reader(pData, nSize);
    LONG nLength = 0;
    if (!UnmarshalListHead(reader, 4, nLength))
        return FALSE;
    for (LONG n = 0; n < nLength; n += 4)
        m_aEntries.push_back(reader.ReadU32());
    return UnmarshalTargetAfterBody(reader);
}

void CMessageAddProjectileImmunities::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CImmunitiesProjectile& list = static_cast<CGameSprite*>(pObject)->m_derivedStats.m_cImmunitiesProjectile;
        // Emptied first, as AddTail would otherwise put the carried values behind the old ones.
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
