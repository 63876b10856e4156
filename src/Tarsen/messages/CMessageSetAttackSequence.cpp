#include "Tarsen/messages/CMessageSetAttackSequence.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetAttackSequence::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_nAttackSequence = m_nSequence;
    ReleaseTarget();
}

CString CMessageSetAttackSequence::Describe() const
{
    CString sFields;
    sFields.Format("sequence %d", m_nSequence);
    return DescribeAs("CMessageSetAttackSequence", sFields);
}
