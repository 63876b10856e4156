/*
 * Has a creature say one entry of its sound set, chosen by a signed index. The index is not
 * checked on receipt; it reaches PlaySoundSetIndex as it was sent. HoldTarget and ReleaseTarget
 * enclose that call in Run.
 */
#include "Tarsen/messages/CMessagePlaySoundSetEntry.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessagePlaySoundSetEntry::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // Without a reachable target the index is not written and EndMarshal is not called.
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nIndex); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessagePlaySoundSetEntry::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nIndex = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessagePlaySoundSetEntry::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->PlaySoundSetIndex(m_nIndex);
    // Reached for other object types too, so the hold is given back.
    ReleaseTarget();
}

CString CMessagePlaySoundSetEntry::Describe() const
{
    CString sFields;
    sFields.Format("index %d", (int)m_nIndex);
    return DescribeAs("CMessagePlaySoundSetEntry", sFields);
}
