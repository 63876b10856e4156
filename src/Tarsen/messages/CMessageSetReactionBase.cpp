/*
 * Overwrites a creature's reaction base with the byte carried; a target that cannot be held, or is
 * no creature, changes nothing.
 */
#include "Tarsen/messages/CMessageSetReactionBase.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageSetReactionBase::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameAIBase*>(pObject)->m_reactionBase = m_nReactionBase;
    ReleaseTarget();
}

CString CMessageSetReactionBase::Describe() const
{
    CString sFields;
    sFields.Format("reaction %d", m_nReactionBase);
    return DescribeAs("CMessageSetReactionBase", sFields);
}
