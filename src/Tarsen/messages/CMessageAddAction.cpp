/*
 * Carries one script action to the machine that controls the target and queues it on that object
 * there. Marshal and Unmarshal must walk the same order, target pair first and action record
 * second, because the frame carries no field tags. Run touches the object only between HoldTarget
 * and ReleaseTarget.
 */
#include "Tarsen/messages/CMessageAddAction.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageAddAction::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 8 + CMessageRecords::ActionSize(m_action);
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    CMessageRecords::WriteAction(writer, m_action); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageAddAction::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    if (!CMessageRecords::ReadAction(reader, m_action))
        return Refuse("an action record that does not read or names an object unknown here");
    return EndUnmarshal(reader);
}

void CMessageAddAction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type is tested as a bit mask, not for equality, so derived kinds of scripted object pass
    // too; the cast below relies on this test.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0) {
        CGameAIBase* pScripted = static_cast<CGameAIBase*>(pObject);
        pScripted->InsertAction(m_action);
        pScripted->m_interrupt = TRUE;
    }
    // Reached for an unscripted target as well, so a successful hold is given back either way.
    ReleaseTarget();
}

CString CMessageAddAction::Describe() const
{
    CString sFields;
    sFields.Format("action %d param1 %d point %d,%d", m_action.m_nActionId, m_action.m_nParam1,
                   m_action.m_ptTarget.x, m_action.m_ptTarget.y);
    return DescribeAs("CMessageAddAction", sFields);
}
