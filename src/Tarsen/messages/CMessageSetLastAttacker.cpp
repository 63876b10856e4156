/*
 * Carries the selector of a creature's attacker and files it with the creature. Marshal writes the
 * target pair and then the selector, Unmarshal reads them back in the same order, and Run stores
 * the result among the target's remembered objects. The entry comes from the table that
 * CMessageSetLastTriggerObject uses, so both messages write to the same place for trigger id 2.
 */
#include "Tarsen/messages/CMessageSetLastAttacker.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMessageSetLastTriggerObject.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {
constexpr SHORT TRIGGER_ATTACKED = 2;
}

void CMessageSetLastAttacker::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ObjectTypeSize(m_attacker);
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteObjectType(writer, m_attacker); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetLastAttacker::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    if (!CMessageRecords::ReadObjectType(reader, m_attacker))
        return Refuse("a selector that runs past the end of the frame or names an object not here");
    return EndUnmarshal(reader);
}

void CMessageSetLastAttacker::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // IndexOfKind(2) gives 0, so entry 0 is overwritten and the attacker remembered before is
    // lost. The static_cast relies on the type test in front of it.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameAIBase*>(pObject)->m_rememberedObjects[CMessageSetLastTriggerObject::IndexOfKind(TRIGGER_ATTACKED)] =
            m_attacker;
    ReleaseTarget();
}

CString CMessageSetLastAttacker::Describe() const
{
    CString sFields;
    sFields.Format("object %d", (int)m_attacker.m_nInstance);
    return DescribeAs("CMessageSetLastAttacker", sFields);
}
