/*
 * Carries one byte to an object and stores it as its forced-evaluation value; no script is run
 * here.
 */
#include "Tarsen/messages/CMessageForceScriptUpdate.h"

#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageForceScriptUpdate::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 9;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageForceScriptUpdate::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageForceScriptUpdate::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A bit test, not an equality test, so different object types that share the bit pass. It must
    // stay ahead of the cast, because the field belongs to CGameAIBase and other objects do not
    // have it.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->m_forceEvaluation = m_nValue;
    ReleaseTarget();
}

CString CMessageForceScriptUpdate::Describe() const
{
    CString sFields;
    sFields.Format("value %d", m_nValue);
    return DescribeAs("CMessageForceScriptUpdate", sFields);
}
