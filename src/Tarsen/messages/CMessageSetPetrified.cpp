/*
 * Petrifies a creature or reverses it, depending on one flag byte that travels behind the target
 * pair in a 12-byte frame. Run turns the flag into an effect opcode and leaves the work to
 * CMessageApplyDeath::ApplyOnce.
 */
#include "Tarsen/messages/CMessageSetPetrified.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageApplyDeath.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetPetrified::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nFlag); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetPetrified::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // No value is refused here, since Run gives every byte a meaning.
    m_nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetPetrified::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Only the value 1 petrifies; 0, 2 or 255 all select the cure.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        CMessageApplyDeath::ApplyOnce(static_cast<CGameSprite*>(pObject), m_nFlag == 1 ? OPCODE_PETRIFY : OPCODE_CURE,
                                      0);
    ReleaseTarget();
}

CString CMessageSetPetrified::Describe() const
{
    CString sFields;
    sFields.Format("flag %u", (unsigned)m_nFlag);
    return DescribeAs("CMessageSetPetrified", sFields);
}
