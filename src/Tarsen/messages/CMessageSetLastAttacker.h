// CMessageSetLastAttacker.h — a creature remembers who swings at it, on the machine that
// controls it: the object its "attacked by" checks compare.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CMessageSetLastAttacker : public CMessage {
public:
    CMessageSetLastAttacker(const CAIObjectType& attacker, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_attacker(attacker)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return CMESSAGE_SUBTYPE_NONE; }
    // A scripted target keeps the selector as its last attacker; anything else is left.
    void Run() override
    {
        CGameObject* pObject = HoldTarget();
        if (pObject == nullptr)
            return;
        if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
            static_cast<CGameAIBase*>(pObject)->m_rememberedObjects[CGameAIBase::REMEMBERED_LAST_ATTACKER] = m_attacker;
        ReleaseTarget();
    }
    CString Describe() const override
    {
        CString sFields;
        sFields.Format("attacker %d", (int)m_attacker.m_nInstance);
        return DescribeAs("CMessageSetLastAttacker", sFields);
    }

    CAIObjectType m_attacker;
};
