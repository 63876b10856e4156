/*
 * Carries one script trigger to the machine that controls the target object. Marshal works out the
 * exact frame size first, because the selector record and the two texts vary in length, then
 * writes the fields in a fixed order that Unmarshal follows step by step. Run passes the rebuilt
 * trigger to the target if that is a scripted object.
 */
#include "Tarsen/messages/CMessageAddTrigger.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
// Texts past a 16-bit length are cut: the frame cannot say more.
CString FrameText(const CString& sText)
{
    return sText.GetLength() > 0x7FFF ? sText.Left(0x7FFF) : sText;
}
} // namespace

void CMessageAddTrigger::Marshal(BYTE** ppData, DWORD* pSize)
{
    // Size and contents must come from the same shortened copies, or the announced length would
    // not match the bytes written. m_trigger itself keeps its full texts.
    const CString sText1 = FrameText(m_trigger.m_sParam1);
    const CString sText2 = FrameText(m_trigger.m_sParam2);
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 6 +
             CMessageRecords::ObjectTypeSize(m_trigger.m_object) + 12 + CMessageRecords::Text16Size(sText1) +
             CMessageRecords::Text16Size(sText2);
    // Tested before anything is written: a trigger too large for the static buffer is dropped
    // whole, with size 0, rather than sent in part.
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return;
    }
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU16((WORD)m_trigger.m_nTriggerId);           // 11
    writer.WriteS32(m_trigger.m_nParam1);                     // 13
    CMessageRecords::WriteObjectType(writer, m_trigger.m_object); // 17
    writer.WriteS32((LONG)m_trigger.m_dwFlags);               // 45 + L
    writer.WriteS32(m_trigger.m_nParam2);
    writer.WriteS32(m_trigger.m_nParam3);
    CMessageRecords::WriteText16(writer, sText1);             // 57 + L
    CMessageRecords::WriteText16(writer, sText2);
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddTrigger::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_trigger.m_nTriggerId = reader.ReadS16();
    m_trigger.m_nParam1 = reader.ReadS32();
    // The selector's length varies, so the fields after it can be found only once it has been
    // read.
    if (!CMessageRecords::ReadObjectType(reader, m_trigger.m_object))
        return Refuse("a selector that runs past the end of the frame or names an object not here");
    m_trigger.m_dwFlags = (DWORD)reader.ReadS32();
    m_trigger.m_nParam2 = reader.ReadS32();
    m_trigger.m_nParam3 = reader.ReadS32();
    // The second text starts where the first ends, so it is not tried when the first fails.
    if (!CMessageRecords::ReadText16(reader, m_trigger.m_sParam1) ||
        !CMessageRecords::ReadText16(reader, m_trigger.m_sParam2))
        return Refuse("a text length that runs past the end of the frame");
    return EndUnmarshal(reader);
}

void CMessageAddTrigger::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // TYPE_AIBASE is tested as a bit, not for equality, so each object type that includes it
    // passes.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->AddTrigger(m_trigger);
    ReleaseTarget();
}

CString CMessageAddTrigger::Describe() const
{
    CString sFields;
    // Narrowed to 16 bits before widening, so that a negative id prints four digits: -1 gives
    // 0xffff, not 0xffffffff.
    sFields.Format("trigger 0x%04x param1 %d", (unsigned)(WORD)m_trigger.m_nTriggerId, m_trigger.m_nParam1);
    return DescribeAs("CMessageAddTrigger", sFields);
}
