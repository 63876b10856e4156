/*
 * Carries a 32-bit value to a scripted object and stores it as that object's script suspension
 * state. The value is written and read whole, so setting and clearing take the same path through
 * Run.
 */
#include "Tarsen/messages/CMessageSetCutsceneMode.h"

#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetCutsceneMode::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetCutsceneMode::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageSetCutsceneMode::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Tested as a bit rather than for equality, so each object type that includes the AI base bit
    // qualifies. The static cast relies on this test.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->m_scriptsSuspended = m_nValue;
    ReleaseTarget();
}

CString CMessageSetCutsceneMode::Describe() const
{
    CString sFields;
    sFields.Format("value %d", (int)m_nValue);
    return DescribeAs("CMessageSetCutsceneMode", sFields);
}
