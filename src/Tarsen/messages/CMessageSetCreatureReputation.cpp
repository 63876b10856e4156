/*
 * Sends a signed 16-bit reputation value to a creature and stores it there under the target's
 * hold. Marshal and Unmarshal must agree on the field's width; a target that is not a creature is
 * released unchanged.
 */
#include "Tarsen/messages/CMessageSetCreatureReputation.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetCreatureReputation::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // The cast keeps the bit pattern, and ReadS16 restores the sign: -5 travels as 65531 and is
    // read as -5.
    writer.WriteU16((WORD)m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetCreatureReputation::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadS16();
    return EndUnmarshal(reader);
}

void CMessageSetCreatureReputation::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_reputationValue = m_nValue;
        // Raised for a value of 0 as well, so a zero that was sent still counts as set.
        pSprite->m_bReputationValueSet = 1;
    }
    ReleaseTarget();
}

CString CMessageSetCreatureReputation::Describe() const
{
    CString sFields;
    sFields.Format("value %d", (int)m_nValue);
    return DescribeAs("CMessageSetCreatureReputation", sFields);
}
