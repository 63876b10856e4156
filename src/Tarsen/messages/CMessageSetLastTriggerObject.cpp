/*
 * Files a selector in one of a scripted object's remembered entries, picked by a trigger id.
 * Marshal puts selector and kind into one record after the target pair, Unmarshal takes both out
 * again, and Run turns the kind into an entry through IndexOfKind. CMessageSetLastAttacker uses
 * that mapping too, so a change to it moves the entries of both messages.
 */
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

#include "Tarsen/objects/CGameAIBase.h"

int CMessageSetLastTriggerObject::IndexOfKind(SHORT nKind)
{
    switch (nKind) {
    case 0x0002: return 0;
    case 0x0006: return 1;
    case 0x0020: return 5;
    case 0x0003: return 6;
    case 0x0007: return 9;
    case 0x002F: return 10;
    case 0x401C: return 8;
    // Unlisted kinds share entry 7 and overwrite one another there. A kind of 0x8000 or more is
    // negative as a SHORT and ends here too.
    default: return 7;
    }
}

void CMessageSetLastTriggerObject::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A bit test, not an equality: a type that shares a bit with TYPE_AIBASE passes, so targets
    // other than creatures can qualify.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->m_rememberedObjects[IndexOfKind(m_nKind)] = m_type;
    ReleaseTarget();
}

CString CMessageSetLastTriggerObject::Describe() const
{
    CString sFields;
    // The cast through WORD keeps a negative kind to four digits: -1 prints as 0xFFFF, not
    // 0xFFFFFFFF.
    sFields.Format("kind 0x%X object %d", (unsigned)(WORD)m_nKind, m_type.m_nInstance);
    return DescribeAs("CMessageSetLastTriggerObject", sFields);
}

void CMessageSetLastTriggerObject::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ObjectTypeSize(m_type) + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteObjectType(writer, m_type, m_nKind); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetLastTriggerObject::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    WORD nKind = 0;
    if (!CMessageRecords::ReadObjectType(reader, m_type, &nKind))
        return Refuse("a selector that runs past the end of the frame or names an object not here");
    m_nKind = (SHORT)nKind;
    return EndUnmarshal(reader);
}
