/*
 * Turns a creature to one of sixteen facings. The range is checked both when a frame is read and
 * when the message runs.
 */
#include "Tarsen/messages/CMessageSetDirection.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetDirection::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_nFacing); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetDirection::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const WORD nFacing = reader.ReadU16();
    if (!EndUnmarshal(reader))
        return FALSE;
    // Read as unsigned, so one comparison covers both ends: -1 arrives as 65535 and is refused
    // like 16. The member is set only after this check.
    if (nFacing >= FACINGS)
        return Refuse("a facing past the sixteen");
    m_nFacing = (SHORT)nFacing;
    return TRUE;
}

void CMessageSetDirection::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Checked again because a message built by the constructor and run here never passes through
    // Unmarshal.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && m_nFacing >= 0 && m_nFacing < FACINGS)
        static_cast<CGameSprite*>(pObject)->SetTargetDirection(m_nFacing);
    ReleaseTarget();
}
