#include "Tarsen/messages/CMessageAddEffect.h"

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/objects/CGameAIBase.h"

CMessageAddEffect::CMessageAddEffect(CGameEffect* pEffect, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_pEffect(pEffect)
{
}

CMessageAddEffect::~CMessageAddEffect() = default;

void CMessageAddEffect::Run()
{
    if (m_pEffect == nullptr)
        return;
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->AddEffect(m_pEffect.release(), 1, FALSE, TRUE);
    ReleaseTarget();
}

CString CMessageAddEffect::Describe() const
{
    CString sFields;
    sFields.Format("opcode %u", m_pEffect != nullptr ? m_pEffect->m_opcode : 0u);
    return DescribeAs("CMessageAddEffect", sFields);
}
